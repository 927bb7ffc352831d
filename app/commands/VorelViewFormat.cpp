#include <memory>

#include "elements/EditKan.h"
#include "elements/FormatWalker.h"
#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "math/EditMath.h"
#include "model/EditNode.h"
#include "model/UndoGroup.h"
#include "resources/Resource.h"
#include "ui/ColorMenu.h"
#include "ui/HatchMenu.h"
#include "ui/LineStyleMenu.h"

namespace {

struct LINE_STYLE {
  int nStyle;
  int nWidth;
};

// The line of a palette style code: 1 single, 2 double, 3 thick, 4 dashed, 5 dotted,
// 6 dash-dot, 7 dash-dot-dot, 8 wave; 0 none.
constexpr LINE_STYLE kLineOfCode[] = {{0, 0}, {1, 1}, {2, 1}, {1, 3}, {4, 1}, {3, 1}, {5, 1}, {6, 1}, {7, 1}};

// The frame-line palette has no wave; its ninth id still draws one.
LINE_STYLE LineStyleOf(UINT nID) {
  if (nID == ID_FRAMELINE_WAVE) return {7, 1};
  const int code = CLineStyleMenu::GetCommandStyle(nID);
  return code >= 0 && code < int(std::size(kLineOfCode)) ? kLineOfCode[code] : LINE_STYLE{0, 0};
}

// -1 none, else the pattern; the horizontal hatch has no palette swatch.
int HatchOf(UINT nID) {
  if (nID == ID_HATCH_HORIZONTAL) return 1;
  const int code = CHatchMenu::GetCode(nID);
  return code > 0 ? code : -1;
}

// A line style of 0 also removes side-line numbering.
CFormatWalker::Apply WithNumbering(int nStyle, void (CEditNode::*style)(int, CUndoGroup*),
                                   void (CEditNode::*width)(int, CUndoGroup*), int nWidth) {
  return [=](CEditNode* node, CUndoGroup* pUndo) {
    (node->*style)(nStyle, pUndo);
    (node->*width)(nWidth, pUndo);
    if (nStyle == 0) node->SetKasenNumberStyle(0, pUndo);
  };
}

CFormatWalker::Apply Pair(void (CEditNode::*style)(int, CUndoGroup*), void (CEditNode::*width)(int, CUndoGroup*),
                          LINE_STYLE line) {
  return [=](CEditNode* node, CUndoGroup* pUndo) {
    (node->*style)(line.nStyle, pUndo);
    (node->*width)(line.nWidth, pUndo);
  };
}

template <class Value>
CFormatWalker::Apply Setter(void (CEditNode::*set)(Value, CUndoGroup*), Value value) {
  return [=](CEditNode* node, CUndoGroup* pUndo) { (node->*set)(value, pUndo); };
}

}  // namespace

// With a selection range: one group over the walk, pushed when it recorded anything; the
// document is marked modified and the view updated whether or not a node changed. The line ends
// of the formulas around it and of the kanbun blocks it changed take the formats the sheet
// reads them back with. A format that would take the sheet past what its file reads back is
// taken back, saying so, and leaves the document as it was.
void CVorelView::RunFormat(const std::function<void(CQVXMLNode*, int, int, CUndoGroup*)>& walk) {
  int first = 0;
  int last = 0;
  if (!m_pDoc || !m_caret.m_pAnchor || !m_caret.m_pCaretNode) return;
  if (!m_caret.m_pCaretNode->GetSelectionRange(&m_caret, &first, &last)) return;
  // A page break's mark is built by the break itself: the sheet keeps no format of it.
  if (CaretInPageBreak()) return;
  auto group = std::make_unique<CUndoGroup>();
  try {
    walk(m_caret.m_pCaretNode->GetParent(), first, last, group.get());
    CEditMath::TakeLineEndsAsReadAround(m_caret.m_pCaretNode, group.get());
    CEditKan::KeepChangedLineEndsAsRead(group.get());
  } catch (...) {
  }
  if (group->GetCount() > 0 && !PushWithinFileBound(std::move(group), nullptr)) return;
  m_pDoc->SetModifiedFlag(TRUE);
  m_caret.m_pCaretNode->SetSentenceModified(1);
  OnUpdate(nullptr, 0, nullptr);
}

void CVorelView::RunFormatWalk(const CFormatWalker& walker) {
  RunFormat([&walker](CQVXMLNode* parent, int first, int last, CUndoGroup* pUndo) {
    walker.Walk(parent, first, last, pUndo);
  });
}

void CVorelView::OnFormatBold() {
  const BOOL bBold = m_caret.m_lfNew.lfWeight != FW_BOLD;
  m_caret.m_lfNew.lfWeight = bBold ? FW_BOLD : FW_NORMAL;
  RunFormatWalk(CFormatWalker(FormatWalk::Emphasis, Setter(&CEditNode::SetBold, bBold)));
}

