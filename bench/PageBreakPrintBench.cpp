#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "bench/support/BenchMessages.h"
#include "bench/support/BenchSheet.h"
#include "bench/support/PdfPrint.h"
#include "elements/EditKaiPage.h"
#include "elements/EditPrint.h"

// A sheet of many page breaks, each after a question of one short paragraph, so that each
// question has a page of its own: printing it is to take time in proportion to its pages.
namespace {

void BuildPageBreaks(CEditPrint& sheet, int nBreaks) {
  sheet.DeleteAllChildren();
  for (int q = 0; q <= nBreaks; ++q) {
    auto* part = new CEditSentence;
    part->m_nKind = CEditSentence::KindQuestion;
    part->m_nMajor = q + 1;
    bench::AppendChars(*part, bench::kParagraphLength, -1);
    part->AppendChild(new CEditCR);
    sheet.AppendChild(part);
    if (q == nBreaks) break;
    auto* pageBreak = new CEditKaiPage;
    pageBreak->Init();
    sheet.AppendChild(pageBreak);
  }
}

// Every page printed into a PDF file at the printer's resolution, as File > Print prints it.
void BM_PrintPageBreaksToPdf(benchmark::State& state) {
  bench::CBenchMessages messages;
  CVorelDoc doc(&messages);
  CVorelView view(&doc);
  doc.OnNewDocument();
  BuildPageBreaks(*doc.GetPrint(), int(state.range(0)));
  bench::ShowLaidOut(view);
  QTemporaryDir dir;
  for (auto _ : state) bench::PrintEveryPageToPdf(view, *doc.GetPrint(), dir.filePath(QStringLiteral("breaks.pdf")));
  state.counters["pages"] = doc.GetPrint()->m_nPageCount;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PrintPageBreaksToPdf)
    ->ArgName("breaks")
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(20000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
