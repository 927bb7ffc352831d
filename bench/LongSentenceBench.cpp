#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/ProcessMemory.h"
#include "model/CoordMapper.h"
#include "model/EditCR.h"
#include "model/EditSentence.h"
#include "model/LayoutDC.h"

// One sentence of a million characters over some thousand page boxes: placing it is to take
// time in proportion to its length. With paragraphs of 25 characters, or as one paragraph.
namespace {

constexpr char16_t kText[] = u"次の文章を読んで、後の問いに答えなさい。The quick brown fox jumps over the lazy dog. ";
constexpr int kParagraphLength = 25;

std::unique_ptr<CEditSentence> BuildSentence(int nChars, bool bParagraphs) {
  auto sentence = std::make_unique<CEditSentence>();
  sentence->m_nKind = CEditSentence::KindQuestion;
  const std::u16string text(kText);
  for (int i = 0; i < nChars; ++i) {
    if (bParagraphs && i % kParagraphLength == kParagraphLength - 1)
      sentence->AppendChild(new CEditCR);
    else
      sentence->AppendChild(new CEditChar(text[size_t(i) % text.size()]));
  }
  return sentence;
}

void Measure(CEditSentence& sentence) {
  CLayoutDC dc;
  CCoordMapper mapper;
  EDIT_LAYOUT_PARAM param{};
  param.nWidth = 17000;
  param.nPageHeight = 25000;
  sentence.Measure(&dc, &mapper, &param);
}

// Every box placed once, as the sheet places a sentence after measuring it.
void PlaceAllBoxes(CEditSentence& sentence, int nPass) {
  for (int b = 0; b < sentence.GetBoxCount(); ++b) {
    EDIT_LAYOUT_PARAM param{};
    param.nX = 2000 + nPass % 2;  // elsewhere than the last pass, so that nothing is kept
    param.nY = 2000;
    param.nPage = b + 1;
    param.nBox = b;
    sentence.Arrange(&param, 0);
  }
}

void BM_PlaceLongSentence(benchmark::State& state) {
  auto sentence = BuildSentence(int(state.range(0)), state.range(1) != 0);
  Measure(*sentence);
  int pass = 0;
  for (auto _ : state) PlaceAllBoxes(*sentence, pass++);
  state.counters["boxes"] = sentence->GetBoxCount();
  state.counters["rss_mb"] = bench::ResidentMegabytes();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlaceLongSentence)
    ->ArgNames({"chars", "paragraphs"})
    ->Args({250000, 1})
    ->Args({1000000, 1})
    ->Args({250000, 0})
    ->Args({1000000, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
