#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "platform/DomDocument.h"
#include "platform/DomMemoryBudget.h"
#include "platform/DomParser.h"
#include "platform/DomShapeCheck.h"

// Documents just under the parser's bounds, the worst a file may be and still be read: how long
// the parse takes for each shape. The sizes follow from the bounds (the shape's counts and the
// tree's bytes), so that they move with them; a run whose document is refused says why.
// Beyond the shape's bounds a document is refused by one linear scan.
namespace {

// The tree bytes each repetition of the unit adds, from the parse of a sample of them.
double TreeBytesPerUnit(const std::u16string& unit) {
  constexpr int kSample = 2000;
  std::u16string xml = u"<r>";
  for (int n = 0; n < kSample; ++n) xml += unit;
  CDomMemoryBudget counter(kXmlMaxTreeBytes);
  CDomDocument doc;
  if (!doc.loadXML(xml + u"</r>")) return 0;
  return double(counter.Growth()) / kSample;
}

std::u16string Repeated(const std::u16string& unit, long count) {
  std::u16string xml = u"<r>";
  for (long n = 0; n < count; ++n) xml += unit;
  return xml + u"</r>";
}

bool Reads(const std::u16string& xml) {
  CDomDocument doc;
  return doc.loadXML(xml);
}

// The most repetitions within the shape's bound and within nine tenths of the tree's bytes,
// fewer by a twentieth at a time until the document is read: the parse holds its input, its
// names and its working buffers beside the tree, more of them than the sample shows. 0 when
// none is read.
long RepetitionsWithinBounds(const std::u16string& unit, long nShapeBound) {
  const double perUnit = TreeBytesPerUnit(unit);
  long count = std::min(nShapeBound, perUnit > 0 ? long(0.9 * double(kXmlMaxTreeBytes) / perUnit) : 0);
  for (int step = 0; count > 0 && step < 20; ++step, count -= std::max(1L, count / 20))
    if (Reads(Repeated(unit, count))) return count;
  return 0;
}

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

// Elements of the most attributes allowed, as many as the bounds let through.
void BM_MostAttributesPerElement(benchmark::State& state) {
  const std::u16string element = u"<e" + Attributes(kXmlShapeLimits.nAttributes) + u"/>";
  const long count = RepetitionsWithinBounds(element, kXmlShapeLimits.nNodes / (kXmlShapeLimits.nAttributes + 1) - 1);
  if (count == 0) return state.SkipWithError("no document of such elements is read");
  Load(state, Repeated(element, count), true);
  state.counters["elements"] = double(count);
}
BENCHMARK(BM_MostAttributesPerElement)->Unit(benchmark::kMillisecond);

void BM_MostElements(benchmark::State& state) {
  const long count = RepetitionsWithinBounds(u"<a/>", std::min(kXmlShapeLimits.nNodes, kXmlShapeLimits.nElements) - 1);
  if (count == 0) return state.SkipWithError("no document of such elements is read");
  Load(state, Repeated(u"<a/>", count), true);
  state.counters["elements"] = double(count);
}
BENCHMARK(BM_MostElements)->Unit(benchmark::kMillisecond);

// One element of a hundred thousand attributes, refused before the parser sees it.
void BM_TooManyAttributesRefused(benchmark::State& state) {
  Load(state, u"<r" + Attributes(100000) + u"/>", false);
}
BENCHMARK(BM_TooManyAttributesRefused)->Unit(benchmark::kMillisecond);

}  // namespace
