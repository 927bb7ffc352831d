/*
 * Checks, call by call, what CTaroWriter::WriteTaroTable sends to a recording macro server for a
 * table. Each test builds a table under m_sentence, and Write clears the log, runs the writer and
 * returns the calls in short form. The cursor queries get canned answers, so the expected
 * positions are those answers plus the table's own arithmetic. A test that needs the cursor to
 * seem to move changes the answers from m_onCall while the writer runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "convert/TaroWriter.h"
#include "elements/EditCell.h"
#include "elements/EditTable.h"
#include "model/EditBox.h"
#include "model/EditCR.h"
#include "model/EditChar.h"
#include "model/EditSentence.h"
#include "model/FoIdCounters.h"
#include "tests/convert/TaroRecording.h"
#include "tests/convert/WriterLog.h"

namespace {

using Calls_t = std::vector<std::string>;

// A cell written as framed text leaves out the sixth argument; a cell inside ruled lines passes 0
// there. This tells the two ways of writing a cell apart.
const std::string kCellFormat = "InputDecoration(\"R0G0B0\", missing, 0, 0, missing, missing, missing)";
const std::string kRuledCellFormat = "InputDecoration(\"R0G0B0\", missing, 0, 0, missing, 0, missing)";

std::string Jump(int page, int row, int column) {
  return "Jump(" + std::to_string(page) + ", " + std::to_string(row) + ", " + std::to_string(column) + ")";
}

// One rectangle from (row, column) to (row2, column2) on page 1.
Calls_t Rectangle(int row, int column, int row2, int column2) {
  return {Jump(1, row, column), "KeisenStart()", Jump(1, row2, column2), "KeisenEnd()", "Keisen(1, 1, \"R0G0B0\")"};
}

Calls_t Join(std::initializer_list<Calls_t> parts) {
  Calls_t all;
  for (const Calls_t& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class TaroTableTest : public TaroRecordingTest {
 protected:
  // Every position query answers page 1, row 5, column 3, also after a Jump, until a test sets
  // another answer.
  TaroTableTest() {
    m_server.SetAnswer("TaroLibrary.GetPage", COleVariant(LONG(1)));
    m_server.SetAnswer("TaroLibrary.GetRow", COleVariant(LONG(5)));
    m_server.SetAnswer("TaroLibrary.GetColumn", COleVariant(LONG(3)));
  }

  CEditTable* AddTable(int nRows, int nCols) {
    auto* table = new CEditTable;
    table->m_nRows = nRows;
    table->m_nCols = nCols;
    m_sentence.AppendChild(table);
    return table;
  }
  // A cell of the text and its line end, laid out in lines of the given child counts (one
  // line of all its children by default; none for a cell without a box).
  static CEditCell* AddCell(CEditTable& table, const std::u16string& text, std::vector<int> lines = {0}) {
    auto* cell = new CEditCell;
    for (char16_t ch : text) cell->AppendChild(new CEditChar(ch));
    cell->AppendChild(new CEditCR);
    if (!lines.empty()) {
      auto* box = new CEditBox;
      for (int count : lines) {
        EDIT_LINE_INFO line;
        // A count of 0 stands for all children, the line end included: "ab" gives 3.
        line.nCount = count ? count : int(text.size()) + 1;
        box->m_arrLines.push_back(line);
      }
      cell->m_arrBoxes.push_back(box);
    }
    table.AppendChild(cell);
    return cell;
  }
  Calls_t Write(CEditNode* pTable, int nIndent = 0) {
    m_server.m_log.clear();
    FO_ID_COUNTERS ids;
    TARO_WRITE_CONTEXT context;
    context.nHangingIndent = nIndent;
    m_writer.WriteTaroTable(pTable, m_lib, &ids, &context);
    return Calls({"InputBold", "InputItalic", "InputSizePoint", "InputFont"});
  }
  // The prefix decides what is counted: "Keisen(" leaves out KeisenStart, KeisenEnd and
  // KeisenMode.
  static int Count(const Calls_t& calls, const std::string& prefix) {
    int n = 0;
    for (const std::string& call : calls) n += call.compare(0, prefix.size(), prefix) == 0;
    return n;
  }

  CTaroWriter m_writer;
  CEditSentence m_sentence;
};

TEST_F(TaroTableTest, OneCellOfOneLineIsFramedText) {
  CEditTable* table = AddTable(1, 1);
  AddCell(*table, u"ab");
  // The writer reads the position before and after the text and selects what lies between.
  // Changing the answer at the Insert makes that range run from column 3 to column 7.
  m_server.m_onCall = [this](const std::string& line) {
    if (line.rfind("TaroLibrary.Insert", 0) == 0) m_server.SetAnswer("TaroLibrary.GetColumn", COleVariant(LONG(7)));
  };
  Calls_t attribute(27, "missing");
  attribute[8] = attribute[19] = "1";
  std::string attributeCall = "CharacterAttribute(";
  for (size_t i = 0; i < attribute.size(); ++i) attributeCall += (i ? ", " : "") + attribute[i];
  EXPECT_EQ(Write(table, 742), (Calls_t{"Indent(1, 7, 0, 0, 0, 1)", "GetPage()", "GetRow()", "GetColumn()", kCellFormat,
                                        "Insert(\"ab\")", "GetLineType()", "GetPage()", "GetRow()", "GetColumn()",
                                        Jump(1, 5, 3), "SelectRangeStart(1)", Jump(1, 5, 7), attributeCall + ")",
                                        "CancelSelectRange()"}));
}

// The longer line sets the width: 4 characters at 2 columns each plus 1 is 9, from column 3 to 12.
// Two lines take the rectangle from row 5 to 7. The text starts one row and one column further in,
// at (6, 4), and the cursor leaves to row 5 + 2 + 1 = 8.
TEST_F(TaroTableTest, OneCellOfTwoLinesIsRuled) {
  CEditTable* table = AddTable(1, 1);
  AddCell(*table, u"abcd", {4, 2});
  EXPECT_EQ(Write(table), Join({{"GetPage()", "GetRow()", "GetColumn()", "InsertReturn(2, 1)", Jump(1, 5, 3),
                                 "GetPage()", "GetRow()", "GetColumn()", "KeisenMode(2, 2, 3)", "GetPage()", "GetRow()",
                                 "GetColumn()"},
                                Rectangle(5, 3, 7, 12),
                                {"CancelMode()", Jump(1, 6, 4), kRuledCellFormat, "Insert(\"abcd\")", "GetLineType()",
                                 Jump(1, 8, 3), "GetLineType()"}}));
}

// The longest cell sets a column's width, its line end not counted: "ab" gives 2 * 2 + 1 = 5
// (columns 3 to 8), "cde" gives 7 (8 to 15). Neighbouring rectangles meet on the same edge. A
// second cell is reached from the first cell of its row with RightCell(1), not by a computed
// column.
TEST_F(TaroTableTest, TwoByTwoSharesItsRuledLines) {
  CEditTable* table = AddTable(2, 2);
  AddCell(*table, u"ab");
  AddCell(*table, u"cde");
  AddCell(*table, u"f");
  AddCell(*table, u"gh");
  const Calls_t cell1{kRuledCellFormat, "Insert(\"ab\")", "GetLineType()"};
  EXPECT_EQ(Write(table),
            Join({{"GetPage()", "GetRow()", "GetColumn()", "InsertReturn(2, 1)", Jump(1, 5, 3), "GetPage()", "GetRow()",
                   "GetColumn()", "KeisenMode(2, 2, 3)", "GetPage()", "GetRow()", "GetColumn()"},
                  Rectangle(5, 3, 6, 8), Rectangle(5, 8, 6, 15), Rectangle(6, 3, 7, 8), Rectangle(6, 8, 7, 15),
                  {"CancelMode()", Jump(1, 6, 4), kRuledCellFormat, "Insert(\"ab\")", "GetLineType()", Jump(1, 6, 4),
                   "RightCell(1)", kRuledCellFormat, "Insert(\"cde\")", "GetLineType()", Jump(1, 7, 4), kRuledCellFormat,
                   "Insert(\"f\")", "GetLineType()", Jump(1, 7, 4), "RightCell(1)", kRuledCellFormat,
                   "Insert(\"gh\")", "GetLineType()", Jump(1, 8, 3), "GetLineType()"}}));
}

// Row 1 takes one InsertReturn more than row 5. With the indent the table starts at column 4
// without asking GetColumn, but the rectangle still ends at 6, because the position is read again
// later and the answer is still 3. A cell with only a line end is as wide as one character (3 + 3
// = 6), and a cell without a box is measured by its text (3 + 2 * 3 + 1 = 10).
TEST_F(TaroTableTest, PlaceAndWidths) {
  const struct {
    const char* what;
    int nRow, nIndent;
    std::vector<std::u16string> cells;
    std::vector<std::vector<int>> lines;
    Calls_t start;
    std::string firstRectangleEnd;
  } cases[] = {
      {"start row 1", 1, 0, {u"a", u"b"}, {{0}, {0}},
       {"GetPage()", "GetRow()", "GetColumn()", "InsertReturn(1, 1)", "InsertReturn(1, 1)", Jump(1, 1, 3)}, Jump(1, 2, 6)},
      {"indent 742", 5, 742, {u"a", u"b"}, {{0}, {0}},
       {"GetPage()", "GetRow()", "InsertReturn(1, 1)", Jump(1, 5, 4)}, Jump(1, 6, 6)},
      {"only a line end", 5, 0, {u"", u"b"}, {{0}, {0}},
       {"GetPage()", "GetRow()", "GetColumn()", "InsertReturn(1, 1)", Jump(1, 5, 3)}, Jump(1, 6, 6)},
      {"no layout box", 5, 0, {u"abc", u"b"}, {{}, {0}},
       {"GetPage()", "GetRow()", "GetColumn()", "InsertReturn(1, 1)", Jump(1, 5, 3)}, Jump(1, 6, 10)},
  };
  for (const auto& c : cases) {
    m_sentence.DeleteAllChildren();
    m_server.SetAnswer("TaroLibrary.GetRow", COleVariant(LONG(c.nRow)));
    CEditTable* table = AddTable(1, 2);
    for (size_t i = 0; i < c.cells.size(); ++i) AddCell(*table, c.cells[i], c.lines[i]);
    const Calls_t calls = Write(table, c.nIndent);
    ASSERT_GE(calls.size(), c.start.size() + 10) << c.what;
    EXPECT_EQ(Calls_t(calls.begin(), calls.begin() + long(c.start.size())), c.start) << c.what;
    const auto first = std::find(calls.begin(), calls.end(), "KeisenStart()");
    ASSERT_NE(first, calls.end()) << c.what;
    EXPECT_EQ(*(first + 1), c.firstRectangleEnd) << c.what;
  }
}

TEST_F(TaroTableTest, LeavingStopsWhereTextNeverComes) {
  CEditTable* table = AddTable(2, 1);
  AddCell(*table, u"a");
  AddCell(*table, u"b");
  // With this answer the writer keeps looking for text further down. The row stays 5 after the
  // first CursorDown, and that ends the search.
  m_server.SetAnswer("TaroLibrary.GetLineType", COleVariant(LONG(0)));
  EXPECT_EQ(Count(Write(table), "CursorDown"), 1) << "the cursor stops moving";
  int nRow = 5;
  // Now each CursorDown raises the row, so only the limit on steps ends the search.
  m_server.m_onCall = [&](const std::string& line) {
    if (line.rfind("TaroLibrary.CursorDown", 0) == 0) m_server.SetAnswer("TaroLibrary.GetRow", COleVariant(LONG(++nRow)));
  };
  EXPECT_EQ(Count(Write(table), "CursorDown"), 4) << "two rows and two more";
}

TEST_F(TaroTableTest, FailuresEndTheirStepAndAreLogged) {
  CEditTable* table = AddTable(1, 2);
  AddCell(*table, u"a");
  AddCell(*table, u"b");
  CWriterLog log;
  // The second KeisenEnd belongs to the second cell's rectangle. The first Keisen is already out,
  // the second is never reached, and CancelMode must still follow so that the ruling mode ends
  // before the text.
  m_server.FailCall("TaroLibrary.KeisenEnd", 2);
  Calls_t calls = Write(table);
  EXPECT_EQ(Count(calls, "Keisen("), 1);
  EXPECT_EQ(Count(calls, "CancelMode()"), 1);
  EXPECT_EQ(Count(calls, "Insert("), 2) << "the cells are still written";
  EXPECT_EQ(CWriterLog::Lines().size(), 1);

  // Two cells do not fill a 1 by 3 table, and this is found before the first call goes out. The
  // log still holds the line from the first write.
  table->m_nCols = 3;  // a cell is missing
  EXPECT_EQ(Write(table), Calls_t{});
  EXPECT_EQ(CWriterLog::Lines().size(), 2);
}

}  // namespace
