#pragma once
// A sheet open in the program's own frame, 1200 x 900 pixels, as the program opens it: the
// frame's menus, accelerators and command route, and its command-state update when the event
// loop goes idle. Keys go in through QTest as the window system hands them over (shortcuts
// first), menu commands as a click on the open menu's item; an edit is timed from its input to
// the first time the loop goes idle with the view painted, the frame's idle update included.
// A question the program asks is shown in its own box and answered yes with a click on the
// box's button; an edit that asks is timed from that click, as the user waits from it.

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "app/desktop/QtMessageService.h"
#include "app/doc/VorelDoc.h"
#include "app/doc/VorelDocTemplate.h"
#include "app/view/VorelView.h"
#include "resources/Resource.h"
#include "ui/MainFrame.h"

namespace bench {

// The program's own message boxes, shown on the offscreen platform too; dialogs that ask for a
// file or a printer are cancelled. Every box is answered as soon as it is on the screen: a
// question yes with a click on its button, any other message with Return on its default.
class CAnsweredMessages : public QObject, public CQtMessageService {
 public:
  CAnsweredMessages() {
    ShowOnAnyPlatform();
    qApp->installEventFilter(this);
  }
  ~CAnsweredMessages() override { qApp->removeEventFilter(this); }

  int ShowMessage(const CStringW& text, const CStringW& caption, int nButtons, int nIcon) override {
    ++m_nAsking;
    const int answer = CQtMessageService::ShowMessage(text, caption, nButtons, nIcon);
    --m_nAsking;
    if (m_onReturned) m_onReturned();
    return answer;
  }
  BOOL AskOpenPath(const CStringW&, const std::vector<FILE_FILTER>&, std::string*) override { return FALSE; }
  BOOL AskSavePath(const CStringW&, const CStringW&, const CStringW&, const std::vector<FILE_FILTER>&, std::string*,
                   int*) override {
    return FALSE;
  }
  BOOL AskPrint(QPrinter*, int, int, int*, int*) override { return FALSE; }
  BOOL AskPrintSetup(QPrinter*) override { return FALSE; }

  bool eventFilter(QObject* pObject, QEvent* event) override {
    auto* box = qobject_cast<QMessageBox*>(pObject);
    if (box && event->type() == QEvent::Show) QTimer::singleShot(0, box, [this, box] { Answer(box); });
    return false;
  }

  // Whether a box waits for its answer now.
  bool IsAsking() const { return m_nAsking > 0; }
  // Called as the answer is given, and as the box's question has returned its answer.
  std::function<void()> m_onAnswer;
  std::function<void()> m_onReturned;

 private:
  void Answer(QMessageBox* pBox) {
    if (!QTest::qWaitForWindowExposed(pBox)) return;
    QAbstractButton* yes = pBox->button(QMessageBox::Yes);
    std::fprintf(stderr, "message: %s\n", pBox->text().toUtf8().constData());
    if (m_onAnswer) m_onAnswer();
    if (yes)
      QTest::mouseClick(yes, Qt::LeftButton, Qt::NoModifier, yes->rect().center());
    else
      QTest::keyClick(pBox, Qt::Key_Return);
  }

  int m_nAsking = 0;
};

// Counts the paint events of one widget.
class CPaintCounter : public QObject {
 public:
  explicit CPaintCounter(QWidget* pWidget) { pWidget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++m_nPaints;
    return false;
  }
  long m_nPaints = 0;
};

class CFramedWindow {
 public:
  // An empty path opens a new sheet.
  explicit CFramedWindow(const std::string& path) : m_template(IDR_MAINFRAME, &m_messages, nullptr) {
    m_bOpen = m_template.OpenDocumentFile(path) != nullptr;
    if (!m_bOpen) return;
    m_messages.SetOwner(&Frame());
    m_pPaints = std::make_unique<CPaintCounter>(View().viewport());
    Frame().resize(1200, 900);
    Frame().show();
    View().setFocus();
    Settle();
  }

  bool IsOpen() const { return m_bOpen; }
  CMainFrame& Frame() { return *m_template.GetFrame(); }
  CVorelView& View() { return *m_template.GetView(); }
  CVorelDoc& Doc() { return *m_template.GetDocument(); }

  void Key(int nKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&View(), Qt::Key(nKey), modifiers);
  }
  // A character as the keyboard types it, without the input method.
  void Type(const QString& text) { QTest::sendKeyEvent(QTest::Click, &View(), Qt::Key_unknown, text, Qt::NoModifier); }

