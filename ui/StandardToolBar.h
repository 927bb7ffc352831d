#pragma once
// The standard toolbar: the file, edit and help commands, the drop-down button of the other
// save formats and the zoom box. The box offers the usual percents and takes any from 50 to
// 500 typed in; while it has the focus it shows the bare number.

#include "ui/CommandToolBar.h"

class CHoverButton;
class QComboBox;

class CStandardToolBar : public CCommandToolBar {
  Q_OBJECT

 public:
  explicit CStandardToolBar(QWidget* pParent = nullptr, ACTION_SOURCE source = {});

  // Puts the drop-down button and the zoom box where their placeholders are.
  void LayoutControls();
  // The percent shown, 50 to 500.
  int GetZoom() const;
  // Shows "%d%".
  void SetZoom(int nPercent);
  QComboBox* GetZoomBox() const { return m_pZoom; }
  CHoverButton* GetSaveOtherButton() const { return m_pSaveOther; }
  // The id of the embedded control with the keyboard focus, 0 when none.
  UINT GetFocusId() const { return m_nFocusId; }

 signals:
  // A percent was chosen from the list.
  void zoomSelected();
  // TBN_ZOOM_ENTER from ID_ZOOM_COMBO.
  void notify(int nCode, UINT nIDFrom);

 protected:
  bool eventFilter(QObject* pObject, QEvent* pEvent) override;

 private:
  QComboBox* m_pZoom;
  CHoverButton* m_pSaveOther;
  UINT m_nFocusId = 0;
};
