/*
 * Lays out a run of overlapping glyphs in lines and finds the glyph for a point. Measure sizes the
 * children, then BreakIntoLines records the lines in a new box and ComputeOwnSize derives the
 * element's size from them. Arrange has PlaceChildren walk the same children against the recorded
 * line counts and store each line's rectangle, which NodeFromPoint later uses for points beside
 * the glyphs. Breaking and placing must therefore skip the same children and agree on how far a
 * glyph advances.
 */
#include "elements/EditKunten.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "elements/EditKan.h"
#include "elements/EditKanCR.h"
#include "model/EditBox.h"
#include "model/LineMetrics.h"
#include "model/SaturatedInt.h"
#include "platform/Archive.h"

IMPLEMENT_SERIAL(CEditKunten, CEditContainer, 1)

namespace {

// A click up to 10 mm before a small mark still reaches it.
constexpr int kHitMargin = 1000;

BOOL IsLineEnd(const CQVXMLNode* node) { return node && (node->m_nType & NT_LINEBREAK); }

// The taller of the two alignments decides, by ascent or by centre, and positive spacing is added
// on both sides. Ascent 300 with descent 80 and centre 200 with lower part 200 give 400; spacing
// 20 makes it 440.
int LineHeight(const EDIT_LINE_INFO& line, int nSpacing) {
  const CEditProperties& p = line.props;
  const int height = std::max<int>(p.m_nAscent + line.nMaxDescent, p.m_nCenter + line.nMaxLower);
  return nSpacing > 0 ? height + 2 * nSpacing : height;
}

bool IsOneOf(const CEditNode& glyph, std::u16string_view set) {
  return glyph.m_strText.GetLength() == 1 && set.find(glyph.m_strText[0]) != std::u16string_view::npos;
}

}  // namespace

CEditKunten::CEditKunten() : CEditContainer(NTYPE_EDITKUNTEN) { m_bCaretStop = 0; }

void CEditKunten::Serialize(CArchive& ar) {
  // Both directions keep the same order: kind, advance, then the container's record.
  if (ar.IsStoring()) {
    ar << LONG(m_nKind) << LONG(m_nAdvance);
  } else {
    LONG kind = 0, advance = 0;
    ar >> kind >> advance;
    m_nKind = kind;
    m_nAdvance = advance;
  }
  CEditContainer::Serialize(ar);
}

void CEditKunten::AppendLineEnd() {
  try {
    auto lineEnd = std::make_unique<CEditKanCR>();
    // Ownership passes only once the child is accepted; otherwise the pointer deletes it.
    if (AppendChild(lineEnd.get()) >= 0) lineEnd.release();
  } catch (...) {
  }
}

void CEditKunten::Measure(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) {
  try {
    const EDIT_LAYOUT_PARAM param = pParam ? *pParam : EDIT_LAYOUT_PARAM{};
    if (!StartMeasure()) return;
    const int width = m_nAreaWidth > 0 ? m_nAreaWidth : param.nWidth2;
    for (int i = 0; i < GetChildCount(); ++i) {
      CEditNode* child = GetEditChildAt(i);
      if (!child) continue;
      // A line end takes its neighbour's metrics below: measure it afresh on every pass.
      if (IsLineEnd(child)) child->m_bNeedsMeasure = 1;
      EDIT_LAYOUT_PARAM p = ChildMeasureParam(param, width);
      p.nWidth = width;
      child->Measure(pDC, pMapper, &p);
    }
    auto box = std::make_unique<CEditBox>();
    box->m_props.m_nWidth = width;
    // Listed before it is released, so a throw from push_back still frees the box.
    m_arrBoxes.push_back(box.get());
    BreakIntoLines(*box.release(), param, width);
  } catch (...) {
  }
}

int CEditKunten::InkStart(const CEditNode& glyph) {
  return IsOneOf(glyph, u"「『（〔［｛〈《【") ? glyph.m_nWidth / 2 : 0;
}

