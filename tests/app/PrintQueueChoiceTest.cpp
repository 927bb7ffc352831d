// The print dialogs over the queues of a private CUPS scheduler, another user's paused queue
// first in the list, as Qt names its printer after it when there is no default destination.

#include <dlfcn.h>

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "app/desktop/QtMessageService.h"

namespace {

// This name comes before "mine" in alphabetical order, and its queue is added first.
const QString kOthersQueue = QStringLiteral("a-colleagues-paused");
const QString kMine = QStringLiteral("mine");

// What the print dialog started on, and the queue a user then picks (none: cancelled).
struct DIALOG_START {
  // Empty when the list has no current entry, that is, when its index is -1.
  QString current;
  bool bOkEnabled = false;
};

// Has to exist before the dialog call, which blocks until the dialog ends. The filter sits on the
// application, so it sees the dialog without being given a pointer to it.
class CPrintDialogAnswer : public QObject {
 public:
  explicit CPrintDialogAnswer(QString pick) : m_pick(std::move(pick)) { qApp->installEventFilter(this); }
  ~CPrintDialogAnswer() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* dialog = qobject_cast<QPrintDialog*>(watched);
    // The filter runs before the dialog has handled its own show event. Queuing the answer lets
    // the dialog finish opening and enter its event loop. With this object as context, a pending
    // answer is dropped if the object goes first.
    if (dialog && event->type() == QEvent::Show) QMetaObject::invokeMethod(this, [this, dialog] { Answer(dialog); }, Qt::QueuedConnection);
    return false;
  }
  DIALOG_START m_start;
  int m_nShown = 0;

 private:
  void Answer(QPrintDialog* dialog) {
    ++m_nShown;
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    // The starting state is taken before the pick below changes the list and the button.
    m_start = DIALOG_START{printers->currentIndex() < 0 ? QString() : printers->currentText(), ok->isEnabled()};
    if (m_pick.isEmpty()) return dialog->reject();
    // The pick has to precede the click, because clicking a disabled button does nothing.
    printers->setCurrentIndex(printers->findText(m_pick));
    ok->click();
  }
  QString m_pick;
};

class PrintQueueChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here ends the setup, but TearDown still runs, which is why it tests each resource
    // before releasing it.
    if (!QFile::exists(QStringLiteral("/usr/sbin/cupsd"))) GTEST_SKIP() << "the CUPS scheduler is not installed";
    // Kept loaded: Qt's print support uses the same library, whose server is set below.
    m_library = ::dlopen("libcups.so.2", RTLD_NOW | RTLD_NODELETE);
    if (!m_library) GTEST_SKIP() << "no CUPS library";
    m_setServer = reinterpret_cast<SetServer>(::dlsym(m_library, "cupsSetServer"));
    ASSERT_TRUE(m_setServer);
    ASSERT_TRUE(m_root.isValid());
    StartScheduler();
    // The user's default destinations stay outside: the scheduler knows none.
    for (const char* name : {"PRINTER", "LPDEST"}) qunsetenv(name);
    // This points the library inside the test process at the private socket. The command line
    // clients are separate processes and get the socket through their environment.
    m_setServer(Path("cups.sock").constData());
    AddQueue(kOthersQueue, true);
    AddQueue(kMine, false);
  }

  void TearDown() override {
    // A null server name takes the library back to its default server.
    if (m_setServer) m_setServer(nullptr);
    if (m_scheduler.state() != QProcess::NotRunning) {
      m_scheduler.kill();
      // Waits without a limit, so that the scheduler is gone before its temporary folder is
      // deleted.
      m_scheduler.waitForFinished(-1);
    }
    if (m_library) ::dlclose(m_library);
  }

  QByteArray Path(const char* name) const { return QFile::encodeName(m_root.filePath(QString::fromLatin1(name))); }

  void WriteFile(const char* name, const QByteArray& text) {
    QFile file(m_root.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is flushed and closed when the function returns, before the scheduler starts and
    // reads it.
    file.write(text);
  }

  void StartScheduler() {
    for (const char* folder : {"spool", "tmp", "cache", "state", "log"}) ASSERT_TRUE(QDir(m_root.path()).mkpath(folder));
    // The scheduler listens on a socket file in the temporary folder and on no network port. The
    // policy asks for no authentication, so the clients can add queues without a password.
    WriteFile("cupsd.conf", "Listen " + Path("cups.sock") +
                                "\nLogLevel warn\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
    // FileDevice permits the file: device that the queues use. The folders named here keep the
    // scheduler's data inside the temporary folder.
    WriteFile("cups-files.conf", "FileDevice Yes\nServerRoot " + Path("") + "\nRequestRoot " + Path("spool") +
                                     "\nTempDir " + Path("tmp") + "\nCacheDir " + Path("cache") + "\nStateDir " +
                                     Path("state") + "\nErrorLog " + Path("log/error_log") + "\n");
    // With -f the scheduler stays in the foreground, so this process object is the scheduler
    // itself and killing it ends it.
    m_scheduler.start(QStringLiteral("/usr/sbin/cupsd"),
                      {"-f", "-c", m_root.filePath("cupsd.conf"), "-s", m_root.filePath("cups-files.conf")});
    // Started means only that the process exists. It may not answer yet, hence the polling that
    // follows.
    ASSERT_TRUE(m_scheduler.waitForStarted(-1));
    // Only a failing test waits this long.
    QDeadlineTimer deadline(60000);
    while (!SchedulerRuns() && !deadline.hasExpired()) QThread::msleep(50);
    ASSERT_TRUE(SchedulerRuns());
  }

  bool RunClient(const QString& program, const QStringList& arguments, QString* pOutput = nullptr) {
    QProcess client;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), QString::fromLocal8Bit(Path("cups.sock")));
    // The status text is compared in English, so the client must not translate it.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    client.setProcessEnvironment(environment);
    client.start(program, arguments);
    // False as well when the program could not be started.
    if (!client.waitForFinished(-1)) return false;
    if (pOutput) *pOutput = QString::fromLocal8Bit(client.readAllStandardOutput()).trimmed();
    return client.exitStatus() == QProcess::NormalExit && client.exitCode() == 0;
  }

  bool SchedulerRuns() {
    QString answer;
    return RunClient(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &answer) &&
           answer == QLatin1String("scheduler is running");
  }

  void AddQueue(const QString& name, bool bPaused) {
    // The trailing -E enables the queue and makes it accept jobs, so pausing has to come after it.
    ASSERT_TRUE(RunClient(QStringLiteral("lpadmin"), {"-p", name, "-v", "file:///dev/null", "-E"}));
    if (bPaused) {
      ASSERT_TRUE(RunClient(QStringLiteral("cupsdisable"), {name}));
    }
  }

  DIALOG_START Ask(CQtMessageService& service, bool bSetup, const QString& pick = {}) {
    CPrintDialogAnswer answer(pick);
    int first = 0, last = 0;
    const BOOL bAccepted = bSetup ? service.AskPrintSetup(&m_printer.value()) : service.AskPrint(&m_printer.value(), 1, 2, &first, &last);
    EXPECT_EQ(answer.m_nShown, 1);
    // An empty pick cancels the dialog, and any other is expected to be accepted.
    EXPECT_EQ(bAccepted != FALSE, !pick.isEmpty());
    return answer.m_start;
  }

  using SetServer = void (*)(const char* server);
  void* m_library = nullptr;
  SetServer m_setServer = nullptr;
  QTemporaryDir m_root;
  QProcess m_scheduler;
  // Filled by the test itself: a printer built with the fixture would look for queues before the
  // private server is set and has any.
  std::optional<QPrinter> m_printer;
};

