#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QFont>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/BenchSheet.h"
#include "bench/support/FramedWindow.h"

// The paste of EditScaleBench's "until idle", given to Qt's rich-text engine for comparison: the
// same question bank as paragraphs (four of 25 characters a major, a 3 x 4 table after every
// fourth, two minors of a question and an answer paragraph each) on A4 pages with 15 mm margins,
// 25 lines of text pasted a few characters into the first major, timed through the pagination
// of every page after it (pageCount), then taken back untimed. A paste that moves every later
// line costs any paginating layout the pages after it.
namespace {

QString Chars(int nCount) {
  const std::u16string text(bench::kText);
  QString s;
  for (int i = 0; i < nCount; ++i) s += QChar(text[size_t(i) % text.size()]);
  return s;
}

void BuildBank(QTextDocument& doc, int nMajors, int nMinors) {
  QFont font("IPAPMincho");
  font.setPointSizeF(10.5);
  doc.setDefaultFont(font);
  const double mm = 96 / 25.4;
  doc.setPageSize(QSizeF((210 - 30) * mm, (297 - 30) * mm));
  QTextCursor c(&doc);
  const QString paragraph = Chars(bench::kParagraphLength);
  for (int q = 0; q < nMajors; ++q) {
    for (int p = 0; p < 4 + 2 * nMinors; ++p) {
      c.insertText(paragraph);
      c.insertBlock();
    }
    if (q % bench::kTableEvery != 0) continue;
    QTextTable* table = c.insertTable(3, 4);
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 4; ++k) table->cellAt(r, k).firstCursorPosition().insertText(paragraph);
    c.movePosition(QTextCursor::End);
    c.insertBlock();
  }
  doc.pageCount();
}

void BM_PeerPasteThroughPages(benchmark::State& state) {
  const int nMajors = int(state.range(0));
  QTextDocument doc;
  BuildBank(doc, nMajors, 2);
  QString lines;
  for (int i = 0; i < 25; ++i) lines += Chars(bench::kParagraphLength) + "\n";
  std::vector<double> times;
  QElapsedTimer timer;
  for (auto _ : state) {
    times.clear();
    for (size_t i = 0; i < bench::kSamplesForP99; ++i) {
      QTextCursor at(&doc);
      at.setPosition(10);
      timer.start();
      at.insertText(lines);
      doc.pageCount();
      times.push_back(double(timer.nsecsElapsed()) / 1e6);
      doc.undo();
      doc.pageCount();
    }
    double total = 0;
    for (double t : times) total += t;
    state.SetIterationTime(total / 1000);
  }
  state.counters["p50_ms"] = bench::NearestRank(times, 0.5);
  state.counters["p99_ms"] = bench::NearestRank(times, 0.99);
  state.counters["pages"] = doc.pageCount();
}
BENCHMARK(BM_PeerPasteThroughPages)->ArgName("majors")->Arg(100)->Arg(1600)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
