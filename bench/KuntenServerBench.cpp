// The kunten editor's hidden run from start to picture, for 3 and for 300 kanbun blocks
// (planning targets 1 s and 2 s) and for 10,000 (the container gives a hidden run 10 s; the
// native data of 50,000 are over the container's limit), and the 300-block passage's store
// and load (target 50 ms).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <memory>
#include <string>

#include "elements/EditKan.h"
#include "elements/EditKanCR.h"
#include "kunten-editor/doc/EditKanSentence.h"
#include "kunten-editor/doc/KuntenText.h"
#include "model/EditChar.h"
#include "platform/OleHiddenRun.h"

namespace {

std::unique_ptr<CEditKanSentence> Passage(int blocks) {
  auto root = std::make_unique<CEditKanSentence>();
  for (int i = 0; i < blocks; ++i) {
    auto* block = new CEditKan;
    CEditChar kanji(u'之');
    block->CreatePartsFromChar(&kanji, FALSE);
    root->AppendChild(block);
    if (i % 10 == 9) root->AppendChild(new CEditKanCR);
  }
  root->AppendChild(new CEditKanCR);
  return root;
}

std::string PassageText(int blocks) {
  std::string bytes;
  CKuntenText::Store(*Passage(blocks), bytes);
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
