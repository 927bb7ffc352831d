#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <vector>

#include "app/doc/VorelDoc.h"
#include "bench/support/BenchMessages.h"
#include "bench/support/BenchSheet.h"
#include "elements/EditHaiten.h"
#include "elements/EditPrint.h"
#include "model/EditCaret.h"
#include "model/UndoGroup.h"

// The document's work on each pushed undo group (points nodes, hidden points and floats kept in
// place), timed alone for the edits that can change which parts carry points: a line break in a
// question's first line, its removal, and a major question inserted or deleted as the commands
// insert and delete one. The edit itself and the one that takes it back are not timed. The push
// looks at what the group changed: its time should not grow with the sheet.
namespace {

using EDIT = std::function<void(CEditPrint&, CEditCaret&, CUndoGroup&)>;

struct BANK_DOC {
  bench::CBenchMessages messages;
  CVorelDoc doc{&messages};
  CEditCaret caret;

  bool built = false;

  // The bank's parts move into a new document's sheet, with the points nodes reading gives.
  explicit BANK_DOC(int nMajors) {
    CEditPrint bank;
    if (!doc.OnNewDocument() || !bench::BuildQuestionBank(bank, nMajors)) return;
    Root().DeleteAllChildren();
    while (bank.GetChildCount() > 0) {
      CQVXMLNode* part = bank.GetChildAt(bank.GetChildCount() - 1);
      part->Detach();
      Root().InsertChild(0, part);
    }
    CUndoGroup given;
    CEditHaiten::GiveMissingParts(Root(), given);
    built = Root().GetMajorQuestionCount() == nMajors;
  }
  CEditPrint& Root() { return *doc.GetPrint(); }
  // The first character of the middle question's first line.
  void PlaceCaret() {
    CEditSentence* middle = Root().FindMajorPart(Root().GetMajorQuestionCount() / 2, CEditSentence::KindQuestion);
    caret = CEditCaret();
    caret.m_pCaretNode = middle ? middle->GetEditChildAt(0) : nullptr;
  }
  double Push(const EDIT& edit) {
    auto* group = new CUndoGroup;
    edit(Root(), caret, *group);
    const auto start = std::chrono::steady_clock::now();
    doc.PushUndo(group);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
};

void NewLine(CEditPrint&, CEditCaret& caret, CUndoGroup& group) { caret.m_pCaretNode->InsertLineBreak(&caret, &group); }

void Backspace(CEditPrint&, CEditCaret& caret, CUndoGroup& group) { caret.m_pCaretNode->DeleteBackward(&caret, &group); }

// As the question commands make it: the parts that became or stopped being a question's own
// part, found from the own parts before and after, get or lose their points nodes in the edit,
// and the group says so to the push.
void AsTheCommand(CEditPrint& root, CUndoGroup& group, const std::function<void()>& edit) {
  const std::vector<CEditSentence*> before = CEditHaiten::OwnParts(root);
  edit();
  CEditHaiten::FollowOwnParts(root, before, group);
}

void InsertMajor(CEditPrint& root, CEditCaret& caret, CUndoGroup& group) {
  AsTheCommand(root, group, [&] { root.InsertMajorQuestion(&caret, &group); });
}

void DeleteMiddleMajor(CEditPrint& root, CEditCaret& caret, CUndoGroup& group) {
  AsTheCommand(root, group, [&] {
    root.DeleteMajorQuestion(root.GetMajorQuestionCount() / 2, &caret, &group);
    root.RenumberQuestions();
  });
}

// Times the first edit's push; the second takes the edit back so that the sheet keeps its size.
void TimePush(benchmark::State& state, const EDIT& timed, const EDIT& back, bool bBackFirst) {
  BANK_DOC bank(int(state.range(0)));
  if (!bank.built) return state.SkipWithError("the sheet was not built");
  int pushes = 0;
  for (auto _ : state) {
    bank.PlaceCaret();
    if (bBackFirst) bank.Push(back);
    state.SetIterationTime(bank.Push(timed));
    if (!bBackFirst) bank.Push(back);
    if (++pushes % 64 == 0) bank.doc.ClearHistory();
  }
}

void BM_PushNewLine(benchmark::State& state) { TimePush(state, NewLine, Backspace, false); }
void BM_PushBackspace(benchmark::State& state) { TimePush(state, Backspace, NewLine, true); }
void BM_PushInsertMajor(benchmark::State& state) { TimePush(state, InsertMajor, DeleteMiddleMajor, false); }
void BM_PushDeleteMajor(benchmark::State& state) { TimePush(state, DeleteMiddleMajor, InsertMajor, false); }

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(100)->Arg(1000)->Arg(1600)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_PushNewLine)->Apply(Sizes);
BENCHMARK(BM_PushBackspace)->Apply(Sizes);
BENCHMARK(BM_PushInsertMajor)->Apply(Sizes);
BENCHMARK(BM_PushDeleteMajor)->Apply(Sizes);

}  // namespace
