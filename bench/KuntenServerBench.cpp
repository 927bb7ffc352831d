// The kunten editor's hidden run from start to picture, for 3 and for 300 kanbun blocks
// (planning targets 1 s and 2 s) and for 10,000 (the container gives a hidden run 10 s; the
// native data of 50,000 are over the container's limit), and the 300-block passage's store
// and load (target 50 ms). The shapes of a large passage: short lines, one paragraph without
// line ends, and blocks that all carry kana and a return mark; each is run at two sizes, so
// that work growing faster than the passage shows in the ratio of their times.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <memory>
#include <string>

#include "elements/EditKan.h"
#include "elements/EditKanCR.h"
#include "elements/EditOkurigana.h"
#include "kunten-editor/doc/EditKanSentence.h"
#include "kunten-editor/doc/KuntenText.h"
#include "model/EditChar.h"
#include "platform/OleHiddenRun.h"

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

// The built kunten editor beside the benchmarks' folder.
std::string OrvikPath() {
  return QFileInfo(QCoreApplication::applicationDirPath() + "/../Orvik").absoluteFilePath().toStdString();
}

void BM_HiddenRunToPicture(benchmark::State& state) {
  const std::string text = PassageText(int(state.range(0)));
  COleHiddenRun run(OrvikPath(), 120000);
  for (auto _ : state) {
    OLE_SERVER_DATA data;
    if (!run.Run(text, &data)) state.SkipWithError(run.GetError().c_str());
    benchmark::DoNotOptimize(data.picture);
  }
}
BENCHMARK(BM_HiddenRunToPicture)->Arg(3)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HiddenRunToPicture)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_HiddenRunShape(benchmark::State& state) {
  const std::string text = PassageText(int(state.range(1)), Shape(state.range(0)));
  state.counters["bytes"] = double(text.size());
  COleHiddenRun run(OrvikPath(), 120000);
  for (auto _ : state) {
    OLE_SERVER_DATA data;
    if (!run.Run(text, &data)) state.SkipWithError(run.GetError().c_str());
    benchmark::DoNotOptimize(data.picture);
  }
}
BENCHMARK(BM_HiddenRunShape)
    ->ArgNames({"shape", "blocks"})
    ->ArgsProduct({{ShortLines, OneParagraph, MarkedLines}, {1000, 4000}})
    ->ArgsProduct({{PlainLine, LongKana}, {30000, 90000}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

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
