#pragma once
// A sheet open in the program's own frame, 1200 x 900 pixels, as the program opens it: the
// frame's menus, accelerators and command route, and its command-state update when the event
// loop goes idle. Keys go in through QTest as the window system hands them over (shortcuts
// first), menu commands as a click on the open menu's item; an edit is timed from its input to
// the first time the loop goes idle with the view painted, the frame's idle update included.

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/doc/VorelDoc.h"
#include "app/doc/VorelDocTemplate.h"
#include "app/view/VorelView.h"
#include "bench/support/BenchMessages.h"
#include "resources/Resource.h"
#include "ui/MainFrame.h"

namespace bench {

// Every question asked is answered yes, as a user who confirms.
class CYesMessages : public CBenchMessages {
 public:
  int ShowMessage(const CStringW& a, const CStringW& b, int c, int d) override {
    CBenchMessages::ShowMessage(a, b, c, d);
    return ANSWER_YES;
  }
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

  // Milliseconds from the input to the first idle loop after the view was painted; negative
  // when nothing was painted within a minute.
  double Timed(const std::function<void()>& input) {
    const long painted = m_pPaints->m_nPaints;
    bool bDone = false;
    auto start = std::chrono::steady_clock::now();
    auto end = start;
    // Connected after the frame's idle update, so that it runs first.
    const auto connection = QObject::connect(QAbstractEventDispatcher::instance(),
                                             &QAbstractEventDispatcher::aboutToBlock, [&] {
                                               if (bDone || m_pPaints->m_nPaints == painted) return;
                                               end = std::chrono::steady_clock::now();
                                               bDone = true;
                                               Profile("disable");
                                             });
    // Wakes the loop now and then, so that the deadline is seen.
    QTimer wake;
    wake.start(100);
    Profile("enable");
    start = std::chrono::steady_clock::now();
    input();
    const QDeadlineTimer deadline(60000);
    while (!bDone && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QObject::disconnect(connection);
    if (!bDone) {
      Profile("disable");
      return -1;
    }
    return std::chrono::duration<double, std::milli>(end - start).count();
  }

  // What the loop has left to do, as while the user pauses.
  void Settle() {
    for (int i = 0; i < 1000; ++i) {
      QApplication::processEvents(QEventLoop::AllEvents);
      if (!View().HasPendingLayout()) break;
    }
    QApplication::processEvents();
  }

 private:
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

  CYesMessages m_messages;
  CVorelDocTemplate m_template;
  std::unique_ptr<CPaintCounter> m_pPaints;
  bool m_bOpen = false;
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
