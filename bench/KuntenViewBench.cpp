// A keystroke at the end of a 500-block kanbun passage in the kunten editor's view: the block
// inserted, the passage laid out and the view painted (planning target 10 ms, as a median).

#include <benchmark/benchmark.h>

#include <QApplication>

#include "elements/EditKanCR.h"
#include "kunten-editor/doc/EditKanSentence.h"
#include "kunten-editor/doc/OrvikDoc.h"
#include "kunten-editor/view/OrvikView.h"
#include "model/DefaultFonts.h"
#include "model/KanbunParts.h"
#include "model/UndoHistory.h"

namespace {

void FillPassage(CEditKanSentence& root, int blocks) {
  LOGFONTA lf{};
  GetDefaultFont(&lf, TRUE);
  lf.lfHeight = -COrvikView::kDefaultInputHeight;
  root.DeleteAllChildren();
  for (int i = 0; i < blocks; ++i) {
    root.AppendChild(CreateKanbunBlock(CStringW(u"之"), lf));
    if (i % 20 == 19) root.AppendChild(new CEditKanCR);
  }
  root.AppendChild(new CEditKanCR);
}

void BM_KeystrokeAtTheEndOf500Blocks(benchmark::State& state) {
  COrvikDoc doc;
  doc.OnNewDocument();
  doc.m_nLineLengthLimit = COrvikDoc::kA4Height;
  FillPassage(*doc.GetKanSentence(), 500);
  COrvikView view(&doc);
  view.resize(800, 600);
  view.show();
  view.OnInitialUpdate();
  CEditKanSentence* root = doc.GetKanSentence();
  for (auto _ : state) {
    view.SetCaretNode(root->GetEditChildAt(root->GetChildCount() - 1));
    view.OnChar(0x4E4B);  // 之
    view.viewport()->repaint();
    state.PauseTiming();
    // Back to 500 blocks, outside the measured time.
    doc.GetHistory().ClearUndo({root});
    CEditNode* added = root->GetEditChildAt(root->GetChildCount() - 2);
    added->Detach();
    delete added;
    view.OnUpdate(nullptr, 0, nullptr);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_KeystrokeAtTheEndOf500Blocks)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
