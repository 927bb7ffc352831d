// The kunten editor's hidden run from start to picture, bounded as the editor bounds it
// (COleLocalServer::kTimeoutMs, 120 s): a run that the bound ends gives no figure but the
// editor's reason, named a timeout. For 3 and for 300 kanbun blocks (planning targets 1 s and
// 2 s), and the 300-block passage's store and load (target 50 ms). A passage holds at most
// CKuntenText::kMaxBlocks (20,000) blocks, whatever its bytes, and its text at most the 16 MB the
// container keeps of an object, in which a block is written in about 810 bytes: the hidden run
// of 19,000 blocks below is about the largest the editor hands over (target: a quarter of the
// bound, so that a desktop's load leaves it well inside). A large passage also comes in a terse
// text; 2,000 and 19,000 blocks are to be kept, 50,000 refused for their blocks, 150,000 (19 MB
// of terse text) as the container's data are read (target for all: within the editor's bound,
// memory far under 1 GB). A kept passage that the run refuses reports the refusal as an error,
// not as a time, and so does a refused one that is kept. The shapes of a large passage: short
// lines, one paragraph without line ends, and blocks that all carry kana and a return mark; each
// is run at two sizes, so that work growing faster than the passage shows in the ratio of their
// times.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <string>
#include <sys/resource.h>

#include "elements/EditKan.h"
#include "elements/EditKanCR.h"
#include "elements/EditOkurigana.h"
#include "kunten-editor/doc/EditKanSentence.h"
#include "kunten-editor/doc/KuntenText.h"
#include "model/EditChar.h"
#include "platform/AnsiCodePage.h"
#include "platform/OleHiddenRun.h"
#include "platform/OleLocalServer.h"

