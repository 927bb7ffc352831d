/*
 * Draws the passage, answers where a point or a caret move lands in it, and supplies the child
 * list, float test and kasen numbering that layout uses. Hit tests and caret moves work from what
 * Measure and Arrange leave behind: the box's line records with their first and last child index,
 * and the children's line numbers and ink rectangles. They need a finished layout; without a box a
 * caret move stays on its node.
 */
#include "kunten-editor/doc/EditKanSentence.h"

#include <cstdint>
#include <new>
#include <utility>

#include "elements/EditKanCR.h"
#include "model/EditBox.h"
#include "model/EditCaret.h"
#include "model/KasenRuns.h"
#include "model/NodeTypes.h"
#include "platform/DC.h"

IMPLEMENT_SERIAL(CEditKanSentence, CEditContainer, 1)

namespace {

// Null for a line before the first or past the last lets a caret move there stay put. The pointer
// is into the box's own array, so it must not be kept across a new layout.
const EDIT_LINE_INFO* FindLineOf(const CEditBox& box, int line) {
  return line >= 0 && line < box.GetLineCount() ? &box.m_arrLines[size_t(line)] : nullptr;
}

void SetAfter(int* pAfter, int value) {
  if (pAfter) *pAfter = value;
}

}  // namespace

CEditKanSentence::CEditKanSentence() : CEditContainer(NTYPE_EDITKANSENTENCE) {
  m_nReserved0 = 1;
  m_bCaretStop = 0;
}

CEditKanSentence::~CEditKanSentence() = default;

void CEditKanSentence::AppendLineEnd() {
  CEditKanCR* lineEnd = new (std::nothrow) CEditKanCR;
  if (lineEnd) AppendChild(lineEnd);
}

// A child that is missing or is no edit node keeps its place as null, so an index here is also the
// index for GetEditChildAt, through which the line records are read later.
std::vector<CEditNode*> CEditKanSentence::EditChildren() const {
  std::vector<CEditNode*> children;
  children.reserve(m_arrChildren.size());
  for (CQVXMLNode* child : m_arrChildren) children.push_back(child ? child->ToEditNode() : nullptr);
  return children;
}

int CEditKanSentence::FloatSide(const CEditNode& node) {
  if (node.m_nType != NTYPE_EDITFLOAT) return 0;
  auto* frame = dynamic_cast<const CEditContainer*>(&node);
  const int side = frame ? frame->GetFloatSide() : 0;
  return side == kFloatLeft || side == kFloatRight ? side : 0;
}

// Only the numberings that occur are walked: the others would change nothing.
void CEditKanSentence::NumberKasen() {
  const uint64_t kinds = KasenKindsBelow(*this);
  // The bit tested is (style - 1) * kKasenLines.size() + k: if there were 4 line kinds, style 2
  // with k = 1 would test bit 5. Styles times kinds must fit the mask's 64 bits.
  for (int style = 1; style <= kKasenNumberStyles; ++style)
    for (size_t k = 0; k < kKasenLines.size(); ++k)
      if (kinds & (uint64_t(1) << ((style - 1) * kKasenLines.size() + k)))
        NumberKasenRuns(1, style, kKasenLines[k].first, kKasenLines[k].second);
}

void CEditKanSentence::Draw(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) {
  if (!pDC || !IsVisible()) return;
  try {
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextAlign(TA_BASELINE);
    CEditContainer::Draw(pDC, pMapper, pParam);
  } catch (...) {
  }
}

// Inside a kanbun block the block itself is the answer; beside a line, the line's nearer end.
CEditNode* CEditKanSentence::NodeFromPoint(int x, int y, int* pAfter) {
  if (!IsVisible()) return nullptr;
  try {
    if (CEditNode* hit = CEditContainer::NodeFromPoint(x, y, pAfter)) {
      auto* kanbun = dynamic_cast<CEditNode*>(hit->FindAncestor(NTYPE_EDITKAN, TRUE));
      return kanbun ? kanbun : hit;
    }
    for (const CEditBox* box : m_arrBoxes) {
      const RECT& area = box->m_props.m_rcInk;
      if (x < area.left || x > area.right) continue;
      for (const EDIT_LINE_INFO& line : box->m_arrLines) {
        if (y < line.props.m_rcInk.top || y > line.props.m_rcInk.bottom) continue;
        CEditNode* first = LineNode(line, TRUE);
        CEditNode* last = LineNode(line, FALSE);
        if (first && x <= first->m_rcInk.left) {
          SetAfter(pAfter, 0);
          return first;
        }
        if (last && x >= last->m_rcInk.right) {
          SetAfter(pAfter, 1);
          return last;
        }
      }
    }
  } catch (...) {
  }
  return nullptr;
}

CEditNode* CEditKanSentence::GetNodeOnPrevLine(CEditNode* pNode, CEditCaret* pCaret) {
  return NodeOnLine(pNode, pCaret, -1);
}

CEditNode* CEditKanSentence::GetNodeOnNextLine(CEditNode* pNode, CEditCaret* pCaret) {
  return NodeOnLine(pNode, pCaret, 1);
}

CEditNode* CEditKanSentence::NodeOnLine(CEditNode* pNode, CEditCaret* pCaret, int nStep) {
  if (!pNode || pNode->m_pParent != this || !GetBox(0)) return pNode;
  const EDIT_LINE_INFO* line = FindLineOf(*GetBox(0), pNode->m_nLine + nStep);
  if (!line) return pNode;
  const BOOL keepX = pCaret && pCaret->m_bKeepX;
  const int x = pNode->m_rcInk.left;
  // The right edge is exclusive, so of nodes at 0 to 20 and 20 to 40, x = 20 picks the second. A
  // kept x beyond the line's end matches nothing and falls to the last node below.
  for (int k = line->nFirst; keepX && k >= 0 && k <= line->nLast; ++k) {
    CEditNode* c = GetEditChildAt(k);
    if (c && FloatSide(*c) == 0 && c->m_rcInk.left <= x && x < c->m_rcInk.right) return c;
  }
  CEditNode* last = LineNode(*line, FALSE);
  return last ? last : pNode;
}

// Floats stand beside the lines: the ends of a line are its first and last other nodes.
CEditNode* CEditKanSentence::LineNode(const EDIT_LINE_INFO& line, BOOL bFirst) const {
  // A line that holds floats alone gives null, so callers need another answer ready.
  const int step = bFirst ? 1 : -1;
  for (int k = bFirst ? line.nFirst : line.nLast; k >= line.nFirst && k <= line.nLast && k >= 0; k += step)
    if (CEditNode* c = GetEditChildAt(k); c && FloatSide(*c) == 0) return c;
  return nullptr;
}
