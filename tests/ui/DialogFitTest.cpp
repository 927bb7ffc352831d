// Every dialog of the program shows all of itself at the size it opens with: no control
// reaches past its dialog or is too small for its text, nothing has to be scrolled sideways,
// the title fits the title bar and a label's mnemonic shows as a mnemonic.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ClassStore.h"
#include "tests/support/ScriptedMessages.h"
#include "ui/AboutDlg.h"
#include "ui/AnswerDisplayDlg.h"
#include "ui/BangoFormatDlg.h"
#include "ui/CharPaletteDlg.h"
#include "ui/CharSpaceDlg.h"
#include "ui/FileBusyDlg.h"
#include "ui/FontDefaultSheet.h"
#include "ui/FontSizeDlg.h"
#include "ui/HaitenDlg.h"
#include "ui/InsertObjectDlg.h"
#include "ui/KasenRenbanDlg.h"
#include "ui/KimeiranDlg.h"
#include "ui/KimeiranGrid.h"
#include "ui/KuntenSettingDlg.h"
#include "ui/LineSpaceDlg.h"
#include "ui/PageFieldPage.h"
#include "ui/PaletteTabCtrl.h"
#include "ui/PageSetupSheet.h"
#include "ui/PageSizePage.h"
#include "ui/ProgressDlg.h"
#include "ui/SplashDlg.h"
#include "ui/TableFormatDlg.h"
#include "ui/TableInsertDlg.h"
#include "ui/ZoomDlg.h"

namespace {

// Room the title bar takes besides the title: the icon and three buttons.
constexpr int kTitleBarButtons = 96;

// Gives the text as it appears on screen, without mnemonic signs. Doubled signs are parked as \x01
// first, because removing single ones would take them too: "A&&B (&C)" becomes "A&B (C)".
QString Shown(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// Lines are measured one by one, since a text with line breaks is only as wide as its longest
// line. An empty text gives 0.
int WidestLine(const QFontMetrics& metrics, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

// A QLabel turns '&' into a mnemonic only when it has a buddy; without one the sign is drawn as it
// is. Doubled signs are taken out first, so "A&&B" gives false while "&Name" without a buddy gives
// true. Rich text is exempt because '&' starts an entity there.
bool ShowsLiteralAmpersand(const QLabel& label) {
  QString text = label.text();
  text.remove(QStringLiteral("&&"));
  return text.contains(QLatin1Char('&')) && !label.buddy() && label.textFormat() != Qt::RichText;
}

// The width a button needs for its text, as the style lays it out.
int NeededWidth(const QAbstractButton& button) {
  const int text = button.fontMetrics().horizontalAdvance(Shown(button.text()));
  const QStyle* style = button.style();
  // Radio buttons and check boxes draw an indicator and a gap beside the text, and the style gives
  // separate measures for the two kinds.
  if (qobject_cast<const QRadioButton*>(&button))
    return text + style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &button) +
           style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &button);
  if (qobject_cast<const QCheckBox*>(&button))
    return text + style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &button) +
           style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &button);
  // The added part comes to one button margin in all: a text of 40 with a margin of 6 needs 46.
  return text + 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) / 2;
}

// Climbs from the widget's parent towards the dialog and looks for the viewport of a scroll area.
// Content in a viewport may rightly reach past the visible part, so the caller leaves it out. The
// viewport itself and the area's scroll bars do not count as inside, which keeps the check for
// sideways scrolling working.
bool InsideScrolledArea(const QWidget& widget, const QWidget& dialog) {
  for (const QWidget* w = widget.parentWidget(); w && w != &dialog; w = w->parentWidget())
    if (auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget()); area && area->viewport() == w)
      return true;
  return false;
}

// Identifies a control in a failure message by class, text and object name; the text stays empty
// for anything but labels and buttons.
std::string Describe(const QWidget& widget) {
  QString text;
  if (auto* label = qobject_cast<const QLabel*>(&widget)) text = label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(&widget)) text = button->text();
  return std::string(widget.metaObject()->className()) + " \"" + text.toStdString() + "\" " +
         widget.objectName().toStdString();
}

