#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "bench/support/BenchMessages.h"
#include "bench/support/BenchSheet.h"
#include "bench/support/ForkedRun.h"
#include "elements/EditPrint.h"
#include "model/EditSentence.h"
#include "xmlformat/SheetReader.h"
#include "xmlformat/SheetWriter.h"

// The edits other than typing, in a window of 1200 x 900 pixels on question banks of 100, 1,000
// and 1,600 majors in both writing directions: each edit from its key or command, through the
// document's undo push and one layout pass, to the painted screen. The counters give the
// median, the 99th percentile and the slowest of the timed edits; between two of them the
// editor is left idle until it has nothing more to do, as a user's pause leaves it.
namespace {

enum EditKind {
  Enter, BackSpaceJoin, DeleteJoin, Undo, Redo, InsertMajor, DeleteMajor, PasteFive,
  UndoInsertMajor, UndoDeleteMajor, UndoPasteFive
};

constexpr int kTimedEdits = 20;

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
          return bench::BuildQuestionBank(sheet, nMajors, bVertical) && WriteSheetXml(&sheet, path.c_str());
        }))
      file = path;
  }
  return file;
}

// Questions to delete are answered yes.
class CYesMessages : public bench::CBenchMessages {
 public:
  int ShowMessage(const CStringW& a, const CStringW& b, int c, int d) override {
    bench::CBenchMessages::ShowMessage(a, b, c, d);
    return ANSWER_YES;
  }
};

class CEditSession {
 public:
  CEditSession(const std::string& path, int nMajors) : m_nMajors(nMajors) {
    m_bOpen = !path.empty() && m_doc.OpenDocument(path);
    m_view.resize(1200, 900);
    m_view.show();
    m_view.setFocus();
    m_view.OnInitialUpdate();
    Settle();
  }

  bool IsOpen() const { return m_bOpen; }

  // The caret a few characters into the question of the middle major, on screen.
  bool PutCaretInMiddle(int nMajorOffset = 0) {
    CEditSentence* part = m_doc.GetPrint()->FindMajorPart(m_nMajors / 2 + nMajorOffset, CEditSentence::KindQuestion);
    CEditNode* node = part ? part->GetEditChildAt(std::min(10, part->GetChildCount() - 1)) : nullptr;
    if (!node) return false;
    m_view.SetCaretNode(node);
    m_view.ScrollCaretIntoView();
    Settle();
    return true;
  }

  void Key(int nKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent key(QEvent::KeyPress, nKey, modifiers, text);
    QCoreApplication::sendEvent(&m_view, &key);
  }

  // The text of five questions on the clipboard: each four paragraphs and a line of answer.
  bool CopyFiveQuestions() {
    QString text;
    const QString paragraph = QString::fromStdU16String(std::u16string(bench::kText).substr(0, bench::kParagraphLength));
    for (int q = 0; q < 5 * 5; ++q) text += paragraph + "\n";
    QGuiApplication::clipboard()->setText(text);
    const int height = m_doc.GetPrint()->m_nHeight;
    if (!PutCaretInMiddle()) return false;
    m_view.OnEditPaste();
    Settle();
    const bool pasted = m_doc.GetPrint()->m_nHeight > height;
    PressUndo();
    Settle();
    return pasted;
  }

  // From the edit to the painted screen.
  double Timed(const std::function<void()>& edit) {
    const auto start = std::chrono::steady_clock::now();
    edit();
    m_view.viewport()->repaint();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }

  // What the event loop has left to do, as while the user pauses.
  void Settle() {
    for (int i = 0; i < 1000 && QCoreApplication::instance(); ++i) {
      QApplication::processEvents(QEventLoop::AllEvents);
      if (!m_view.HasPendingLayout()) break;
    }
    QApplication::processEvents();
  }

  void PressUndo() { Key(Qt::Key_Z, Qt::ControlModifier); }

  CVorelView& View() { return m_view; }
  CEditPrint* Sheet() { return m_doc.GetPrint(); }

 private:
  CYesMessages m_messages;
  CVorelDoc m_doc{&m_messages};
  CVorelView m_view{&m_doc};
  const int m_nMajors;
  bool m_bOpen = false;
};

void PressUndo(CEditSession& s) { s.PressUndo(); }

// The edit of each kind, made once and timed, with what prepares it and what takes it back.
double TimeOneEdit(CEditSession& s, int nKind) {
  switch (nKind) {
    case Enter: {
      const double ms = s.Timed([&] { s.Key(Qt::Key_Return); });
      PressUndo(s);
      return ms;
    }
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
      return s.Timed([&] { PressUndo(s); });
    case Redo: {
      s.Key(Qt::Key_Return);
      PressUndo(s);
      s.Settle();
      const double ms = s.Timed([&] { s.Key(Qt::Key_Y, Qt::ControlModifier); });
      s.Settle();
      PressUndo(s);
      return ms;
    }
    case InsertMajor: {
      const double ms = s.Timed([&] { s.View().OnInsertMajorQuestion(); });
      s.Settle();
      PressUndo(s);
      return ms;
    }
    case DeleteMajor: {
      const double ms = s.Timed([&] { s.View().OnDeleteMajorQuestion(); });
      s.Settle();
      PressUndo(s);
      return ms;
    }
    case PasteFive: {
      const double ms = s.Timed([&] { s.View().OnEditPaste(); });
      s.Settle();
      PressUndo(s);
      return ms;
    }
    case UndoInsertMajor:
      s.View().OnInsertMajorQuestion();
      s.Settle();
      return s.Timed([&] { PressUndo(s); });
    case UndoDeleteMajor:
      s.View().OnDeleteMajorQuestion();
      s.Settle();
      return s.Timed([&] { PressUndo(s); });
    case UndoPasteFive:
      s.View().OnEditPaste();
      s.Settle();
      return s.Timed([&] { PressUndo(s); });
    default:
      return 0;
  }
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[size_t(double(v.size() - 1) * p)];
}

// Arguments: majors, kind of edit, vertical writing.
void BM_EditToPaint(benchmark::State& state) {
  const int nMajors = int(state.range(0));
  const int nKind = int(state.range(1));
  const BOOL bVertical = BOOL(state.range(2));
  CEditSession session(BankFile(nMajors, bVertical), nMajors);
  if (!session.IsOpen()) return state.SkipWithError("the bank was not opened");
  if ((nKind == PasteFive || nKind == UndoPasteFive) && !session.CopyFiveQuestions()) return state.SkipWithError("nothing was copied");
  std::vector<double> times;
  for (auto _ : state) {
    times.clear();
    for (int i = 0; i < kTimedEdits; ++i) {
      if (!session.PutCaretInMiddle()) return state.SkipWithError("the middle question is missing");
      times.push_back(TimeOneEdit(session, nKind));
      session.Settle();
    }
    double total = 0;
    for (double t : times) total += t;
    state.SetIterationTime(total / 1000);
  }
  state.counters["p50_ms"] = Percentile(times, 0.5);
  state.counters["p99_ms"] = Percentile(times, 0.99);
  state.counters["max_ms"] = Percentile(times, 1.0);
  state.counters["pages"] = session.Sheet()->m_nPageCount;
}

void EditsAndSizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"majors", "edit", "vertical"});
  for (int vertical : {0, 1})
    for (int kind = Enter; kind <= UndoPasteFive; ++kind)
      for (int majors : {100, 1000, 1600}) b->Args({majors, kind, vertical});
  b->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_EditToPaint)->Apply(EditsAndSizes);

}  // namespace
