// Character formatting of the selection and of the caret's input format.
#include <cstring>
#include <memory>

#include "elements/FormatWalker.h"
#include "kunten-editor/doc/OrvikDoc.h"
#include "kunten-editor/view/OrvikView.h"
#include "kunten-editor/view/OrvikViewHost.h"
#include "model/EditNode.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"
#include "ui/CmdUI.h"
#include "ui/ColorMenu.h"

namespace {

// (style, width) of the nine line commands of each kind, from "none" on.
constexpr std::pair<int, int> kLineCommands[] = {{0, 0}, {1, 1}, {2, 1}, {1, 3}, {3, 1},
                                                 {4, 1}, {5, 1}, {6, 1}, {7, 1}};

// The hatch commands' pattern codes; "none" stores 0, the model's value for no pattern.
constexpr int kHatchCodes[] = {0, 4, 5, 6, 3, 1, 2};

CFormatWalker::Apply Line(void (CEditNode::*style)(int, CUndoGroup*), void (CEditNode::*width)(int, CUndoGroup*),
                          std::pair<int, int> line, bool bNumbering) {
  return [=](CEditNode* node, CUndoGroup* pUndo) {
    (node->*style)(line.first, pUndo);
    (node->*width)(line.second, pUndo);
    if (bNumbering && line.first == 0) node->SetKasenNumberStyle(0, pUndo);
  };
}

template <class Value>
CFormatWalker::Apply Setter(void (CEditNode::*set)(Value, CUndoGroup*), Value value) {
  return [=](CEditNode* node, CUndoGroup* pUndo) { (node->*set)(value, pUndo); };
}

// In-text answers take neither emphasis nor a face here.
bool IsAnswer(const CEditNode* pNode) { return pNode->m_nType == NTYPE_EDITCYUKAI; }

}  // namespace

std::pair<int, int> COrvikView::LineOfCommand(UINT nID) {
  for (UINT first : {UINT(ID_UNDERLINE_NONE), UINT(ID_STRIKEOUT_NONE), UINT(ID_FRAMELINE_NONE)})
    if (nID >= first && nID < first + std::size(kLineCommands)) return kLineCommands[nID - first];
  return {0, 0};
}

int COrvikView::HatchOfCommand(UINT nID) {
  return nID >= ID_HATCH_NONE && nID <= ID_HATCH_VERTICAL ? kHatchCodes[nID - ID_HATCH_NONE] : 0;
}

// Marks the document, lays the passage out and tells the container and every view.
void COrvikView::FinishCommand(BOOL bUpdateCaret) {
  if (!m_pDoc) return;
  if (m_caret.m_pCaretNode) m_caret.m_pCaretNode->SetSentenceModified(1);
  m_pDoc->SetModifiedFlag(TRUE);
  if (bUpdateCaret) UpdateCaret(TRUE);
  m_pDoc->UpdateAllViews(nullptr, COrvikDoc::kHintEverything, nullptr);
  m_pDoc->UpdateAllItems(DVASPECT_CONTENT);
}

void COrvikView::PushUndoGroup(std::unique_ptr<CUndoGroup> group) { PushOrDelete(std::move(group)); }

// The selected siblings from first to last in one group; nothing without a selection.
void COrvikView::RunRangeCommand(int nFirst, int nLast, const std::function<void(CEditNode*, CUndoGroup*)>& apply,
                                 const std::function<void(CUndoGroup*)>& finish) {
  CEditNode* caret = m_caret.m_pCaretNode;
  CQVXMLNode* parent = caret ? caret->GetParent() : nullptr;
  if (!parent || !m_pDoc) return;
  auto group = std::make_unique<CUndoGroup>();
  try {
    for (int i = nFirst; i <= nLast; ++i)
      if (auto* node = dynamic_cast<CEditNode*>(parent->GetChildAt(i))) apply(node, group.get());
    if (finish) finish(group.get());
  } catch (...) {
  }
  PushOrDelete(std::move(group));
  FinishCommand(FALSE);
}

void COrvikView::RunFormatWalk(const CFormatWalker& walker, BOOL bSkipAnswers) {
  int first = 0;
  int last = 0;
  CEditNode* caret = m_caret.m_pCaretNode;
  if (!m_caret.m_pAnchor || !caret || !caret->GetSelectionRange(&m_caret, &first, &last)) return;
  RunRangeCommand(first, last, [&walker, bSkipAnswers](CEditNode* node, CUndoGroup* pUndo) {
    if (!bSkipAnswers || !IsAnswer(node)) walker.WalkNode(node, pUndo);
  });
}

void COrvikView::OnFormatBold() {
  const BOOL bBold = m_caret.m_lfNew.lfWeight != FW_BOLD;
  m_caret.m_lfNew.lfWeight = bBold ? FW_BOLD : FW_NORMAL;
  RunFormatWalk(CFormatWalker(FormatWalk::Emphasis, Setter(&CEditNode::SetBold, bBold)), TRUE);
}

