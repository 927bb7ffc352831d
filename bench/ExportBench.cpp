/*
 * Times four exports that share one fixture, built outside the timed loops: its constructor makes
 * a sheet, lays it out and writes it to an XML file in a temporary directory. Two benchmarks
 * convert that file as it stands; the other two write it again from the same sheet before each
 * conversion. The pairs also pass a different flag to Write, so the XML step need not be their
 * whole difference.
 */
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/BenchSheet.h"
#include "convert/HtmlConverter.h"
#include "convert/TextConverter.h"
#include "elements/EditPrint.h"
#include "model/CoordMapper.h"
#include "model/LayoutDC.h"
#include "xmlformat/SheetWriter.h"

// The 20-page sheet exported as HTML and as text: the converter alone on the written sheet
// XML, and the whole export command with the sheet XML written first.
namespace {

struct EXPORT_FIXTURE {
  // Declared before xml, whose initializer asks it for a path: members are initialized in
  // declaration order.
  QTemporaryDir dir;
  std::string xml;
  CEditPrint sheet;

  EXPORT_FIXTURE() : xml(dir.filePath("sheet.tmp").toStdString()) {
    bench::BuildSheetFile(sheet);
    CLayoutDC dc;
    CCoordMapper mapper;
    sheet.Measure(&dc, &mapper, nullptr);
    EDIT_LAYOUT_PARAM arrange{};
    sheet.Arrange(&arrange, 0);
    WriteSheetXml(&sheet, xml.c_str());
  }
  std::string Target(const char* name) const { return dir.filePath(name).toStdString(); }
};

template <class Converter>
void RunExport(const EXPORT_FIXTURE& f, const char* target, benchmark::State& state) {
  // Made anew and timed in each pass, so that no converter state carries over.
  Converter converter;
  if (!converter.Convert(f.xml) || !converter.Write(f.Target(target), FALSE)) state.SkipWithError("export failed");
}

void BM_ExportHtml(benchmark::State& state) {
  EXPORT_FIXTURE f;
  for (auto _ : state) RunExport<CHtmlConverter>(f, "out.htm", state);
}
BENCHMARK(BM_ExportHtml)->Unit(benchmark::kMillisecond);

void BM_ExportText(benchmark::State& state) {
  EXPORT_FIXTURE f;
  for (auto _ : state) RunExport<CTextConverter>(f, "out.txt", state);
}
BENCHMARK(BM_ExportText)->Unit(benchmark::kMillisecond);

template <class Converter>
void RunWholeExport(EXPORT_FIXTURE& f, const char* target, benchmark::State& state) {
  Converter converter;
  // The order matters: Convert reads the path that WriteSheetXml has just written, and a step that
  // fails skips the rest.
  if (!WriteSheetXml(&f.sheet, f.xml.c_str()) || !converter.Convert(f.xml) || !converter.Write(f.Target(target), TRUE))
    state.SkipWithError("export failed");
}

void BM_ExportHtmlWithSheetXml(benchmark::State& state) {
  EXPORT_FIXTURE f;
  for (auto _ : state) RunWholeExport<CHtmlConverter>(f, "out.htm", state);
}
BENCHMARK(BM_ExportHtmlWithSheetXml)->Unit(benchmark::kMillisecond);

void BM_ExportTextWithSheetXml(benchmark::State& state) {
  EXPORT_FIXTURE f;
  for (auto _ : state) RunWholeExport<CTextConverter>(f, "out.txt", state);
}
BENCHMARK(BM_ExportTextWithSheetXml)->Unit(benchmark::kMillisecond);

}  // namespace
