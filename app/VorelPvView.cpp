/*
 * Shows the sheet as it will print, in a dialog built on Qt's preview widget. The widget asks for
 * its pages through paintRequested, and the editing view draws them with the same PrintPages call
 * for each request. Page setup and printing go through Refresh, which updates layout, printer and
 * preview in that order.
 */
#include "app/VorelPvView.h"

#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

#include "app/VorelDoc.h"
#include "app/VorelView.h"
#include "elements/EditPrint.h"

CVorelPvView::CVorelPvView(CVorelView* pView, QWidget* pParent)
    : QDialog(pParent), m_pView(pView), m_pPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  setWindowTitle(QStringLiteral("印刷プレビュー"));
  // The printer gets its page setup before the preview widget is built on it.
  m_pView->PreparePrinter(m_pPrinter.get());
  m_pPreview = new QPrintPreviewWidget(m_pPrinter.get(), this);
  connect(m_pPreview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
    CVorelDoc* doc = m_pView->GetDocument();
    // The count is read at each request, so a new layout with more or fewer pages is followed;
    // with no sheet it is 0.
    const int nPages = doc && doc->GetPrint() ? doc->GetPrint()->m_nPageCount : 0;
    m_pView->PrintPages(printer, 1, nPages);
  });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Needs the layout to exist already, and comes before the preview is added so that the bar
  // stands above it.
  MakeToolBar();
  layout->addWidget(m_pPreview);
  resize(800, 900);
  // Comes after the connection, since the update is what asks for the pages.
  m_pPreview->updatePreview();
}

CVorelPvView::~CVorelPvView() = default;

void CVorelPvView::MakeToolBar() {
  auto* bar = new QToolBar(this);
  bar->addAction(QStringLiteral("印刷(&P)..."), this, &CVorelPvView::OnFilePrint);
  bar->addAction(QStringLiteral("次ページ(&N)"), this, [this] { SetCurrentPage(GetCurrentPage() + 1); });
  bar->addAction(QStringLiteral("前ページ(&V)"), this, [this] { SetCurrentPage(GetCurrentPage() - 1); });
  bar->addAction(QStringLiteral("2 ページ(&T)"), this, [this] { SetPreviewPages(m_nPreviewPages == 1 ? 2 : 1); });
  bar->addAction(QStringLiteral("拡大(&I)"), this, [this] { m_pPreview->zoomIn(); });
  bar->addAction(QStringLiteral("縮小(&O)"), this, [this] { m_pPreview->zoomOut(); });
  bar->addAction(QStringLiteral("ページ設定(&U)..."), this, &CVorelPvView::OnFilePageSetup);
  bar->addAction(QStringLiteral("閉じる(&C)"), this, &QDialog::accept);
  static_cast<QVBoxLayout*>(layout())->addWidget(bar);
}

int CVorelPvView::GetCurrentPage() const { return m_pPreview->currentPage(); }

int CVorelPvView::GetPageCount() const { return m_pPreview->pageCount(); }

void CVorelPvView::SetCurrentPage(int nPage) {
  // With 5 pages, Next on page 5 asks for 6 and stays on 5. The inner max keeps the range valid at
  // 1 to 1 when there are no pages.
  m_pPreview->setCurrentPage(std::clamp(nPage, 1, std::max(1, GetPageCount())));
}

void CVorelPvView::SetPreviewPages(int nPages) {
  m_nPreviewPages = nPages == 2 ? 2 : 1;
  if (m_nPreviewPages == 2)
    m_pPreview->setFacingPagesViewMode();
  else
    m_pPreview->setSinglePageViewMode();
}

// The preview is drawn again for the new setup on the page it showed, kept within the pages.
void CVorelPvView::OnFilePageSetup() {
  CVorelDoc* doc = m_pView->GetDocument();
  if (!doc) return;
  // Read before the refresh, because the new setup may change the page count; SetCurrentPage then
  // limits it.
  const int nPage = GetCurrentPage();
  if (doc->DoPageSetup(0, nullptr) != 1) return;
  Refresh();
  SetPreviewPages(m_nPreviewPages);
  SetCurrentPage(nPage);
}

void CVorelPvView::Refresh() {
  // Hint 0 makes the view lay the sheet out again.
  m_pView->OnUpdate(nullptr, 0, nullptr);
  m_pView->PreparePrinter(m_pPrinter.get());
  m_pPreview->updatePreview();
}

void CVorelPvView::OnFilePrint() {
  m_pView->OnFilePrint();
  Refresh();
}