void CVorelView::OnFormatItalic() {
  const BOOL bItalic = !m_caret.m_lfNew.lfItalic;
  m_caret.m_lfNew.lfItalic = BYTE(bItalic ? 1 : 0);
  RunFormatWalk(CFormatWalker(FormatWalk::Emphasis, Setter(&CEditNode::SetItalic, bItalic)));
}

void CVorelView::OnFormatUnderlineStyle(UINT nID) {
  const LINE_STYLE line = LineStyleOf(nID);
  ApplyUnderlineStyle(line.nStyle, line.nWidth);
}

// Characters and rubies take the underline, kanbun blocks their border-before, formulas
// and other boxes their border-after.
void CVorelView::ApplyUnderlineStyle(int nStyle, int nWidth) {
  CFormatWalker::ACTIONS actions;
  actions.set = WithNumbering(nStyle, &CEditNode::SetUnderlineStyle, &CEditNode::SetUnderlineWidth, nWidth);
  actions.borderBefore =
      WithNumbering(nStyle, &CEditNode::SetBorderBeforeStyle, &CEditNode::SetBorderBeforeWidth, nWidth);
  actions.borderAfter = WithNumbering(nStyle, &CEditNode::SetBorderAfterStyle, &CEditNode::SetBorderAfterWidth, nWidth);
  RunFormatWalk(CFormatWalker(FormatWalk::Underline, std::move(actions)));
}

void CVorelView::OnFormatStrikeOutStyle(UINT nID) {
  const LINE_STYLE line = LineStyleOf(nID);
  RunFormatWalk(CFormatWalker(FormatWalk::LineThrough,
                              Pair(&CEditNode::SetLineThroughStyle, &CEditNode::SetLineThroughWidth, line)));
}

void CVorelView::OnFormatTextColor(UINT nID) {
  const COLORREF color = CColorMenu::GetCommandColor(nID);
  m_caret.m_crColor = color;
  RunFormatWalk(CFormatWalker(FormatWalk::TextColor, Setter(&CEditNode::SetTextColor, color)));
}

void CVorelView::OnFormatBackColor(UINT nID) {
  const COLORREF color = CColorMenu::GetCommandColor(nID);
  m_caret.m_crBackground = color;
  RunFormatWalk(CFormatWalker(FormatWalk::BackColor, Setter(&CEditNode::SetBackgroundColor, color)));
}

void CVorelView::OnFormatHatch(UINT nID) {
  RunFormatWalk(CFormatWalker(FormatWalk::Shape, Setter(&CEditNode::SetBackgroundPattern, HatchOf(nID))));
}

void CVorelView::OnFormatCondensed() {
  const BOOL bOn = m_caret.m_nFontStretch != CFontProperties::StretchCondensed;
  m_caret.m_nFontStretch = bOn ? CFontProperties::StretchCondensed : CFontProperties::StretchNormal;
  RunFormatWalk(CFormatWalker(FormatWalk::Shape, Setter(&CEditNode::SetFontCondensed, bOn)));
}

void CVorelView::OnFormatExpanded() {
  const BOOL bOn = m_caret.m_nFontStretch != CFontProperties::StretchExpanded;
  m_caret.m_nFontStretch = bOn ? CFontProperties::StretchExpanded : CFontProperties::StretchNormal;
  RunFormatWalk(CFormatWalker(FormatWalk::Shape, Setter(&CEditNode::SetFontExpanded, bOn)));
}

void CVorelView::OnFormatSubscript() {
  const BOOL bOn = m_caret.m_nBaselineShift != CAreaAlignmentProperties::ShiftSub;
  m_caret.m_nBaselineShift = bOn ? CAreaAlignmentProperties::ShiftSub : CAreaAlignmentProperties::ShiftNone;
  RunFormatWalk(CFormatWalker(FormatWalk::Shape, Setter(&CEditNode::SetSubscript, bOn)));
}

void CVorelView::OnFormatSuperscript() {
  const BOOL bOn = m_caret.m_nBaselineShift != CAreaAlignmentProperties::ShiftSuper;
  m_caret.m_nBaselineShift = bOn ? CAreaAlignmentProperties::ShiftSuper : CAreaAlignmentProperties::ShiftNone;
  RunFormatWalk(CFormatWalker(FormatWalk::Shape, Setter(&CEditNode::SetSuperscript, bOn)));
}

// The frame line's "none" keeps width 1.
void CVorelView::OnFormatBorderStyle(UINT nID) {
  LINE_STYLE line = LineStyleOf(nID);
  if (line.nStyle == 0) line.nWidth = 1;
  m_caret.m_nBorderStyle = line.nStyle;
  m_caret.m_nBorderWidth = line.nWidth;
  RunFormatWalk(
      CFormatWalker(FormatWalk::FrameLine, Pair(&CEditNode::SetBorderStyle, &CEditNode::SetBorderWidth, line)));
}
