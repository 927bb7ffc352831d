#pragma once
// Questions dense with runs, as pasting makes them: kanbun with every kind of mark, numbered
// underlines one after another, or any other run the caller makes.

#include <memory>

#include "elements/EditKasen.h"
#include "tests/support/RealisticSheet.h"

namespace dense_sheet {

inline CEditNode* KanjiWithEveryMark() {
  CEditKan* kan = realistic_sheet::MakeKanbun();
  kan->LockParts(FALSE);
  kan->SetOpenBracketText(CStringW(u"「"), nullptr);
  kan->SetCloseBracketText(CStringW(u"」"), nullptr);
  kan->SetPunctuationText(CStringW(u"。"), nullptr);
  kan->GetLeftKanaBox()->InsertChild(0, new CEditChar(u'ヨ'));
  kan->LockParts(TRUE);
  return kan;
}

inline CEditNode* Underline() {
  auto* kasen = new CEditKasen;
  kasen->AppendChild(new CEditChar(u'線'));
  kasen->AppendChild(new CEditCR);
  return kasen;
}

// One question of `count` runs, each followed by a character of its own, and its answer field.
inline std::unique_ptr<CEditPrint> DenseSheet(CEditNode* (*make)(), int count, bool bVertical) {
  auto sheet = std::make_unique<CEditPrint>();
  if (!CSheetReader().LoadDefaultPrint(sheet.get(), bVertical)) return nullptr;
  sheet->DeleteAllChildren();
  CEditSentence* question = realistic_sheet::MakePart(1, 0, CEditSentence::KindQuestion, 0);
  for (int i = 0; i < count; ++i) {
    question->InsertChild(question->GetChildCount(), make());
    question->InsertChild(question->GetChildCount(), new CEditChar(u'、'));
  }
  question->AppendChild(new CEditCR);
  sheet->AppendChild(question);
  sheet->AppendChild(realistic_sheet::MakePart(1, 0, CEditSentence::KindAnswerField, 1));
  return sheet;
}

}  // namespace dense_sheet
