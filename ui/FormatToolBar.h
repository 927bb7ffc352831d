#pragma once
// The format toolbar: the font-name list, the size box and the character and paragraph format
// buttons. Enter in a box asks the owner to apply it; at idle, while neither box has the
// focus, the bar asks to be shown the caret's face and size.

#include "platform/GdiTypes.h"
#include "ui/CommandToolBar.h"

class CFontSizeCombo;
class QComboBox;

class CFormatToolBar : public CCommandToolBar {
  Q_OBJECT

 public:
  explicit CFormatToolBar(QWidget* pParent = nullptr, ACTION_SOURCE source = {});

  // Selects the face's item and returns its index; otherwise shows the face with nothing
  // selected and returns -1.
  int SetFontName(const char* face);
  // The size box's height in 0.01 mm; FALSE, *pnHeight untouched, for a text that is no size.
  BOOL GetFontSize(int* pnHeight) const;
  // Shows the height (0.01 mm, not negative) in points; the index of its item or -1.
  int SetFontSize(int nHeight);
  // The selected face's font with width 0 and the size box's height (0 when no size); its
  // index, or -1 without a selection or a valid face.
  int GetSelectedFont(LOGFONTA* pLogFont) const;
  // The idle update: TBN_FONT_REFRESH unless a box has the focus.
  void OnUpdateCmdUI();

  QComboBox* GetNameBox() const { return m_pName; }
  CFontSizeCombo* GetSizeBox() const { return m_pSize; }
  // ID_FONT_NAME_COMBO or ID_FONT_SIZE_COMBO while that box has the focus, else 0.
  UINT GetFocusId() const { return m_nFocusId; }

 signals:
  void fontNameSelected();
  void fontSizeSelected();
  // TBN_FONT_ENTER from the focused box, TBN_FONT_REFRESH from ID_FONT_SIZE_COMBO.
  void notify(int nCode, UINT nIDFrom);

 protected:
  bool eventFilter(QObject* pObject, QEvent* pEvent) override;

 private:
  void CreateNameBox();
  void CreateSizeBox();
  void Watch(QComboBox* pBox);
  UINT BoxId(QObject* pObject) const;

  QComboBox* m_pName;
  CFontSizeCombo* m_pSize;
  UINT m_nFocusId = 0;
};