  // The menu that holds the command, opened as the user opens it; null when there is none.
  QMenu* OpenMenuOf(UINT nID) {
    QAction* action = Frame().GetAction(nID);
    if (!action) return nullptr;
    for (QObject* owner : action->associatedObjects()) {
      auto* menu = qobject_cast<QMenu*>(owner);
      if (!menu) continue;
      menu->popup(Frame().mapToGlobal(QPoint(20, 20)));
      if (!QTest::qWaitForWindowExposed(menu)) return nullptr;
      return menu;
    }
    return nullptr;
  }

  // A click on the item of the menu opened for it.
  void ClickMenuItem(QMenu* pMenu, UINT nID) {
    const QRect item = pMenu->actionGeometry(Frame().GetAction(nID));
    QTest::mouseClick(pMenu, Qt::LeftButton, Qt::NoModifier, item.center());
  }

  // The command chosen from its menu; FALSE when no menu holds it.
  bool ChooseMenuCommand(UINT nID) {
    QMenu* menu = OpenMenuOf(nID);
    if (!menu) return false;
    ClickMenuItem(menu, nID);
    return true;
  }

  // Milliseconds from the input, or from the answer to the question it asked, to the first idle
  // loop after the view was painted; negative when nothing was painted within a minute. What is
  // painted while a box waits is not the edit's.
  double Timed(const std::function<void()>& input) {
    long painted = m_pPaints->m_nPaints;
    bool bDone = false;
    auto start = std::chrono::steady_clock::now();
    auto end = start;
    double cpuStart = ProcessMs();
    m_messages.m_onAnswer = [&] {
      start = std::chrono::steady_clock::now();
      cpuStart = ProcessMs();
    };
    m_messages.m_onReturned = [&] { painted = m_pPaints->m_nPaints; };
    // Connected after the frame's idle update, so that it runs first.
    const auto connection = QObject::connect(QAbstractEventDispatcher::instance(),
                                             &QAbstractEventDispatcher::aboutToBlock, [&] {
                                               if (bDone || m_messages.IsAsking() || m_pPaints->m_nPaints == painted)
                                                 return;
                                               end = std::chrono::steady_clock::now();
                                               m_dLastCpuMs = ProcessMs() - cpuStart;
                                               bDone = true;
                                               Profile("disable");
                                             });
    // Wakes the loop now and then, so that the deadline is seen.
    QTimer wake;
    wake.start(100);
    Profile("enable");
    start = std::chrono::steady_clock::now();
    cpuStart = ProcessMs();
    input();
    const QDeadlineTimer deadline(60000);
    while (!bDone && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QObject::disconnect(connection);
    m_messages.m_onAnswer = nullptr;
    m_messages.m_onReturned = nullptr;
    if (!bDone) {
      Profile("disable");
      return -1;
    }
    return std::chrono::duration<double, std::milli>(end - start).count();
  }

  // The processor time of the process over the span the last Timed measured, which a busy
  // machine moves less than the wall time.
  double LastProcessorMs() const { return m_dLastCpuMs; }

  // What the loop has left to do, as while the user pauses.
  void Settle() {
    for (int i = 0; i < 1000; ++i) {
      QApplication::processEvents(QEventLoop::AllEvents);
      if (!View().HasPendingLayout()) break;
    }
    QApplication::processEvents();
  }

 private:
  static double ProcessMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
  }

  // With BENCH_PERF_CONTROL naming the control fifo of a `perf record -D -1 --control fifo:...`,
  // perf samples the timed edits alone.
  static void Profile(const char* command) {
    static FILE* control = [] {
      const char* path = std::getenv("BENCH_PERF_CONTROL");
      return path ? std::fopen(path, "w") : nullptr;
    }();
    if (!control) return;
    std::fprintf(control, "%s\n", command);
    std::fflush(control);
  }

  CAnsweredMessages m_messages;
  CVorelDocTemplate m_template;
  std::unique_ptr<CPaintCounter> m_pPaints;
  bool m_bOpen = false;
  double m_dLastCpuMs = 0;
};

// Percentiles by nearest rank of a sorted copy.
inline double NearestRank(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t rank = size_t(std::max(1.0, double(v.size()) * p + 0.999999));
  return v[std::min(rank, v.size()) - 1];
}

// Fewer samples than this give no 99th percentile, only the slowest.
constexpr size_t kSamplesForP99 = 100;

}  // namespace bench
