#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

#include "elements/EditKan.h"
#include "elements/EditKunten.h"
#include "elements/EditOkurigana.h"
#include "model/Units.h"
#include "model/CoordMapper.h"
#include "model/DefaultFonts.h"
#include "model/EditBox.h"
#include "model/NodeTypes.h"
#include "platform/DC.h"
#include "platform/Pen.h"

namespace {

// The zeroed record a part is measured with: the available extents, no line spacing.
EDIT_LAYOUT_PARAM PartMeasureParam(const EDIT_LAYOUT_PARAM& param) {
  EDIT_LAYOUT_PARAM p{};
  p.nWidth = p.nWidth2 = param.nWidth;
  p.nHeight = param.nHeight;
  p.nLetterSpacing = param.nLetterSpacing;
  return p;
}

// A part stands on its own line: its ascent and half height are the line's.
void PlacePart(CEditNode* part, int x, int y, int bVertical) {
  if (!part) return;
  EDIT_LAYOUT_PARAM p{};
  p.nX = x;
  p.nY = y;
  p.nLineAscent = part->m_nAscent;
  p.nLineHalf = part->m_nCenter;
  part->Arrange(&p, bVertical);
  part->m_rcHit = RECT{x, y, x + part->m_nWidth, y + part->m_nHeight};
}

int HeightOf(const CEditNode* part) { return part ? part->m_nHeight : 0; }

int WidthOf(const CEditNode* part) { return part ? part->m_nWidth : 0; }

// The row a kana box takes across the line: its own height, the kanji's without the box.
int KanaRow(const CEditNode* kana, int kanjiHeight) { return kana ? kana->m_nHeight : kanjiHeight; }

// How far a mark box draws along the line: nothing while it holds only its line end.
int MarkReach(const CEditNode* box) {
  for (int i = 0; box && i < box->GetChildCount(); ++i) {
    const CEditNode* c = box->GetEditChildAt(i);
    if (c && !(c->m_nType & NT_LINEBREAK)) return box->m_nWidth;
  }
  return 0;
}

// How far into a box its ink starts: where its first glyph's ink starts.
int BlankBeforeInk(const CEditNode* box) {
  for (int i = 0; box && i < box->GetChildCount(); ++i) {
    const CEditNode* c = box->GetEditChildAt(i);
    if (c && !(c->m_nType & NT_LINEBREAK)) return CEditKunten::InkStart(*c);
  }
  return 0;
}

}  // namespace

void CEditKan::Measure(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) {
  try {
    const EDIT_LAYOUT_PARAM param = pParam ? *pParam : EDIT_LAYOUT_PARAM{};
    if (!StartMeasure()) return;
    CEditNode* rightKana = GetRightKanaBox();
    CEditNode* leftKana = GetLeftKanaBox();
    for (int i = 0; i < GetChildCount(); ++i) {
      EDIT_LAYOUT_PARAM p = PartMeasureParam(param);
      CEditNode* part = GetEditChildAt(i);
      if (part && part != rightKana && part != leftKana) part->Measure(pDC, pMapper, &p);
    }
    EDIT_LAYOUT_PARAM p = PartMeasureParam(param);
    m_HyphenMark.Measure(pDC, pMapper, &p);
    const CEditKunten* kanji = GetKanjiBox();
    if (!kanji) return;
    const int w = kanji->m_nWidth, h = kanji->m_nHeight;
    MeasureKana(pDC, pMapper, param, w, h);
    const int rightRow = KanaRow(rightKana, h), leftRow = KanaRow(leftKana, h);
    const int lead = KanjiLead(w);
    m_nWidth = std::max({lead + w + w - w / 3, lead + WidthOf(rightKana), lead + WidthOf(leftKana), MarksReach(w)});
    m_nHeight = rightRow + h + leftRow;
    m_nAscent = kanji->m_nAscent + rightRow;
    m_nCenter = kanji->m_nCenter + rightRow;
  } catch (...) {
  }
}

// The kana stand from the kanji's start to the line's end: kana longer than that fold into
// rows, and each kana box is at least as tall as the kanji.
void CEditKan::MeasureKana(CDC* pDC, CCoordMapper* pMapper, const EDIT_LAYOUT_PARAM& param, int w, int h) {
  for (CEditNode* kana : {static_cast<CEditNode*>(GetRightKanaBox()), static_cast<CEditNode*>(GetLeftKanaBox())}) {
    if (!kana) continue;
    EDIT_LAYOUT_PARAM p = PartMeasureParam(param);
    p.nWidth = p.nWidth2 = std::max(param.nWidth - KanjiLead(w), w);
    kana->Measure(pDC, pMapper, &p);
    kana->m_nHeight = std::max(kana->m_nHeight, h);
  }
}

