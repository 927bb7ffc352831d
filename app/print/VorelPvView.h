#pragma once
// The print preview of the sheet: its pages as the printer gets them, one or two side by side
// (an odd page on the left), with printing, paging, zoom and the page setup, after which it
// shows the same page (or the new last one) and as many pages side by side.

#include <QDialog>
#include <memory>

class CVorelView;
class QPrintPreviewWidget;
class QPrinter;

class CVorelPvView : public QDialog {
  Q_OBJECT

 public:
  explicit CVorelPvView(CVorelView* pView, QWidget* pParent = nullptr);
  ~CVorelPvView() override;

  void OnFilePageSetup();
  void OnFilePrint();
  int GetCurrentPage() const;
  int GetPageCount() const;
  void SetCurrentPage(int nPage);
  // 1 for one page, 2 for two pages side by side.
  int GetPreviewPages() const { return m_nPreviewPages; }
  void SetPreviewPages(int nPages);
  QPrintPreviewWidget* GetPreviewWidget() const { return m_pPreview; }

 private:
  void MakeToolBar();
  void Refresh();
  // Blank pages the preview shows before the sheet's first.
  int BlankPages() const;

  CVorelView* m_pView;
  std::unique_ptr<QPrinter> m_pPrinter;
  QPrintPreviewWidget* m_pPreview;
  int m_nPreviewPages = 1;
};
