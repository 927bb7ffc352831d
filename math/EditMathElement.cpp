/*
 * Runs the steps that formula elements share around the geometry their classes supply. Measure
 * lays out the slots, calls MeasureShape and repeats at a smaller width while the element exceeds
 * its room; Arrange hands over to PlaceSlots, and Draw adds marks and strokes to the container's
 * painting. Slots are told apart by counting the slot ends among the children, with sizes from the
 * letters of GetSlotSizes. A missing piece is thrown and caught within the operation, which keeps
 * what was done up to then.
 */
#include "math/EditMathElement.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "math/EditMathCR.h"
#include "model/CoordMapper.h"
#include "model/EditBox.h"
#include "model/SaturatedInt.h"
#include "model/ShowCyukai.h"
#include "platform/DC.h"
#include "platform/Pen.h"

CEditMathElement::CEditMathElement(DWORD nType) : CEditMathContainer(nType) {}

CEditMathElement::~CEditMathElement() = default;

int CEditMathElement::GetSlotHeight(int nSlot) const { return IsScriptSlot(nSlot) ? GetScriptHeight() : m_lf->lfHeight; }

BOOL CEditMathElement::IsScriptSlot(int nSlot) const {
  const char* sizes = GetSlotSizes();
  // A slot number outside the size string is not a script slot, so GetSlotHeight answers the full
  // height for it.
  return nSlot >= 0 && size_t(nSlot) < std::strlen(sizes) && sizes[nSlot] == 's';
}

void CEditMathElement::CreateSlots() {
  try {
    const int count = int(std::strlen(GetSlotSizes()));
    for (int i = 0; i < count; ++i) {
      auto end = std::make_unique<CEditMathCR>();
      // The size derives from the element's own font height, which therefore has to be set before
      // the slots are created.
      end->SetLogFontHeight(GetSlotHeight(i));
      AppendChild(end.release());
    }
  } catch (...) {
  }
}

void CEditMathElement::ApplyFontSize(CUndoGroup* pUndo) {
  try {
    int slot = 0;
    for (int i = 0; i < GetChildCount(); ++i) {
      CEditNode* child = ChildOrThrow(i);
      ApplyHeightTo(child, GetSlotHeight(slot), pUndo);
      // Counted after the height is applied, because a slot end belongs to the slot it closes.
      // With sizes "fs" the first slot end is full size and the children after it are script size.
      if (child->m_nType & NT_LINEBREAK) ++slot;
    }
  } catch (...) {
  }
}

CEditNode* CEditMathElement::NodeFromPoint(int x, int y, int* pAfter) {
  try {
    for (int i = 0; i < GetChildCount(); ++i)
      if (CEditNode* hit = ChildOrThrow(i)->NodeFromPoint(x, y, pAfter)) return hit;
    // Beside the content of a line: before its first item or after its last.
    CEditNode* found = nullptr;
    for (const CEditBox* box : m_arrBoxes) {
      for (const EDIT_LINE_INFO& line : box->m_arrLines) {
        // PlaceLine stores this rectangle, so the search beside the content works on an arranged
        // element.
        const RECT& rc = line.props.m_rcInk;
        if (y < rc.top || y > rc.bottom || line.nCount <= 0) continue;
        CEditNode* first = ChildOrThrow(line.nFirst);
        CEditNode* last = ChildOrThrow(line.nFirst + line.nCount - 1);
        if (x >= rc.left && x <= first->m_rcInk.left) {
          if (pAfter) *pAfter = 0;
          found = first;
          break;
        }
        if (x >= last->m_rcInk.right && x <= rc.right) {
          if (pAfter) *pAfter = 1;
          found = last;
          break;
        }
      }
    }
    return found;
  } catch (...) {
  }
  return nullptr;
}

namespace {

// How many elements around the one being measured are in a pass that measures them again.
thread_local int t_nRefolding = 0;

// A scoped count, so that it also falls when a measurement throws.
struct REFOLDING {
  REFOLDING() { ++t_nRefolding; }
  ~REFOLDING() { --t_nRefolding; }
};

}  // namespace