void CEditKan::Arrange(EDIT_LAYOUT_PARAM* pParam, int bVertical) {
  if (!pParam || GetChildCount() == 0) return;
  try {
    const int x = pParam->nX;
    const int top = pParam->nY + pParam->nLineAscent - m_nAscent;
    m_rcInk = RECT{x, top, x + m_nWidth, top + m_nHeight};
    PlaceParts(x, top, bVertical);
  } catch (...) {
  }
}

// The brackets' glyphs stand apart, so the opening box's ink runs from its first glyph's ink to
// its end: where that is longer than the third of the kanji before it, the block reaches back
// to it, so that the box draws over nothing before the block.
int CEditKan::KanjiLead(int w) const {
  const CEditKunten* box = GetOpenBracketBox();
  const int open = MarkReach(box);
  return std::max(w / 3, open > 0 ? open - BlankBeforeInk(box) : 0);
}

// How far from the block's start the marks after the kanji draw.
int CEditKan::MarksReach(int w) const {
  const int after = KanjiLead(w) + w;
  if (m_bHyphen) return after + w / 6 + MarkReach(GetKaeritenBox());
  const int close = MarkReach(GetCloseBracketBox());
  return std::max(after + PunctuationAndKaeritenReach(), close > 0 ? CloseBracketOffset(w) + close : 0);
}

int CEditKan::PunctuationAndKaeritenReach() const {
  return std::max(MarkReach(GetPunctuationBox()), MarkReach(GetKaeritenBox()));
}

// The closing bracket stands on the grid after the kanji, or after the punctuation and the
// kaeriten where they reach further.
int CEditKan::CloseBracketOffset(int w) const {
  const int lead = KanjiLead(w);
  return std::max(lead - w / 3 + MulDiv(w, 2, 3) + w, lead + w + PunctuationAndKaeritenReach());
}

// Along the line: brackets round the kanji, marks after it; across it: right kana above,
// left kana and kaeriten below. The drawing turns both for vertical writing.
void CEditKan::PlaceParts(int x, int top, int bVertical) {
  const CEditKunten* kanji = GetKanjiBox();
  const int w = WidthOf(kanji), h = HeightOf(kanji);
  const int start = x + KanjiLead(w);
  const int after = start + w;
  const int row = top + KanaRow(GetRightKanaBox(), h);
  CEditKunten* open = GetOpenBracketBox();
  PlacePart(open, start - WidthOf(open), row, bVertical);
  PlacePart(GetKanjiBox(), start, row, bVertical);
  PlacePart(GetRightKanaBox(), start, top, bVertical);
  PlacePart(GetLeftKanaBox(), start, row + h, bVertical);
  CEditKunten* kaeriten = GetKaeritenBox();
  if (m_bHyphen) {
    const int markX = after + w / 6;
    PlacePart(kaeriten, markX, row + h - HeightOf(kaeriten), bVertical);
    PlacePart(&m_HyphenMark, markX, row + h / 2, bVertical);
    m_HyphenMark.m_rcHit.right = markX + MulDiv(w, 2, 3);
    return;
  }
  PlacePart(GetPunctuationBox(), after, row, bVertical);
  PlacePart(kaeriten, after, row + h - HeightOf(kaeriten), bVertical);
  PlacePart(GetCloseBracketBox(), x + CloseBracketOffset(w), row, bVertical);
}

void CEditKan::Draw(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM*) {
  if (!pDC || GetChildCount() == 0) return;
  try {
    if (m_bHyphen) DrawHyphen(pDC, pMapper);
    for (int i = 0; i < GetChildCount(); ++i) {
      EDIT_LAYOUT_PARAM p{};
      if (CEditNode* part = GetEditChildAt(i)) part->Draw(pDC, pMapper, &p);
    }
    if (m_nBorderBeforeStyle != 0) DrawBorderBefore(pDC, pMapper);
    if (m_kasen->nNumberStyle > 0 && (m_nBorderRunFlags & 1)) DrawRunLabel(pDC, pMapper);
  } catch (...) {
  }
}

