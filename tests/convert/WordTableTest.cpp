/*
 * Checks the calls CWordWriter::WriteWordTable makes on a recorded Word document for tables built
 * by hand. No layout runs: AddCell gives each cell its line count, width and height, and the
 * writer works from those. Since the recording server holds no real table, a test sets the row
 * count, column count or selection position it wants Word to report before it calls Write. The log
 * is then filtered by the beginnings of calls, which leaves their order intact.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "convert/WordWriter.h"
#include "elements/EditCell.h"
#include "elements/EditKimeiran.h"
#include "elements/EditPrint.h"
#include "elements/EditTable.h"
#include "model/EditBox.h"
#include "model/EditCR.h"
#include "model/EditChar.h"
#include "model/EditSentence.h"
#include "model/FoIdCounters.h"
#include "tests/convert/WordRecording.h"

namespace {

using Calls_t = std::vector<std::string>;

class WordTableTest : public WordRecordingTest {
 protected:
  // Only the counts are set here; the caller adds nRows * nCols cells afterwards, row by row.
  CEditTable* AddTable(CEditNode& parent, int nRows, int nCols) {
    auto* table = new CEditTable;
    table->m_nRows = nRows;
    table->m_nCols = nCols;
    parent.AppendChild(table);
    return table;
  }
  // A cell of the text and its line end, laid out in nLines lines of the given size.
  static CEditCell* AddCell(CEditTable& table, const std::u16string& text, int nLines = 1, int nWidth = 0,
                            int nHeight = 0) {
    auto* cell = new CEditCell;
    for (char16_t ch : text) cell->AppendChild(new CEditChar(ch));
    cell->AppendChild(new CEditCR);
    auto* box = new CEditBox;
    // The lines stay empty, as only their number is wanted: the same text "ab" becomes bordered
    // text with one line and a table with two.
    box->m_arrLines.resize(size_t(nLines));
    cell->m_arrBoxes.push_back(box);
    cell->m_nWidth = nWidth;
    cell->m_nHeight = nHeight;
    table.AppendChild(cell);
    return cell;
  }
  void Write(CEditNode* pTable, BOOL bVertical = FALSE) {
    // Drops what earlier writes logged, so a test that writes more than once sees the calls of the
    // last write only.
    m_server.m_log.clear();
    FO_ID_COUNTERS ids;
    WORD_WRITE_CONTEXT context;
    CWordWriter writer(&m_print, bVertical);
    writer.WriteWordTable(pTable, m_document, &ids, &context);
  }
  int Count(const std::string& call) const {
    const Calls_t calls = Calls();
    return int(std::count(calls.begin(), calls.end(), call));
  }

  CEditPrint m_print;
  CEditSentence m_sentence;
};

TEST_F(WordTableTest, OneCellOfOneLineIsBorderedText) {
  CEditTable* table = AddTable(m_sentence, 1, 1);
  AddCell(*table, u"ab");
  Write(table);
  // The border is switched on just before the text and off right after it. The filter also names
  // paragraphs and tables, so their absence from the list is part of the check.
  EXPECT_EQ(Only({"Sel.Font.Borders.Item.LineStyle", "Sel.TypeText(\"a", "Sel.TypeParagraph", "Doc.Tables"}),
            (Calls_t{"Sel.Font.Borders.Item.LineStyle=1", "Sel.TypeText(\"ab\")", "Sel.Font.Borders.Item.LineStyle=0"}));
}

TEST_F(WordTableTest, OneCellOfTwoLinesIsATable) {
  CEditTable* table = AddTable(m_sentence, 1, 1);
  AddCell(*table, u"ab", 2);
  Write(table);
  EXPECT_EQ(Only({"Doc.Tables.Add("}), (Calls_t{"Doc.Tables.Add(dispatch, 1, 1)"}));
  EXPECT_EQ(Only({"Doc.Tables.Add.Cell("}), (Calls_t{"Doc.Tables.Add.Cell(1, 1)", "Doc.Tables.Add.Cell(1, 1)"}));
}

// Sheet row r lands in Word column rows - r; Word column j is as wide as the tallest cell of
// that row, Word row j as tall as the widest cell of sheet column j - 1.
TEST_F(WordTableTest, VerticalTableIsTurned) {
  // The cells are given in sheet order: a, b, c form row 0 and d, e, f row 1.
  CEditTable* table = AddTable(m_sentence, 2, 3);
  AddCell(*table, u"a", 1, 100, 1000);
  AddCell(*table, u"b", 1, 200, 1000);
  AddCell(*table, u"c", 1, 300, 1100);
  AddCell(*table, u"d", 1, 150, 2000);
  AddCell(*table, u"e", 1, 200, 2000);
  AddCell(*table, u"f", 1, 100, 2000);
  // The answers describe the table after turning, with 3 rows and 2 columns. The position answer 0
  // ends the exit from the table without paragraph marks.
  m_server.SetAnswer("Documents.Add.Tables.Add.Rows.Count", COleVariant(LONG(3)));
  m_server.SetAnswer("Documents.Add.Tables.Add.Columns.Count", COleVariant(LONG(2)));
  m_server.SetAnswer("Documents.Add.ActiveWindow.ActivePane.Selection.Information", COleVariant(LONG(0)));
  Write(table, TRUE);
  EXPECT_EQ(Only({"Doc.Tables.Add("}), (Calls_t{"Doc.Tables.Add(dispatch, 3, 2)"}));
  // The factor is 72 / 2540, points in a hundredth of a millimetre, so 1000 becomes about 28.35.
  // The cast to float matters, as the calls carry r4 values.
  const auto points = [](int n) { return COleVariant(float(n * 0.028346456692913385)).Describe(); };
  // Row heights are the larger widths of each sheet column: 150 of 100 and 150, 200 of 200 and
  // 200, 300 of 300 and 100. Column widths start with the last sheet row, 2000, then 1100 from the
  // first.
  EXPECT_EQ(Only({"Doc.Tables.Add.Rows.Item.Height", "Sel.Columns.105"}),
            (Calls_t{"Doc.Tables.Add.Rows.Item.Height=" + points(150), "Doc.Tables.Add.Rows.Item.Height=" + points(200),
                     "Doc.Tables.Add.Rows.Item.Height=" + points(300), "Sel.Columns.105=" + points(2000),
                     "Sel.Columns.105=" + points(1100)}));
  // The six calls from the third on follow the sheet's cells: a, b, c go down Word column 2, then
  // d, e, f down column 1.
  EXPECT_EQ(Only({"Doc.Tables.Add.Cell("}),
            (Calls_t{"Doc.Tables.Add.Cell(1, 1)", "Doc.Tables.Add.Cell(1, 2)", "Doc.Tables.Add.Cell(1, 2)",
                     "Doc.Tables.Add.Cell(2, 2)", "Doc.Tables.Add.Cell(3, 2)", "Doc.Tables.Add.Cell(1, 1)",
                     "Doc.Tables.Add.Cell(2, 1)", "Doc.Tables.Add.Cell(3, 1)", "Doc.Tables.Add.Cell(3, 2)"}));
  EXPECT_TRUE(m_server.Logged("Documents.Add.Tables.Add.Rows.17 put(r4:0)"));
}

TEST_F(WordTableTest, NameFieldTableHasOneMarkBeforeItAndNoWidths) {
  CEditKimeiran field;
  CEditTable* table = AddTable(field, 1, 2);
  AddCell(*table, u"a");
  AddCell(*table, u"b");
  // With a column reported, a missing width call below means that the name field left it out, not
  // that there was no column to set.
  m_server.SetAnswer("Documents.Add.Tables.Add.Rows.Count", COleVariant(LONG(2)));
  m_server.SetAnswer("Documents.Add.Tables.Add.Columns.Count", COleVariant(LONG(1)));
  Write(table, TRUE);
  const Calls_t calls = Calls();
  const auto add = std::find(calls.begin(), calls.end(), "Doc.Tables.Add(dispatch, 2, 1)");
  ASSERT_NE(add, calls.end());
  // Counts only up to the creation of the table, so marks typed later do not matter.
  EXPECT_EQ(std::count(calls.begin(), add, "Sel.TypeParagraph()"), 1);
  EXPECT_EQ(Only({"Sel.Columns.10", "Sel.SelectColumn"}), Calls_t{});
}

// The line total of 1 + 3 lines allows at most five paragraph marks after the table.
TEST_F(WordTableTest, VerticalExitStopsWithinLineTotalPlusOne) {
  // A position stuck at 1000 never reports the way out, so only the limit 1 + 3 + 1 = 5 ends the
  // loop. Position 0 ends it at the first question.
  for (const LONG x : {1000, 0}) {
    CEditSentence sentence;
    CEditTable* table = AddTable(sentence, 2, 1);
    AddCell(*table, u"a", 1);
    AddCell(*table, u"b", 3);
    m_server.SetAnswer("Documents.Add.ActiveWindow.ActivePane.Selection.Information", COleVariant(x));
    Write(table, TRUE);
    const Calls_t calls = Calls();
    // Leaving the table starts with this move; paragraph marks typed before it are not part of the
    // exit.
    const auto move = std::find(calls.begin(), calls.end(), "Sel.MoveRight(1, 2, 0)");
    ASSERT_NE(move, calls.end());
    EXPECT_EQ(std::count(move, calls.end(), "Sel.TypeParagraph()"), x ? 5 : 0) << x;
    // After the fifth mark no sixth question follows.
    EXPECT_EQ(std::count(move, calls.end(), "Sel.Information(5)"), x ? 5 : 1) << x;
  }
}

// Word column j is as wide as the widest cell of sheet column j - 1, as the print shows it; the
// rows keep the heights their text gives them.
TEST_F(WordTableTest, HorizontalTableTakesTheLaidOutWidthsAndEndsWithOneParagraphBelowIt) {
  CEditTable* table = AddTable(m_sentence, 2, 2);
  AddCell(*table, u"a", 1, 400, 300);
  AddCell(*table, u"b", 1, 200, 300);
  AddCell(*table, u"c", 1, 900, 300);
  AddCell(*table, u"d", 1, 100, 300);
  m_server.SetAnswer("Documents.Add.Tables.Add.Columns.Count", COleVariant(LONG(2)));
  Write(table);
  const Calls_t calls = Calls();
  const auto move = std::find(calls.begin(), calls.end(), "Sel.MoveRight(1, 2, 0)");
  ASSERT_NE(move, calls.end());
  // Compares the whole tail of the log, so any further call after the one paragraph would fail the
  // test.
  EXPECT_EQ(Calls_t(move, calls.end()), (Calls_t{"Sel.MoveRight(1, 2, 0)", "Sel.TypeParagraph()"}));
  const auto points = [](int n) { return COleVariant(float(n * 0.028346456692913385)).Describe(); };
  // The widths are 900 of 400 and 900, and 200 of 200 and 100. Naming the rows in the filter
  // proves that no height is set, although the cells have one.
  EXPECT_EQ(Only({"Doc.Tables.Add.Rows", "Sel.Columns.105"}),
            (Calls_t{"Sel.Columns.105=" + points(900), "Sel.Columns.105=" + points(200)}));
}

TEST_F(WordTableTest, FailingTableCreationEndsTheTableOnly) {
  CEditTable* table = AddTable(m_sentence, 2, 2);
  for (const char16_t* text : {u"a", u"b", u"c", u"d"}) AddCell(*table, text);
  // The first Tables.Add fails. Write must still return normally, with no cell asked for and no
  // cell text typed outside a table.
  m_server.FailCall("Documents.Add.Tables.Add", 1);
  Write(table);
  EXPECT_EQ(Only({"Sel.TypeText(\"a", "Doc.Tables.Add.Cell"}), Calls_t{});
}

}  // namespace