int CEditKunten::InkEnd(const CEditNode& glyph) {
  return IsOneOf(glyph, u"」』）〕］｝〉》】、。，．") ? glyph.m_nWidth / 2 : glyph.m_nWidth;
}

bool CEditKunten::KeepsInksApart() const {
  // Without a kanbun block as parent, the glyphs simply overlap.
  const auto* block = dynamic_cast<const CEditKan*>(GetParent());
  return block && (block->GetOpenBracketBox() == this || block->GetCloseBracketBox() == this);
}

// How far past its share of the glyph's width the next glyph must start for the two inks not
// to meet.
int CEditKunten::ExtraToKeepInksApart(const CEditNode& glyph, const CEditNode& next) const {
  if (!KeepsInksApart() || IsLineEnd(&glyph) || IsLineEnd(&next)) return 0;
  // At 50 percent, two full glyphs 200 wide need 200 - 0 - 100 = 100 more, so they do not overlap
  // at all. A closing bracket before an opening one gives 100 - 100 - 100, below zero, so nothing
  // is added.
  return std::max(0, InkEnd(glyph) - InkStart(next) - MulDiv(glyph.m_nWidth, m_nAdvance, 100));
}

// From a glyph's start to the next's: the glyph's share, its whole width before a line end.
int CEditKunten::StepAfter(const CEditNode& glyph, const CQVXMLNode* next) const {
  if (!next || IsLineEnd(next)) return glyph.m_nWidth;
  const auto* nextNode = dynamic_cast<const CEditNode*>(next);
  return MulDiv(glyph.m_nWidth, m_nAdvance, 100) + (nextNode ? ExtraToKeepInksApart(glyph, *nextNode) : 0);
}

void CEditKunten::BreakIntoLines(CEditBox& box, const EDIT_LAYOUT_PARAM& param, int nWidth) {
  EDIT_LINE_INFO line;
  CEditNode* previous = nullptr;
  for (int i = 0; i < GetChildCount(); ++i) {
    CEditNode* child = GetEditChildAt(i);
    if (!child) continue;
    if (IsLineEnd(previous) || OverrunsLine(line, *child, nWidth)) {
      box.SetLine(box.GetLineCount(), line);
      line.Reset();
      // The new line's first child must neither overlap nor take metrics from the line before.
      previous = nullptr;
    }
    if (IsLineEnd(child)) FitLineEnd(*child, previous, line.nCount == 0);
    // Saved because the width is set again from it after AddToLine, which knows nothing of the
    // overlap computed here.
    const int used = line.props.m_nWidth;
    // The first glyph counts in full and later ones by their share: two glyphs 200 wide at 50
    // percent make 200 + 100 = 300. A nonzero count means previous is set, since both are reset
    // together.
    const int advance = line.nCount == 0 ? child->m_nWidth
                                         : MulDiv(child->m_nWidth, m_nAdvance, 100) +
                                               ExtraToKeepInksApart(*previous, *child);
    if (line.nFirst < 0) line.nFirst = i;
    ++line.nCount;
    AddToLine(line, *child);
    line.props.m_nWidth = LineExtent(0LL + used + advance);
    previous = child;
  }
  if (line.nCount > 0) box.SetLine(box.GetLineCount(), line);
  ComputeOwnSize(box, param.nLineSpacing);
}

// The widest line gives the width and the sum of the lines the height, while ascent and centre
// come from the first line, so the element aligns by that line.
void CEditKunten::ComputeOwnSize(CEditBox& box, int nSpacing) {
  if (box.GetLineCount() == 0) return;
  int width = 0, height = 0;
  for (EDIT_LINE_INFO& line : box.m_arrLines) {
    line.props.m_nHeight = LineHeight(line, nSpacing);
    width = std::max<int>(width, line.props.m_nWidth);
    height = LineExtent(0LL + height + line.props.m_nHeight);
  }
  box.m_props.m_nHeight = height;
  m_nWidth = width;
  m_nHeight = height;
  m_nAscent = box.m_arrLines.front().props.m_nAscent;
  m_nCenter = box.m_arrLines.front().props.m_nCenter;
}

