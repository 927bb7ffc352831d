#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/doc/SheetSize.h"
#include "app/doc/VorelDoc.h"
#include "bench/support/BenchMessages.h"
#include "bench/support/ForkedRun.h"
#include "bench/support/ProcessMemory.h"
#include "tests/support/RealisticSheet.h"

// Sheets as teachers make them, up to the largest the editor saves, each saved as a package by
// one process and opened by another, in both writing directions. What counts is that the sheet
// opens, and the peak the opening process holds (VmHWM, reset before the open).
namespace {

// The first message is shown, so that a run tells which bound stopped the file.
class CPrintedMessages : public bench::CBenchMessages {
 public:
  int ShowMessage(const CStringW& text, const CStringW& caption, int buttons, int icon) override {
    if (m_nShown == 0) std::fprintf(stderr, "%s\n", QString::fromStdU16String(text.str()).toUtf8().constData());
    return CBenchMessages::ShowMessage(text, caption, buttons, icon);
  }
};

bool SaveSheet(int nMajors, BOOL bVertical, const QTemporaryDir& dir, const std::string& package) {
  return bench::RunForked([&] {
    const QString picture = dir.filePath("picture.png");
    auto sheet = std::make_unique<CEditPrint>();
    if (!realistic_sheet::MakePictureSource(picture) ||
        !realistic_sheet::BuildRealisticSheet(*sheet, nMajors, bVertical, picture.toStdString()))
      return false;
    CPrintedMessages messages;
    CVorelDoc doc(&messages);
    doc.SwapPrint(std::move(sheet));
    return bool(doc.OnSaveDocument(package));
  });
}

void BM_SaveAndOpenRealisticSheet(benchmark::State& state) {
  const int nMajors = int(state.range(0));
  const BOOL bVertical = BOOL(state.range(1));
  QTemporaryDir dir;
  const std::string package = dir.filePath("realistic.qvf").toStdString();
  if (!SaveSheet(nMajors, bVertical, dir, package)) {
    state.SkipWithError("the sheet was not saved");
    return;
  }
  CPrintedMessages messages;
  BOOL opened = FALSE;
  int characters = 0;
  bench::ResetPeakMemory();
  for (auto _ : state) {
    CVorelDoc doc(&messages);
    opened = doc.OpenDocument(package);
    if (opened) characters = int(CountSheetCharacters(*doc.GetPrint()));
  }
  state.counters["package_mb"] = double(QFileInfo(QString::fromStdString(package)).size()) / (1024.0 * 1024.0);
  state.counters["opened"] = opened;
  state.counters["characters"] = characters;
  state.counters["peak_mb"] = bench::PeakMegabytes();
}
// Run one at a time (--benchmark_filter) for each peak on its own.
BENCHMARK(BM_SaveAndOpenRealisticSheet)
    ->ArgNames({"majors", "vertical"})
    ->Args({600, 0})
    ->Args({1483, 0})
    ->Args({1483, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
