#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "bench/support/BenchMessages.h"
#include "bench/support/BenchSheet.h"
#include "bench/support/ForkedRun.h"
#include "bench/support/FramedWindow.h"
#include "bench/support/ProcessMemory.h"
#include "elements/EditPrint.h"
#include "model/CoordMapper.h"
#include "model/LayoutDC.h"
#include "model/EditSentence.h"
#include "model/EditChar.h"
#include "model/EditCR.h"
#include "xmlformat/SheetReader.h"
#include "xmlformat/SheetWriter.h"

// Sheets of thousands of major questions, each with a question and an answer field, written
// and read back: the reader's transformation budgets grow with the sheet. The BM_Scale
// benchmarks show how typing, opening and saving grow with the number of questions, in both
// writing directions.
namespace {

CEditSentence* MakePart(int nMajor, int nKind) {
  auto* part = new CEditSentence;
  part->m_nKind = nKind;
  part->m_nMajor = nMajor;
  for (char16_t c : std::u16string(u"問題文"))
    part->AppendChild(new CEditChar(c));
  part->AppendChild(new CEditCR);
  return part;
}

bool BuildManyMajors(CEditPrint& sheet, int nMajors) {
  if (!CSheetReader().LoadDefaultPrint(&sheet, FALSE)) return false;
  sheet.DeleteAllChildren();
  for (int major = 1; major <= nMajors; ++major) {
    sheet.AppendChild(MakePart(major, CEditSentence::KindQuestion));
    sheet.AppendChild(MakePart(major, CEditSentence::KindAnswerField));
  }
  return true;
}

void BM_ManyMajorsReadBack(benchmark::State& state) {
  const int nMajors = int(state.range(0));
  QTemporaryDir dir;
  const std::string path = dir.filePath("majors.qvp").toStdString();
  CEditPrint sheet;
  if (!BuildManyMajors(sheet, nMajors) || !WriteSheetXml(&sheet, path.c_str())) {
    state.SkipWithError("the sheet was not written");
    return;
  }
  for (auto _ : state) {
    CEditPrint read;
    CSheetReader reader;
    if (!reader.LoadXmlFile(&read, path.c_str()) || read.GetMajorQuestionCount() != nMajors)
      state.SkipWithError("the sheet was not read back");
  }
}
void BM_ManyMajorsWrite(benchmark::State& state) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("majors.qvp").toStdString();
  CEditPrint sheet;
  if (!BuildManyMajors(sheet, int(state.range(0)))) state.SkipWithError("the sheet was not built");
  for (auto _ : state)
    if (!WriteSheetXml(&sheet, path.c_str())) state.SkipWithError("the sheet was not written");
}
BENCHMARK(BM_ManyMajorsWrite)->Arg(1600)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK(BM_ManyMajorsReadBack)->Arg(1600)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The question bank of each size as a package, written once for all benchmarks.
struct BANK_FILE {
  QTemporaryDir dir;
  std::string package;

  BANK_FILE(int nMajors, BOOL bVertical) {
    const std::string xml = dir.filePath("bank.qvp").toStdString();
    const std::string path = dir.filePath("bank.qvf").toStdString();
    const bool bWritten = bench::RunForked([&] {
      bench::CBenchMessages messages;
      messages.m_strPath = path;
      CEditPrint sheet;
      CVorelDoc doc(&messages);
      return bench::BuildQuestionBank(sheet, nMajors, bVertical) && WriteSheetXml(&sheet, xml.c_str()) && doc.OpenDocument(xml) &&
             doc.DoSave(TRUE);
    });
    if (bWritten) package = path;
  }
};

const std::string& BankPackage(int nMajors, BOOL bVertical) {
  static std::map<std::pair<int, BOOL>, std::unique_ptr<BANK_FILE>> files;
  std::unique_ptr<BANK_FILE>& file = files[{nMajors, bVertical}];
  if (!file) file = std::make_unique<BANK_FILE>(nMajors, bVertical);
  return file->package;
}

void LayOut(CEditPrint& sheet) {
  CLayoutDC dc;
  CCoordMapper mapper;
  EDIT_LAYOUT_PARAM param{};
  sheet.Measure(&dc, &mapper, &param);
  sheet.Arrange(&param, mapper.m_bVertical);
}

// From the package on disk to the laid-out sheet, as File > Open before the first paint.
void BM_ScaleOpen(benchmark::State& state) {
  const std::string& package = BankPackage(int(state.range(0)), BOOL(state.range(1)));
  bench::CBenchMessages messages;
  CVorelDoc doc(&messages);
  for (auto _ : state) {
    if (package.empty() || !doc.OpenDocument(package)) state.SkipWithError("the package was not opened");
    LayOut(*doc.GetPrint());
  }
  state.counters["pages"] = doc.GetPrint()->m_nPageCount;
}

