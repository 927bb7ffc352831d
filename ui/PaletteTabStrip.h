#pragma once
// The tabs of a palette's tab control in as many rows as the width needs, each row stretched
// to the full width; the selected tab's row sits next to the page, as multi-line tabs do.

#include <QRect>
#include <QStringList>
#include <QWidget>

#include <vector>

class CPaletteTabStrip : public QWidget {
  Q_OBJECT

 public:
  explicit CPaletteTabStrip(QWidget* pParent = nullptr);

  int InsertTab(int nIndex, const QString& label);
  int Count() const { return int(m_labels.size()); }
  QString TabText(int nIndex) const { return m_labels.value(nIndex); }
  int CurrentIndex() const { return m_nCurrent; }
  void SetCurrentIndex(int nIndex);

  // The strip's height at a width, and a tab's place at the strip's width.
  int HeightForWidth(int nWidth) const;
  QRect TabRect(int nIndex) const;

 signals:
  void CurrentChanged(int nIndex);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QSize TabSize(int nIndex) const;
  // The tabs of each row, in order, for a width; the selected tab's row comes last.
  std::vector<std::vector<int>> Rows(int nWidth) const;
  void Relayout();

  QStringList m_labels;
  int m_nCurrent = -1;
  std::vector<QRect> m_rects;
};
