#pragma once
// An editable drop-down of the usual point sizes; sizes go in and out as heights in 0.01 mm.

#include <QComboBox>

#include "platform/WinTypes.h"

class CFontSizeCombo : public QComboBox {
  Q_OBJECT

 public:
  explicit CFontSizeCombo(QWidget* pParent = nullptr);

  // The list font, at most 4 characters typed, the 17 sizes; nothing selected, the box empty.
  void InitSizeList();
  // Selects the list string that is the height's text as a whole, or puts the text into the
  // box with nothing selected; the box shows the height's text either way. The index found,
  // or -1.
  int SetSize(int nHeight);
  // The height of the shown text; FALSE, *pnHeight untouched, when it is no valid size.
  BOOL GetSize(int* pnHeight) const;
};
