// Content wider than its line in the rich sample: a formula grown past the column inside an
// answer, a page of text pasted into a fraction, a numbered underline broken onto a second
// line. Whatever follows stands on the lines after it: every character of the sheet is placed
// inside a page with a box of its own, and printed.

#include <QClipboard>
#include <QGuiApplication>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "math/EditFrac.h"
#include "model/NodeTypes.h"
#include "tests/app/CaretPlaces.h"
#include "tests/app/ReopenedSheet.h"
#include "tests/app/ViewFixture.h"
#include "tests/support/ToolOutput.h"

namespace {

// Japanese letters print as themselves in horizontal writing: they are what the printed text
// is checked by.
bool IsJapaneseLetter(char16_t c) { return c >= 0x3041 && c <= 0x9FFF; }

void ForEachCharacter(CEditNode& node, const std::function<void(CEditNode&)>& visit) {
  for (int i = 0; i < node.GetChildCount(); ++i) {
    CEditNode* child = node.GetEditChildAt(i);
    if (!child || !child->IsVisible()) continue;
    if ((child->m_nType & NT_CHARACTER) && !(child->m_nType & NT_LINEBREAK) && !child->m_strText.IsEmpty())
      visit(*child);
    ForEachCharacter(*child, visit);
  }
}

class WideContentPrintTest : public ViewFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenRichSample(false));
    m_view.resize(QSize(800, 600));
    m_view.show();
    m_view.setFocus();
    m_view.OnInitialUpdate();
  }

  void CaretOnLineEndOf(CEditNode* container) {
    ASSERT_TRUE(container);
    caret_places::CaretOn(m_view, container->GetEditChildAt(container->GetChildCount() - 1));
    m_view.UpdateCaret(TRUE);
  }

  // The characters that no printed page places inside itself with a box of their own.
  std::string UnplacedCharacters() {
    std::set<const CEditNode*> placed;
    SIZE size{};
    Root().GetPageSize(&size);
    for (int page = 1; page <= Root().m_nPageCount; ++page) {
      CReopenedSheet::PrintedPage(Root(), m_view, page);
      ForEachCharacter(Root(), [&](CEditNode& c) {
        const RECT& r = c.m_rcInk;
        if (c.m_nPage == page && r.left < r.right && r.top < r.bottom && r.left >= 0 && r.top >= 0 &&
            r.right <= size.cx && r.bottom <= size.cy)
          placed.insert(&c);
      });
    }
    m_view.OnUpdate(nullptr, 0, nullptr);
    // The first few tell where; the count tells how many.
    std::string unplaced;
    int count = 0;
    ForEachCharacter(Root(), [&](CEditNode& c) {
      if (placed.count(&c) || ++count > 5) return;
      const RECT& r = c.m_rcInk;
      unplaced += QString::fromStdU16String(c.m_strText.str()).toStdString() + " page " + std::to_string(c.m_nPage) +
                  " at " + std::to_string(r.left) + "," + std::to_string(r.top) + ".." + std::to_string(r.right) + "," +
                  std::to_string(r.bottom) + "; ";
    });
    return count == 0 ? unplaced : std::to_string(count) + " unplaced: " + unplaced;
  }

  // Every page printed to PDF and read back as text, without white space.
  QString PrintedText() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    m_view.PreparePrinter(&printer);
    EXPECT_TRUE(m_view.PrintPages(&printer, 1, Root().m_nPageCount));
    return RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).remove(QRegularExpression(QStringLiteral("\\s")));
  }

  // The Japanese letters of the sheet that the paper shows fewer times than the sheet holds them.
  std::string LettersMissingOnPaper() {
    std::map<char16_t, int> held;
    ForEachCharacter(Root(), [&](CEditNode& c) {
      for (char16_t letter : c.m_strText.str())
        if (IsJapaneseLetter(letter)) ++held[letter];
    });
    std::map<char16_t, int> printed;
    for (QChar letter : PrintedText()) ++printed[letter.unicode()];
    std::string missing;
    for (const auto& [letter, count] : held)
      if (printed[letter] < count)
        missing += QString(QChar(letter)).toStdString() + " " + std::to_string(printed[letter]) + "/" +
                   std::to_string(count) + "; ";
    return missing;
  }

  void ExpectEverythingPlacedAndPrinted() {
    EXPECT_EQ(UnplacedCharacters(), "");
    EXPECT_EQ(LettersMissingOnPaper(), "");
  }

  static CEditNode* SideBySideFraction(CEditNode& node) {
    for (int i = 0; i < node.GetChildCount(); ++i) {
      CEditNode* child = node.GetEditChildAt(i);
      auto* fraction = dynamic_cast<CEditFrac*>(child);
      if (fraction && fraction->m_bSideBySide) return fraction;
      if (CEditNode* inside = child ? SideBySideFraction(*child) : nullptr) return inside;
    }
    return nullptr;
  }

  CEditNode* First(CQVXMLNode* node, DWORD type) { return caret_places::FirstOfType(node, type); }
};

}  // namespace

// 66 kanji typed into the formula of the answer: the formula is wider than the column, and the
// answer's text after it goes to the answer's next line.
TEST_F(WideContentPrintTest, AFormulaGrownPastTheColumnInAnAnswer) {
  CEditNode* answer = First(FirstPart(), NTYPE_EDITCYUKAI);
  ASSERT_TRUE(answer);
  ASSERT_NO_FATAL_FAILURE(CaretOnLineEndOf(First(answer, NTYPE_EDITFORMULA)));
  TypeKeys(QString(66, QChar(u'漢')));
  m_view.OnUpdate(nullptr, 0, nullptr);
  ExpectEverythingPlacedAndPrinted();
}

// A page of text pasted with the caret on the side-by-side fraction 3/4.
TEST_F(WideContentPrintTest, APageOfTextPastedOnAFraction) {
  CEditNode* fraction = SideBySideFraction(*FirstPart());
  ASSERT_TRUE(fraction);
  QString page;
  for (int line = 0; line < 40; ++line) page += QString::fromUtf16(kText) + u'\n';
  QGuiApplication::clipboard()->setText(page);
  caret_places::CaretOn(m_view, fraction);
  m_view.OnEditPaste();
  m_view.OnUpdate(nullptr, 0, nullptr);
  ExpectEverythingPlacedAndPrinted();
}

// Text typed into the numbered underline until it breaks onto a second line.
TEST_F(WideContentPrintTest, ANumberedUnderlineBrokenOntoASecondLine) {
  auto* underline = dynamic_cast<CEditContainer*>(First(FirstPart(), NTYPE_EDITKASEN));
  ASSERT_NO_FATAL_FAILURE(CaretOnLineEndOf(underline));
  TypeKeys(QString::fromUtf16(kText) + QString::fromUtf16(kText));
  m_view.OnUpdate(nullptr, 0, nullptr);
  ASSERT_GT(underline->GetBox(0)->GetLineCount(), 1);
  ExpectEverythingPlacedAndPrinted();
}
