#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/commands/ViewCommands.h"
#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "bench/support/FramedWindow.h"
#include "bench/support/PdfPrint.h"
#include "bench/support/ProcessMemory.h"
#include "elements/EditPrint.h"
#include "model/CoordMapper.h"
#include "model/EditCR.h"
#include "model/EditSentence.h"
#include "model/LayoutDC.h"
#include "resources/Resource.h"
#include "ui/CmdUI.h"

// One sentence of a million characters over some hundred page boxes: placing and printing it
// are to take time in proportion to its length, and the caret's command states and a typed key
// time in proportion to what they change and show. With paragraphs of 25 characters (1), or as
// one paragraph (0); as one paragraph of letters without punctuation (2), a typed character
// moves every later line break, none meeting a line break of before again.
namespace {

constexpr char16_t kText[] = u"次の文章を読んで、後の問いに答えなさい。The quick brown fox jumps over the lazy dog. ";
constexpr char16_t kUnpunctuated[] = u"春はあけぼのやうやう白くなりゆく山ぎは";
constexpr int kParagraphLength = 25;

std::unique_ptr<CEditSentence> BuildSentence(int nChars, int nParagraphs) {
  auto sentence = std::make_unique<CEditSentence>();
  sentence->m_nKind = CEditSentence::KindQuestion;
  const std::u16string text(nParagraphs == 2 ? kUnpunctuated : kText);
  for (int i = 0; i < nChars; ++i) {
    if (nParagraphs == 1 && i % kParagraphLength == kParagraphLength - 1)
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
  auto sentence = BuildSentence(int(state.range(0)), int(state.range(1)));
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

// The sentence as the only part of a new sheet, open in the program's frame of 1200 x 900
// pixels with the caret at its start, the farthest from its paragraph's end.
class CLongSentenceSheet {
 public:
  CLongSentenceSheet(int nChars, int nParagraphs, int nCaret = 0, BOOL bVertical = FALSE) : m_window(std::string()) {
    CEditPrint& sheet = *Doc().GetPrint();
    sheet.DeleteAllChildren();
    sheet.m_nReserved0 = bVertical;
    m_pSentence = BuildSentence(nChars, nParagraphs).release();
    sheet.AppendChild(m_pSentence);
    View().OnInitialUpdate();
    View().SetCaretNode(m_pSentence->GetEditChildAt(nCaret));
    m_window.Settle();
    m_nCaret = nCaret;
  }
  bool IsOpen() const { return m_window.IsOpen(); }
  int Caret() const { return m_nCaret; }
  CVorelDoc& Doc() { return m_window.Doc(); }
  CVorelView& View() { return m_window.View(); }
  CEditSentence& Sentence() { return *m_pSentence; }
  bench::CFramedWindow& Window() { return m_window; }

 private:
  bench::CFramedWindow m_window;
  CEditSentence* m_pSentence = nullptr;
  int m_nCaret = 0;
};

// Every page printed into a PDF file at the printer's resolution, as File > Print prints it.
void BM_PrintLongSentenceToPdf(benchmark::State& state) {
  CLongSentenceSheet sheet(int(state.range(0)), int(state.range(1)));
  QTemporaryDir dir;
  for (auto _ : state)
    bench::PrintEveryPageToPdf(sheet.View(), *sheet.Doc().GetPrint(), dir.filePath(QStringLiteral("sentence.pdf")));
  state.counters["pages"] = sheet.Doc().GetPrint()->m_nPageCount;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PrintLongSentenceToPdf)
    ->ArgNames({"chars", "paragraphs"})
    ->Args({250000, 0})
    ->Args({1000000, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The states of the paragraph and line commands at the caret, as the frame asks for them when
// the loop goes idle after an event and before each shortcut.
void BM_CaretCommandStatesInLongSentence(benchmark::State& state) {
  CLongSentenceSheet sheet(int(state.range(0)), int(state.range(1)));
  CViewCommands commands(&sheet.View());
  QAction action;
  const UINT ids[] = {ID_ALIGN_LEFT,       ID_ALIGN_RIGHT,   ID_ALIGN_CENTER,     ID_ALIGN_JUSTIFY,
                      ID_ALIGN_DISTRIBUTE, ID_FORMAT_BULLET, ID_FORMAT_UNDERLINE, ID_FORMAT_STRIKEOUT};
  for (auto _ : state) {
    for (UINT nID : ids) {
      CCmdUI ui(nID, &action);
      ui.DoUpdate(&commands);
    }
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CaretCommandStatesInLongSentence)
    ->ArgNames({"chars", "paragraphs"})
    ->Args({250000, 0})
    ->Args({1000000, 0})
    ->Unit(benchmark::kMicrosecond);

// Milliseconds from the key, through the frame, to the painted screen and the frame's idle
// update; a character when text is given.
double TimedKey(CLongSentenceSheet& sheet, int nKey, const QString& text = QString()) {
  bench::CFramedWindow& window = sheet.Window();
  return window.Timed([&] {
    if (text.isEmpty())
      window.Key(nKey);
    else
      window.Type(text);
  });
}

// Samples into the counters: the median and the slowest, and the 99th percentile only from
// enough of them. FALSE when a key painted nothing.
bool ReportTimes(benchmark::State& state, const std::vector<double>& times) {
  if (times.empty() || *std::min_element(times.begin(), times.end()) < 0) {
    state.SkipWithError("a key painted nothing within a minute");
    return false;
  }
  state.counters["samples"] = double(times.size());
  state.counters["p50_ms"] = bench::NearestRank(times, 0.5);
  if (times.size() >= bench::kSamplesForP99) state.counters["p99_ms"] = bench::NearestRank(times, 0.99);
  state.counters["max_ms"] = bench::NearestRank(times, 1.0);
  return true;
}

// The first character typed after opening, from its key to the painted screen.
void BM_FirstTypedKeyToPaintInLongSentence(benchmark::State& state) {
  CLongSentenceSheet sheet(int(state.range(0)), int(state.range(1)));
  std::vector<double> times;
  for (auto _ : state) {
    times.push_back(TimedKey(sheet, Qt::Key_unknown, QString::fromUtf16(u"あ")));
    state.SetIterationTime(std::max(0.0, times.back()) / 1000);
  }
  if (ReportTimes(state, times)) state.counters["pages"] = sheet.Doc().GetPrint()->m_nPageCount;
}
BENCHMARK(BM_FirstTypedKeyToPaintInLongSentence)
    ->ArgNames({"chars", "paragraphs"})
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

enum LaterKey { kCharacter, kEnterAlone, kBackSpaceChar };

// Keys after the first, each from its key to the painted screen, with the caret at the start,
// in the middle or near the end of the sentence: a character, Enter (the BackSpace that joins
// the paragraphs again is not timed), and BackSpace deleting a character. The lines broken by
// the last timed key are counted.
void BM_LaterKeysToPaintInLongSentence(benchmark::State& state) {
  const int chars = int(state.range(0));
  const int caret = int(state.range(2)) * (chars / 2);
  CLongSentenceSheet sheet(chars, int(state.range(1)), std::min(caret, chars - 10));
  TimedKey(sheet, Qt::Key_unknown, QString::fromUtf16(u"あ"));
  const auto kind = LaterKey(state.range(3));
  std::vector<double> times;
  double linesBroken = 0;
  for (auto _ : state) {
    if (kind == kCharacter) {
      times.push_back(TimedKey(sheet, Qt::Key_unknown, QString::fromUtf16(u"い")));
    } else if (kind == kEnterAlone) {
      times.push_back(TimedKey(sheet, Qt::Key_Return));
    } else {
      times.push_back(TimedKey(sheet, Qt::Key_Backspace));
    }
    linesBroken = sheet.Sentence().GetLinesBrokenLastMeasure();
    if (kind == kEnterAlone) TimedKey(sheet, Qt::Key_Backspace);
    state.SetIterationTime(std::max(0.0, times.back()) / 1000);
  }
  if (ReportTimes(state, times)) state.counters["lines_broken"] = linesBroken;
}
BENCHMARK(BM_LaterKeysToPaintInLongSentence)
    ->ArgNames({"chars", "paragraphs", "caret_half", "key"})
    ->ArgsProduct({{1000000}, {0, 1, 2}, {0, 1}, {kCharacter, kEnterAlone, kBackSpaceChar}})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

enum LineKey { kEnter, kBackSpaceJoin, kDeleteJoin };

// The first question part of a new sheet with its first paragraph nChars long, as text typed
// or pasted into it leaves it: the characters, the hidden points node, the line end.
class CLongFirstParagraphSheet {
 public:
  CLongFirstParagraphSheet(int nChars, int nCaret, BOOL bVertical) : m_window(std::string()) {
    CEditPrint& sheet = *Doc().GetPrint();
    sheet.m_nReserved0 = bVertical;
    m_pPart = dynamic_cast<CEditSentence*>(sheet.GetChildAt(0));
    if (!m_pPart) return;
    const std::vector<CQVXMLNode*> ends(m_pPart->m_arrChildren.begin(), m_pPart->m_arrChildren.end());
    m_pPart->RemoveChildren(0, m_pPart->GetChildCount());
    const std::u16string text(kText);
    for (int i = 0; i < nChars; ++i) m_pPart->AppendChild(new CEditChar(text[size_t(i) % text.size()]));
    for (CQVXMLNode* node : ends) m_pPart->AppendChild(node);
    View().OnInitialUpdate();
    View().SetCaretNode(m_pPart->GetEditChildAt(nCaret));
    m_window.Settle();
  }
  bool IsOpen() const { return m_window.IsOpen() && m_pPart; }
  CVorelDoc& Doc() { return m_window.Doc(); }
  CVorelView& View() { return m_window.View(); }
  CEditSentence& Part() { return *m_pPart; }
  bench::CFramedWindow& Window() { return m_window; }

 private:
  bench::CFramedWindow m_window;
  CEditSentence* m_pPart = nullptr;
};

double TimedLineKey(bench::CFramedWindow& window, int nKey) {
  return window.Timed([&] { window.Key(nKey); });
}

// The caret stands before the line end that Enter put in front of it.
void PutCaretBeforeLineEnd(CLongFirstParagraphSheet& sheet) {
  CEditNode* caret = sheet.View().GetCaret().m_pCaretNode;
  const int at = caret ? caret->GetIndex() : -1;
  if (at > 0) sheet.View().SetCaretNode(sheet.Part().GetEditChildAt(at - 1));
}

// One key that adds or removes a line: Enter, BackSpace joining the line Enter made to the one
// before, or Delete joining it with the caret before the line end. Only that key is timed, from
// its key through the frame to the painted screen and the frame's idle update; the key that
// prepares or undoes it is not, and the loop settles before the next.
double TimeLineKey(CLongFirstParagraphSheet& sheet, LineKey key) {
  bench::CFramedWindow& window = sheet.Window();
  double ms = 0;
  if (key == kEnter) {
    ms = TimedLineKey(window, Qt::Key_Return);
    window.Settle();
    TimedLineKey(window, Qt::Key_Backspace);
  } else {
    TimedLineKey(window, Qt::Key_Return);
    if (key == kDeleteJoin) PutCaretBeforeLineEnd(sheet);
    window.Settle();
    ms = TimedLineKey(window, key == kDeleteJoin ? Qt::Key_Delete : Qt::Key_Backspace);
  }
  window.Settle();
  return ms;
}

// Enter, BackSpace joining lines and Delete joining lines near the start, in the middle and
// near the end of a question's first paragraph of a million characters, in both writing
// directions: each key timed alone, 100 samples for a 99th percentile. The first key after
// opening, which splits or joins the paragraph for the first time, is counted apart.
void BM_LineKeysToPaintInLongFirstParagraph(benchmark::State& state) {
  const int chars = int(state.range(0));
  const int where = int(state.range(1));
  const int caret = where == 0 ? 10 : where == 1 ? chars / 2 : chars - 10;
  CLongFirstParagraphSheet sheet(chars, caret, BOOL(state.range(3)));
  if (!sheet.IsOpen()) {
    state.SkipWithError("the sheet did not open");
    return;
  }
  const auto key = LineKey(state.range(2));
  const double first = TimeLineKey(sheet, key);
  std::vector<double> times;
  for (auto _ : state) {
    times.push_back(TimeLineKey(sheet, key));
    state.SetIterationTime(std::max(0.0, times.back()) / 1000);
  }
  if (!ReportTimes(state, times)) return;
  state.counters["first_ms"] = first;
  state.counters["lines_broken"] = sheet.Part().GetLinesBrokenLastMeasure();
}
BENCHMARK(BM_LineKeysToPaintInLongFirstParagraph)
    ->ArgNames({"chars", "where", "key", "vertical"})
    ->ArgsProduct({{1000000}, {0, 1, 2}, {kEnter, kBackSpaceJoin, kDeleteJoin}, {1, 0}})
    ->Iterations(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
