#pragma once
// The scrolling form of the points dialog: seven rows at a time over the rows of every major
// and minor question, each with its four forms as radio buttons, edits and texts. Enter and
// Escape move the focus and close nothing.

#include <QWidget>

#include <array>

#include "platform/WinTypes.h"
#include "ui/HaitenRows.h"

class CHaitenDlg;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;

class CHaitenListDlg : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kVisibleRows = 7;
  static constexpr int kRadios = 4;
  static constexpr int kEdits = 7;
  static constexpr int kStatics = 11;

  explicit CHaitenListDlg(CHaitenDlg* pParentDlg, QWidget* pParent = nullptr);

  // The id of radio 'R', edit 'E' or static 'S' in column nColumn of visible row nRow; 0 for none.
  static UINT GetRowControlId(char kind, int nRow, int nColumn);
  // The width of one of the two number columns at the left, for the form's font.
  static int NumberColumnWidth(const QFont& font);

  void SetRows(const HAITEN_ROW* pRows, int nCount) { m_rows.SetRows(pRows, nCount); }
  BOOL GetRows(HAITEN_ROW* pRows, int nCount) const { return m_rows.GetRows(pRows, nCount); }
  void SetBracketStyle(int nStyle);
  void SetPointsShown(BOOL bShow);

  void OnInitDialog();
  void RefreshRows();
  int GetFirstRow() const { return m_nFirst; }
  QScrollBar* GetScrollBar() const { return m_pBar; }
  const CHaitenRows& GetRowModel() const { return m_rows; }

 protected:
  void paintEvent(QPaintEvent* pEvent) override;
  void wheelEvent(QWheelEvent* pEvent) override;
  void keyPressEvent(QKeyEvent* pEvent) override;
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  struct ROW_CONTROLS {
    QWidget* strip;
    QButtonGroup* forms;
    std::array<QRadioButton*, kRadios> radios;
    std::array<QLineEdit*, kEdits> edits;
    std::array<QLabel*, kStatics> statics;
  };

  void BuildRow(int nRow, QWidget* pStrip);
  void FillRow(int nRow);
  void FillData(ROW_CONTROLS& row, const HAITEN_ROW& data);
  void SetEditText(int nRow, int nEdit, int nValue);
  void OnFormClicked(int nRow);
  void OnValueChanged(int nRow, int nEdit);
  void OnScrolled(int nValue);
  void UpdateTotal();
  bool MovesFocus(QKeyEvent* pEvent);
  // The data row shown on visible row nRow, -1 for none.
  int DataRow(int nRow) const;
  void PaintRow(QPainter& painter, int nRow);

  CHaitenDlg* m_pParentDlg;
  CHaitenRows m_rows;
  std::array<ROW_CONTROLS, kVisibleRows> m_controls{};
  QScrollBar* m_pBar;
  bool m_bReady = false;
  int m_nBusy = 0;
  int m_nFirst = 1;
  int m_nBracket = 0;
  BOOL m_bShow = FALSE;
};
