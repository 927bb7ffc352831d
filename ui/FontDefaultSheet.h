#pragma once
// The default-font sheet: one page of the text formats, OK and Cancel. The opener fills the
// page's members, runs the sheet and reads them back after OK. The formula formats ride along
// unchanged: this product shows no page for them.

#include "ui/FontDefaultPage.h"
#include "ui/PropertySheet.h"

class CFontDefaultSheet : public CPropertySheet {
  Q_OBJECT

 public:
  using Row = CFontDefaultPage::Row;
  static constexpr int RowDefault = CFontDefaultPage::RowDefault;
  static constexpr int RowHankaku = CFontDefaultPage::RowHankaku;
  static constexpr int RowNumeric = CFontDefaultPage::RowNumeric;
  static constexpr int RowCount = CFontDefaultPage::RowCount;

  // nIDCaption: IDS_FONT_DEFAULTS or IDS_FONT.
  CFontDefaultSheet(QWidget* pParent, UINT nIDCaption, UINT iSelectPage);

  CFontDefaultPage& GetFontPage() const { return *m_pPage; }
  QComboBox* GetFaceList(int row) const { return m_pPage->GetFaceList(row); }
  QCheckBox* GetItalicBox(int row) const { return m_pPage->GetItalicBox(row); }

 private:
  CFontDefaultPage* m_pPage;

 public:
  // The page's formats, and those of the formula page that is never shown.
  std::array<FONT_DEFAULT_ROW, RowCount>& m_text;
  std::array<FONT_DEFAULT_ROW, RowCount> m_math;
};

// The openers' two steps over the program's default formats: the page and the formula rows
// take them for the writing direction; after OK they go back through the setters (faces and
// italic flags for that direction, heights for both).
void FillSheet(CFontDefaultSheet& sheet, BOOL bVertical);
void StoreProgramDefaults(const CFontDefaultSheet& sheet, BOOL bVertical);
