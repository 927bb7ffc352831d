#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/doc/VorelDoc.h"
#include "bench/support/BenchMessages.h"

// Opening the largest sheets, as a hostile or runaway writer would make them: many major
// questions of many paragraphs, up to just under the file bound. What counts is the peak the
// process holds while the file is opened or refused (VmHWM, reset before the open).
namespace {

constexpr char kHead[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<print><SearchProgID/><SearchInfo/>";
constexpr char kStyleHead[] =
    "<xsl:stylesheet xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
    "xmlns:fo=\"http://www.w3.org/1999/XSL/Format\" id=\"style1\" version=\"1.0\"><xsl:template match=\"/\">"
    "<fo:root><fo:layout-master-set><fo:simple-page-master page-height=\"297mm\" page-width=\"210mm\" "
    "margin-top=\"10mm\" margin-bottom=\"10mm\" margin-left=\"10mm\" margin-right=\"10mm\" master-name=\"BodyPage\">"
    "<fo:region-body column-count=\"1\" margin-top=\"0mm\" margin-bottom=\"0mm\" margin-left=\"0mm\" "
    "margin-right=\"0mm\" reference-orientation=\"0\"/></fo:simple-page-master><fo:page-sequence-master "
    "master-name=\"SequenceMaster\"><fo:single-page-master-reference master-reference=\"BodyPage\"/>"
    "</fo:page-sequence-master></fo:layout-master-set><fo:page-sequence master-reference=\"SequenceMaster\">"
    "<fo:static-content flow-name=\"kimei-region\"/><fo:static-content flow-name=\"xsl-region-before\"/>"
    "<fo:static-content flow-name=\"xsl-region-after\"/><fo:flow flow-name=\"xsl-region-body\">";
constexpr char kStyleFlowEnd[] = "</fo:flow></fo:page-sequence></fo:root></xsl:template>";
constexpr char kBlockHead[] =
    "<fo:block text-align=\"left\"><fo:inline font-family=\"ＭＳ Ｐ明朝\" font-size=\"10.5pt\"><xsl:value-of select=\"sp[";
constexpr char kBlockTail[] = "]\"/></fo:inline></fo:block>";
constexpr char kParagraph[] = "次の文章を読んで、後の問いに答えなさい。春はあけぼの。";

struct SHEET_SHAPE {
  int nMajors;
  int nParagraphs;  // of each major question
  int nRepeats;     // of the paragraph's text
};

std::string Major(int m) {
  std::string digits = std::to_string(m);
  return std::string(4 - std::min<size_t>(4, digits.size()), '0') + digits;
}

void WriteData(std::ofstream& out, const SHEET_SHAPE& shape) {
  out << "<MondaiID>";
  for (int m = 1; m <= shape.nMajors; ++m) out << "9998" << Major(m) << "00000,0,";
  out << "</MondaiID><MondaiID2>";
  for (int m = 1; m <= shape.nMajors; ++m) out << "999,0,0,0,0,0,9998" << Major(m) << ",0,0,";
  out << "</MondaiID2>";
  std::string text;
  for (int r = 0; r < shape.nRepeats; ++r) text += kParagraph;
  for (int m = 1; m <= shape.nMajors; ++m) {
    out << "<dmon><mon><dai>";
    for (int p = 0; p < shape.nParagraphs; ++p) out << "<sp>" << text << "</sp>";
    out << "</dai><ran/><kai/><setsu/></mon></dmon>";
  }
}

void WriteStylesheet(std::ofstream& out, const SHEET_SHAPE& shape) {
  out << kStyleHead;
  for (int m = 1; m <= shape.nMajors; ++m) out << "<xsl:apply-templates select=\"/print/dmon[" << m << "]/mon/dai\"/>";
  out << kStyleFlowEnd;
  for (int m = 1; m <= shape.nMajors; ++m) {
    out << "<xsl:template match=\"/print/dmon[" << m << "]/mon/dai\"><fo:block-container>"
        << "<fo:initial-property-set line-height.optimum=\"2pt\"/>";
    for (int p = 1; p <= shape.nParagraphs; ++p) out << kBlockHead << p << kBlockTail;
    out << "</fo:block-container></xsl:template>";
  }
  out << "</xsl:stylesheet>";
}

// Written piece by piece, so that making the file adds nothing to the peak.
bool WriteSheet(const std::string& path, const SHEET_SHAPE& shape) {
  std::ofstream out(path, std::ios::binary);
  out << kHead;
  WriteData(out, shape);
  WriteStylesheet(out, shape);
  out << "</print>";
  return bool(out.flush());
}

// The refusal is shown once, so that a run tells which bound stopped the file.
class CPrintedMessages : public bench::CBenchMessages {
 public:
  int ShowMessage(const CStringW& text, const CStringW& caption, int buttons, int icon) override {
    if (m_nShown == 0) std::fprintf(stderr, "%s\n", QString::fromStdU16String(text.str()).toUtf8().constData());
    return CBenchMessages::ShowMessage(text, caption, buttons, icon);
  }
};

double StatusMegabytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string word; status >> word;) {
    long kilobytes = 0;
    if (word == key && status >> kilobytes) return double(kilobytes) / 1024.0;
  }
  return 0;
}

// The peak is counted from here on: writing 5 to clear_refs resets the high-water mark.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_OpenLargestSheet(benchmark::State& state) {
  const SHEET_SHAPE shape{int(state.range(0)), int(state.range(1)), int(state.range(2))};
  QTemporaryDir dir;
  const std::string path = dir.filePath("largest.qvp").toStdString();
  if (!WriteSheet(path, shape)) {
    state.SkipWithError("the sheet could not be written");
    return;
  }
  CPrintedMessages messages;
  BOOL opened = FALSE;
  const double before = StatusMegabytes("VmRSS:");
  ResetPeak();
  for (auto _ : state) {
    CVorelDoc doc(&messages);
    opened = doc.OpenDocument(path);
  }
  state.counters["file_mb"] = double(QFileInfo(QString::fromStdString(path)).size()) / (1024.0 * 1024.0);
  state.counters["opened"] = opened;
  state.counters["messages"] = messages.m_nShown;
  state.counters["rss_before_mb"] = before;
  state.counters["peak_mb"] = StatusMegabytes("VmHWM:");
}
// Run one at a time (--benchmark_filter) for each peak on its own. Many paragraphs: 20,000
// open, 44 MB and 93 MB are refused; long paragraphs: 970,000 characters open, a 115 MB file
// is refused.
BENCHMARK(BM_OpenLargestSheet)
    ->ArgNames({"majors", "paragraphs", "repeats"})
    ->Args({20, 1000, 1})
    ->Args({200, 1000, 1})
    ->Args({416, 1000, 1})
    ->Args({30, 20, 60})
    ->Args({1200, 20, 60})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
