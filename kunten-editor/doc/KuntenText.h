#pragma once
// The kunten editor's text of a passage: a kunten fragment (one fo:block-container in an
// fo:root) in the ANSI code page, with nothing around it. Both the object's native data and
// ".qvh" files are this text. Pictures, formulas and objects are not read back, and no file
// that the text names is opened.

#include <memory>
#include <string>
#include <string_view>

#include "model/StringW.h"

class CEditKanSentence;

struct KUNTEN_TEXT {
  std::unique_ptr<CEditKanSentence> root;  // null when the text holds no passage
  BOOL bConverted = FALSE;                 // the block container's id says "converted"
  CStringW message;                        // a parse error for the user, else empty
};

class CKuntenText {
 public:
  // The most kanbun blocks a passage handed to the container may hold: the container's hidden
  // run draws that many well within its time limit even on a loaded desktop. The text's byte
  // bound alone does not bound the drawing, as a terse text holds many more blocks.
  static constexpr int kMaxBlocks = 20000;
  static int CountBlocks(const CEditKanSentence& root);

  // The passage's text, its extent as the container's width and height; FALSE with bytes
  // empty and the cause in *pWhy when any step failed or the text would be longer than
  // nMaxBytes, which is found out without writing the rest. With a limit, a text that Load
  // would refuse for its many elements is refused too, and so is a passage of more than
  // kMaxBlocks blocks.
  static BOOL Store(CEditKanSentence& root, std::string& bytes, CStringW* pWhy = nullptr,
                    size_t nMaxBytes = std::string::npos);
  // Whatever stands before the first "<" is skipped. A passage read always ends with a line end.
  static KUNTEN_TEXT Load(std::string_view bytes);
};
