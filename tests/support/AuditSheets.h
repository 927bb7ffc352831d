#pragma once
// The sheets the layout audits start from: the default sheet of a writing direction holding one
// question, which the audit fills.

#include <memory>

#include "elements/EditPrint.h"
#include "model/EditCR.h"
#include "model/EditSentence.h"
#include "tests/support/RealisticSheet.h"
#include "xmlformat/SheetReader.h"

namespace audit_sheets {

// The question opens with the count of characters and a line end; null when the default sheet
// cannot be read.
inline std::unique_ptr<CEditPrint> SheetOfOneQuestion(bool bVertical, int nCharacters, CEditSentence** ppQuestion) {
  auto sheet = std::make_unique<CEditPrint>();
  if (!CSheetReader().LoadDefaultPrint(sheet.get(), bVertical)) return nullptr;
  sheet->DeleteAllChildren();
  CEditSentence* question = realistic_sheet::MakePart(1, 0, CEditSentence::KindQuestion, 0);
  realistic_sheet::AppendText(*question, nCharacters);
  question->AppendChild(new CEditCR);
  sheet->AppendChild(question);
  *ppQuestion = question;
  return sheet;
}

// A question of one paragraph holding the element between two pieces of text.
inline std::unique_ptr<CEditPrint> SheetHolding(CEditNode* element, bool bVertical) {
  auto sheet = std::make_unique<CEditPrint>();
  if (!CSheetReader().LoadDefaultPrint(sheet.get(), bVertical)) return nullptr;
  sheet->DeleteAllChildren();
  CEditSentence* question = realistic_sheet::MakePart(1, 0, CEditSentence::KindQuestion, 0);
  realistic_sheet::AppendText(*question, 12);
  question->AppendChild(element);
  realistic_sheet::AppendText(*question, 12);
  question->AppendChild(new CEditCR);
  sheet->AppendChild(question);
  return sheet;
}

}  // namespace audit_sheets
