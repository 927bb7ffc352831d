#include "app/print/VorelPvView.h"

#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "elements/EditPrint.h"

CVorelPvView::CVorelPvView(CVorelView* pView, QWidget* pParent)
    : QDialog(pParent), m_pView(pView), m_pPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  setWindowTitle(QStringLiteral("印刷プレビュー"));
  m_pView->PreparePrinter(m_pPrinter.get());
  m_pPreview = new QPrintPreviewWidget(m_pPrinter.get(), this);
  connect(m_pPreview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
    CVorelDoc* doc = m_pView->GetDocument();
    const int nPages = doc && doc->GetPrint() ? doc->GetPrint()->m_nPageCount : 0;
    m_pView->PrintPages(printer, 1, nPages, BlankPages());
  });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  MakeToolBar();
  layout->addWidget(m_pPreview);
  resize(800, 900);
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

// Qt lays two pages out as a book, its first page alone: a blank page before the sheet's first
// puts every odd page on the left, beside the page after it.
int CVorelPvView::BlankPages() const { return m_nPreviewPages == 2 ? 1 : 0; }

int CVorelPvView::GetCurrentPage() const {
  return std::clamp(m_pPreview->currentPage() - BlankPages(), 1, std::max(1, GetPageCount()));
}

int CVorelPvView::GetPageCount() const { return std::max(0, m_pPreview->pageCount() - BlankPages()); }

// The widget scrolls only to a page other than the one it counts as current, which after a new
// preview is not the one it stands at.
void CVorelPvView::SetCurrentPage(int nPage) {
  const int page = std::clamp(nPage, 1, std::max(1, GetPageCount())) + BlankPages();
  if (page > 1) m_pPreview->setCurrentPage(page - 1);
  m_pPreview->setCurrentPage(page);
}

void CVorelPvView::SetPreviewPages(int nPages) {
  const int nPage = GetCurrentPage();
  m_nPreviewPages = nPages == 2 ? 2 : 1;
  m_pPreview->updatePreview();
  if (m_nPreviewPages == 2)
    m_pPreview->setFacingPagesViewMode();
  else
    m_pPreview->setSinglePageViewMode();
  SetCurrentPage(nPage);
}

// The preview is drawn again for the new setup on the page it showed, kept within the pages.
void CVorelPvView::OnFilePageSetup() {
  CVorelDoc* doc = m_pView->GetDocument();
  if (!doc) return;
  const int nPage = GetCurrentPage();
  if (doc->DoPageSetup(0, nullptr) != 1) return;
  Refresh();
  SetCurrentPage(nPage);
}

void CVorelPvView::Refresh() {
  m_pView->OnUpdate(nullptr, 0, nullptr);
  m_pView->PreparePrinter(m_pPrinter.get());
  m_pPreview->updatePreview();
}

void CVorelPvView::OnFilePrint() {
  m_pView->OnFilePrint();
  Refresh();
}
