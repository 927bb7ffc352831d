/*
 * Opens dialogs with chosen values, renders them to images, checks that their visible label and
 * button texts left dark pixels, and saves the images as PNG files. A test sets a dialog's members
 * and hands it to Grab, whose script does the work while DoModal runs and then cancels. Values
 * must therefore be set before Grab. The file name also labels failures, and two pictures with the
 * same name would overwrite each other.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/TestImages.h"
#include "tests/support/TestPaths.h"
#include "ui/BangoFormatDlg.h"
#include "ui/CharSpaceDlg.h"
#include "ui/FontSizeDlg.h"
#include "ui/LineSpaceDlg.h"
#include "ui/PageFieldPage.h"
#include "ui/PageSetupSheet.h"
#include "ui/PageSizePage.h"
#include "ui/TableFormatDlg.h"
#include "ui/TableInsertDlg.h"
#include "ui/ZoomDlg.h"

// Pictures of the formatting dialogs and the page-setup sheet's pages, in both writing
// directions, for a person to look at in the build folder.
namespace {

// Every text the dialog shows has ink in the picture, inside the dialog.
void ExpectTextsInked(QWidget& dialog, const QImage& picture, const std::string& name) {
  for (QWidget* widget : dialog.findChildren<QWidget*>()) {
    auto* label = qobject_cast<QLabel*>(widget);
    auto* button = qobject_cast<QAbstractButton*>(widget);
    // Widgets that are neither labels nor buttons get an empty text and are passed over by the
    // next check.
    const QString text = label ? label->text() : button ? button->text() : QString();
    if (text.trimmed().isEmpty() || !widget->isVisibleTo(&dialog)) continue;
    // Clipping to the picture means ink counts only inside the dialog; a control lying wholly
    // outside leaves an empty rectangle and so no ink.
    const QRect place = QRect(widget->mapTo(&dialog, QPoint(0, 0)), widget->size()) & picture.rect();
    EXPECT_GT(DarkPixels(picture, place, 96), 5) << name << ": \"" << text.toStdString() << "\"";
  }
}

// At the size the dialog opens with.
void Grab(CModalDialog& dialog, const std::string& name) {
  CScriptedDialogs script([&](CModalDialog& opened) {
    opened.show();
    QApplication::processEvents();
    const QImage picture = opened.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // These checks do not stop the script, so the picture is saved even when a text is missing.
    ExpectTextsInked(opened, picture, name);
    EXPECT_TRUE(picture.save(QString::fromStdString(BuildPath(name))));
    opened.PressCancel();
  });
  dialog.DoModal();
}

}  // namespace

TEST(DialogGrabTest, FormattingDialogs) {
  CLineSpaceDlg line(nullptr);
  line.m_nSpacing = 176;
  Grab(line, "dialog-line-space.png");
  CCharSpaceDlg character(nullptr);
  Grab(character, "dialog-char-space.png");
  CTableFormatDlg table(nullptr);
  table.m_bFrame = 1;
  table.m_nWidth = 35;
  Grab(table, "dialog-table-format.png");
  CTableInsertDlg insert(nullptr);
  insert.m_nRows = 2;
  insert.m_nColumns = 2;
  Grab(insert, "dialog-table-insert.png");
  CZoomDlg zoom(nullptr);
  zoom.m_nPercent = 100;
  Grab(zoom, "dialog-zoom.png");
  CFontSizeDlg sizes(nullptr);
  Grab(sizes, "dialog-kanbun-sizes.png");
  for (int bVertical : {1, 0}) {
    CBangoFormatDlg bango(nullptr);
    bango.m_bVertical = bVertical;
    // Each direction gets its own pair of styles, so the two pictures differ in more than
    // orientation.
    bango.m_nMajorStyle = bVertical ? 2 : 0;
    bango.m_nMinorStyle = bVertical ? 3 : 1;
    Grab(bango, bVertical ? "dialog-bango-vertical.png" : "dialog-bango-horizontal.png");
  }
}

TEST(DialogGrabTest, PageSetupPages) {
  for (int bVertical : {1, 0}) {
    for (int nPage = 0; nPage < 3; ++nPage) {
      // The index picks the page in front, giving names from page-setup-0-vertical.png to
      // page-setup-2-horizontal.png.
      CPageSetupSheet sheet(nullptr, UINT(nPage));
      sheet.m_sizePage.m_bVertical = bVertical;
      sheet.m_sizePage.m_nLineSpacing = 176;
      sheet.m_sizePage.m_nCharSpacing = 35;
      sheet.m_fieldPage.m_bVertical = bVertical;
      sheet.m_fieldPage.m_nPattern = 2;
      const std::string name = std::string("page-setup-") + std::to_string(nPage) + (bVertical ? "-vertical" : "-horizontal") + ".png";
      Grab(sheet, name);
    }
  }
}
