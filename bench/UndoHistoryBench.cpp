#include <benchmark/benchmark.h>

#include "model/UndoHistory.h"
#include "elements/EditPrint.h"
#include "model/EditCR.h"
#include "model/EditChar.h"
#include "model/UndoGroup.h"

namespace {

// A sheet of 600-character parts deleted character by character, one group per keystroke,
// then its parts as whole nodes, and the history emptied, at 10 to 320 parts; the fit over the
// sizes says how the time grows with the characters parked. The work is linear (callgrind counts
// some 3,800 to 4,400 instructions a character at every size); the time a character takes still
// grows with the size, as the nodes, groups and parked set outgrow the processor's caches and its
// address translation. Without the editor's heap in huge pages (GLIBC_TUNABLES set to
// glibc.malloc.hugetlb=0) the growth looks quadratic.
void DeleteWholeSheet(benchmark::State& state) {
  const int parts = int(state.range(0));
  constexpr int kPartLength = 600;
  for (auto _ : state) {
    state.PauseTiming();
    CEditPrint sheet;
    for (int p = 0; p < parts; ++p) {
      auto* part = new CEditSentence;
      for (int i = 0; i < kPartLength; ++i) part->AppendChild(new CEditChar(u'あ'));
      part->AppendChild(new CEditCR);
      sheet.AppendChild(part);
    }
    state.ResumeTiming();
    CUndoHistory history;
    for (int p = 0; p < parts; ++p) {
      auto* part = sheet.GetEditChildAt(0);
      while (part->GetChildCount() > 1) {
        auto* removed = part->GetEditChildAt(0);
        removed->Detach();
        auto* group = new CUndoGroup;
        group->AddNodeAction(UNDO_REMOVE_BEFORE, removed, part->GetEditChildAt(0), 0, 0);
        history.PushUndo(group);
      }
      part->Detach();
      history.AddPendingDelete(part);
    }
    history.ClearUndo({&sheet, &sheet.m_nodePageKimeiran, &sheet.m_kimeiran});
  }
  state.SetItemsProcessed(state.iterations() * parts * kPartLength);
  state.SetComplexityN(int64_t(parts) * kPartLength);
}

}  // namespace

BENCHMARK(DeleteWholeSheet)->RangeMultiplier(2)->Range(10, 320)->Complexity()->Unit(benchmark::kMillisecond);
