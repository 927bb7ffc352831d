#include <algorithm>

#include "model/EditBox.h"
#include "model/EditSentence.h"

int CEditSentence::FirstChildOfBox(int nBox) const {
  const CEditBox* box = m_bUnstampedLines ? GetBox(nBox) : nullptr;
  if (!box || box->GetLineCount() == 0 || box->m_arrLines.front().nFirst < 0) return CEditContainer::FirstChildOfBox(nBox);
  return box->m_arrLines.front().nFirst;
}

int CEditSentence::EndOfBox(int nBox, int nFirst) const {
  const CEditBox* box = m_bUnstampedLines ? GetBox(nBox) : nullptr;
  if (!box || box->GetLineCount() == 0 || box->m_arrLines.back().nLast < 0) return CEditContainer::EndOfBox(nBox, nFirst);
  return std::clamp(box->m_arrLines.back().nLast + 1, nFirst, GetChildCount());
}

BOOL CEditSentence::KeepsPlacement(CEditBox& box, const EDIT_LAYOUT_PARAM& param) {
  if (!box.IsPlacedWith(param) || WaitsToBreak(param.nBox)) return FALSE;
  box.ClearPending();
  m_nMarginLeft = box.GetIndentAfterPlacing();
  return TRUE;
}

// The box's own extent is set at once: the sheet's draws and hit tests pick boxes by it.
void CEditSentence::DeferArrange(const EDIT_LAYOUT_PARAM& param, int bVertical) {
  CEditBox* box = GetBox(param.nBox);
  if (!box) return;
  if (KeepsPlacement(*box, param)) return;
  box->ForgetPlacement();
  box->SetPending(param, bVertical);
  box->m_props.m_rcInk = RECT{param.nX, param.nY, param.nX + box->m_props.m_nWidth, param.nY + box->m_props.m_nHeight};
  box->m_props.m_rcHit = box->m_props.m_rcInk;
}

// The boxes of lines left unbroken wait for the measuring that breaks them.
int CEditSentence::PlacePendingBoxes(int nLastPage, const std::function<bool()>& stop) {
  for (int b = 0; b < FirstUnbrokenBox(); ++b) {
    CEditBox* box = m_arrBoxes[size_t(b)];
    if (!box->IsPending()) continue;
    EDIT_LAYOUT_PARAM param = box->GetPendingParam();
    if (nLastPage > 0 && param.nPage > nLastPage) continue;
    param.nBox = b;
    Arrange(&param, box->GetPendingVertical());
    if (stop()) break;
  }
  return FirstPendingPage();
}

int CEditSentence::FirstPendingPage() const {
  int first = 0;
  for (const CEditBox* box : m_arrBoxes) {
    const int page = box->GetPendingParam().nPage;
    if (box->IsPending() && (first == 0 || page < first)) first = page;
  }
  return first;
}

// A child's stamps are trusted when its line, stamped, holds it where they say; else the child
// stands in a line moved since it was stamped, whose box has not been placed since.
BOOL CEditSentence::IsInPendingBox(const CQVXMLNode* pNode) const {
  if (pNode == this) return FirstPendingPage() > 0;
  while (pNode && pNode->GetParent() != this) pNode = pNode->GetParent();
  const CEditNode* child = pNode ? pNode->ToEditNode() : nullptr;
  if (!child) return FALSE;
  const CEditBox* box = GetBox(child->m_nBox);
  EDIT_LINE_INFO line;
  const BOOL stamped = box && box->IsLineStamped(child->m_nLine) && box->GetLine(child->m_nLine, line) &&
                       line.nFirst >= 0 && GetChildAt(line.nFirst + child->m_nInLine) == pNode;
  if (stamped || !m_bUnstampedLines) return box && box->IsPending();
  return TRUE;
}
