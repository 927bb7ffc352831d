#include <QPagedPaintDevice>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

#include "kunten-editor/doc/EditKanSentence.h"
#include "kunten-editor/doc/OrvikDoc.h"
#include "kunten-editor/view/OrvikView.h"
#include "model/EditLayoutParam.h"
#include "platform/DC.h"
#include "platform/PainterBackend.h"
#include "platform/Rgn.h"
#include "ui/MessageService.h"

namespace {

constexpr char16_t kBufferFailed[] =
    u"描画用ビットマップの作成に失敗しました。\n\nディスプレイの解像度または色数を減らして下さい。";
constexpr char16_t kProductName[] = u"Orvik";

}  // namespace

QImage COrvikView::MakeBuffer(const QSize& size, qreal ratio) {
  QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
  if (!image.isNull()) image.setDevicePixelRatio(ratio);
  return image;
}

// The buffer has the window's size and pixel ratio. One that cannot be made is reported once;
// the view then paints white until one can be made.
bool COrvikView::EnsureBuffer() {
  const QSize size = viewport()->size();
  const qreal ratio = devicePixelRatioF();
  if (size.isEmpty()) return false;
  if (!m_buffer.isNull() && m_buffer.deviceIndependentSize().toSize() == size && m_buffer.devicePixelRatio() == ratio)
    return true;
  m_buffer = MakeBuffer(size, ratio);
  m_rcDirty = QRect(QPoint(0, 0), size);
  if (!m_buffer.isNull()) return true;
  if (!m_bBufferFailed && m_pMessages) {
    // Not from inside the paint event: the box runs its own event loop.
    QMetaObject::invokeMethod(
        this, [this] { m_pMessages->ShowMessage(kBufferFailed, kProductName, MB_BUTTONS_OK, MB_ICON_NONE); },
        Qt::QueuedConnection);
  }
  m_bBufferFailed = true;
  return false;
}

void COrvikView::Invalidate() {
  m_rcDirty = viewport()->rect();
  viewport()->update();
}

void COrvikView::InvalidateRect(const QRect& rect) {
  const QRect dirty = rect.intersected(viewport()->rect());
  if (dirty.isEmpty()) return;
  m_rcDirty |= dirty;
  viewport()->update(dirty);
}

void COrvikView::RenderBuffer() {
  {
    QPainter painter(&m_buffer);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(m_rcDirty, Qt::white);
  }
  CDC dc(MakeImageBackend(&m_buffer));
  CRgn clip;
  clip.CreateRectRgn(m_rcDirty.left(), m_rcDirty.top(), m_rcDirty.right() + 1, m_rcDirty.bottom() + 1);
  dc.SelectClipRgn(&clip);
  OnPrepareDC(&dc);
  OnDraw(&dc);
  m_rcDirty = QRect();
}

void COrvikView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  if (!EnsureBuffer()) {
    painter.fillRect(event->rect(), Qt::white);
    return;
  }
  if (!m_rcDirty.isEmpty()) RenderBuffer();
  const qreal ratio = m_buffer.devicePixelRatio();
  const QRect rect = event->rect();
  painter.drawImage(rect, m_buffer, QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio));
  m_bInPaint = true;
  UpdateCaret(FALSE);
  m_bInPaint = false;
  DrawPreedit(painter);
  DrawCaretBar(painter);
}

// The client white, the passage at the document's zoom and, on the screen, the selection.
void COrvikView::OnDraw(CDC* pDC) {
  CEditKanSentence* root = GetRoot();
  RECT clip;
  if (!root || !pDC || pDC->GetClipBox(&clip) == ERROR || CRect(clip).IsRectEmpty()) return;
  try {
    if (!pDC->IsPrinting()) {
      const POINT origin = GetWindowOrigin();
      RECT client{origin.x, origin.y, origin.x + viewport()->width(), origin.y + viewport()->height()};
      pDC->FillSolidRect(&client, RGB(255, 255, 255));
    }
    TakeZoom();
    EDIT_LAYOUT_PARAM param{};
    root->Draw(pDC, &m_mapper, &param);
    if (!pDC->IsPrinting() && m_caret.m_pAnchor && m_caret.m_pCaretNode) root->DrawSelection(pDC, &m_mapper, &m_caret);
  } catch (...) {
  }
}

// After a double click selected one character: the buffer is drawn again with it.
void COrvikView::DrawSelectionNow() {
  if (m_caret.m_pAnchor && m_caret.m_pCaretNode) Invalidate();
}

// The whole passage on one page, the first column at the page's right edge, at the device's
// resolution and the document's zoom, without the selection.
void COrvikView::OnPrint(CDC* pDC) {
  CEditKanSentence* root = GetRoot();
  if (!root || !pDC) return;
  try {
    CCoordMapper mapper;
    mapper.Copy(m_mapper);
    mapper.m_nOriginX = 0;
    mapper.m_nOriginY = 0;
    mapper.SetResolution(pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(LOGPIXELSY), m_pDoc->m_nZoom);
    pDC->SetMapMode(MM_TEXT);
    pDC->SetWindowOrg(-pDC->GetDeviceCaps(HORZRES), kWindowOriginY);
    EDIT_LAYOUT_PARAM param{};
    root->Draw(pDC, &mapper, &param);
  } catch (...) {
  }
}

BOOL COrvikView::PrintPassage(QPagedPaintDevice* pDevice) {
  if (!GetRoot() || !pDevice) return FALSE;
  CDC dc(MakePrinterBackend(pDevice));
  OnPrint(&dc);
  return TRUE;
}
