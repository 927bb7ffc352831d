#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/doc/SheetFileBound.h"
#include "app/doc/SheetSize.h"
#include "app/view/NodeListPaste.h"
#include "model/EditCR.h"
#include "model/UndoGroup.h"
#include "tests/support/DenseSheet.h"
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

// Numbered underlines up to the layout bound, the most the bound lets a question hold.
constexpr int kUnderlinesAtTheBound = 79000;

// A key typed into a run of a sheet at its bound: the bound is weighed, the sheet not counted.
void BM_KeyInARunAtTheBound(benchmark::State& state) {
  const std::unique_ptr<CEditPrint> sheet = dense_sheet::DenseSheet(dense_sheet::Underline, kUnderlinesAtTheBound, false);
  CSheetFileBound bound;
  bound.Keep(bound.Count(*sheet));
  const CSheetFileBound::LIMITS limits{kMaxSheetCharacters, bound.Kept().nLayoutNodes};
  CEditNode* question = sheet->GetEditChildAt(0);
  const long counted = bound.PartsCounted();
  for (auto _ : state) {
    auto* character = new CEditChar(u'、');
    question->InsertChild(2, character);
    CUndoGroup group;
    group.AddNodeAction(UNDO_INSERT_AT, character, nullptr, 0, 0);
    if (!bound.Admits(*sheet, group, limits)) return state.SkipWithError("the key was refused");
  }
  state.counters["parts_counted"] = double(bound.PartsCounted() - counted);
}
BENCHMARK(BM_KeyInARunAtTheBound)->Unit(benchmark::kMicrosecond);

// Forty numbered underlines pasted into that sheet: refused once made and counted, and taken out
// again, as a paste of what the bound cannot weigh before is.
void BM_RefusedPasteAtTheBound(benchmark::State& state) {
  const std::unique_ptr<CEditPrint> sheet = dense_sheet::DenseSheet(dense_sheet::Underline, kUnderlinesAtTheBound, false);
  CSheetFileBound bound;
  bound.Keep(bound.Count(*sheet));
  const CSheetFileBound::LIMITS limits{kMaxSheetCharacters, bound.Kept().nLayoutNodes};
  const CSheetFileBound::SIZE_BOUND atTheBound = bound.Kept();
  CEditNode* question = sheet->GetEditChildAt(0);
  for (auto _ : state) {
    CUndoGroup group;
    for (int i = 0; i < 40; ++i) {
      CEditNode* underline = dense_sheet::Underline();
      question->InsertChild(0, underline);
      group.AddNodeAction(UNDO_INSERT_AT, underline, nullptr, 0, 0);
    }
    if (bound.Admits(*sheet, group, limits)) return state.SkipWithError("the paste went in");
    for (int i = 0; i < 40; ++i) question->DeleteChildAt(0);
    bound.Keep(atTheBound);
  }
}
BENCHMARK(BM_RefusedPasteAtTheBound)->Iterations(3)->Unit(benchmark::kMillisecond);

// Forty kanbun blocks and line ends pasted at the start of that sheet's question, refused before
// they are made: what they surely add is weighed against the bound kept, the sheet not counted.
void BM_PasteRefusedUnmadeAtTheBound(benchmark::State& state) {
  const std::unique_ptr<CEditPrint> sheet = dense_sheet::DenseSheet(dense_sheet::Underline, kUnderlinesAtTheBound, false);
  CSheetFileBound bound;
  bound.Keep(bound.Count(*sheet));
  const CSheetFileBound::LIMITS limits{kMaxSheetCharacters, bound.Kept().nLayoutNodes};
  std::vector<std::unique_ptr<CEditNode>> pasted;
  for (int i = 0; i < 40; ++i) {
    pasted.emplace_back(realistic_sheet::MakeKanbun());
    pasted.emplace_back(new CEditCR);
  }
  CEditNode* caret = sheet->GetEditChildAt(0)->GetEditChildAt(0);
  const long counted = bound.PartsCounted();
  for (auto _ : state)
    if (!bound.SurelyRefuses(*sheet, CNodeListPaste::LeastAdded(pasted, caret), limits))
      return state.SkipWithError("the paste was not refused");
  state.counters["parts_counted"] = double(bound.PartsCounted() - counted);
}
BENCHMARK(BM_PasteRefusedUnmadeAtTheBound)->Unit(benchmark::kMicrosecond);

}  // namespace
