/*
 * A sentence holding one grey mark line as its child, shown on screen and skipped when printing;
 * Init puts the mark in, and TakeMarkFontAsRead later renews its font.
 */
#include "elements/EditKaiPage.h"

#include <cstring>
#include <memory>

#include "model/Units.h"
#include "model/EditCR.h"
#include "platform/DC.h"

IMPLEMENT_SERIAL(CEditKaiPage, CEditSentence, 1)

namespace {

constexpr COLORREF kMarkColor = RGB(0x80, 0x80, 0x80);

LOGFONTA MarkFont() {
  // Starts from a newly built CEditCR's font, so it follows the defaults of the moment.
  LOGFONTA lf = *CEditCR().m_lf;
  lf.lfHeight = -PointsToHimetric(8, 0);
  return lf;
}

std::unique_ptr<CEditCR> CreateMark() {
  auto mark = std::make_unique<CEditCR>();
  mark->m_strText = CStringW(u"----- 改ページ -----");
  mark->SetTextColor(kMarkColor, nullptr);
  mark->SetLogFont(MarkFont(), nullptr);
  return mark;
}

}  // namespace

CEditKaiPage::CEditKaiPage() {
  m_nType = NTYPE_EDITKAIPAGE;
  m_nKind = kKind;
}

void CEditKaiPage::Init() {
  try {
    std::unique_ptr<CEditCR> mark = CreateMark();
    // A negative index means the mark was not taken in, so the pointer keeps it and frees it.
    if (AppendChild(mark.get()) >= 0) mark.release();
  } catch (...) {
  }
}

void CEditKaiPage::TakeMarkFontAsRead() {
  auto* mark = dynamic_cast<CEditCR*>(GetChildAt(0));
  if (!mark) return;
  const LOGFONTA lf = MarkFont();
  // An unchanged font is not set again.
  if (std::memcmp(&lf, &*mark->m_lf, sizeof lf) != 0) mark->SetLogFont(lf, nullptr);
}

void CEditKaiPage::Draw(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) {
  if (pDC && pDC->IsPrinting()) return;
  CEditSentence::Draw(pDC, pMapper, pParam);
}
