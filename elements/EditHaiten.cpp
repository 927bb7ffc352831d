#include "elements/EditHaiten.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "elements/EditPrint.h"
#include "elements/QuestionPartIndex.h"
#include "model/NumberFormat.h"
#include "model/UndoGroup.h"
#include "model/Units.h"
#include "model/CoordMapper.h"
#include "model/DefaultFonts.h"
#include "model/GdiCache.h"
#include "model/EditSentence.h"
#include "platform/AnsiCodePage.h"
#include "platform/DC.h"

IMPLEMENT_SERIAL(CEditHaiten, CEditChar, 1)

namespace {

constexpr COLORREF kScreenColor = 0xFF00FF;

CStringW FullWidth(int n) {
  CStringW text;
  FormatFullWidthNumber(n, text, 0);
  return text;
}

CStringW Horizontal(const char16_t* format, int a, int b = 0, int c = 0) {
  CStringW text;
  text.Format(format, a, b, c);
  return text;
}

}  // namespace

CEditHaiten::CEditHaiten() : CEditChar(NTYPE_EDITHAITEN) { Reset(); }

CEditHaiten::~CEditHaiten() = default;

void CEditHaiten::Reset() {
  Init();
  m_haiten.Reset();
  ResetFont();
}

void CEditHaiten::ResetFont() {
  CFontProperties::Init();
  LOGFONTA lf;
  GetDefaultFont(&lf, g_bVerticalWriting);
  lf.lfHeight = -PointsToHimetric(10, 5);
  const std::string face = WideToAnsi(g_bVerticalWriting ? u"@ＭＳ Ｐゴシック" : u"ＭＳ Ｐゴシック");
  std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
  CopyAnsiBounded(lf.lfFaceName, sizeof lf.lfFaceName, face.c_str());
  m_lf.AssignLikeRecent(lf);
  RequestMeasure();
}

CEditHaiten* CEditHaiten::GivePart(CEditSentence* pPart) {
  if (!pPart) return nullptr;
  auto* points = dynamic_cast<CEditHaiten*>(pPart->FindDescendant(NTYPE_EDITHAITEN));
  if (!points) {
    CEditNode* lineEnd = pPart->GetFirstLineBreak();
    if (!lineEnd) return nullptr;
    auto fresh = std::make_unique<CEditHaiten>();
    fresh->m_bHidden = 2;
    fresh->m_bCaretStop = 0;
    lineEnd->InsertBefore(fresh.get());
    if (!fresh->GetParent()) throw std::bad_alloc();
    points = fresh.release();
  }
  points->m_haiten = pPart->m_haiten;
  return points;
}

void CEditHaiten::GiveMissingParts(CEditPrint& root, CUndoGroup& group) {
  const CQuestionPartIndex index(root);
  auto give = [&group](CEditSentence* part) {
    if (!part || part->FindDescendant(NTYPE_EDITHAITEN)) return;
    CEditHaiten* points = GivePart(part);
    if (!points) return;
    // A part without a points node writes no points: reading gives it a new record.
    points->m_haiten.Reset();
    group.AddIndexAction(UNDO_INSERT_AT, points, nullptr, points->GetIndex(), part, 0, 0);
  };
  for (int major = 1; major <= index.MajorCount(); ++major) {
    give(index.Find(major, 0, 0));
    for (int minor = 1; minor <= index.MinorCount(major); ++minor) give(index.Find(major, minor, 0));
  }
}

// A major question's own part has minor number 0; outside any question the total reads plainly.
BOOL CEditHaiten::IsInMajorQuestion() {
  auto* part = dynamic_cast<CEditSentence*>(FindAncestor(NTYPE_EDITSENTENCE, FALSE));
  return part && part->m_nMinor == 0;
}

CStringW CEditHaiten::BuildText(BOOL bVertical) {
  const int each = m_haiten.m_nEach, count = m_haiten.m_nCount, total = m_haiten.m_nTotal;
  CStringW body;
  switch (m_haiten.m_nForm) {
    case HAITEN_INFO::FormPlain:
      body = bVertical ? FullWidth(total) + u"点" : Horizontal(u"%d点", total);
      break;
    case HAITEN_INFO::FormEachCount:
      body = bVertical ? CStringW(u"各") + FullWidth(each) + u"点×" + FullWidth(count) + u"＝" + FullWidth(total) + u"点"
                       : Horizontal(u"各%d点×%d＝%d点", each, count, total);
      break;
    case HAITEN_INFO::FormEachSum:
      body = bVertical ? CStringW(u"各") + FullWidth(each) + u"点：計" + FullWidth(total) + u"点"
                       : Horizontal(u"各%d点：計%d点", each, total);
      break;
    case HAITEN_INFO::FormSum:
      if (IsInMajorQuestion())
        body = bVertical ? CStringW(u"計") + FullWidth(total) + u"点" : Horizontal(u"計%d点", total);
      else
        body = bVertical ? FullWidth(total) + u"点" : Horizontal(u"%d点", total);
      break;
    default:
      body = u" --- 点";
      break;
  }
  const BOOL bSquare = m_haiten.m_strFence.Compare(u"［") == 0;
  return CStringW(bSquare ? u"［" : u"（") + body + (bSquare ? u"］" : u"）");
}

void CEditHaiten::Measure(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) {
  try {
    CQVXMLNode::SetText(BuildText(pMapper && pMapper->m_bVertical));
    m_bNeedsMeasure = 1;
    CEditChar::Measure(pDC, pMapper, pParam);
    if (m_bHidden) HideExtent();
  } catch (...) {
  }
}

// A hidden node keeps a sliver of width but no height: a line is as thick without it as with it.
void CEditHaiten::HideExtent() {
  m_nWidth = 1;
  m_nHeight = 0;
  m_nAscent = 0;
  m_nCenter = 0;
}

// Magenta on screen, black on paper; always in its own font, never in one shared by the
// characters before it.
void CEditHaiten::Draw(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) {
  if (m_bHidden || !pDC) return;
  m_crColor = pDC->IsPrinting() ? COLORREF(0) : kScreenColor;
  EDIT_LAYOUT_PARAM own = pParam ? *pParam : EDIT_LAYOUT_PARAM{};
  own.hFont = nullptr;
  CEditChar::Draw(pDC, pMapper, &own);
}
