/*
 * Draws the pane and keeps the caret's rectangle and font in step with the caret node. paintEvent
 * has Render draw frame, block, selection and outlines into an image through DrawPane, then lays
 * the composition and the caret over it, so Render's own result shows neither. UpdateCaret copies
 * the node's rectangle into m_rcCaret and m_ptIme, from which the caret bar and the input method's
 * position are worked out; it must run after a new layout.
 */
#include <QFocusEvent>
#include <QPainter>
#include <QPaintEvent>

#include "elements/EditKan.h"
#include "elements/EditKunten.h"
#include "elements/EditOkurigana.h"
#include "model/GdiCache.h"
#include "model/NodeTypes.h"
#include "platform/DC.h"
#include "platform/PainterBackend.h"
#include "platform/Pen.h"
#include "ui/DirectionScope.h"
#include "platform/StockObjects.h"
#include "ui/KuntenEditWnd.h"
#include "ui/SystemMetrics.h"

namespace {

// COLORREF stores blue in the high byte and red in the low one; these greys read the same in
// either order.
constexpr COLORREF kGrey = 0x808080;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kSilver = 0xC0C0C0;

// The first pen goes from bottom left over top left to top right, and the second goes on from
// there. A GDI line leaves out its end pixel, so the last one runs to left - 1 to cover the corner
// at left.
void DrawEdges(CDC* pDC, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
  pDC->SelectObject(GetSolidPen(topLeft));
  pDC->MoveTo(r.left, r.bottom);
  pDC->LineTo(r.left, r.top);
  pDC->LineTo(r.right, r.top);
  pDC->SelectObject(GetSolidPen(bottomRight));
  pDC->LineTo(r.right, r.bottom);
  pDC->LineTo(r.left - 1, r.bottom);
}

// The part boxes that carry marks: without hyphen all but the kanji box; a hyphenated block
// has no punctuation nor close bracket of its own.
std::vector<CEditNode*> OutlinedBoxes(CEditKan& block) {
  if (block.m_bHyphen)
    return {block.GetOpenBracketBox(), block.GetKaeritenBox(), block.GetRightKanaBox(), block.GetLeftKanaBox()};
  return {block.GetOpenBracketBox(), block.GetCloseBracketBox(), block.GetPunctuationBox(), block.GetKaeritenBox(),
          block.GetRightKanaBox(), block.GetLeftKanaBox()};
}

}  // namespace

void CKuntenEditWnd::DrawPane(CDC* pDC) {
  // The edges are drawn at the coordinates given, so a pane 200 pixels wide needs 199 as its right
  // edge.
  const RECT frame{0, 0, width() - 1, height() - 1};
  pDC->SaveDC();
  DrawEdges(pDC, frame, kGrey, kWhite);
  DrawEdges(pDC, RECT{1, 1, frame.right - 1, frame.bottom - 1}, kBlack, kSilver);
  pDC->RestoreDC(-1);
  // Drawing and outlines read the rectangles of the layout, so it is brought up to date first.
  RecalcLayout();
  CDirectionScope direction(m_mapper.m_bVertical);
  try {
    pDC->SaveDC();
    pDC->SetMapMode(MM_TEXT);
    // Vertical layout runs to the left from x = 0, so the origin puts that zero at the right edge:
    // in a pane 200 wide, x = -40 is drawn at 0xA0, that is 160.
    m_ptDrawOrigin = POINT{m_mapper.m_bVertical ? -width() : 0, 0};
    pDC->SetWindowOrg(m_ptDrawOrigin.x, m_ptDrawOrigin.y);
    EDIT_LAYOUT_PARAM param{};
    m_root.Draw(pDC, &m_mapper, &param);
    m_root.DrawSelection(pDC, &m_mapper, &m_caret);
    pDC->RestoreDC(-1);
    // Follows RestoreDC, as the outlines are worked out in client pixels and must not be shifted
    // by the window origin again.
    OutlinePartBoxes(pDC);
  } catch (...) {
  }
  m_bPainted = 1;
}