// The dialog must already be shown. Pending events are handled first so that the layout has
// settled before anything is measured, and the checks are EXPECTs so that one run reports all the
// misfits of a dialog.
void ExpectShowsAllOfItself(QWidget& dialog, const std::string& name) {
  QApplication::processEvents();
  // The title bar is not among the dialog's child widgets, so its text is measured with the
  // application font. A title 120 pixels wide asks for a dialog of at least 216.
  const int title = QFontMetrics(QApplication::font()).horizontalAdvance(dialog.windowTitle());
  if (!dialog.windowTitle().isEmpty()) {
    EXPECT_GE(dialog.width(), title + kTitleBarButtons) << name << ": title";
  }
  for (QWidget* widget : dialog.findChildren<QWidget*>()) {
    // Controls on a tab page that is not in front are skipped here, which is why the sheets below
    // are opened once for each page. Child windows are skipped because they have a place of their
    // own on the screen.
    if (!widget->isVisibleTo(&dialog) || widget->isWindow() || InsideScrolledArea(*widget, dialog)) continue;
    // A widget's own position is relative to its parent, so nested controls are mapped to the
    // dialog before comparing.
    const QRect place(widget->mapTo(&dialog, QPoint(0, 0)), widget->size());
    EXPECT_TRUE(dialog.rect().contains(place)) << name << ": " << Describe(*widget) << " at (" << place.x() << ", "
                                               << place.y() << ") " << place.width() << " x " << place.height();
    // A horizontal bar that is shown with a real size means the content is wider than its area;
    // vertical bars are allowed.
    if (auto* bar = qobject_cast<QScrollBar*>(widget); bar && !bar->size().isEmpty()) {
      EXPECT_NE(bar->orientation(), Qt::Horizontal) << name << ": scrolls sideways";
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      EXPECT_FALSE(ShowsLiteralAmpersand(*label)) << name << ": " << Describe(*label);
      // Wrapped, picture and rich-text labels are left out, because the width of their plain text
      // does not tell how much room they need.
      if (!label->wordWrap() && label->pixmap().isNull() && label->textFormat() != Qt::RichText) {
        EXPECT_LE(WidestLine(label->fontMetrics(), Shown(label->text())), label->contentsRect().width())
            << name << ": " << Describe(*label);
      }
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !button->text().isEmpty()) {
      EXPECT_LE(NeededWidth(*button), button->width()) << name << ": " << Describe(*button);
    }
  }
}

// A modal dialog is looked at once it has opened and filled itself.
void CheckModal(CModalDialog& dialog, const std::string& name) {
  // The script has to exist before DoModal, since the checks run while the dialog is open;
  // cancelling at their end lets DoModal return.
  CScriptedDialogs script([&](CModalDialog& opened) {
    opened.show();
    ExpectShowsAllOfItself(opened, name);
    opened.PressCancel();
  });
  dialog.DoModal();
  // Without this count a dialog that never opened would pass, as none of the checks would have
  // run.
  EXPECT_EQ(script.m_nRuns, 1) << name;
}

// A case builds its dialog inside check, so a dialog exists only during its own turn.
struct DIALOG_CASE {
  const char* name;
  std::function<void(const std::string&)> check;
};

// Makes a case for a dialog that needs only a parent. fill sets members before the dialog opens
// and may be left empty; it is captured by value because the case is run after this function has
// returned.
template <class Dialog>
DIALOG_CASE Modal(const char* name, std::function<void(Dialog&)> fill = {}) {
  return {name, [fill](const std::string& n) {
            Dialog dialog(nullptr);
            if (fill) fill(dialog);
            CheckModal(dialog, n);
          }};
}

std::vector<ANSWER_DISPLAY_ROW> AnswerRows() {
  return {{1, 0, 0, 0, 0}, {1, 1, 0, 2, 0}, {1, 2, 0, 0, 2}, {2, 0, 0, 0, 0}, {3, 0, 2, 2, 2}};
}

}  // namespace