// A 0.5 pt line along the text at the hyphen mark's near edge, joining the kanji to the next
// block's; the mapper turns it down the page in vertical writing.
void CEditKan::DrawHyphen(CDC* pDC, CCoordMapper* pMapper) {
  EDIT_LAYOUT_PARAM p{};
  m_HyphenMark.Draw(pDC, pMapper, &p);
  const RECT& rc = m_HyphenMark.m_rcHit;
  POINT start{rc.left, rc.top}, end{rc.right, rc.top};
  SIZE width{PointsToHimetric(0, 5), PointsToHimetric(0, 5)};
  if (pMapper) {
    pMapper->LPtoDP(&start);
    pMapper->LPtoDP(&end);
    pMapper->LPtoDPSize(&width);
  }
  CPen pen(PS_SOLID, width.cx, COLORREF(0));
  CPen* old = pDC->SelectObject(&pen);
  pDC->MoveTo(start);
  pDC->LineTo(end);
  pDC->SelectObject(old);
}

// The run's number beside the block, in the Mincho face of the writing direction so that it
// matches the kanbun text.
void CEditKan::DrawRunLabel(CDC* pDC, CCoordMapper* pMapper) {
  const BOOL bVertical = pMapper && pMapper->m_bVertical;
  CStringW text;
  FormatRunNumber(*this, text);
  CEditChar label(text);
  LOGFONTA lf;
  GetDefaultFont(&lf, bVertical);
  lf.lfHeight = m_kasen->nNumberSize;
  lf.lfWidth = 0;
  lf.lfEscapement = lf.lfOrientation = 2700;
  label.m_lf = lf;
  EDIT_LAYOUT_PARAM p{};
  label.Measure(pDC, pMapper, &p);
  p.nX = m_rcInk.left;
  p.nY = m_rcInk.top + KanaRow(GetRightKanaBox(), HeightOf(GetKanjiBox()));
  label.Arrange(&p, bVertical);
  const UINT oldAlign = pDC->SetTextAlign(TA_BASELINE);
  EDIT_LAYOUT_PARAM draw{};
  label.Draw(pDC, pMapper, &draw);
  pDC->SetTextAlign(oldAlign);
}

CEditNode* CEditKan::NodeFromPoint(int x, int y, int* pAfter) {
  try {
    for (int i = 0; i < GetChildCount(); ++i) {
      CEditNode* part = GetEditChildAt(i);
      if (CEditNode* hit = part ? part->NodeFromPoint(x, y, pAfter) : nullptr) return hit;
    }
    for (int i = 0; i < GetChildCount(); ++i) {
      CEditNode* part = GetEditChildAt(i);
      if (!part || !part->IsVisible() || !CRect(part->m_rcHit).PtInRect(POINT{x, y})) continue;
      if (CEditNode* hit = NearestCaretStopIn(part, x, y, pAfter)) return hit;
    }
    return NodeBesideLines(x, y, pAfter);
  } catch (...) {
    return nullptr;
  }
}

// A point inside a part box that none of its nodes takes (a kana box is as tall as the kanji,
// its lines are not) goes to the box's nearest caret stop: an empty box's line end.
CEditNode* CEditKan::NearestCaretStopIn(CEditNode* part, int x, int y, int* pAfter) {
  CEditNode* nearest = nullptr;
  long long best = LLONG_MAX;
  POINT at{x, y};
  for (CQVXMLNode* child : part->m_arrChildren) {
    auto* node = dynamic_cast<CEditNode*>(child);
    if (!node || !node->IsCaretStop()) continue;
    const CRect r(node->m_rcHit);
    if (r.IsRectEmpty()) continue;
    const POINT inside{std::clamp<LONG>(x, r.left, r.right - 1), std::clamp<LONG>(y, r.top, r.bottom - 1)};
    const long long distance = std::llabs(0LL + x - inside.x) + std::llabs(0LL + y - inside.y);
    if (distance >= best) continue;
    best = distance;
    nearest = node;
    at = inside;
  }
  return nearest ? nearest->NodeFromPoint(at.x, at.y, pAfter) : nullptr;
}

// Beside a line of a stored layout box: the line's first or last child.
CEditNode* CEditKan::NodeBesideLines(int x, int y, int* pAfter) const {
  CEditNode* answer = nullptr;
  for (const CEditBox* box : m_arrBoxes) {
    for (const EDIT_LINE_INFO& line : box->m_arrLines) {
      const RECT& rc = line.props.m_rcInk;
      if (y < rc.top || y > rc.bottom) continue;
      CEditNode* first = GetEditChildAt(line.nFirst);
      CEditNode* last = GetEditChildAt(line.nFirst + line.nCount - 1);
      if (first && rc.left <= x && x <= first->m_rcInk.left) {
        if (pAfter) *pAfter = 0;
        answer = first;
        break;
      }
      if (last && last->m_rcInk.right <= x && x <= rc.right) {
        if (pAfter) *pAfter = 1;
        answer = last;
        break;
      }
    }
  }
  return answer;
}
