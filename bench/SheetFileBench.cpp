#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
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

// The process as File > Open leaves it with the sheet laid out ("rss_mb"), the most it held
// while opening ("peak_mb"), its anonymous memory ("anon_mb"), and what the sheet added to the
// process before it ("sheet_mb"); measured in the process of its own that
// BM_OpenLaidOutSheetMemory starts for it.
void OpenLaidOutSheetMemoryHere(benchmark::State& state, const std::string& package) {
  bench::CBenchMessages messages;
  auto doc = std::make_unique<CVorelDoc>(&messages);
  const double before = bench::ResidentMegabytes();
  if (!bench::ResetPeakMemory()) state.SkipWithError("the peak could not be reset");
  for (auto _ : state) {
    if (!doc->OpenDocument(package)) state.SkipWithError("the package was not opened");
    LayOut(*doc->GetPrint());
  }
  state.counters["rss_mb"] = bench::ResidentMegabytes();
  state.counters["peak_mb"] = bench::PeakMegabytes();
  state.counters["anon_mb"] = bench::AnonymousMegabytes();
  state.counters["sheet_mb"] = bench::ResidentMegabytes() - before;
}

// Names the package to the program started again for the memory figures.
constexpr char kMemoryRunVariable[] = "SHEET_FILE_BENCH_MEMORY_OF";
constexpr char kMemoryRunName[] = "BM_OpenLaidOutSheetMemoryHere";

// Registered in that program alone.
[[maybe_unused]] const bool kMemoryRunRegistered = [] {
  const std::string package = qEnvironmentVariable(kMemoryRunVariable).toStdString();
  if (package.empty()) return false;
  benchmark::RegisterBenchmark(kMemoryRunName, OpenLaidOutSheetMemoryHere, package)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  return true;
}();

// The memory figures of the opened sheet from a process of this program started for them alone,
// as the editor's process starts: what benchmarks before have freed would be taken again
// in this one, and the sheet would seem to cost next to nothing.
void BM_OpenLaidOutSheetMemory(benchmark::State& state) {
  if (!CheckFiles(state)) return;
  QJsonObject figures;
  for (auto _ : state) {
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kMemoryRunVariable, QString::fromStdString(Files().package));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QCoreApplication::applicationFilePath(),
              {QString("--benchmark_filter=^%1/").arg(kMemoryRunName), "--benchmark_format=json"});
    if (!run.waitForFinished(120000) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
      return state.SkipWithError("the program started for the figures did not end well");
    const QJsonArray runs = QJsonDocument::fromJson(run.readAllStandardOutput()).object()["benchmarks"].toArray();
    if (runs.size() != 1) return state.SkipWithError("the program started for the figures gave none");
    figures = runs[0].toObject();
    // The opening and laying out in that process, not the process's whole run.
    state.SetIterationTime(figures["real_time"].toDouble() / 1000);
  }
  if (figures["error_occurred"].toBool())
    return state.SkipWithError(figures["error_message"].toString().toStdString().c_str());
  for (const char* name : {"rss_mb", "peak_mb", "anon_mb", "sheet_mb"}) state.counters[name] = figures[name].toDouble();
}
BENCHMARK(BM_OpenLaidOutSheetMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
