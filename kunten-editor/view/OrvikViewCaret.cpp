/*
 * Keeps the caret bar, the format of new text and the input method window in step with the caret
 * node. UpdateCaret copies the node's ink rectangle and type, picks a format if asked, and ends in
 * RefreshCaret, which sets the bar and then places the composition. The bar's rectangle, its
 * created flag and its blink phase are shared by the refresh, the timer tick and the painting.
 * Both halves of the refresh do nothing without the focus, so gaining it refreshes again and
 * losing it hides the bar.
 */
#include <QApplication>
#include <QFocusEvent>
#include <QPainter>

#include <cstring>

#include "elements/EditKan.h"
#include "elements/EditKunten.h"
#include "kunten-editor/view/OrvikView.h"
#include "model/DefaultFonts.h"
#include "model/EditNode.h"
#include "model/ImeFunctions.h"
#include "model/NodeTypes.h"

namespace {

constexpr int kCaretThickness = 2;  // SM_CXEDGE

// Null comes back for a node of another class too, so the backward walks below end at the first
// such sibling.
CEditNode* AsEditNode(CQVXMLNode* node) { return dynamic_cast<CEditNode*>(node); }

bool IsUsableText(const CEditNode* node) {
  return node && (node->m_nType & NT_EDITNODE) && !(node->m_nType & NT_LINEBREAK) && node->IsCaretStop() &&
         (node->m_nType & NT_CHARACTER);
}

bool IsTextOrBox(const CEditNode* node) { return node->m_nType & (NT_CHARACTER | NT_CONTAINER | NT_MATH); }

CEditNode* WalkBackToText(CEditNode* from) {
  for (CEditNode* node = from; node; node = AsEditNode(node->GetPrevSibling()))
    if (IsTextOrBox(node)) return node;
  return nullptr;
}

// The same before a node that is no character: a kanbun block lends its first kanji.
CEditNode* WalkBackBeforeObject(CEditNode* from) {
  for (CEditNode* node = from; node; node = AsEditNode(node->GetPrevSibling())) {
    // Tested before the masks, since a block that also has one of their bits would be returned
    // itself. A block without a kanji box ends the walk with null, which leaves the caret's format
    // as it is.
    if (node->m_nType == NTYPE_EDITKAN) {
      CEditNode* kanji = static_cast<CEditKan*>(node)->GetKanjiBox();
      return kanji ? kanji->GetFirstCaretChild() : nullptr;
    }
    if (IsTextOrBox(node)) return node;
  }
  return nullptr;
}

}  // namespace

void COrvikView::UpdateCaret(BOOL bPickFont) {
  CEditNode* node = m_caret.m_pCaretNode;
  if (!node) return;
  try {
    m_rcCaret = node->m_rcInk;
    m_ptCaretOrigin = POINT{m_rcCaret.left, m_rcCaret.top};
    m_caret.m_nInputType = int(node->m_nType);
    if (bPickFont) PickCaretFont(node);
  } catch (...) {
    // A throw skips the refresh, so the bar and the input window stay where they were.
    return;
  }
  RefreshCaret();
}

// New text takes the format of the text before the caret; after a kanbun block a kanji takes
// the vertical default font.
void COrvikView::PickCaretFont(CEditNode* pNode) {
  CEditNode* prev = AsEditNode(pNode->GetPrevSibling());
  const bool bPrevUsable = IsUsableText(prev);
  // A line end that is a caret stop with the character bit is neither usable nor walked past; a
  // character node after it then supplies its own format.
  const bool bWalk = prev && !(prev->IsCaretStop() && (prev->m_nType & NT_CHARACTER));
  CEditNode* source = nullptr;
  if (pNode->m_nType & NT_CHARACTER) {
    source = bPrevUsable ? prev : (bWalk ? WalkBackToText(prev) : nullptr);
    if (!source) source = pNode;
    // Reached when the walk back stops at a block. Only the font is replaced; colours, border and
    // baseline shift keep their values.
    if (source->m_nType == NTYPE_EDITKAN) {
      GetDefaultFont(&m_caret.m_lfNew, TRUE);
      return;
    }
  } else {
    if (bPrevUsable || !bWalk) return;
    source = WalkBackBeforeObject(prev);
    if (!source) return;
  }
  m_caret.m_lfNew = *source->m_lf;
  m_caret.m_nFontStretch = source->m_nFontStretch;
  m_caret.m_crColor = source->m_crColor;
  m_caret.m_crBackground = source->m_crBackground;
  m_caret.m_nBorderStyle = source->m_nBorderStyle;
  m_caret.m_nBorderWidth = source->m_nBorderWidth;
  m_caret.m_nBaselineShift = source->m_nBaselineShift;
}

