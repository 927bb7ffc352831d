#include <QApplication>
#include <QClipboard>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchSheet.h"
#include "bench/support/ForkedRun.h"
#include "bench/support/FramedWindow.h"
#include "elements/EditPrint.h"
#include "model/EditSentence.h"
#include "resources/Resource.h"
#include "xmlformat/SheetWriter.h"

// The edits other than typing, in the program's frame of 1200 x 900 pixels on question banks of
// 100, 1,000 and 1,600 majors of two minors each, in both writing directions, with the caret in
// the first, the middle or the last major: each edit from its key or its menu item (a deletion
// from the click on the confirming box's button), through the frame's command route, the document's undo push and layout, to the painted screen and the
// frame's command-state update. The counters give the median, the 99th percentile and the
// slowest of 100 edits; between two of them the editor is left idle until it has nothing more
// to do, as a user's pause leaves it. An edit that does not take place fails the run. The undos
// "at once" come as soon as the edit is painted, while the editor still lays out the pages past
// the screen, as a user who takes an edit back straight away meets them. The paste "until idle"
// is timed on past its paint, through the layout of the pages past the screen, until the editor
// has nothing more to do, the waits of the idle loop left out: the time a paste costs the user's machine.
namespace {

enum EditKind {
  Enter, BackSpaceJoin, DeleteJoin, Undo, Redo, InsertMajor, DeleteMajor, PasteLines,
  UndoInsertMajor, UndoDeleteMajor, UndoPasteLines,
  UndoInsertMajorAtOnce, UndoDeleteMajorAtOnce, UndoPasteLinesAtOnce, PasteLinesUntilIdle
};
enum CaretPlace { FirstMajor, MiddleMajor, LastMajor };

constexpr int kMinors = 2;
constexpr size_t kTimedEdits = bench::kSamplesForP99;

// The bank of each size and direction as sheet XML, written once in a child process; into the
// folder EDIT_SCALE_BANKS names, when set, to be opened in the real window afterwards.
const std::string& BankFile(int nMajors, BOOL bVertical) {
  static QTemporaryDir dir;
  static const QString folder = qEnvironmentVariable("EDIT_SCALE_BANKS", dir.path());
  static std::map<std::pair<int, BOOL>, std::string> files;
  std::string& file = files[{nMajors, bVertical}];
  if (file.empty()) {
    const std::string path = (folder + QString("/bank-%1-%2.qvp").arg(nMajors).arg(bVertical)).toStdString();
    if (bench::RunForked([&] {
          CEditPrint sheet;
          return bench::BuildQuestionBank(sheet, nMajors, bVertical, kMinors) && WriteSheetXml(&sheet, path.c_str());
        }))
      file = path;
  }
  return file;
}

class CEditSession : public bench::CFramedWindow {
 public:
  CEditSession(const std::string& path, int nMajors) : CFramedWindow(path), m_nMajors(nMajors) {}

  int Majors() { return Doc().GetPrint()->GetMajorQuestionCount(); }
  // The nodes of the sheet, which every edit here changes.
  long Nodes() { return CountNodes(Doc().GetPrint()); }

  // The caret a few characters into the question of the major, on screen.
  bool PutCaret(CaretPlace place) {
    const int nMajor = place == FirstMajor ? 1 : place == MiddleMajor ? m_nMajors / 2 : m_nMajors;
    CEditSentence* part = Doc().GetPrint()->FindMajorPart(nMajor, CEditSentence::KindQuestion);
    CEditNode* node = part ? part->GetEditChildAt(std::min(10, part->GetChildCount() - 1)) : nullptr;
    if (!node) return false;
    View().SetCaretNode(node);
    View().ScrollCaretIntoView();
    Settle();
    return true;
  }

  // Twenty-five lines of text on the clipboard, pasted into the caret's part: a copy holds no
  // more than one part's selection, so a paste makes no question and renumbers none.
  static void CopyTwentyFiveLines() {
    QString text;
    const QString paragraph = QString::fromStdU16String(std::u16string(bench::kText).substr(0, bench::kParagraphLength));
    for (int q = 0; q < 5 * 5; ++q) text += paragraph + "\n";
    QGuiApplication::clipboard()->setText(text);
  }

  void PressUndo() { Key(Qt::Key_Z, Qt::ControlModifier); }

 private:
  static long CountNodes(const CQVXMLNode* pNode) {
    long count = 1;
    for (const CQVXMLNode* child : pNode->m_arrChildren) count += CountNodes(child);
    return count;
  }

