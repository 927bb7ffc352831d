/*
 * Lays out a fixed-size window in dialog units and draws it on demand. SetRange32 and SetPos only
 * update the bar without calling PaintNow, which the caller reaches through Repaint; SetStatusText
 * and ShowWithoutActivating call it themselves. The window must be shown first, since PaintNow
 * does nothing while it is hidden.
 */
#include "ui/ProgressDlg.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

namespace {

constexpr char16_t kDefaultText[] = u"変換中です．．．\n\nしばらくお待ち下さい．．．";

// Dialog units of the window's font: a quarter of the average width, an eighth of the height.
QRect DialogUnits(const QFontMetrics& metrics, int x, int y, int cx, int cy) {
  // Multiplying before dividing keeps the precision: with w 6 and h 12, 154 x 59 units become 231
  // x 88 pixels.
  const int w = metrics.averageCharWidth();
  const int h = metrics.height();
  return QRect(x * w / 4, y * h / 8, cx * w / 4, cy * h / 8);
}

}  // namespace

CProgressDlg::CProgressDlg(QWidget* pParent)
    : QDialog(pParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_pStatus(new QLabel(QString::fromUtf16(kDefaultText), this)),
      m_pProgress(new QProgressBar(this)) {
  setWindowTitle(QStringLiteral("変換中"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
  font.setPointSize(9);
  setFont(font);
  const QFontMetrics metrics(font);
  setFixedSize(DialogUnits(metrics, 0, 0, 154, 59).size());
  m_pStatus->setGeometry(DialogUnits(metrics, 30, 9, 114, 29));
  m_pStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_pProgress->setGeometry(DialogUnits(metrics, 7, 41, 139, 11));
  m_pProgress->setTextVisible(false);
  m_pProgress->setRange(0, 100);
  m_pProgress->setValue(0);
}

void CProgressDlg::SetStatusText(const QString& text) {
  m_pStatus->setText(text);
  PaintNow();
}

void CProgressDlg::ShowWithoutActivating() {
  // Moved before it is shown, so that it does not appear elsewhere and jump; without a screen it
  // keeps its position.
  if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().center() - rect().center());
  show();
  PaintNow();
}

void CProgressDlg::PaintNow() {
  QBackingStore* store = backingStore();
  if (!isVisible() || !store || !windowHandle()) return;
  const QRect area = rect();
  // The store has to cover the whole window before painting begins, as render draws the dialog and
  // its children over all of area.
  if (store->size() != area.size()) store->resize(area.size());
  store->beginPaint(area);
  if (QPaintDevice* device = store->paintDevice()) render(device, QPoint(), area);
  store->endPaint();
  store->flush(area, windowHandle());
}

void CProgressDlg::SetRange32(int nLower, int nUpper) { m_pProgress->setRange(nLower, nUpper); }

void CProgressDlg::SetPos(int nPos) { m_pProgress->setValue(nPos); }

// Close requests from the window system, such as Alt+F4, end here, so the code that owns the
// window must hide or destroy it.
void CProgressDlg::closeEvent(QCloseEvent* pEvent) { pEvent->ignore(); }
