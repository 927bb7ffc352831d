#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/desktop/QtMessageService.h"
#include "tests/support/TypeFileName.h"

namespace {

// Answers the save dialog as a user would: a filter chosen, a name typed when there is one,
// then Save.
void AnswerSaveDialog(const QString& filter, const QString& typed) {
  auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
  if (!dialog) {
    QTimer::singleShot(10, [filter, typed] { AnswerSaveDialog(filter, typed); });
    return;
  }
  dialog->selectNameFilter(filter);
  if (!typed.isEmpty()) TypeFileName(*dialog, typed);
  static_cast<QDialog*>(dialog)->accept();
}

// Records every dialog shown and hides it at once, so that nothing waits on it.
class CDialogCatcher : public QObject {
 public:
  CDialogCatcher() { qApp->installEventFilter(this); }
  ~CDialogCatcher() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (dialog && event->type() == QEvent::Show) {
      m_shown.push_back(dialog->windowTitle().toStdString());
      QMetaObject::invokeMethod(dialog, &QDialog::hide, Qt::QueuedConnection);
    }
    return false;
  }
  std::vector<std::string> m_shown;
};

// Choosing a filter never puts its pattern into the name: with all files and no extension of
// its own, the name takes the default extension.
TEST(QtMessageService, SaveDialogNamesNeverCarryAFiltersPattern) {
  const std::vector<FILE_FILTER> filters{{u"プリントファイル(*.qvf)", u"*.qvf"},
                                         {u"HTMLファイル(*.htm)", u"*.htm"},
                                         {u"すべてのファイル(*.*)", u"*.*"}};
  struct ROW {
    const char* initial;
    const char* filter;
    const char* typed;
    const char* saved;
    int nFilter;
  } rows[] = {
      {"無題.qvf", "すべてのファイル(*.*)", "", "無題.qvf", 3},
      {"無題", "すべてのファイル(*.*)", "", "無題.qvf", 3},
      {"無題.qvf", "すべてのファイル(*.*)", "問題", "問題.qvf", 3},
      {"無題.qvf", "すべてのファイル(*.*)", "問題.txt", "問題.txt", 3},
      {"無題.qvf", "HTMLファイル(*.htm)", "", "無題.htm", 2},
      {"無題.qvf", "プリントファイル(*.qvf)", "", "無題.qvf", 1},
  };
  QTemporaryDir dir;
  CQtMessageService service;
  service.ShowOnAnyPlatform();
  for (const ROW& row : rows) {
    SCOPED_TRACE(row.initial + std::string(" ") + row.filter);
    QTimer::singleShot(0, [&row, &dir] {
      AnswerSaveDialog(QString::fromUtf8(row.filter), *row.typed ? dir.filePath(QString::fromUtf8(row.typed)) : QString());
    });
    std::string path;
    int nFilter = 0;
    const CStringW initial(dir.filePath(QString::fromUtf8(row.initial)).toStdU16String());
    ASSERT_TRUE(service.AskSavePath(u"名前を付けて保存", initial, u"qvf", filters, &path, &nFilter));
    EXPECT_EQ(path, dir.filePath(QString::fromUtf8(row.saved)).toStdString());
    EXPECT_EQ(nFilter, row.nFilter);
  }
}

// A question box: Yes and No in the program's language, the question icon, and Enter takes the
// default the caller named.
TEST(QtMessageService, YesNoBoxPressesTheNamedDefaultOnEnter) {
  struct ROW {
    int nDefault;
    int answer;
  } rows[] = {{MB_DEFBUTTON1, ANSWER_YES}, {MB_DEFBUTTON2, ANSWER_NO}};
  CQtMessageService service;
  service.ShowOnAnyPlatform();
  for (const ROW& row : rows) {
    QStringList texts;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    std::function<void()> answer = [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) {
        QTimer::singleShot(10, answer);
        return;
      }
      for (QAbstractButton* button : box->buttons()) texts << button->text();
      icon = box->icon();
      QTest::keyClick(box, Qt::Key_Return);
    };
    QTimer::singleShot(0, answer);
    EXPECT_EQ(service.ShowMessage(u"よろしいですか？", u"削除確認", MB_BUTTONS_YESNO | row.nDefault, MB_ICON_QUESTION),
              row.answer);
    texts.sort();
    EXPECT_EQ(texts, QStringList({QStringLiteral("いいえ(&N)"), QStringLiteral("はい(&Y)")}));
    EXPECT_EQ(icon, QMessageBox::Question);
  }
}

