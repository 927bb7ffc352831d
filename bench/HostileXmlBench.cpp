#include <benchmark/benchmark.h>

#include <string>

#include "platform/DomDocument.h"
#include "platform/DomShapeCheck.h"

// Documents at the parser's bounds, the worst a file may be and still be read: how long the
// parse takes for each shape. Beyond them a document is refused by one linear scan.
namespace {

std::u16string Attributes(int count) {
  std::u16string text;
  for (int i = 0; i < count; ++i) {
    const std::string number = std::to_string(i);
    text += u" a" + std::u16string(number.begin(), number.end()) + u"=\"\"";
  }
  return text;
}

void Load(benchmark::State& state, const std::u16string& xml, bool bReads) {
  for (auto _ : state) {
    CDomDocument doc;
    if (doc.loadXML(xml) != bReads) {
      const std::u16string why = doc.parseError().reason();
      state.SkipWithError(("unexpected outcome: " + std::string(why.begin(), why.end())).c_str());
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(xml.size() * 2));
}

// Elements of the most attributes allowed, about 8 MB of them: libxml2 itself refuses much
// larger documents of this kind ("Huge input lookup").
void BM_MostAttributesPerElement(benchmark::State& state) {
  const std::u16string element = u"<e" + Attributes(kXmlShapeLimits.nAttributes) + u"/>";
  std::u16string xml = u"<r>";
  for (int n = 0; n < 3000; ++n) xml += element;
  Load(state, xml + u"</r>", true);
}
BENCHMARK(BM_MostAttributesPerElement)->Unit(benchmark::kMillisecond);

void BM_MostElements(benchmark::State& state) {
  std::u16string xml = u"<r>";
  for (long n = 1; n < kXmlShapeLimits.nNodes; ++n) xml += u"<a/>";
  Load(state, xml + u"</r>", true);
}
BENCHMARK(BM_MostElements)->Unit(benchmark::kMillisecond);

// One element of a hundred thousand attributes, refused before the parser sees it.
void BM_TooManyAttributesRefused(benchmark::State& state) {
  Load(state, u"<r" + Attributes(100000) + u"/>", false);
}
BENCHMARK(BM_TooManyAttributesRefused)->Unit(benchmark::kMillisecond);

}  // namespace
