#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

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
// time in proportion to what they change and show. With paragraphs of 25 characters, or as
// one paragraph.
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

// The sentence as the only part of a new sheet, open in a view of 1200 x 900 pixels with the
// caret at its start, the farthest from its paragraph's end.
class CLongSentenceSheet {
 public:
  CLongSentenceSheet(int nChars, bool bParagraphs, int nCaret = 0) {
    m_doc.OnNewDocument();
    CEditPrint& sheet = *m_doc.GetPrint();
    sheet.DeleteAllChildren();
    m_pSentence = BuildSentence(nChars, bParagraphs).release();
    sheet.AppendChild(m_pSentence);
    m_view.resize(1200, 900);
    m_view.show();
    m_view.setFocus();
    m_view.OnInitialUpdate();
    m_view.SetCaretNode(m_pSentence->GetEditChildAt(nCaret));
    QApplication::processEvents();
  }
  CVorelDoc& Doc() { return m_doc; }
  CVorelView& View() { return m_view; }
  CEditSentence& Sentence() { return *m_pSentence; }

 private:
  bench::CBenchMessages m_messages;
  CVorelDoc m_doc{&m_messages};
  CVorelView m_view{&m_doc};
  CEditSentence* m_pSentence = nullptr;
};

// Every page printed into a PDF file at the printer's resolution, as File > Print prints it.
void BM_PrintLongSentenceToPdf(benchmark::State& state) {
  CLongSentenceSheet sheet(int(state.range(0)), state.range(1) != 0);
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
  CLongSentenceSheet sheet(int(state.range(0)), state.range(1) != 0);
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
  CLongSentenceSheet sheet(int(state.range(0)), state.range(1) != 0);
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
  CLongSentenceSheet sheet(chars, state.range(1) != 0, std::min(caret, chars - 10));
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
    ->ArgsProduct({{1000000}, {0, 1}, {0, 1}, {0, 1, 2}})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