namespace {

enum Shape { ShortLines, OneParagraph, MarkedLines, PlainLine, LongKana };

void AddKana(CEditNode* box, const char16_t* kana) {
  for (int k = 0; kana[k]; ++k) box->InsertChild(k, new CEditChar(kana[k]));
}

CEditKan* NewBlock(Shape shape) {
  auto* block = new CEditKan;
  CEditChar kanji(u'之');
  block->CreatePartsFromChar(&kanji, FALSE);
  if (shape == MarkedLines) {
    AddKana(block->GetRightKanaBox(), u"ヲシテ");
    AddKana(block->GetLeftKanaBox(), u"コト");
    block->SetKaeritenText(CStringW(u"レ"), nullptr);
    block->UpdatePartFonts(nullptr);
  }
  return block;
}

// One line of plain kanji, or one block whose right kana run on for the whole count.
std::unique_ptr<CEditKanSentence> LongRun(int units, Shape shape) {
  auto root = std::make_unique<CEditKanSentence>();
  if (shape == PlainLine) {
    for (int i = 0; i < units; ++i) root->AppendChild(new CEditChar(u'之'));
  } else {
    CEditKan* block = NewBlock(shape);
    AddKana(block->GetRightKanaBox(), std::u16string(size_t(units), u'ヲ').c_str());
    block->UpdatePartFonts(nullptr);
    root->AppendChild(block);
  }
  root->AppendChild(new CEditKanCR);
  return root;
}

std::unique_ptr<CEditKanSentence> Passage(int blocks, Shape shape = ShortLines) {
  if (shape == PlainLine || shape == LongKana) return LongRun(blocks, shape);
  auto root = std::make_unique<CEditKanSentence>();
  for (int i = 0; i < blocks; ++i) {
    root->AppendChild(NewBlock(shape));
    if (shape != OneParagraph && i % 10 == 9) root->AppendChild(new CEditKanCR);
  }
  root->AppendChild(new CEditKanCR);
  return root;
}

std::string PassageText(int blocks, Shape shape = ShortLines) {
  std::string bytes;
  CKuntenText::Store(*Passage(blocks, shape), bytes);
  return bytes;
}

// Blocks with the kanji and nothing else, ten to a line, in as few bytes as the reader takes.
std::string TersePassageText(int blocks) {
  const std::string block =
      "<fo:inline-container id=\"kanA0011\"><fo:block/><fo:block><fo:inline>" + WideToAnsi(u"之") +
      "</fo:inline></fo:block><fo:block/></fo:inline-container>";
  std::string text =
      "<?xml version=\"1.0\" encoding=\"Shift-JIS\"?>\n"
      "<fo:root xmlns:fo=\"http://www.w3.org/1999/XSL/Format\" version=\"1.0\"><fo:block-container>";
  for (int i = 0; i < blocks; i += 10) {
    text += "<fo:block>";
    for (int k = i; k < std::min(blocks, i + 10); ++k) text += block;
    text += "</fo:block>";
  }
  return text + "</fo:block-container></fo:root>";
}

// The built kunten editor beside the benchmarks' folder.
std::string OrvikPath() {
  return QFileInfo(QCoreApplication::applicationDirPath() + "/../Orvik").absoluteFilePath().toStdString();
}

// A hidden run as the editor makes it, bounded as the editor bounds it: kept, or refused with
// the editor's reason, a refusal that the bound made named as one.
struct HIDDEN_RUN {
  bool bKept = false;
  bool bTimedOut = false;
  std::string why;
};

HIDDEN_RUN RunAsTheEditor(const std::string& text) {
  COleHiddenRun run(OrvikPath(), COleLocalServer::kTimeoutMs);
  OLE_SERVER_DATA data;
  HIDDEN_RUN result;
  result.bKept = run.Run(text, &data) != FALSE;
  result.bTimedOut = run.GetFailure() == OLE_RUN_FAILURE::timedOut;
  result.why = result.bTimedOut ? "timed out (the editor waits " + std::to_string(COleLocalServer::kTimeoutMs / 1000) +
                                      " s): " + run.GetError()
                                : run.GetError();
  return result;
}

void BM_HiddenRunToPicture(benchmark::State& state) {
  const std::string text = PassageText(int(state.range(0)));
  for (auto _ : state) {
    const HIDDEN_RUN run = RunAsTheEditor(text);
    if (!run.bKept) state.SkipWithError(run.why.c_str());
  }
}
BENCHMARK(BM_HiddenRunToPicture)->Arg(3)->Arg(300)->Unit(benchmark::kMillisecond);
// About the most blocks a passage may hold as the editor writes it.
BENCHMARK(BM_HiddenRunToPicture)->Arg(19000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_HiddenRunShape(benchmark::State& state) {
  const std::string text = PassageText(int(state.range(1)), Shape(state.range(0)));
  state.counters["bytes"] = double(text.size());
  for (auto _ : state) {
    const HIDDEN_RUN run = RunAsTheEditor(text);
    if (!run.bKept) state.SkipWithError(run.why.c_str());
  }
}
BENCHMARK(BM_HiddenRunShape)
    ->ArgNames({"shape", "blocks"})
    ->ArgsProduct({{ShortLines, OneParagraph, MarkedLines}, {1000, 2000}})
    ->ArgsProduct({{PlainLine, LongKana}, {30000, 90000}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The run of a terse passage that is to end as named: kept (data given back) or refused as
// too large; a refusal by the bound is no refusal for size. childMB: the largest resident size
// of any run so far, so the larger passages run last.
void RunLargePassage(benchmark::State& state, bool bKept) {
  const std::string text = TersePassageText(int(state.range(0)));
  state.counters["bytes"] = double(text.size());
  for (auto _ : state) {
    const HIDDEN_RUN run = RunAsTheEditor(text);
    if (run.bTimedOut)
      state.SkipWithError(run.why.c_str());
    else if (run.bKept != bKept)
      state.SkipWithError(run.bKept ? "kept, not refused" : ("refused: " + run.why).c_str());
  }
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  state.counters["childMB"] = double(usage.ru_maxrss) / 1024;
}

void BM_HiddenRunKeptPassage(benchmark::State& state) { RunLargePassage(state, true); }
BENCHMARK(BM_HiddenRunKeptPassage)->Arg(2000)->Arg(19000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_HiddenRunRefusedPassage(benchmark::State& state) { RunLargePassage(state, false); }
BENCHMARK(BM_HiddenRunRefusedPassage)->Arg(50000)->Arg(150000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StoreAndLoad300Blocks(benchmark::State& state) {
  auto root = Passage(300);
  for (auto _ : state) {
    std::string bytes;
    CKuntenText::Store(*root, bytes);
    KUNTEN_TEXT loaded = CKuntenText::Load(bytes);
    benchmark::DoNotOptimize(loaded.root);
  }
}
BENCHMARK(BM_StoreAndLoad300Blocks)->Unit(benchmark::kMillisecond);

}  // namespace
