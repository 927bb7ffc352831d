#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/support/BenchSheet.h"
#include "convert/WordOffice.h"
#include "convert/WordOfficeChild.h"
#include "convert/WordWriter.h"
#include "elements/EditKan.h"
#include "elements/EditPrint.h"
#include "model/CoordMapper.h"
#include "model/EditChar.h"
#include "model/FoIdCounters.h"
#include "model/LayoutDC.h"
#include "platform/OleDispatchDriver.h"
#include "platform/OleDispatchException.h"
#include "platform/OleLocalServer.h"
#include "xmlformat/SheetReader.h"

// The 20-page sheet saved as ".doc" by LibreOffice Writer, the office program's start and end
// included; "calls" counts the requests to the child, "start_s" is the office program's start
// and "export_s" the rest, from the new document to the saved file. The same for a sheet of
// 20 kanbun groups, each drawn by a hidden run of the built kunten editor. When
// WORD_EXPORT_PROFILE names a file, the child runs under Python's profiler and leaves its
// profile there; WORD_EXPORT_FILE names the file to save (".doc" or ".docx") in place of a
// temporary one, to compare what two builds write.
namespace {

QStringList ChildArguments() {
  const QString profile = qEnvironmentVariable("WORD_EXPORT_PROFILE");
  if (profile.isEmpty()) return {};
  return {"-m", "cProfile", "-o", profile};
}

void ExportOnLibreOffice(benchmark::State& state, CEditPrint& sheet) {
  if (!CWordOffice::IsInstalled()) {
    state.SkipWithError("LibreOffice Writer or python3-uno is not installed");
    return;
  }
  CLayoutDC dc;
  CCoordMapper mapper;
  sheet.Measure(&dc, &mapper, nullptr);
  EDIT_LAYOUT_PARAM arrange{};
  sheet.Arrange(&arrange, 0);
  QTemporaryDir dir;
  const QString kept = qEnvironmentVariable("WORD_EXPORT_FILE");
  const std::string out = (kept.isEmpty() ? dir.filePath("out.doc") : kept).toStdString();
  const long nBefore = CWordOfficeChild::TotalRequests();
  double startSeconds = 0;
  double exportSeconds = 0;
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    COleDispatchDriver app(CWordOffice::Start("/usr/bin/python3", ChildArguments(), CWordOffice::kStartMs, CWordOffice::kReplyMs));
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

void BM_WordExportOnLibreOffice(benchmark::State& state) {
  CEditPrint sheet;
  bench::BuildSheetFile(sheet);
  ExportOnLibreOffice(state, sheet);
}
BENCHMARK(BM_WordExportOnLibreOffice)->Unit(benchmark::kSecond)->Iterations(1);

// A kanji before each kanbun block ends the group before it.
void BM_WordExportKanbunGroups(benchmark::State& state) {
  CEditPrint sheet;
  if (!CSheetReader().LoadDefaultPrint(&sheet, TRUE)) {
    state.SkipWithError("no default sheet");
    return;
  }
  CEditNode* part = sheet.GetEditChildAt(0);
  for (int i = 0; i < state.range(0); ++i) {
    part->InsertChild(part->GetChildCount() - 1, new CEditChar(u'曰'));
    auto* block = new CEditKan;
    CEditChar kanji(u'之');
    block->CreatePartsFromChar(&kanji, FALSE);
    part->InsertChild(part->GetChildCount() - 1, block);
  }
  COleLocalServer kunten(
      QFileInfo(QCoreApplication::applicationDirPath() + "/../Orvik").absoluteFilePath().toStdString());
  RegisterOleServer("Orvik.Document", &kunten);
  ExportOnLibreOffice(state, sheet);
  RegisterOleServer("Orvik.Document", nullptr);
}
BENCHMARK(BM_WordExportKanbunGroups)->Arg(2)->Arg(20)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
