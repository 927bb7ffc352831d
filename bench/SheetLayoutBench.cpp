#include <QImage>
#include <benchmark/benchmark.h>

#include "bench/support/BenchSheet.h"
#include "elements/EditPrint.h"
#include "model/CoordMapper.h"
#include "model/EditCaret.h"
#include "model/UndoGroup.h"
#include "model/LayoutDC.h"
#include "platform/DC.h"
#include "platform/PainterBackend.h"

namespace {

using bench::BuildSheet;
using bench::kQuestions;

struct SHEET_FIXTURE {
  CLayoutDC dc;
  CCoordMapper mapper;
  CEditPrint sheet;

  SHEET_FIXTURE() {
    BuildSheet(sheet);
    LayOut();
  }
  void LayOut() {
    sheet.Measure(&dc, &mapper, nullptr);
    EDIT_LAYOUT_PARAM arrange{};
    sheet.Arrange(&arrange, 0);
  }
};

// The relayout a keystroke causes: a character typed into the middle of the sheet's tree, then
// the sheet measured and placed. Not the whole keystroke: no undo group pushed (nor its points
// pass), no caret placed, nothing painted; EditorBench's BM_TypedCharacterToPaintedScreen
// times that. Backspace takes the character back outside the timing, so that every iteration
// types into the same text.
void BM_SheetRelayoutAfterOneKeystroke(benchmark::State& state) {
  SHEET_FIXTURE f;
  auto* part = dynamic_cast<CEditNode*>(f.sheet.GetChildAt(kQuestions / 2));
  CEditCaret caret;
  caret.m_pCaretNode = part ? part->GetEditChildAt(7) : nullptr;
  if (!caret.m_pCaretNode) {
    state.SkipWithError("the middle question has no text");
    return;
  }
  const CStringW typed(std::u16string(u"あ"));
  for (auto _ : state) {
    CUndoGroup typing;
    if (!caret.m_pCaretNode->InsertNode(&caret, typed, &typing)) state.SkipWithError("the character was not typed");
    f.LayOut();
    state.PauseTiming();
    CUndoGroup erasing;
    caret.m_pCaretNode->DeleteBackward(&caret, &erasing);
    f.LayOut();
    state.ResumeTiming();
  }
  state.counters["pages"] = f.sheet.m_nPageCount;
}
BENCHMARK(BM_SheetRelayoutAfterOneKeystroke)->Unit(benchmark::kMillisecond);

// Every character measured again, as after a change of the page setup.
void BM_SheetRelayoutFromScratch(benchmark::State& state) {
  SHEET_FIXTURE f;
  for (auto _ : state) {
    f.sheet.SetNeedsMeasure(TRUE);
    f.LayOut();
  }
}
BENCHMARK(BM_SheetRelayoutFromScratch)->Unit(benchmark::kMillisecond);

void BM_DrawOnePage(benchmark::State& state) {
  SHEET_FIXTURE f;
  QImage page(794, 1123, QImage::Format_RGB32);
  CDC pageDC(MakeImageBackend(&page));
  f.mapper.SetResolution(96, 96, 100);
  EDIT_LAYOUT_PARAM print{};
  print.nPage = 2;
  f.sheet.ArrangePage(&print, 0);
  for (auto _ : state) {
    page.fill(Qt::white);
    f.sheet.DrawPage(&pageDC, &f.mapper, &print);
  }
}
BENCHMARK(BM_DrawOnePage)->Unit(benchmark::kMillisecond);

}  // namespace