// On a platform nobody sees, as the tests' offscreen one, nothing is shown to wait on: a
// message goes to the error output and takes its box's default answer, a dialog is cancelled.
TEST(QtMessageService, OnAnInvisiblePlatformNothingWaits) {
  struct ROW {
    int nButtons;
    int answer;
  } rows[] = {{MB_BUTTONS_OK, ANSWER_OK},
              {MB_BUTTONS_OKCANCEL | MB_DEFBUTTON2, ANSWER_CANCEL},
              {MB_BUTTONS_YESNO, ANSWER_YES},
              {MB_BUTTONS_YESNO | MB_DEFBUTTON2, ANSWER_NO},
              {MB_BUTTONS_YESNOCANCEL | MB_DEFBUTTON3, ANSWER_CANCEL}};
  CDialogCatcher catcher;
  CQtMessageService service;
  for (const ROW& row : rows) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(service.ShowMessage(u"a.qvf が見つかりませんでした。", u"QR70", row.nButtons, MB_ICON_EXCLAMATION),
              row.answer)
        << row.nButtons;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "QR70: a.qvf が見つかりませんでした。\n");
  }
  std::string path = "kept";
  int nFilter = 0;
  EXPECT_FALSE(service.AskOpenPath(u"開く", {{u"プリントファイル(*.qvf)", u"*.qvf"}}, &path));
  EXPECT_FALSE(service.AskSavePath(u"名前を付けて保存", u"無題", u"qvf", {{u"プリントファイル(*.qvf)", u"*.qvf"}},
                                   &path, &nFilter));
  EXPECT_EQ(path, "kept");
  EXPECT_EQ(catcher.m_shown, std::vector<std::string>());
}

// The print dialogs are shown only where they can be seen; elsewhere they are cancelled unshown.
TEST(QtMessageService, PrintDialogsAreShownOnlyWhereTheyCanBeSeen) {
  QPrinter printer;
  int first = 0;
  int last = 0;
  for (const bool bVisible : {false, true}) {
    SCOPED_TRACE(bVisible);
    CDialogCatcher catcher;  // hides each dialog at once, which cancels it
    CQtMessageService service;
    if (bVisible) service.ShowOnAnyPlatform();
    EXPECT_FALSE(service.AskPrint(&printer, 1, 3, &first, &last));
    EXPECT_FALSE(service.AskPrintSetup(&printer));
    EXPECT_EQ(catcher.m_shown.size(), bVisible ? 2u : 0u);
  }
}

// With no queue chosen, whether none is the default or the one chosen is gone, no queue is
// preselected and OK waits for the user's choice; the queue chosen is preselected.
TEST(QtMessageService, PrintDialogPreselectsOnlyTheQueueChosen) {
  const struct {
    const char* chosen;
    int index;
  } rows[] = {{"", -1}, {"mine", 1}, {"gone", -1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.chosen);
    QDialog dialog;
    auto* printers = new QComboBox(&dialog);
    printers->setObjectName("printers");
    printers->addItems({"paused-other", "mine", "Print to File (PDF)"});
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    CQtMessageService::PreselectPrinter(dialog, QString::fromUtf8(row.chosen));
    EXPECT_EQ(printers->currentIndex(), row.index);
    EXPECT_EQ(ok->isEnabled(), row.index >= 0);
    printers->setCurrentIndex(2);
    EXPECT_TRUE(ok->isEnabled());
  }
  // Qt's own dialog has the list and the buttons looked for.
  QPrinter printer;
  QPrintDialog qt(&printer);
  EXPECT_NE(qt.findChild<QComboBox*>("printers"), nullptr);
  EXPECT_NE(qt.findChild<QDialogButtonBox*>(), nullptr);
}

}  // namespace