TEST(DialogFitTest, EveryDialogShowsAllOfItselfAtItsOpeningSize) {
  // Declared before the store, so the directory is removed only after the store that uses a file
  // in it is gone.
  QTemporaryDir dir;
  CScriptedMessages messages;
  CClassStore store(dir.filePath(QStringLiteral("ClassesRoot.ini")));
  const std::vector<DIALOG_CASE> cases = {
      Modal<CAnswerDisplayDlg>("answer display",
                               [](CAnswerDisplayDlg& d) {
                                 const auto rows = AnswerRows();
                                 d.SetRows(rows.data(), int(rows.size()));
                               }),
      Modal<CKimeiranDlg>("name field",
                          [](CKimeiranDlg& d) {
d.m_grid.m_flags = {0, 1, 0};
                          }),
      Modal<CBangoFormatDlg>("number format vertical", [](CBangoFormatDlg& d) { d.m_bVertical = 1; }),
      Modal<CBangoFormatDlg>("number format horizontal", [](CBangoFormatDlg& d) { d.m_bVertical = 0; }),
      Modal<CHaitenDlg>("points"),
      Modal<CLineSpaceDlg>("line spacing"),
      Modal<CCharSpaceDlg>("character spacing"),
      Modal<CTableFormatDlg>("table format"),
      Modal<CTableInsertDlg>("table insertion"),
      Modal<CZoomDlg>("zoom"),
      Modal<CFontSizeDlg>("kanbun sizes"),
      Modal<CFileBusyDlg>("file busy"),
      Modal<CKasenRenbanDlg>("underline numbering"),
      {"insert object",
       [&](const std::string& n) {
         CInsertObjectDlg dialog(nullptr, &messages, store);
         CheckModal(dialog, n);
       }},
      {"font defaults",
       [](const std::string& n) {
         // A new sheet is made for each start page, as a check sees only the page in front.
         for (UINT page : {0u, 1u}) {
           CFontDefaultSheet sheet(nullptr, 0, page);
           CheckModal(sheet, n + " page " + std::to_string(page));
         }
       }},
      {"page setup",
       [](const std::string& n) {
         // Two directions and three pages give six sheets. The direction is set on both page
         // objects before opening, because each keeps its own copy.
         for (int bVertical : {1, 0})
           for (UINT page : {0u, 1u, 2u}) {
             CPageSetupSheet sheet(nullptr, page);
             sheet.m_sizePage.m_bVertical = bVertical;
             sheet.m_fieldPage.m_bVertical = bVertical;
             CheckModal(sheet, n + " page " + std::to_string(page) + (bVertical ? " vertical" : " horizontal"));
           }
       }},
      {"kunten settings",
       [](const std::string& n) {
         CKuntenSettingDlg dialog;
         // This dialog is opened without DoModal, so it is checked directly and needs no script. A
         // failed ASSERT leaves only this lambda, and the remaining cases still run.
         ASSERT_TRUE(dialog.Create(nullptr));
         dialog.show();
         ExpectShowsAllOfItself(dialog, n);
       }},
      {"character palette",
       [](const std::string& n) {
         CCharPaletteDlg dialog;
         ASSERT_TRUE(dialog.Create(nullptr, PALETTE_MODE_GAIJI));
         dialog.show();
         ExpectShowsAllOfItself(dialog, n);
       }},
      {"about",
       [](const std::string& n) {
         CAboutDlg dialog(QStringLiteral("QR70"), nullptr);
         dialog.show();
         ExpectShowsAllOfItself(dialog, n);
       }},
      {"progress",
       [](const std::string& n) {
         CProgressDlg dialog(nullptr);
         dialog.show();
         ExpectShowsAllOfItself(dialog, n);
       }},
      {"splash",
       [](const std::string& n) {
         CSplashDlg dialog;
         dialog.show();
         ExpectShowsAllOfItself(dialog, n);
       }},
  };
  for (const DIALOG_CASE& c : cases) c.check(c.name);
}