void CEditKunten::Arrange(EDIT_LAYOUT_PARAM* pParam, int bVertical) {
  if (!pParam || !IsVisible()) return;
  try {
    m_rcInk = RECT{pParam->nX, pParam->nY, pParam->nX + m_nWidth, pParam->nY + m_nHeight};
    m_rcHit = m_rcInk;
    CEditBox* box = GetBox(0);
    if (GetChildCount() == 0 || !box) return;
    PlaceChildren(*box, *pParam, bVertical);
  } catch (...) {
  }
}

void CEditKunten::PlaceChildren(CEditBox& box, const EDIT_LAYOUT_PARAM& param, int bVertical) {
  EDIT_LINE_INFO line;
  int lineNumber = 0;
  if (!box.GetLine(lineNumber, line)) return;
  int x = param.nX, y = param.nY, position = 0;
  const int spacing = std::max(param.nLineSpacing, 0);
  for (int i = 0; i < GetChildCount(); ++i) {
    CEditNode* child = GetEditChildAt(i);
    if (!child) continue;
    // The count covers only children that exist, as in BreakIntoLines, so the position reaches it
    // exactly at the line's end.
    if (position >= line.nCount) {
      y += line.props.m_nHeight;
      if (!box.GetLine(++lineNumber, line)) return;
      x = param.nX;
      position = 0;
    }
    EDIT_LAYOUT_PARAM p = LineChildParam(line, param, x, y + spacing);
    child->Arrange(&p, bVertical);
    // Set after the child's Arrange, which may write a hit rectangle of its own. It spans the full
    // line height and glyph width, so overlapping glyphs have overlapping hit rectangles.
    child->m_rcHit = RECT{x, y, x + child->m_nWidth, y + line.props.m_nHeight};
    child->m_nLine = lineNumber;
    child->m_nInLine = position;
    if (position == 0) {
      line.props.m_rcInk = RECT{x, y, x + line.props.m_nWidth, y + line.props.m_nHeight};
      // GetLine filled a copy, so the rectangle has to be written back for NodeFromPoint to see
      // it.
      box.SetLine(lineNumber, line);
    }
    x = LineExtent(0LL + x + StepAfter(*child, child->GetNextSibling()));
    ++position;
  }
}

CEditNode* CEditKunten::NodeFromPoint(int x, int y, int* pAfter) {
  if (!IsVisible()) return nullptr;
  try {
    if (CEditNode* hit = CEditContainer::NodeFromPoint(x, y, pAfter)) return hit;
    CEditNode* answer = nullptr;
    for (const CEditBox* box : m_arrBoxes) {
      if (box->GetLineCount() == 0) return nullptr;
      for (const EDIT_LINE_INFO& line : box->m_arrLines) {
        const RECT& rc = line.props.m_rcInk;
        // The margin widens only the side before the line; past the end, the element's own right
        // edge is the limit.
        if (y < rc.top || y > rc.bottom || x < rc.left - kHitMargin || x > m_rcInk.right) continue;
        if (CEditNode* hit = NodeBesideLine(line, x, pAfter)) {
          answer = hit;
          break;
        }
      }
    }
    return answer;
  } catch (...) {
    return nullptr;
  }
}

// Only the outer edges answer: a point between the first glyph's left and the last one's right
// yields null.
CEditNode* CEditKunten::NodeBesideLine(const EDIT_LINE_INFO& line, int x, int* pAfter) const {
  CEditNode* first = GetEditChildAt(line.nFirst);
  CEditNode* last = GetEditChildAt(line.nFirst + line.nCount - 1);
  if (first && x <= first->m_rcInk.left) {
    if (pAfter) *pAfter = 0;
    return first;
  }
  if (last && x >= last->m_rcInk.right) {
    if (pAfter) *pAfter = 1;
    return last;
  }
  return nullptr;
}
