#pragma once
// The kunten editor's format bars (131 in its own window, 134 in place): the font-name list
// with its TrueType and OpenType marks and the size box in place of their buttons. Enter in a
// focused box asks the owner once to apply it (1025) and goes no further; at idle, while
// neither box has the focus, the bar asks to be shown the caret's face and size (1026). A face
// or size chosen from a list is reported as the user's choice, never one the program set.

#include "platform/GdiTypes.h"
#include "ui/CommandToolBar.h"

class CFontSizeCombo;
class QComboBox;

namespace orvik {

class CFormatToolBar : public CCommandToolBar {
  Q_OBJECT

 public:
  static constexpr int kNameWidth = 200;

  CFormatToolBar(QWidget* pParent, UINT nIDResource, ACTION_SOURCE source);

  // The size box's width at a screen resolution: 48 pixels up to 96 dots per inch, else 64.
  static int SizeBoxWidth(int nDpi);
  // Puts the boxes in place of their buttons, the size box as wide as the dpi asks.
  void LayoutCombos(int nDpi);

  // The selected face's font with width 0 and the size box's height in 0.01 mm (0 without a
  // size); its index, or -1 without a selection.
  int GetSelectedFont(LOGFONTA* pLogFont) const;
  // Selects the face's item and returns its index; otherwise shows the face, -1.
  int SetFontName(const char* face);
  int SetFontSize(int nHeight);
  BOOL GetFontSize(int* pnHeight) const;
  // The idle update.
  void OnUpdateCmdUI();

  QComboBox* GetNameBox() const { return m_pName; }
  CFontSizeCombo* GetSizeBox() const { return m_pSize; }
  UINT GetFocusCombo() const { return m_nFocusCombo; }

 signals:
  void notify(int nCode, UINT nIDFrom);
  void fontNameSelected();
  void fontSizeSelected();

 protected:
  bool eventFilter(QObject* pObject, QEvent* pEvent) override;

 private:
  void Watch(QComboBox* pBox);
  UINT BoxId(QObject* pObject) const;

  QComboBox* m_pName;
  CFontSizeCombo* m_pSize;
  UINT m_nFocusCombo = 0;
};

}  // namespace orvik
