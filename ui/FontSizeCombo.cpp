/*
 * An editable combo box of point sizes that converts between the shown text and a height. SetSize
 * turns a height into text and selects the matching list item if there is one; GetSize parses
 * whatever the box shows, whether picked or typed.
 */
#include "ui/FontSizeCombo.h"

#include <QFont>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

#include "model/Units.h"
#include "model/DefaultFonts.h"
#include "platform/FaceSubstitution.h"
#include "ui/FontSizeText.h"

namespace {

constexpr const char* kSizes[] = {"8",  "9",  "10", "10.5", "11", "12", "14", "16", "18",
                                  "20", "22", "24", "26",   "28", "36", "48", "72"};
constexpr int kMaxTyped = 4;

int ScreenPixelsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a screen, 96 pixels per inch are assumed.
  return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

}  // namespace

CFontSizeCombo::CFontSizeCombo(QWidget* pParent) : QComboBox(pParent) {
  setEditable(true);
  // Typed sizes stay out of the list, so its items and their indexes remain those of kSizes.
  setInsertPolicy(QComboBox::NoInsert);
  InitSizeList();
}

void CFontSizeCombo::InitSizeList() {
  LOGFONTA lf{};
  GetGuiLogFont(&lf);
  // Ten points at 96 pixels per inch give 13 pixels; the negative sign means character height in a
  // LOGFONT, and setPixelSize below turns it positive again.
  lf.lfHeight = -MulDiv(10, ScreenPixelsPerInch(), 72);
  lf.lfWidth = 0;
  QFont font(ResolveFace(lf.lfFaceName).family);
  font.setPixelSize(-lf.lfHeight);
  setFont(font);
  lineEdit()->setMaxLength(kMaxTyped);
  clear();
  for (const char* size : kSizes) addItem(QString::fromLatin1(size));
  setCurrentIndex(3);
  setCurrentIndex(-1);
  clearEditText();
}

int CFontSizeCombo::SetSize(int nHeight) {
  int points = 0;
  int tenths = 0;
  HimetricToHalfPoints(nHeight, &points, &tenths);
  // 10 points and 5 tenths give "10.5", the item at index 3; 10 points and 0 tenths give "10",
  // without a decimal.
  const QString text = tenths == 0 ? QString::number(points) : QStringLiteral("%1.%2").arg(points).arg(tenths);
  const int index = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index < 0) {
    // Deselecting clears the edit text, so the new text has to be set afterwards.
    setCurrentIndex(-1);
    setEditText(text);
    return index;
  }
  if (index != currentIndex()) setCurrentIndex(index);
  // The item stays selected while the user types over its text: show it again.
  if (currentText() != text) setEditText(text);
  return index;
}

// The box shows the selected string, or what was typed when nothing is selected.
BOOL CFontSizeCombo::GetSize(int* pnHeight) const {
  // Parsing into a local keeps the caller's value intact on failure.
  int height = 0;
  if (!ParseSize(currentText().toStdString(), &height)) return FALSE;
  *pnHeight = height;
  return TRUE;
}
