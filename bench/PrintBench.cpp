#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "bench/support/BenchSheet.h"
#include "elements/EditPrint.h"
#include "ui/MessageService.h"

namespace {

class CSilentMessages : public CMessageService {
 public:
  int ShowMessage(const CStringW&, const CStringW&, int, int) override { return ANSWER_OK; }
  BOOL AskOpenPath(const CStringW&, const std::vector<FILE_FILTER>&, std::string*) override { return FALSE; }
  BOOL AskSavePath(const CStringW&, const CStringW&, const CStringW&, const std::vector<FILE_FILTER>&, std::string*,
                   int*) override {
    return FALSE;
  }
};

// The 20-page sheet printed into a PDF file at the printer's resolution, every page.
void BM_PrintSheetToPdf(benchmark::State& state) {
  CSilentMessages messages;
  CVorelDoc doc{&messages};
  CVorelView view{&doc};
  doc.OnNewDocument();
  bench::BuildSheet(*doc.GetPrint());
  view.resize(1200, 900);
  view.show();
  view.OnInitialUpdate();
  QApplication::processEvents();
  QTemporaryDir dir;
  for (auto _ : state) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("sheet.pdf")));
    view.PreparePrinter(&printer);
    view.PrintPages(&printer, 1, doc.GetPrint()->m_nPageCount);
  }
  state.counters["pages"] = doc.GetPrint()->m_nPageCount;
}
BENCHMARK(BM_PrintSheetToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