// An element wider than its room is measured again, narrower. Inside such a pass of an
// element around it, an element is measured once: passes nested in passes would multiply with
// each level of nesting.
void CEditMathElement::Measure(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) {
  EDIT_LAYOUT_PARAM fold = pParam ? *pParam : EDIT_LAYOUT_PARAM{};
  const int room = fold.nWidth;
  // The first pass of an outer element is not counted, so nested elements may still fold on their
  // own during it.
  const int passes = t_nRefolding > 0 ? 1 : kFoldPasses;
  for (int pass = 0; pass < passes; ++pass) {
    if (pass == 0) {
      MeasureOnce(pDC, pMapper, fold);
    } else {
      const REFOLDING refolding;
      MeasureOnce(pDC, pMapper, fold);
    }
    // Compared with the original room, not with the narrowed width. In a room of 1000, an element
    // 1100 wide whose widest slot takes 950 has an excess of 100 and folds next at 950 - 100 =
    // 850.
    const long long excess = 0LL + m_nWidth - room;
    if (room <= 0 || excess <= 0 || fold.nWidth <= 1) return;
    // Rows fold at whole children: the widest slot, not the width it folded at, has to give.
    const int narrower = int(std::max<long long>(1, std::min(fold.nWidth, WidestSlot()) - excess));
    if (narrower >= fold.nWidth) return;  // nothing more to give
    fold.nWidth = narrower;
  }
}

int CEditMathElement::WidestSlot() const {
  int widest = 0;
  if (const CEditBox* box = GetBox(0))
    for (const EDIT_LINE_INFO& line : box->m_arrLines) widest = std::max<int>(widest, line.props.m_nWidth);
  return widest;
}

void CEditMathElement::MeasureOnce(CDC* pDC, CCoordMapper* pMapper, const EDIT_LAYOUT_PARAM& fold) {
  m_measureParam = fold;
  EDIT_LAYOUT_PARAM param = fold;
  CEditMathContainer::Measure(pDC, pMapper, &param);
  try {
    MeasureShape(pDC, pMapper);
    TakeInFoldedRows();
  } catch (...) {
  }
}

void CEditMathElement::TakeInFoldedRows() {
  if (!FoldsASlot()) return;
  EDIT_LAYOUT_PARAM at{};
  at.nLineAscent = m_nAscent;
  at.nLineHalf = m_nCenter;
  // A trial placement at the origin, made only to learn how far the rows reach; Arrange gives the
  // real position later.
  PlaceSlots(at, 0);
  const RECT own = m_rcInk;
  long long right = own.right, bottom = own.bottom;
  for (const EDIT_LINE_INFO& line : GetBox(0)->m_arrLines) {
    right = std::max<long long>(right, line.props.m_rcInk.right);
    bottom = std::max<long long>(bottom, line.props.m_rcInk.bottom);
  }
  // Only what sticks out of the element's own rectangle is added: an own bottom of 600 and a
  // lowest line bottom of 900 make the element 300 higher.
  m_nWidth = LineExtent(m_nWidth + right - own.right);
  m_nHeight = LineExtent(m_nHeight + bottom - own.bottom);
}

// The sign of the height does not matter: -420 and 420 both give a limit of 840.
int CEditMathElement::MarkWidthLimit() const { return 2 * std::abs(ClampFontExtent(m_lf->lfHeight)); }

void CEditMathElement::Arrange(EDIT_LAYOUT_PARAM* pParam, int bVertical) {
  if (!pParam) return;
  try {
    PlaceSlots(*pParam, bVertical);
  } catch (...) {
  }
}

void CEditMathElement::Draw(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) {
  CEditMathContainer::Draw(pDC, pMapper, pParam);
  if (!pDC || GetChildCount() == 0) return;
  try {
    const BOOL bShown = !(HidesWithAnswers() && IsInHiddenAnswer());
    if (bShown) DrawSlotMarks(pDC, pMapper);
    // Called even when hidden, with bShown telling the element's class what to leave out.
    DrawStrokes(pDC, pMapper, bShown);
  } catch (...) {
  }
}