void COrvikView::OnUpdateFormatBold(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_caret.m_lfNew.lfWeight > FW_NORMAL); }

void COrvikView::OnFormatItalic() {
  const BOOL bItalic = !m_caret.m_lfNew.lfItalic;
  m_caret.m_lfNew.lfItalic = BYTE(bItalic ? 1 : 0);
  RunFormatWalk(CFormatWalker(FormatWalk::Emphasis, Setter(&CEditNode::SetItalic, bItalic)), TRUE);
}

void COrvikView::OnUpdateFormatItalic(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_caret.m_lfNew.lfItalic != 0); }

// Characters and rubies take the underline, kanbun blocks their before-border, other boxes
// their after-border; "none" also ends their numbering.
void COrvikView::OnFormatUnderlineStyle(UINT nID) {
  const std::pair<int, int> line = LineOfCommand(nID);
  CFormatWalker::ACTIONS actions;
  actions.set = Line(&CEditNode::SetUnderlineStyle, &CEditNode::SetUnderlineWidth, line, true);
  actions.borderBefore = Line(&CEditNode::SetBorderBeforeStyle, &CEditNode::SetBorderBeforeWidth, line, true);
  actions.borderAfter = Line(&CEditNode::SetBorderAfterStyle, &CEditNode::SetBorderAfterWidth, line, true);
  RunFormatWalk(CFormatWalker(FormatWalk::Underline, std::move(actions)));
}

// The node before the caret, or the caret node at the start of its parent.
const CEditNode* COrvikView::NodeBeforeCaret() const {
  CEditNode* caret = m_caret.m_pCaretNode;
  if (!caret) return nullptr;
  auto* previous = dynamic_cast<CEditNode*>(caret->GetPrevSibling());
  return previous ? previous : caret;
}

void COrvikView::OnUpdateFormatUnderline(CCmdUI* pCmdUI) {
  const CEditNode* node = NodeBeforeCaret();
  pCmdUI->SetCheck(node && node->m_nUnderlineStyle != 0);
}

void COrvikView::OnFormatStrikeOutStyle(UINT nID) {
  const std::pair<int, int> line = LineOfCommand(nID);
  RunFormatWalk(CFormatWalker(FormatWalk::LineThrough,
                              Line(&CEditNode::SetLineThroughStyle, &CEditNode::SetLineThroughWidth, line, false)));
}

void COrvikView::OnUpdateFormatStrikeOut(CCmdUI* pCmdUI) {
  const CEditNode* node = NodeBeforeCaret();
  pCmdUI->SetCheck(node && node->m_nLineThroughStyle != 0);
}

// From the smaller to the larger index of anchor and caret node, the larger one left out
// when it is above 0.
void COrvikView::OnFormatTextColor(UINT nID) {
  const COLORREF color = CColorMenu::GetCommandColor(nID);
  m_caret.m_crColor = color;
  CEditNode* caret = m_caret.m_pCaretNode;
  CEditNode* anchor = m_caret.m_pAnchor;
  CQVXMLNode* parent = caret ? caret->GetParent() : nullptr;
  if (!anchor || !parent || anchor->GetParent() != parent) return;
  int first = parent->IndexOfChild(anchor);
  int last = parent->IndexOfChild(caret);
  if (first > last) std::swap(first, last);
  if (last > 0) --last;
  const CFormatWalker walker(FormatWalk::TextColor, Setter(&CEditNode::SetTextColor, color));
  RunRangeCommand(first, last, [&walker](CEditNode* node, CUndoGroup* pUndo) { walker.WalkNode(node, pUndo); });
}

void COrvikView::OnFormatBackColor(UINT nID) {
  const COLORREF color = CColorMenu::GetCommandColor(nID);
  m_caret.m_crBackground = color;
  RunFormatWalk(CFormatWalker(FormatWalk::BackColor, Setter(&CEditNode::SetBackgroundColor, color)));
}

void COrvikView::OnFormatHatch(UINT nID) {
  RunFormatWalk(CFormatWalker(FormatWalk::Shape, Setter(&CEditNode::SetBackgroundPattern, HatchOfCommand(nID))));
}

// The frame line's "none" keeps width 1.
void COrvikView::OnFormatBorderStyle(UINT nID) {
  std::pair<int, int> line = LineOfCommand(nID);
  if (line.first == 0) line.second = 1;
  m_caret.m_nBorderStyle = line.first;
  m_caret.m_nBorderWidth = line.second;
  RunFormatWalk(
      CFormatWalker(FormatWalk::FrameLine, Line(&CEditNode::SetBorderStyle, &CEditNode::SetBorderWidth, line, false)));
}

void COrvikView::OnUpdateFormatBorder(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_caret.m_nBorderStyle != 0); }
