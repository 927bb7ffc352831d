#pragma once
// An in-text answer and a numbered underline holding one another, the inner one as long as asked.

#include <string>

#include "elements/EditCyukai.h"
#include "elements/EditKasen.h"
#include "model/EditCR.h"
#include "tests/support/RealisticSheet.h"

namespace nested_stacked_lines {

enum class Nesting { UnderlineInAnswer, AnswerInUnderline };

inline CEditNode* Closed(CEditNode* element) {
  element->AppendChild(new CEditCR);
  return element;
}

// Some text, the inner element holding the characters, some more text.
inline CEditNode* Nested(Nesting nesting, int nCharacters) {
  const bool answerOutside = nesting == Nesting::UnderlineInAnswer;
  CEditNode* outer = answerOutside ? static_cast<CEditNode*>(new CEditCyukai) : new CEditKasen;
  CEditNode* inner = answerOutside ? static_cast<CEditNode*>(new CEditKasen) : new CEditCyukai;
  realistic_sheet::AppendText(*inner, nCharacters);
  realistic_sheet::AppendText(*outer, 20);
  outer->AppendChild(Closed(inner));
  realistic_sheet::AppendText(*outer, 20);
  return Closed(outer);
}

inline std::string NestingName(Nesting nesting) {
  return nesting == Nesting::UnderlineInAnswer ? "UnderlineInAnswer" : "AnswerInUnderline";
}

}  // namespace nested_stacked_lines
