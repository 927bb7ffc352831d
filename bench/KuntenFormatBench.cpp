// In a 500-block kanbun passage of the kunten editor: a size chosen for the whole passage
// with its undo, and one block applied from the kunten input, its end included (the view and
// the container's items brought up to date), as the user waits for it (planning target
// 200 ms each).

#include <benchmark/benchmark.h>

#include <QApplication>

#include "elements/EditKan.h"
#include "elements/EditKanCR.h"
#include "elements/EditKunten.h"
#include "kunten-editor/doc/EditKanSentence.h"
#include "kunten-editor/doc/OrvikDoc.h"
#include "kunten-editor/view/KuntenInput.h"
#include "kunten-editor/view/OrvikKuntenDlg.h"
#include "kunten-editor/view/OrvikView.h"
#include "kunten-editor/view/OrvikViewHost.h"
#include "model/DefaultFonts.h"
#include "model/DocumentServices.h"
#include "model/KanbunParts.h"
#include "model/UndoExecutor.h"
#include "model/UndoGroup.h"
#include "model/UndoHistory.h"

namespace {

// Leaves blocks + blocks / 20 + 1 children: a line end follows each twentieth block and one more
// closes the passage. For 500 blocks that is 500 + 25 + 1 = 526, the last line being empty.
void FillPassage(CEditKanSentence& root, int blocks) {
  LOGFONTA lf{};
  GetDefaultFont(&lf, TRUE);
  // A negative height asks for the character height, not the cell height, as LOGFONT defines it.
  lf.lfHeight = -COrvikView::kDefaultInputHeight;
  root.DeleteAllChildren();
  for (int i = 0; i < blocks; ++i) {
    root.AppendChild(CreateKanbunBlock(CStringW(u"之"), lf));
    if (i % 20 == 19) root.AppendChild(new CEditKanCR);
  }
  root.AppendChild(new CEditKanCR);
}

// The format bar's size box holds a size.
class CSizeHost : public COrvikViewHost {
 public:
  BOOL GetFontSize(int* pnHeight) override {
    *pnHeight = m_nSize;
    return TRUE;
  }
  int m_nSize = 500;
};

// Lets CUndoExecutor work on the document's own history; the two calls that do not concern the
// history do nothing. It keeps a reference, so it must not outlive the document.
class CHistoryServices : public CDocumentServices {
 public:
  explicit CHistoryServices(CUndoHistory& history) : m_history(history) {}
  int PushUndo(CUndoGroup* pGroup) override { return m_history.PushUndo(pGroup); }
  void AddPendingDelete(CEditNode* pNode) override { m_history.AddPendingDelete(pNode); }
  void RemovePendingDelete(CEditNode* pNode) override { m_history.RemovePendingDelete(pNode); }
  void SetNameFieldOnPage(int, int) override {}
  void SetKanbunHyphen(CEditNode*, int) override {}

 private:
  CUndoHistory& m_history;
};

struct PASSAGE {
  PASSAGE() {
    doc.OnNewDocument();
    doc.m_nLineLengthLimit = COrvikDoc::kA4Height;
    FillPassage(*doc.GetKanSentence(), 500);
    view.SetHost(&host);
    view.resize(800, 600);
    view.OnInitialUpdate();
  }
  // host is declared after view and so destroyed before it; without this the view would be left
  // with a dangling pointer.
  ~PASSAGE() { view.SetHost(nullptr); }
  CEditKanSentence& Root() { return *doc.GetKanSentence(); }

  COrvikDoc doc;
  COrvikView view{&doc};
  CSizeHost host;
};

void BM_SizeOverThePassageAndItsUndo(benchmark::State& state) {
  PASSAGE passage;
  CEditKanSentence& root = passage.Root();
  CHistoryServices services(passage.doc.GetHistory());
  for (auto _ : state) {
    // The anchor on the first child and the caret on the last, the closing line end, span the
    // whole passage.
    passage.view.GetCaret().m_pAnchor = root.GetEditChildAt(0);
    passage.view.SetCaretNode(root.GetEditChildAt(root.GetChildCount() - 1));
    // Goes 600, 500, 600, so that no pass asks for the same size as the pass before.
    passage.host.m_nSize = passage.host.m_nSize == 500 ? 600 : 500;
    passage.view.ApplyFontSize();
    CUndoGroup* group = passage.doc.GetHistory().Undo();
    if (group) CUndoExecutor(services, passage.view).Undo(*group);
    passage.view.OnUpdate(nullptr, 0, nullptr);
  }
}
BENCHMARK(BM_SizeOverThePassageAndItsUndo)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_KuntenApplyIn500Blocks(benchmark::State& state) {
  PASSAGE passage;
  CEditKanSentence& root = passage.Root();
  for (auto _ : state) {
    // Timed are CheckPass, End and the destruction of input as the pass ends; placing the caret,
    // beginning the input and clearing the history are not.
    state.PauseTiming();
    // A full line has 21 children, so 250 = 11 * 21 + 19 is the last block of the twelfth line.
    // The cast is unchecked, and index 251 would already be a line end.
    auto* block = static_cast<CEditKan*>(root.GetEditChildAt(250));
    passage.view.SetCaretNode(block->GetKanjiBox()->GetEditChildAt(0));
    CKuntenInput input(passage.view);
    input.Begin();
    input.GetDialog()->m_nResult = CKuntenSettingDlg::RESULT_APPLY;
    state.ResumeTiming();
    input.CheckPass();
    input.End();
    state.PauseTiming();
    passage.doc.GetHistory().ClearUndo({&root});
    state.ResumeTiming();
  }
}
BENCHMARK(BM_KuntenApplyIn500Blocks)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
