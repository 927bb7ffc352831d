#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "bench/support/BenchMessages.h"
#include "bench/support/BenchSheet.h"
#include "bench/support/ForkedRun.h"
#include "elements/EditPrint.h"
#include "model/EditCR.h"
#include "model/EditSentence.h"
#include "xmlformat/SheetReader.h"
#include "xmlformat/SheetWriter.h"

// Major questions put in and deleted, and each undone, from the command to the painted screen,
// with the caret in the first, the middle or the last major question: banks of 100, 1,000 and
// 1,600 majors of two minor questions each, in both writing directions. The counters give the
// median, the 99th percentile and the slowest of the timed edits.
namespace {

enum EditKind { InsertMajor, DeleteMajor, UndoInsertMajor, UndoDeleteMajor };
enum CaretAt { AtStart, AtMiddle, AtEnd };

constexpr int kTimedEdits = 20;
constexpr int kMinors = 2;

CEditSentence* MakePart(int nMajor, int nMinor, int nKind, int nParagraphs) {
  auto* part = new CEditSentence;
  part->m_nKind = nKind;
  part->m_nMajor = nMajor;
  part->m_nMinor = nMinor;
  for (int p = 0; p < nParagraphs; ++p) {
    bench::AppendChars(*part, bench::kParagraphLength, -1);
    part->AppendChild(new CEditCR);
  }
  return part;
}

bool BuildBankWithMinors(CEditPrint& sheet, int nMajors, BOOL bVertical) {
  if (!CSheetReader().LoadDefaultPrint(&sheet, bVertical)) return false;
  sheet.DeleteAllChildren();
  for (int major = 1; major <= nMajors; ++major) {
    sheet.AppendChild(MakePart(major, 0, CEditSentence::KindQuestion, 4));
    for (int minor = 1; minor <= kMinors; ++minor) {
      sheet.AppendChild(MakePart(major, minor, CEditSentence::KindQuestion, 1));
      sheet.AppendChild(MakePart(major, minor, CEditSentence::KindAnswerField, 1));
    }
  }
  return true;
}

const std::string& BankFile(int nMajors, BOOL bVertical) {
  static QTemporaryDir dir;
  static std::map<std::pair<int, BOOL>, std::string> files;
  std::string& file = files[{nMajors, bVertical}];
  if (file.empty()) {
    const std::string path = dir.filePath(QString("bank-%1-%2.qvp").arg(nMajors).arg(bVertical)).toStdString();
    if (bench::RunForked([&] {
          CEditPrint sheet;
          return BuildBankWithMinors(sheet, nMajors, bVertical) && WriteSheetXml(&sheet, path.c_str());
        }))
      file = path;
  }
  return file;
}

class CYesMessages : public bench::CBenchMessages {
 public:
  int ShowMessage(const CStringW& a, const CStringW& b, int c, int d) override {
    bench::CBenchMessages::ShowMessage(a, b, c, d);
    return ANSWER_YES;
  }
};

class CSession {
 public:
  explicit CSession(const std::string& path) {
    m_bOpen = !path.empty() && m_doc.OpenDocument(path);
    m_view.resize(1200, 900);
    m_view.show();
    m_view.setFocus();
    m_view.OnInitialUpdate();
    Settle();
  }
  bool IsOpen() const { return m_bOpen; }

