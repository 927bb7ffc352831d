#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/doc/SheetFileBound.h"
#include "tests/support/RealisticSheet.h"

// What each edit costs once the sheet is at its file bound, where every edit counts the sheet
// again: the count after one part changed, on realistic sheets up to the largest the editor
// saves, in both writing directions. Only the changed part is counted again; "whole_ms" is the
// first count, of every part, for comparison.
namespace {

void BM_CountAfterOnePartChanged(benchmark::State& state) {
  const int nMajors = int(state.range(0));
  QTemporaryDir dir;
  const QString picture = dir.filePath("picture.png");
  CEditPrint sheet;
  if (!realistic_sheet::MakePictureSource(picture) ||
      !realistic_sheet::BuildRealisticSheet(sheet, nMajors, BOOL(state.range(1)), picture.toStdString()))
    return state.SkipWithError("the sheet was not built");
  CSheetFileBound bound;
  const auto start = std::chrono::steady_clock::now();
  if (bound.Count(sheet).nFileNodes < 0) return state.SkipWithError("the sheet was not counted");
  const std::chrono::duration<double, std::milli> whole = std::chrono::steady_clock::now() - start;
  CEditNode* part = sheet.GetEditChildAt(sheet.GetChildCount() / 2);
  for (auto _ : state) {
    part->InsertChild(0, new CEditChar(u'字'));
    if (bound.Count(sheet).nFileNodes < 0) return state.SkipWithError("the sheet was not counted");
  }
  state.counters["whole_ms"] = whole.count();
  state.counters["parts"] = sheet.GetChildCount();
}
BENCHMARK(BM_CountAfterOnePartChanged)
    ->ArgNames({"majors", "vertical"})
    ->Args({600, 0})
    ->Args({1483, 0})
    ->Args({1483, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