void CKuntenEditWnd::OutlinePartBoxes(CDC* pDC) {
  CEditKan* block = GetKanbunNode();
  if (!block) return;
  pDC->SaveDC();
  const int oldRop = pDC->SetROP2(R2_XORPEN);
  pDC->SelectStockObject(NULL_BRUSH);
  for (CEditNode* box : OutlinedBoxes(*block)) {
    if (!box) continue;
    RECT r = box->m_rcInk;
    m_mapper.LPtoDPRect(&r);
    // The same shift as the window origin gives in DrawPane: -40 in a pane 200 wide becomes 160.
    if (m_mapper.m_bVertical) {
      r.left += width();
      r.right += width();
    }
    CRect rect(r);
    // The mapping may leave left and right swapped, and growing such a rectangle would shrink it.
    rect.NormalizeRect();
    // The frame leaves out its right and bottom coordinates, hence 2 there against 1 at left and
    // top: 10 to 20 becomes 9 to 22, framed at 9 and 21.
    rect.left -= 1;
    rect.top -= 1;
    rect.right += 2;
    rect.bottom += 2;
    pDC->FrameRect(&rect, GetHalftoneBrush());
  }
  pDC->SetROP2(oldRop);
  pDC->RestoreDC(-1);
}

QImage CKuntenEditWnd::Render() {
  // An empty widget still gets an image of one pixel, since a QImage without size cannot be
  // painted on.
  QImage image(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  image.fill(Qt::white);
  CDC dc(MakeImageBackend(&image));
  DrawPane(&dc);
  return image;
}

void CKuntenEditWnd::paintEvent(QPaintEvent*) {
  const QImage image = Render();
  QPainter painter(this);
  painter.drawImage(0, 0, image);
  DrawPreedit(painter);
  // The caret bar shows only with focus; a composition is drawn either way.
  if (!hasFocus()) return;
  POINT point = LayoutToClient(POINT{m_rcCaret.left, m_rcCaret.top});
  SIZE extent{m_rcCaret.right - m_rcCaret.left, m_rcCaret.bottom - m_rcCaret.top};
  m_mapper.LPtoDPSize(&extent);
  const int edge = GetSystemMetrics(SM_CXEDGE);
  // In vertical writing the caret is a bar across the column, over the character.
  const QRect bar = m_mapper.m_bVertical ? QRect(point.x - extent.cx, point.y, extent.cx, edge)
                                         : QRect(point.x, point.y, edge, extent.cy);
  // XOR with white inverts what lies below, so the bar shows on black as well as on white.
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter.fillRect(bar, Qt::white);
}

void CKuntenEditWnd::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // UpdateCaret leaves the desired position alone while the pane has no focus, so it is caught up
  // here.
  if (!m_caret.m_bKeepX) m_caret.m_nDesiredX = m_rcCaret.left;
  update();
}

void CKuntenEditWnd::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

// New text takes the format of the character before the caret, or the caret character's own
// at the start of a line.
void CKuntenEditWnd::PickCaretFont(CEditNode* pNode) {
  // For a node that is not a character the caret's font stays as it is.
  if (!(pNode->m_nType & NT_CHARACTER)) return;
  auto* prev = dynamic_cast<CEditNode*>(pNode->GetPrevSibling());
  CEditNode* source = nullptr;
  // In "AB" with the caret at B the format comes from A. With the caret at A, or at a character
  // right after a line break, it is that character's own.
  if (!prev || (prev->m_nType & NT_LINEBREAK))
    source = pNode;
  else if (prev->m_nType & NT_CHARACTER)
    source = prev;
  // The previous sibling is neither character nor line break. Only the font falls back to the
  // default; colours, border and baseline shift stay.
  if (!source) {
    m_caret.m_lfNew = m_lfDefault;
    return;
  }
  m_caret.m_lfNew = *source->m_lf;
  m_caret.m_nFontStretch = source->m_nFontStretch;
  m_caret.m_crColor = source->m_crColor;
  m_caret.m_crBackground = source->m_crBackground;
  m_caret.m_nBorderStyle = source->m_nBorderStyle;
  m_caret.m_nBorderWidth = source->m_nBorderWidth;
  m_caret.m_nBaselineShift = source->m_nBaselineShift;
}

BOOL CKuntenEditWnd::UpdateCaret(BOOL bPickFont) {
  CEditNode* node = m_caret.m_pCaretNode;
  if (!node) return FALSE;
  m_rcCaret = node->m_rcInk;
  m_ptIme = POINT{m_rcCaret.left, m_rcCaret.top};
  m_caret.m_nInputType = int(node->m_nType);
  if (bPickFont) PickCaretFont(node);
  // A move from line to line sets m_bKeepX, so passing through a short line does not lose the
  // position the caret started from.
  if (hasFocus() && !m_caret.m_bKeepX) m_caret.m_nDesiredX = m_rcCaret.left;
  update();
  return TRUE;
}