  bool PutCaret(int nAt) {
    CEditPrint* sheet = m_doc.GetPrint();
    const int majors = sheet->GetMajorQuestionCount();
    const int major = nAt == AtStart ? 1 : nAt == AtEnd ? majors : majors / 2;
    CEditSentence* part = sheet->FindMajorPart(major, CEditSentence::KindQuestion);
    CEditNode* node = part ? part->GetEditChildAt(std::min(10, part->GetChildCount() - 1)) : nullptr;
    if (!node) return false;
    m_view.SetCaretNode(node);
    m_view.ScrollCaretIntoView();
    Settle();
    return true;
  }
  // The wall time to the painted screen; the processor time of the process, which a busy machine
  // moves less, and the processor time of the command before painting are kept.
  double Timed(const std::function<void()>& edit) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ProcessMs();
    edit();
    m_command.push_back(ProcessMs() - cpuStart);
    m_view.viewport()->repaint();
    m_cpu.push_back(ProcessMs() - cpuStart);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  std::vector<double>& ProcessorTimes() { return m_cpu; }
  std::vector<double>& CommandTimes() { return m_command; }
  void Settle() {
    for (int i = 0; i < 1000; ++i) {
      QApplication::processEvents(QEventLoop::AllEvents);
      if (!m_view.HasPendingLayout()) break;
    }
    QApplication::processEvents();
  }
  void Undo() {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::sendEvent(&m_view, &key);
  }
  CVorelView& View() { return m_view; }
  CEditPrint* Sheet() { return m_doc.GetPrint(); }

 private:
  CYesMessages m_messages;
  CVorelDoc m_doc{&m_messages};
  CVorelView m_view{&m_doc};
  bool m_bOpen = false;
  std::vector<double> m_cpu;
  std::vector<double> m_command;

  static double ProcessMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
  }
};

double TimeOne(CSession& s, int nKind) {
  switch (nKind) {
    case InsertMajor: {
      const double ms = s.Timed([&] { s.View().OnInsertMajorQuestion(); });
      s.Settle();
      s.Undo();
      return ms;
    }
    case DeleteMajor: {
      const double ms = s.Timed([&] { s.View().OnDeleteMajorQuestion(); });
      s.Settle();
      s.Undo();
      return ms;
    }
    case UndoInsertMajor:
      s.View().OnInsertMajorQuestion();
      s.Settle();
      return s.Timed([&] { s.Undo(); });
    case UndoDeleteMajor:
      s.View().OnDeleteMajorQuestion();
      s.Settle();
      return s.Timed([&] { s.Undo(); });
    default:
      return 0;
  }
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[size_t(double(v.size() - 1) * p)];
}

// Arguments: majors, kind of edit, vertical writing, where the caret stands.
void BM_QuestionEditToPaint(benchmark::State& state) {
  const int nMajors = int(state.range(0));
  const int nKind = int(state.range(1));
  CSession session(BankFile(nMajors, BOOL(state.range(2))));
  if (!session.IsOpen()) return state.SkipWithError("the bank was not opened");
  std::vector<double> times;
  for (auto _ : state) {
    times.clear();
    session.ProcessorTimes().clear();
    session.CommandTimes().clear();
    for (int i = 0; i < kTimedEdits; ++i) {
      if (!session.PutCaret(int(state.range(3)))) return state.SkipWithError("no question for the caret");
      times.push_back(TimeOne(session, nKind));
      session.Settle();
    }
    double total = 0;
    for (double t : times) total += t;
    state.SetIterationTime(total / 1000);
  }
  state.counters["p50_ms"] = Percentile(times, 0.5);
  state.counters["p99_ms"] = Percentile(times, 0.99);
  state.counters["max_ms"] = Percentile(times, 1.0);
  state.counters["cpu_p50_ms"] = Percentile(session.ProcessorTimes(), 0.5);
  state.counters["command_cpu_p50_ms"] = Percentile(session.CommandTimes(), 0.5);
  state.counters["pages"] = session.Sheet()->m_nPageCount;
}

void Cases(benchmark::internal::Benchmark* b) {
  b->ArgNames({"majors", "edit", "vertical", "caret"});
  for (int vertical : {0, 1})
    for (int kind = InsertMajor; kind <= UndoDeleteMajor; ++kind)
      for (int caret = AtStart; caret <= AtEnd; ++caret)
        for (int majors : {100, 1000, 1600}) b->Args({majors, kind, vertical, caret});
  b->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_QuestionEditToPaint)->Apply(Cases);

}  // namespace
