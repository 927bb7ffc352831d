#pragma once
// The sheets the layout audits start from: the default sheet of a writing direction holding one
// question, which the audit fills.

#include <gtest/gtest.h>

#include <QSize>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <tuple>

#include "elements/EditPrint.h"
#include "model/GdiCache.h"
#include "model/EditCR.h"
#include "model/EditSentence.h"
#include "tests/support/RealisticSheet.h"
#include "xmlformat/SheetReader.h"

namespace audit_sheets {

// A fixture whose first parameter is the writing direction: set for the test and put back after,
// with a folder for the pictures the test writes.
template <class Params>
class DirectionTest : public ::testing::TestWithParam<Params> {
 protected:
  void SetUp() override { g_bVerticalWriting = Vertical(); }
  void TearDown() override { g_bVerticalWriting = m_bSavedVertical; }
  bool Vertical() const { return std::get<0>(this->GetParam()); }

  const int m_bSavedVertical = g_bVerticalWriting;
  QTemporaryDir m_dir;
};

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

// Where the text of the sheet's first part alone breaks its first line and its first page: the
// index of the last child on each; 0 where it breaks none.
inline void FirstLineAndPageEnds(const CEditPrint& probe, int* pLine, int* pPage) {
  const CEditNode& part = *probe.GetEditChildAt(0);
  *pLine = 0;
  *pPage = 0;
  for (int i = 1; i < part.GetChildCount() && !*pPage; ++i) {
    const CEditNode* c = part.GetEditChildAt(i);
    if (!*pLine && c->m_nLine != part.GetEditChildAt(0)->m_nLine) *pLine = i - 1;
    if (c->m_nPage > 1) *pPage = i - 1;
  }
}

// The writing direction and pictures wider than the line, taller than the page across the
// lines, or both, with the cases' names.
inline auto OversizedPictures() {
  return ::testing::Combine(::testing::Bool(),
                            ::testing::Values(QSize(1600, 1000), QSize(800, 240), QSize(240, 800), QSize(300, 2000)));
}

inline std::string OversizedPictureName(const ::testing::TestParamInfo<std::tuple<bool, QSize>>& info) {
  const QSize pixels = std::get<1>(info.param);
  return std::string(std::get<0>(info.param) ? "Vertical" : "Horizontal") + std::to_string(pixels.width()) + "x" +
         std::to_string(pixels.height());
}

}  // namespace audit_sheets