void BM_ScaleSave(benchmark::State& state) {
  const std::string& package = BankPackage(int(state.range(0)), BOOL(state.range(1)));
  bench::CBenchMessages messages;
  CVorelDoc doc(&messages);
  if (package.empty() || !doc.OpenDocument(package)) {
    state.SkipWithError("the package was not opened");
    return;
  }
  QTemporaryDir dir;
  const std::string path = dir.filePath("saved.qvf").toStdString();
  for (auto _ : state)
    if (!doc.OnSaveDocument(path)) state.SkipWithError("the package was not saved");
}

// A character typed in the middle of the sheet, from its key through the frame to the painted
// screen and the frame's idle update: one recorded undo group, one layout pass, the caret placed
// and the visible page drawn again. Run alone (--benchmark_filter=TypedKey/1000) for a resident
// figure undisturbed by the others.
void BM_ScaleTypedKeyToPaint(benchmark::State& state) {
  const int nMajors = int(state.range(0));
  const std::string& package = BankPackage(nMajors, BOOL(state.range(1)));
  if (package.empty()) return state.SkipWithError("the package was not written");
  bench::CFramedWindow window(package);
  if (!window.IsOpen()) return state.SkipWithError("the package was not opened");
  CEditSentence* middle = window.Doc().GetPrint()->FindMajorPart(nMajors / 2, CEditSentence::KindQuestion);
  if (!middle) return state.SkipWithError("the middle question is missing");
  window.View().SetCaretNode(middle->GetEditChildAt(30));
  window.View().ScrollCaretIntoView();
  window.Settle();
  std::vector<double> times;
  for (auto _ : state) {
    times.push_back(window.Timed([&] { window.Type(QString::fromUtf16(u"あ")); }));
    if (times.back() < 0) return state.SkipWithError("the key painted nothing within a minute");
    state.SetIterationTime(times.back() / 1000);
    window.Settle();
  }
  state.counters["p50_ms"] = bench::NearestRank(times, 0.5);
  state.counters["p99_ms"] = bench::NearestRank(times, 0.99);
  state.counters["max_ms"] = bench::NearestRank(times, 1.0);
  state.counters["pages"] = window.Doc().GetPrint()->m_nPageCount;
  state.counters["rss_mb"] = bench::ResidentMegabytes();
}

// File > Open of the bank into a bare view of 1200 x 900 pixels on the offscreen platform, to
// the first painted view. Run alone (--benchmark_filter=OpenInOffscreenView/1000):
// "offscreen_rss_mb" is what this process holds with the sheet open, "offscreen_peak_mb" the
// most it held while opening. Without a frame, bars, menus or a window system's backing store
// these are well below what the user's window holds (some 25 MB at 1,000 questions): that is
// read in the real window by ../shared/bench/window-latency.
void BM_ScaleOpenInOffscreenView(benchmark::State& state) {
  const std::string& package = BankPackage(int(state.range(0)), BOOL(state.range(1)));
  if (package.empty()) return state.SkipWithError("the package was not written");
  bench::CBenchMessages messages;
  CVorelDoc doc(&messages);
  CVorelView view(&doc);
  view.resize(1200, 900);
  if (!bench::ResetPeakMemory()) return state.SkipWithError("the peak could not be reset");
  for (auto _ : state) {
    if (!doc.OpenDocument(package)) return state.SkipWithError("the package was not opened");
    view.show();
    view.OnInitialUpdate();
    view.viewport()->repaint();
  }
  state.counters["pages"] = doc.GetPrint()->m_nPageCount;
  state.counters["offscreen_rss_mb"] = bench::ResidentMegabytes();
  state.counters["offscreen_peak_mb"] = bench::PeakMegabytes();
  // Most of what a bank holds is its characters, some two hundred to a question.
  state.counters["char_node_bytes"] = double(sizeof(CEditChar));
}
BENCHMARK(BM_ScaleOpenInOffscreenView)
    ->ArgNames({"majors", "vertical"})
    ->ArgsProduct({{1000, 1600}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Both writing directions at each size.
void ScaleSizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"majors", "vertical"})->ArgsProduct({{100, 1000, 1600}, {0, 1}})->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_ScaleTypedKeyToPaint)
    ->Apply(ScaleSizes)
    ->Iterations(bench::kSamplesForP99)
    ->UseManualTime();
BENCHMARK(BM_ScaleOpen)->Apply(ScaleSizes);
BENCHMARK(BM_ScaleSave)->Apply(ScaleSizes);

}  // namespace
