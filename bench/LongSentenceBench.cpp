#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/commands/ViewCommands.h"
#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "bench/support/BenchMessages.h"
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

// The sentence as the only part of a new sheet, open in a view of 1200 x 900 pixels with the
// caret at its start, the farthest from its paragraph's end.
class CLongSentenceSheet {
 public:
  CLongSentenceSheet(int nChars, int nParagraphs, int nCaret = 0, BOOL bVertical = FALSE) {
    m_doc.OnNewDocument();
    CEditPrint& sheet = *m_doc.GetPrint();
    sheet.DeleteAllChildren();
    sheet.m_nReserved0 = bVertical;
    m_pSentence = BuildSentence(nChars, nParagraphs).release();
    sheet.AppendChild(m_pSentence);
    m_view.resize(1200, 900);
    m_view.show();
    m_view.setFocus();
    m_view.OnInitialUpdate();
    m_view.SetCaretNode(m_pSentence->GetEditChildAt(nCaret));
    QApplication::processEvents();
    m_nCaret = nCaret;
  }
  int Caret() const { return m_nCaret; }
  CVorelDoc& Doc() { return m_doc; }
  CVorelView& View() { return m_view; }
  CEditSentence& Sentence() { return *m_pSentence; }

 private:
  bench::CBenchMessages m_messages;
  CVorelDoc m_doc{&m_messages};
  CVorelView m_view{&m_doc};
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

// The first character typed after opening, from its key event to the painted screen.
void BM_FirstTypedKeyToPaintInLongSentence(benchmark::State& state) {
  CLongSentenceSheet sheet(int(state.range(0)), int(state.range(1)));
  for (auto _ : state) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf16(u"あ"));
    QCoreApplication::sendEvent(&sheet.View(), &key);
    sheet.View().viewport()->repaint();
  }
  state.counters["pages"] = sheet.Doc().GetPrint()->m_nPageCount;
}
BENCHMARK(BM_FirstTypedKeyToPaintInLongSentence)
    ->ArgNames({"chars", "paragraphs"})
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void SendKey(CVorelView& view, int nKey, const QString& text) {
  QKeyEvent key(QEvent::KeyPress, nKey, Qt::NoModifier, text);
  QCoreApplication::sendEvent(&view, &key);
  view.viewport()->repaint();
}

// Keys after the first, each from its key event to the painted screen, with the caret at the
// start, in the middle or near the end of the sentence: characters, Enter, and BackSpace
// (which joins the paragraphs again after Enter). The lines broken by the last key are counted.
void BM_LaterKeysToPaintInLongSentence(benchmark::State& state) {
  const int chars = int(state.range(0));
  const int caret = int(state.range(2)) * (chars / 2);
  CLongSentenceSheet sheet(chars, int(state.range(1)), std::min(caret, chars - 10));
  SendKey(sheet.View(), Qt::Key_unknown, QString::fromUtf16(u"あ"));
  const int kind = int(state.range(3));
  for (auto _ : state) {
    if (kind == 0) {
      SendKey(sheet.View(), Qt::Key_unknown, QString::fromUtf16(u"い"));
    } else if (kind == 1) {
      SendKey(sheet.View(), Qt::Key_Return, QString());
      SendKey(sheet.View(), Qt::Key_Backspace, QString());
    } else {
      SendKey(sheet.View(), Qt::Key_Backspace, QString());
    }
  }
  state.counters["lines_broken"] = sheet.Sentence().GetLinesBrokenLastMeasure();
}
BENCHMARK(BM_LaterKeysToPaintInLongSentence)
    ->ArgNames({"chars", "paragraphs", "caret_half", "key"})
    ->ArgsProduct({{1000000}, {0, 1, 2}, {0, 1}, {0, 1, 2}})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

enum LineKey { kEnter, kBackSpaceJoin, kDeleteJoin };

// The caret stands before the line end that Enter put in front of it.
void PutCaretBeforeLineEnd(CLongSentenceSheet& sheet) {
  CEditNode* caret = sheet.View().GetCaret().m_pCaretNode;
  const int at = caret ? sheet.Sentence().IndexOfChildNear(caret, sheet.Caret()) : -1;
  if (at > 0) sheet.View().SetCaretNode(sheet.Sentence().GetEditChildAt(at - 1));
}

// One key that adds or removes a line: Enter, BackSpace joining the line Enter made to the one
// before, or Delete joining it with the caret before the line end. Only that key is timed, from
// its key event to the painted screen; the key that undoes it is not.
double TimeLineKey(CLongSentenceSheet& sheet, LineKey key) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point start;
  if (key == kEnter) {
    start = Clock::now();
    SendKey(sheet.View(), Qt::Key_Return, QString());
  } else {
    SendKey(sheet.View(), Qt::Key_Return, QString());
    if (key == kDeleteJoin) PutCaretBeforeLineEnd(sheet);
    start = Clock::now();
    SendKey(sheet.View(), key == kDeleteJoin ? Qt::Key_Delete : Qt::Key_Backspace, QString());
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (key == kEnter) SendKey(sheet.View(), Qt::Key_Backspace, QString());
  return seconds;
}

// The 99th percentile by nearest rank.
double Percentile99(std::vector<double> times) {
  if (times.empty()) return 0;
  std::sort(times.begin(), times.end());
  const size_t rank = (times.size() * 99 + 99) / 100;
  return times[std::min(rank, times.size()) - 1];
}

// Enter, BackSpace joining lines and Delete joining lines near the start, in the middle and
// near the end of the sentence, in both writing directions: each key within a frame.
void BM_LineKeysToPaintInLongSentence(benchmark::State& state) {
  const int chars = int(state.range(0));
  const int where = int(state.range(2));
  const int caret = where == 0 ? 10 : where == 1 ? chars / 2 : chars - 10;
  CLongSentenceSheet sheet(chars, int(state.range(1)), caret, BOOL(state.range(4)));
  SendKey(sheet.View(), Qt::Key_unknown, QString::fromUtf16(u"あ"));
  std::vector<double> times;
  for (auto _ : state) {
    times.push_back(TimeLineKey(sheet, LineKey(state.range(3))));
    state.SetIterationTime(times.back());
  }
  state.counters["p99_ms"] = Percentile99(times) * 1000;
  state.counters["max_ms"] = *std::max_element(times.begin(), times.end()) * 1000;
  state.counters["lines_broken"] = sheet.Sentence().GetLinesBrokenLastMeasure();
}
BENCHMARK(BM_LineKeysToPaintInLongSentence)
    ->ArgNames({"chars", "paragraphs", "where", "key", "vertical"})
    ->ArgsProduct({{1000000}, {0, 1}, {0, 1, 2}, {kEnter, kBackSpaceJoin, kDeleteJoin}, {0, 1}})
    ->Iterations(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