BOOL CEditMathElement::IsInHiddenAnswer() {
  return !g_bShowCyukai && FindAncestorByMask(NT_ANNOTATION, TRUE) != nullptr;
}

void CEditMathElement::DrawBar(CDC* pDC, CCoordMapper* pMapper, POINT start, POINT end) {
  const POINT points[] = {start, end};
  DrawStroke(pDC, pMapper, points, 2);
}

void CEditMathElement::DrawStroke(CDC* pDC, CCoordMapper* pMapper, const POINT* pPoints, int nCount) {
  // The points are converted in a copy, so the caller's stay in layout units.
  std::vector<POINT> points(pPoints, pPoints + nCount);
  SIZE width{kStrokeWidth, kStrokeWidth};
  if (pMapper) {
    for (POINT& p : points) pMapper->LPtoDP(&p);
    pMapper->LPtoDPSize(&width);
  }
  CPen pen(PS_SOLID, width.cx, RGB(0, 0, 0));
  CPen* old = pDC->SelectObject(&pen);
  pDC->MoveTo(points[0]);
  pDC->Polyline(points.data(), nCount);
  // The pen has to leave the device context before it is destroyed on return.
  if (old) pDC->SelectObject(old);
}

namespace {

BOOL LeansLikeItalicF(const CEditNode& node) {
  if (!(node.m_nType & NT_CHARACTER) || !node.m_lf->lfItalic || node.m_strText.IsEmpty()) return FALSE;
  return node.m_strText[0] == u'd' || node.m_strText[0] == u'f';
}

}  // namespace

void CEditMathElement::TakeOverhangs(int nBaseSlot, BOOL bFromFirst, BOOL bItalicMinimum) {
  m_nOverhangLeft = m_nOverhangRight = 0;
  if (GetChildCount() == 0) throw kMissingPiece;
  if (bFromFirst) m_nOverhangLeft = ChildOrThrow(0)->m_nOverhangLeft;
  int ends = 0;
  for (int i = 0; i < GetChildCount(); ++i) {
    // The count rises only at slot ends: for base slot 1 the first slot end is passed over and the
    // second stops the search.
    if (!(ChildOrThrow(i)->m_nType & NT_LINEBREAK) || ends++ != nBaseSlot) continue;
    // A slot end as the first child means an empty slot 0, which has nothing leaning out, so the
    // right overhang stays 0.
    if (i == 0) return;
    const CEditNode& last = *ChildOrThrow(i - 1);
    m_nOverhangRight = last.m_nOverhangRight;
    if (bItalicMinimum && LeansLikeItalicF(last)) m_nOverhangRight = std::max(m_nOverhangRight, kItalicOverhang);
    return;
  }
}

void CEditMathElement::WidenLineByOverhang(int nLine) {
  if (m_nOverhangRight <= 0) return;
  // SlotLine answers a copy, so the widened line must be stored back. The overhang has to be taken
  // before this call.
  EDIT_LINE_INFO line = SlotLine(nLine);
  line.props.m_nWidth += m_nOverhangRight;
  GetBox(0)->SetLine(nLine, line);
}

void CEditMathElement::PlaceMember(CEditNode& member, POINT at, int bVertical) {
  EDIT_LAYOUT_PARAM p{};
  p.nX = at.x;
  p.nY = at.y;
  p.nLineAscent = member.m_nAscent;
  p.nLineHalf = member.m_nCenter;
  member.Arrange(&p, bVertical);
  // Set after Arrange, so that this box replaces whatever the member's own placement stored.
  member.m_rcHit = RECT{at.x, at.y, at.x + member.m_nWidth, at.y + member.m_nHeight};
  member.m_nLine = 0;
  member.m_nInLine = 0;
}