  const int m_nMajors;
};

// The untimed edit that an undo takes back, made from its menu item or key.
bool MakeEdit(CEditSession& s, int nKind) {
  switch (nKind) {
    case UndoInsertMajor: case UndoInsertMajorAtOnce: return s.ChooseMenuCommand(ID_INSERT_MAJOR_QUESTION);
    case UndoDeleteMajor: case UndoDeleteMajorAtOnce: return s.ChooseMenuCommand(ID_DELETE_MAJOR_QUESTION);
    default: s.Key(Qt::Key_V, Qt::ControlModifier); return true;
  }
}

// A menu command timed from the click on its item in the open menu; FALSE in *pOk when no
// menu holds it.
double TimedMenuCommand(CEditSession& s, UINT nID, bool* pOk) {
  QMenu* menu = s.OpenMenuOf(nID);
  *pOk = menu != nullptr;
  return menu ? s.Timed([&] { s.ClickMenuItem(menu, nID); }) : -1;
}

double ProcessMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Milliseconds from the input through its paint until the editor has nothing more to do. The
// timing of the paint ends as the loop is about to wait; that wait, until a timer wakes the
// loop, is no work: of it only the processor time counts, what the timers' handlers took.
double TimedUntilIdle(CEditSession& s, const std::function<void()>& input) {
  const double cpuStart = ProcessMs();
  const double painted = s.Timed(input);
  if (painted < 0) return painted;
  const double afterWait = ProcessMs() - cpuStart - s.LastProcessorMs();
  const auto settleStart = std::chrono::steady_clock::now();
  s.Settle();
  const auto settled = std::chrono::steady_clock::now() - settleStart;
  return painted + std::max(0.0, afterWait) + std::chrono::duration<double, std::milli>(settled).count();
}

// The edit of each kind, made once and timed, with what prepares it and what takes it back;
// FALSE in *pOk when it did not take place.
double TimeOneEdit(CEditSession& s, int nKind, bool* pOk) {
  const int nMajors = s.Majors();
  const long nNodes = s.Nodes();
  *pOk = true;
  double ms = -1;
  switch (nKind) {
    case Enter:
      ms = s.Timed([&] { s.Key(Qt::Key_Return); });
      *pOk = s.Nodes() != nNodes;
      s.PressUndo();
      return ms;
    case BackSpaceJoin:
      s.Key(Qt::Key_Return);
      s.Settle();
      return s.Timed([&] { s.Key(Qt::Key_Backspace); });
    case DeleteJoin:
      s.Key(Qt::Key_Return);
      s.Key(Qt::Key_Left);
      s.Settle();
      return s.Timed([&] { s.Key(Qt::Key_Delete); });
    case Undo:
      s.Key(Qt::Key_Return);
      s.Settle();
      return s.Timed([&] { s.PressUndo(); });
    case Redo:
      s.Key(Qt::Key_Return);
      s.PressUndo();
      s.Settle();
      ms = s.Timed([&] { s.Key(Qt::Key_Y, Qt::ControlModifier); });
      s.Settle();
      s.PressUndo();
      return ms;
    case InsertMajor:
    case DeleteMajor:
      ms = TimedMenuCommand(s, nKind == InsertMajor ? ID_INSERT_MAJOR_QUESTION : ID_DELETE_MAJOR_QUESTION, pOk);
      s.Settle();
      *pOk = *pOk && s.Majors() == nMajors + (nKind == InsertMajor ? 1 : -1);
      s.PressUndo();
      return ms;
    case PasteLines:
      ms = s.Timed([&] { s.Key(Qt::Key_V, Qt::ControlModifier); });
      s.Settle();
      *pOk = s.Nodes() > nNodes;
      s.PressUndo();
      return ms;
    case PasteLinesUntilIdle: {
      ms = TimedUntilIdle(s, [&] { s.Key(Qt::Key_V, Qt::ControlModifier); });
      *pOk = ms >= 0 && s.Nodes() > nNodes;
      s.PressUndo();
      return ms;
    }
    case UndoInsertMajorAtOnce:
    case UndoDeleteMajorAtOnce:
    case UndoPasteLinesAtOnce: {
      bool bPainted = false;
      s.Timed([&] { bPainted = MakeEdit(s, nKind); });
      *pOk = bPainted && s.Nodes() != nNodes;
      return s.Timed([&] { s.PressUndo(); });
    }
    default:
      *pOk = MakeEdit(s, nKind);
      s.Settle();
      *pOk = *pOk && s.Nodes() != nNodes;
      return s.Timed([&] { s.PressUndo(); });
  }
}

// Arguments: majors, kind of edit, vertical writing, caret place.
void BM_EditToPaint(benchmark::State& state) {
  const int nMajors = int(state.range(0));
  const int nKind = int(state.range(1));
  const auto place = CaretPlace(state.range(3));
  CEditSession session(BankFile(nMajors, BOOL(state.range(2))), nMajors);
  if (!session.IsOpen()) return state.SkipWithError("the bank was not opened");
  CEditSession::CopyTwentyFiveLines();
  const long nNodes = session.Nodes();
  std::vector<double> times;
  for (auto _ : state) {
    times.clear();
    for (size_t i = 0; i < kTimedEdits; ++i) {
      if (!session.PutCaret(place)) return state.SkipWithError("the question is missing");
      bool bOk = false;
      const double ms = TimeOneEdit(session, nKind, &bOk);
      session.Settle();
      if (!bOk) return state.SkipWithError("the edit did not take place");
      if (ms < 0) return state.SkipWithError("nothing was painted within a minute");
      if (session.Nodes() != nNodes) return state.SkipWithError("the edit was not taken back");
      times.push_back(ms);
    }
    double total = 0;
    for (double t : times) total += t;
    state.SetIterationTime(total / 1000);
  }
  state.counters["samples"] = double(times.size());
  state.counters["p50_ms"] = bench::NearestRank(times, 0.5);
  if (times.size() >= bench::kSamplesForP99) state.counters["p99_ms"] = bench::NearestRank(times, 0.99);
  state.counters["max_ms"] = bench::NearestRank(times, 1.0);
  state.counters["pages"] = session.Doc().GetPrint()->m_nPageCount;
}

void EditsAndSizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"majors", "edit", "vertical", "caret"});
  for (int vertical : {0, 1})
    for (int kind = Enter; kind <= PasteLinesUntilIdle; ++kind)
      for (int majors : {100, 1000, 1600})
        for (int place : {FirstMajor, MiddleMajor, LastMajor}) b->Args({majors, kind, vertical, place});
  b->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_EditToPaint)->Apply(EditsAndSizes);

}  // namespace
