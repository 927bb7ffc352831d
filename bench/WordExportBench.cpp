#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/support/BenchSheet.h"
#include "convert/WordOffice.h"
#include "convert/WordOfficeChild.h"
#include "convert/WordWriter.h"
#include "elements/EditPrint.h"
#include "model/CoordMapper.h"
#include "model/FoIdCounters.h"
#include "model/LayoutDC.h"
#include "platform/OleDispatchDriver.h"
#include "platform/OleDispatchException.h"

// The 20-page sheet saved as ".doc" by LibreOffice Writer, the office program's start and end
// included; "calls" counts the requests to the child, "start_s" is the office program's start
// and "export_s" the rest, from the new document to the saved file.
namespace {

void BM_WordExportOnLibreOffice(benchmark::State& state) {
  if (!CWordOffice::IsInstalled()) {
    state.SkipWithError("LibreOffice Writer or python3-uno is not installed");
    return;
  }
  CEditPrint sheet;
  bench::BuildSheetFile(sheet);
  CLayoutDC dc;
  CCoordMapper mapper;
  sheet.Measure(&dc, &mapper, nullptr);
  EDIT_LAYOUT_PARAM arrange{};
  sheet.Arrange(&arrange, 0);
  QTemporaryDir dir;
  const std::string out = dir.filePath("out.doc").toStdString();
  const long nBefore = CWordOfficeChild::TotalRequests();
  double startSeconds = 0;
  double exportSeconds = 0;
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    COleDispatchDriver app(CWordOffice::Start("/usr/bin/python3", {}, CWordOffice::kStartMs, CWordOffice::kReplyMs));
    const auto ready = std::chrono::steady_clock::now();
    startSeconds += std::chrono::duration<double>(ready - started).count();
    try {
      COleDispatchDriver document = app.InvokeForDispatch("Documents.Add", {COleVariant::Missing(), COleVariant::Missing()});
      CWordWriter writer(&sheet, sheet.m_nReserved0);
      writer.ConvertToWord(document, FO_ID_COUNTERS(), nullptr);
      std::vector<COleVariant> args{COleVariant::FromUtf8(out)};
      args.resize(11, COleVariant::Missing());
      document.InvokeMethod("SaveAs", args);
      exportSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - ready).count();
      app.InvokeMethod("Quit", {COleVariant::Missing(), COleVariant::Missing(), COleVariant::Missing()});
    } catch (const COleDispatchException&) {
      state.SkipWithError("the export failed");
    }
  }
  state.counters["start_s"] = startSeconds / double(state.iterations());
  state.counters["export_s"] = exportSeconds / double(state.iterations());
  state.counters["calls"] = double(CWordOfficeChild::TotalRequests() - nBefore) / double(state.iterations());
}
BENCHMARK(BM_WordExportOnLibreOffice)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