void COrvikView::RefreshCaret() {
  CreateSystemCaret();
  PlaceImeWindow();
}

// Qt has no system caret: the view draws a bar across the column at the top of the caret
// node, blinking while it has the focus.
void COrvikView::CreateSystemCaret() {
  if (!hasFocus()) return;
  if (!m_caret.m_bKeepX) m_caret.m_nDesiredX = m_rcCaret.left;
  POINT point{m_rcCaret.left, m_rcCaret.top};
  ModelToClient(&point);
  SIZE size{m_rcCaret.right - m_rcCaret.left, m_rcCaret.bottom - m_rcCaret.top};
  m_mapper.LPtoDPSize(&size);
  // The mapped left edge is the bar's right end: with point.x 300 and a width of 20 the bar covers
  // 280 to 299.
  const QRect bar(point.x - size.cx, point.y, size.cx, kCaretThickness);
  // Without this return, the repaint asked for by a blink would switch the bar on again and it
  // would never go dark.
  if (m_bInPaint && m_bCaretCreated && bar == m_rcCaretBar) return;
  if (!m_bInPaint) viewport()->update(m_rcCaretBar);
  m_rcCaretBar = bar;
  m_bCaretCreated = true;
  m_bCaretOn = true;
  const int flash = QApplication::cursorFlashTime();
  // The flash time covers one on and one off phase, so 1000 ms gives a tick every 500 ms. At zero
  // or less no timer is started and the bar stays lit.
  if (flash > 0) m_caretTimer.start(flash / 2);
  if (!m_bInPaint) viewport()->update(bar);
}

void COrvikView::HideCaretBar() {
  m_caretTimer.stop();
  if (m_bCaretCreated) viewport()->update(m_rcCaretBar);
  m_bCaretCreated = false;
  m_bCaretOn = false;
}

void COrvikView::OnCaretBlink() {
  if (!m_bCaretCreated) return;
  m_bCaretOn = !m_bCaretOn;
  viewport()->update(m_rcCaretBar);
}

void COrvikView::DrawCaretBar(QPainter& painter) {
  if (!m_bCaretCreated || !m_bCaretOn || !m_composition.IsEmpty()) return;
  painter.save();
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  // XOR with white inverts what lies beneath, so the bar shows on light and dark backgrounds.
  painter.fillRect(m_rcCaretBar, Qt::white);
  painter.restore();
}

// The composition shows in the caret's font at the zoom, turned; the gaiji face has no kana,
// so the vertical default face stands in for it.
LOGFONTA COrvikView::CompositionFont() const {
  LOGFONTA lf = m_caret.m_lfNew;
  m_mapper.LPtoDPFontSize(&lf);
  // Tenths of a degree: 2700 is a turn of 270 degrees.
  lf.lfEscapement = 2700;
  lf.lfOrientation = 2700;
  if (!std::strstr(lf.lfFaceName, "Halvern")) return lf;
  LOGFONTA standIn{};
  GetDefaultFont(&standIn, TRUE);
  const LOGFONTA copy = lf;
  lf = standIn;
  lf.lfHeight = copy.lfHeight;
  lf.lfWidth = copy.lfWidth;
  lf.lfEscapement = copy.lfEscapement;
  lf.lfOrientation = copy.lfOrientation;
  lf.lfWeight = copy.lfWeight;
  lf.lfItalic = copy.lfItalic;
  lf.lfUnderline = copy.lfUnderline;
  lf.lfStrikeOut = copy.lfStrikeOut;
  return lf;
}

void COrvikView::SetImeOpen(BOOL bOpen) { ImeSetOpenStatus(m_hWnd, bOpen); }

void COrvikView::PlaceImeWindow() {
  if (!hasFocus()) return;
  POINT point = m_ptCaretOrigin;
  ModelToClient(&point);
  const LOGFONTA lf = CompositionFont();
  ImeSetCompositionPos(m_hWnd, &point);
  ImeSetCompositionFont(m_hWnd, &lf);
}

void COrvikView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  RefreshCaret();
}

void COrvikView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  HideCaretBar();
}
