#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/support/BenchSheet.h"
#include "bench/support/ForkedRun.h"
#include "bench/support/FramedWindow.h"
#include "elements/EditPrint.h"
#include "model/EditCR.h"
#include "model/EditSentence.h"
#include "resources/Resource.h"
#include "xmlformat/SheetReader.h"
#include "xmlformat/SheetWriter.h"

// Major questions put in and deleted, and each undone, in the program's frame: the command
// clicked in its menu (a deletion timed from the click on the confirming box's button), the
// undo from its key, each to the painted screen and the frame's idle update, with the caret in
// the first, the middle or the last major question: banks of 100, 1,000 and 1,600 majors of two
// minor questions each, in both writing directions. The counters give the median and the
// slowest of the 20 timed edits: too few for a 99th percentile.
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

// The bank open in the program's frame; the commands chosen from their menu, the undo pressed.
class CSession : public bench::CFramedWindow {
 public:
  using CFramedWindow::CFramedWindow;

  bool PutCaret(int nAt) {
    CEditPrint* sheet = Doc().GetPrint();
    const int majors = sheet->GetMajorQuestionCount();
    const int major = nAt == AtStart ? 1 : nAt == AtEnd ? majors : majors / 2;
    CEditSentence* part = sheet->FindMajorPart(major, CEditSentence::KindQuestion);
    CEditNode* node = part ? part->GetEditChildAt(std::min(10, part->GetChildCount() - 1)) : nullptr;
    if (!node) return false;
    View().SetCaretNode(node);
    View().ScrollCaretIntoView();
    Settle();
    return true;
  }
  // The wall time to the painted screen; the processor time of the process is kept.
  double TimedEdit(const std::function<void()>& input) {
    const double ms = Timed(input);
    m_cpu.push_back(LastProcessorMs());
    return ms;
  }
  // The command clicked in its open menu and timed; negative when no menu holds it.
  double TimedMenuCommand(UINT nID) {
    QMenu* menu = OpenMenuOf(nID);
    return menu ? TimedEdit([&] { ClickMenuItem(menu, nID); }) : -1;
  }
  std::vector<double>& ProcessorTimes() { return m_cpu; }
  void Undo() { Key(Qt::Key_Z, Qt::ControlModifier); }
  int Majors() { return Doc().GetPrint()->GetMajorQuestionCount(); }

 private:
  std::vector<double> m_cpu;
};

// The edit of the kind timed once and taken back; FALSE in *pOk when it did not take place.
double TimeOne(CSession& s, int nKind, bool* pOk) {
  const int nMajors = s.Majors();
  const UINT nCommand = nKind == InsertMajor || nKind == UndoInsertMajor ? ID_INSERT_MAJOR_QUESTION
                                                                         : ID_DELETE_MAJOR_QUESTION;
  const int nChanged = nCommand == ID_INSERT_MAJOR_QUESTION ? nMajors + 1 : nMajors - 1;
  double ms = -1;
  if (nKind == InsertMajor || nKind == DeleteMajor) {
    ms = s.TimedMenuCommand(nCommand);
    s.Settle();
    *pOk = s.Majors() == nChanged;
    s.Undo();
  } else {
    *pOk = s.ChooseMenuCommand(nCommand);
    s.Settle();
    *pOk = *pOk && s.Majors() == nChanged;
    ms = s.TimedEdit([&] { s.Undo(); });
  }
  s.Settle();
  *pOk = *pOk && s.Majors() == nMajors;
  return ms;
}

// Arguments: majors, kind of edit, vertical writing, where the caret stands.
void BM_QuestionEditToPaint(benchmark::State& state) {
  const int nMajors = int(state.range(0));
  const int nKind = int(state.range(1));
  const std::string& bank = BankFile(nMajors, BOOL(state.range(2)));
  if (bank.empty()) return state.SkipWithError("the bank was not written");
  CSession session(bank);
  if (!session.IsOpen()) return state.SkipWithError("the bank was not opened");
  std::vector<double> times;
  for (auto _ : state) {
    times.clear();
    session.ProcessorTimes().clear();
    for (int i = 0; i < kTimedEdits; ++i) {
      if (!session.PutCaret(int(state.range(3)))) return state.SkipWithError("no question for the caret");
      bool bOk = false;
      const double ms = TimeOne(session, nKind, &bOk);
      if (!bOk) return state.SkipWithError("the edit did not take place or was not taken back");
      if (ms < 0) return state.SkipWithError("nothing was painted within a minute");
      times.push_back(ms);
    }
    double total = 0;
    for (double t : times) total += t;
    state.SetIterationTime(total / 1000);
  }
  state.counters["samples"] = double(times.size());
  state.counters["p50_ms"] = bench::NearestRank(times, 0.5);
  state.counters["max_ms"] = bench::NearestRank(times, 1.0);
  state.counters["cpu_p50_ms"] = bench::NearestRank(session.ProcessorTimes(), 0.5);
  state.counters["pages"] = session.Doc().GetPrint()->m_nPageCount;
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
