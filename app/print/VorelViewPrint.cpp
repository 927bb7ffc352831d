// Printing: each page of the sheet placed at the margins and drawn at the printer's
// resolution, with the layout measured for the screen.

#include <QPrinter>

#include <algorithm>

#include "app/print/PrintPaper.h"
#include "app/desktop/VorelApp.h"
#include "app/doc/VorelDoc.h"
#include "app/print/VorelPvView.h"
#include "app/view/VorelView.h"
#include "elements/EditPrint.h"
#include "elements/PrintPagePlan.h"
#include "platform/DC.h"
#include "platform/PainterBackend.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "ui/MainFrame.h"
#include "ui/MessageService.h"

namespace {

constexpr char16_t kPrintCaption[] = u"印刷";

}  // namespace

// Sets paper, orientation and page range from the sheet; without a sheet or printer it changes
// nothing. The preview calls it again on each refresh, since a page setup can change all three.
void CVorelView::PreparePrinter(QPrinter* pPrinter) {
  CEditPrint* root = GetSheetRoot();
  if (!root || !pPrinter) return;
  // The page range set on the printer is the whole sheet's.
  CompleteLayout();
  SIZE size{};
  root->GetPageSize(&size);
  const PRINT_PAPER paper = PaperForPage(size, m_mapper.m_bVertical);
  const QPageSize pageSize(QPageSize::id(paper.nPaperSize));
  // A size outside the known papers gives code 0, which has no valid Qt page size, so the printer
  // keeps the paper and orientation it had.
  if (pageSize.isValid()) pPrinter->setPageSize(pageSize);
  if (paper.nOrientation != 0)
    pPrinter->setPageOrientation(paper.nOrientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
  // Full page puts the origin at the paper's corner, not at that of the printable area.
  pPrinter->setFullPage(true);
  pPrinter->setFromTo(1, root->m_nPageCount);
}

// Prints a range cut to the sheet's pages, after the blank ones the preview asks for to place
// facing pages. FALSE comes only from a missing sheet or printer.
BOOL CVorelView::PrintPages(QPrinter* pPrinter, int nFirst, int nLast, int nBlankBefore) {
  CEditPrint* root = GetSheetRoot();
  if (!root || !pPrinter) return FALSE;
  CompleteLayout();
  nFirst = std::max(nFirst, 1);
  nLast = std::min(nLast, root->m_nPageCount);
  // The job carries the sheet's title, as the print queue shows it.
  if (m_pDoc) pPrinter->setDocName(QString::fromStdU16String(m_pDoc->GetTitle().str()));
  auto backend = MakePrinterBackend(pPrinter);
  // Kept because the DC takes the backend over, while page changes still go through it.
  auto* printer = static_cast<CPainterBackend*>(backend.get());
  CDC dc(std::move(backend));
  for (int blank = 0; blank < nBlankBefore; ++blank) {
    if (blank > 0 && !printer->NewPage()) break;
    dc.TextOut(0, 0, u" ");
  }
  const CPrintPagePlan plan = root->PlanPages();
  for (int page = nFirst; page <= nLast; ++page) {
    // The job opens with a page ready, so NewPage comes only between pages: pages 1 to 2 need one
    // call, and two with a blank page before them.
    if ((page > nFirst || nBlankBefore > 0) && !printer->NewPage()) break;
    OnPrint(&dc, page, &plan);
  }
  // Drawing arranged the pages of the very sheet the view shows, so the view is brought up to
  // date.
  OnUpdate(nullptr, 0, nullptr);
  return TRUE;
}

void CVorelView::OnPrint(CDC* pDC, int nPage, const CPrintPagePlan* pPlan) {
  CEditPrint* root = GetSheetRoot();
  if (!root || !pDC) return;
  try {
    pDC->TextOut(0, 0, u" ");
    EDIT_LAYOUT_PARAM param{};
    param.nPage = nPage;
    // PrintPages passes one plan for the whole job; without a plan the page is arranged from
    // param.
    if (pPlan)
      root->ArrangePlannedPage(*pPlan, nPage, m_mapper.m_bVertical);
    else
      root->ArrangePage(&param, m_mapper.m_bVertical);
    CCoordMapper mapper;
    // The copy takes zoom 100 and the printer's resolution, so the view's own zoom and origin stay
    // untouched.
    mapper.Copy(m_mapper);
    mapper.SetZoom(100);
    mapper.m_nOriginX = 0;
    mapper.m_nOriginY = 0;
    mapper.SetResolution(pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(LOGPIXELSY), 0);
    SIZE size{};
    root->GetPageSize(&size);
    SetOriginForExtent(pDC, &mapper, RECT{0, 0, size.cx, size.cy});
    root->DrawPage(pDC, &mapper, &param);
  } catch (...) {
  }
}

// The application's printer settings take the paper and orientation of the sheet.
void CVorelView::SetPrinterPaperForSheet() {
  CEditPrint* root = GetSheetRoot();
  CVorelApp* app = GetVorelApp();
  if (!root || !app) return;
  app->GetPrinterDeviceDefaults();
  SIZE size{};
  root->GetPageSize(&size);
  const PRINT_PAPER paper = PaperForPage(size, m_mapper.m_bVertical);
  // For a size outside the known papers both values are 0.
  app->SetPrinterPaper(paper.nPaperSize, paper.nOrientation);
}

void CVorelView::OnFilePrint() {
  CEditPrint* root = GetSheetRoot();
  CMessageService* messages = m_pDoc ? m_pDoc->GetMessageService() : nullptr;
  CVorelApp* app = GetVorelApp();
  QPrinter* printer = app ? app->GetPrinterDeviceDefaults() : nullptr;
  if (!root || !messages || !printer) return;
  // Comes before AskPrint, so that the sheet's paper does not overwrite what the user chooses
  // there.
  SetPrinterPaperForSheet();
  printer->setFullPage(true);
  int first = 1;
  int last = root->m_nPageCount;
  if (!messages->AskPrint(printer, 1, root->m_nPageCount, &first, &last)) return;
  // The warning looks only at the pages chosen, and only once they were printed.
  if (PrintPages(printer, first, last) && root->HasClippedBoxOn(first, last))
    messages->ShowMessage(CStringW(kContentCut), CStringW(kPrintCaption), MB_BUTTONS_OK, MB_ICON_EXCLAMATION);
}

// Without a sheet or a printer to preview for, the command fails with the library's message.
void CVorelView::OnFilePrintPreview() {
  CVorelApp* app = GetVorelApp();
  QPrinter* printer = app ? app->GetPrinterDeviceDefaults() : nullptr;
  if (!GetSheetRoot() || !printer || !printer->isValid()) {
    if (CMessageService* messages = m_pDoc ? m_pDoc->GetMessageService() : nullptr)
      messages->ShowMessage(CStringW(FindResourceString(AFX_IDP_COMMAND_FAILURE)), CStringW(kLibraryCaption),
                            MB_BUTTONS_OK, MB_ICON_EXCLAMATION);
    return;
  }
  CMainFrame* frame = GetParentFrame();
  // Preview mode brackets the modal dialog, as exec returns only when it is closed.
  if (frame) frame->OnSetPreviewMode(TRUE);
  CVorelPvView preview(this, window());
  preview.exec();
  if (frame) frame->OnSetPreviewMode(FALSE);
  OnUpdate(nullptr, 0, nullptr);
}