// Neither dialog starts on the queue Qt named its printer after, and neither takes OK before a
// queue is picked; the queue picked is where both start afterwards.
TEST_F(PrintQueueChoiceTest, TheDialogsStartOnlyOnTheQueueTheUserPicked) {
  m_printer.emplace(QPrinter::HighResolution);
  // Without this starting point the checks below would prove nothing, as Qt would not have named
  // the other user's queue.
  ASSERT_EQ(m_printer->printerName(), kOthersQueue);
  CQtMessageService service;
  // Without this, the dialogs would be cancelled unshown on a platform nobody sees.
  service.ShowOnAnyPlatform();
  for (const bool bSetup : {false, true}) {
    SCOPED_TRACE(bSetup);
    const DIALOG_START start = Ask(service, bSetup);
    EXPECT_EQ(start.current, QString());
    EXPECT_FALSE(start.bOkEnabled);
  }
  // The pick is made in the setup dialog and then looked for in the print dialog, so the two have
  // to share it.
  Ask(service, true, kMine);
  EXPECT_EQ(service.GetChosenPrinter(), kMine);
  const DIALOG_START start = Ask(service, false);
  EXPECT_EQ(start.current, kMine);
  EXPECT_TRUE(start.bOkEnabled);
}

// A default destination of the system is where both dialogs start, OK taken, until the user
// picks another queue.
TEST_F(PrintQueueChoiceTest, TheDialogsStartOnTheSystemDefaultUntilAQueueIsPicked) {
  // The default is set before the printer is built, so that Qt can find it then.
  ASSERT_TRUE(RunClient(QStringLiteral("lpadmin"), {"-d", kMine}));
  m_printer.emplace(QPrinter::HighResolution);
  CQtMessageService service;
  service.ShowOnAnyPlatform();
  for (const bool bSetup : {false, true}) {
    SCOPED_TRACE(bSetup);
    const DIALOG_START start = Ask(service, bSetup);
    EXPECT_EQ(start.current, kMine);
    EXPECT_TRUE(start.bOkEnabled);
  }
  // The picked queue wins over the system default even though it is paused.
  Ask(service, true, kOthersQueue);
  EXPECT_EQ(Ask(service, false).current, kOthersQueue);
}

}  // namespace
