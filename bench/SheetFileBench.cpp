#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "app/doc/VorelDoc.h"
#include "bench/support/BenchMessages.h"
#include "bench/support/BenchSheet.h"
#include "bench/support/ForkedRun.h"
#include "bench/support/ProcessMemory.h"
#include "elements/EditPrint.h"
#include "model/CoordMapper.h"
#include "model/LayoutDC.h"
#include "xmlformat/SheetWriter.h"

namespace {

// The 20-page sheet as plain sheet XML and as a package, written once for all benchmarks.
struct SHEET_FILES {
  QTemporaryDir dir;
  std::string xml = dir.filePath("bench.qvp").toStdString();
  std::string package = dir.filePath("bench.qvf").toStdString();

  SHEET_FILES() {
    const bool bWritten = bench::RunForked([this] {
      CEditPrint sheet;
      bench::CBenchMessages messages;
      messages.m_strPath = package;
      CVorelDoc doc(&messages);
      return bench::BuildSheetFile(sheet) && WriteSheetXml(&sheet, xml.c_str()) && doc.OpenDocument(xml) &&
             doc.DoSave(TRUE);
    });
    if (!bWritten) package.clear();
  }
};

const SHEET_FILES& Files() {
  static const SHEET_FILES files;
  return files;
}

BOOL CheckFiles(benchmark::State& state) {
  if (!Files().package.empty()) return TRUE;
  state.SkipWithError("the sheet could not be written");
  return FALSE;
}

long FileSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  return long(in.tellg());
}

// As the view lays the sheet out after opening it.
void LayOut(CEditPrint& sheet) {
  CLayoutDC dc;
  CCoordMapper mapper;
  EDIT_LAYOUT_PARAM param{};
  sheet.Measure(&dc, &mapper, &param);
  sheet.Arrange(&param, mapper.m_bVertical);
}

// File > Save of the opened sheet.
void BM_SavePackage(benchmark::State& state) {
  if (!CheckFiles(state)) return;
  bench::CBenchMessages messages;
  CVorelDoc doc(&messages);
  doc.OpenDocument(Files().package);
  QTemporaryDir dir;
  const std::string path = dir.filePath("saved.qvf").toStdString();
  for (auto _ : state)
    if (!doc.OnSaveDocument(path)) state.SkipWithError("the package was not saved");
  state.counters["package_kb"] = double(FileSize(path)) / 1024.0;
}
BENCHMARK(BM_SavePackage)->Unit(benchmark::kMillisecond);

// What File > Open costs before the first paint.
void BM_OpenPackage(benchmark::State& state) {
  if (!CheckFiles(state)) return;
  bench::CBenchMessages messages;
  CVorelDoc doc(&messages);
  for (auto _ : state)
    if (!doc.OpenDocument(Files().package)) state.SkipWithError("the package was not opened");
  state.counters["messages"] = messages.m_nShown;
}
BENCHMARK(BM_OpenPackage)->Unit(benchmark::kMillisecond);

void BM_OpenPackageAndLayOut(benchmark::State& state) {
  if (!CheckFiles(state)) return;
  bench::CBenchMessages messages;
  CVorelDoc doc(&messages);
  for (auto _ : state) {
    if (!doc.OpenDocument(Files().package)) state.SkipWithError("the package was not opened");
    LayOut(*doc.GetPrint());
  }
  state.counters["pages"] = doc.GetPrint()->m_nPageCount;
}
BENCHMARK(BM_OpenPackageAndLayOut)->Unit(benchmark::kMillisecond);

// Run alone (--benchmark_filter=Memory) for a figure undisturbed by the others' heaps: the
// process as File > Open leaves it with the sheet laid out ("rss_mb"), the most it held while
// opening ("peak_mb"), and what the sheet added to the process before it ("sheet_mb").
void BM_OpenLaidOutSheetMemory(benchmark::State& state) {
  if (!CheckFiles(state)) return;
  bench::CBenchMessages messages;
  auto doc = std::make_unique<CVorelDoc>(&messages);
  const double before = bench::ResidentMegabytes();
  if (!bench::ResetPeakMemory()) state.SkipWithError("the peak could not be reset");
  for (auto _ : state) {
    doc->OpenDocument(Files().package);
    LayOut(*doc->GetPrint());
  }
  state.counters["rss_mb"] = bench::ResidentMegabytes();
  state.counters["peak_mb"] = bench::PeakMegabytes();
  state.counters["anon_mb"] = bench::AnonymousMegabytes();
  state.counters["sheet_mb"] = bench::ResidentMegabytes() - before;
}
BENCHMARK(BM_OpenLaidOutSheetMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
