// The Word writer's tables: one line in one cell is bordered text in the running paragraph,
// anything else a Word table filled cell by cell and sized from the laid-out cells. In vertical
// writing the table is turned, the sheet's rows becoming Word's columns from right to left.

#include <algorithm>
#include <vector>

#include "convert/WordWalk.h"
#include "elements/EditPrint.h"
#include "elements/EditTable.h"
#include "model/EditBox.h"
#include "model/EditContainer.h"
#include "model/NodeTypes.h"

namespace {

// Chooses between two ways of writing a table and carries out both, working through Word's current
// selection. The grid path runs in a fixed order over one shared GRID: building adds the empty
// table, sizing measures the sheet's cells, filling writes them through WriteWordNode, and leaving
// moves the insertion point out again. Sizing also counts the lines that leaving uses as its
// limit, so it has to come first. Several formatting steps swallow their own failures, so that the
// text still goes in; a failure elsewhere ends the table and is logged.
constexpr char kWriter[] = "Word writer:";

CEditNode* CellAt(const CEditNode& table, int nIndex) {
  CEditNode* cell = table.GetEditChildAt(nIndex);
  // The thrown int is the sign for a missing node: WriterFailureText turns any int into "a node is
  // missing".
  if (!cell) throw nIndex;
  return cell;
}

// The lines of the cell's first layout box; a cell without one counts one line.
int CellLines(const CEditNode& cell) {
  const auto* container = dynamic_cast<const CEditContainer*>(&cell);
  const CEditBox* box = container ? container->GetBox(0) : nullptr;
  return box ? box->GetLineCount() : 1;
}

// Failures stay in here, so text whose border cannot be set is still written.
void SetBorder(COleDispatchDriver& selection, LONG nStyle) {
  try {
    COleDispatchDriver borders = selection.GetDispatch("Font.Borders");
    COleDispatchDriver(borders.GetProperty("Item", {WordLong(1)}).ToDispatch()).SetProperty("LineStyle", WordLong(nStyle));
    borders.Flush();
  } catch (...) {
  }
}

// This moves Word's own selection, and later calls on grid.selection then act on the cell chosen
// here.
void SelectCell(COleDispatchDriver& table, int nRow, int nColumn) {
  table.InvokeForDispatch("Cell", {WordLong(nRow), WordLong(nColumn)}).InvokeMethod("Range.Select");
}

void SetCompactParagraphs(COleDispatchDriver& range) {
  COleDispatchDriver format = range.GetDispatch("ParagraphFormat");
  format.SetProperty("LeftIndent", COleVariant(0.0f));
  format.SetProperty("RightIndent", COleVariant(0.0f));
  format.SetProperty("LineSpacingRule", WordLong(3));
  format.SetProperty("LineSpacing", COleVariant(0.5f));
}

}  // namespace

// The state of one grid table while it is written. The document is borrowed and the context
// copied; selection and table stay unconnected until BuildGrid sets them.
struct CWordWriter::GRID {
  GRID(CEditNode* table, COleDispatchDriver& doc, FO_ID_COUNTERS* ids, const WORD_WRITE_CONTEXT& received)
      : pTable(table), document(doc), pIds(ids), context(received) {}

  CEditNode* pTable;
  COleDispatchDriver& document;
  FO_ID_COUNTERS* pIds;
  WORD_WRITE_CONTEXT context;
  COleDispatchDriver selection;
  COleDispatchDriver table;
  int nRows = 0;  // of the sheet
  int nColumns = 0;
  BOOL bVertical = FALSE;
  BOOL bInNameField = FALSE;
  int nLeft = 0;  // the table's left edge in whole points
  // The sum over the sheet's rows of the line count of each row's longest cell; LeaveGrid takes it
  // as its limit.
  int nLineTotal = 0;
  std::vector<int> widths;   // 0.01 mm, by Word's column
  std::vector<int> heights;  // 0.01 mm, by Word's row
};

void CWordWriter::WriteWordTable(CEditNode* pTable, COleDispatchDriver& document, FO_ID_COUNTERS* pIds,
                                 WORD_WRITE_CONTEXT* pContext) {
  auto* table = dynamic_cast<CEditTable*>(pTable);
  if (!table || !pContext) return;
  try {
    // The tests run from left to right, so cell 0 is looked up only when the table has no second
    // row or column. If that cell is missing, the throw ends in the log line below.
    if (table->m_nRows > 1 || table->m_nCols > 1 || CellLines(*CellAt(*table, 0)) > 1) {
      WriteWordGridTable(pTable, document, pIds, pContext);
      return;
    }
    WriteOneCellTable(CellAt(*table, 0), document, pIds, *pContext);
  } catch (...) {
    LogLeftOut(kWriter, QString("table (%1)").arg(WriterFailureText()));
  }
}

// The cell's characters keep the border, and its line ends start no paragraph.
void CWordWriter::WriteOneCellTable(CEditNode* pCell, COleDispatchDriver& document, FO_ID_COUNTERS* pIds,
                                    const WORD_WRITE_CONTEXT& context) {
  COleDispatchDriver selection = WordSelection(document);
  try {
    WordLeftIndent(selection, context.nHangingIndent);
  } catch (...) {
  }
  SetBorder(selection, 1);
  // The members stand in the same order as in FillGrid: no indent, the hiding as received, no cell
  // paragraphs, and no border of the characters' own, since the one just set has to last.
  WORD_WRITE_CONTEXT inner{0, context.bHideText, FALSE, TRUE};
  WriteWordNode(pCell, document, pIds, &inner);
  SetBorder(selection, 0);
}

void CWordWriter::WriteWordGridTable(CEditNode* pTable, COleDispatchDriver& document, FO_ID_COUNTERS* pIds,
                                     WORD_WRITE_CONTEXT* pContext) {
  auto* table = dynamic_cast<CEditTable*>(pTable);
  if (!table || !pContext) return;
  GRID grid(pTable, document, pIds, *pContext);
  grid.nRows = table->m_nRows;
  grid.nColumns = table->m_nCols;
  grid.bVertical = m_bVertical;
  grid.bInNameField = pTable->FindAncestor(NTYPE_EDITKIMEIRAN, FALSE) != nullptr;
  // The steps depend on each other in this order. A failure skips the remaining ones, and what
  // Word has already received stays in the document.
  try {
    BuildGrid(grid);
    SizeGrid(grid);
    FillGrid(grid);
    LeaveGrid(grid);
  } catch (...) {
    LogLeftOut(kWriter, QString("table of %1 x %2 (%3)").arg(grid.nRows).arg(grid.nColumns).arg(WriterFailureText()));
  }
}

void CWordWriter::BuildGrid(GRID& grid) {
  grid.selection = WordSelection(grid.document);
  grid.selection.InvokeMethod("TypeParagraph");
  if (!grid.bInNameField) grid.selection.InvokeMethod("TypeParagraph");
  RECT margins{};
  m_pRoot->GetMargins(&margins);
  // From 0.01 mm to whole points: an indent of 0 and a left margin of 2540 give 72.
  grid.nLeft = MulDiv(grid.context.nHangingIndent + int(margins.left), 72, 2540);
  // A sheet table of 2 rows and 3 columns becomes 3 rows and 2 columns in Word when the writing is
  // vertical.
  const int nWordRows = grid.bVertical ? grid.nColumns : grid.nRows;
  const int nWordColumns = grid.bVertical ? grid.nRows : grid.nColumns;
  // Read only after the paragraphs above are typed, because the table goes in at this range.
  const COleVariant range = grid.selection.GetProperty("Range");
  grid.table = grid.document.InvokeForDispatch("Tables.Add", {range, WordLong(nWordRows), WordLong(nWordColumns)});
  for (const char* member : {"113", "114", "115", "116"}) grid.table.SetProperty(member, COleVariant(0.0f));
  try {
    COleDispatchDriver whole = grid.table.GetDispatch("Range");
    whole.InvokeMethod("Select");
    SetCompactParagraphs(whole);
  } catch (...) {
  }
  grid.table.InvokeMethod("AutoFitBehavior", {WordLong(1)});
  if (!grid.bVertical) return;
  // Orientation is set through the selection, so the whole table has to be selected for it to
  // reach the cells.
  grid.table.InvokeMethod("Select");
  grid.selection.SetProperty("Orientation", WordLong(1));
}

// In vertical writing Word's column j (from 1) is the sheet's row rows - j, and Word's row j
// the sheet's column j - 1.
void CWordWriter::SizeGrid(GRID& grid) {
  // Twice the longer side leaves room for either orientation, as the indexes used below stay under
  // the larger of the two counts.
  const size_t nSize = size_t(2 * std::max(grid.nRows, grid.nColumns));
  grid.widths.assign(nSize, 0);
  grid.heights.assign(nSize, 0);
  for (int r = 0; r < grid.nRows; ++r) {
    int nLines = 0;
    for (int c = 0; c < grid.nColumns; ++c) {
      const CEditNode* cell = CellAt(*grid.pTable, r * grid.nColumns + c);
      nLines = std::max(nLines, CellLines(*cell));
      // With 3 rows in vertical writing, the sheet's row 0 goes to index 2, which is Word's column
      // 3, the rightmost. Its width is the greatest height among the row's cells.
      int& width = grid.bVertical ? grid.widths[size_t(grid.nRows - r - 1)] : grid.widths[size_t(c)];
      int& height = grid.bVertical ? grid.heights[size_t(c)] : grid.heights[size_t(r)];
      width = std::max(width, int(grid.bVertical ? cell->m_nHeight : cell->m_nWidth));
      height = std::max(height, int(grid.bVertical ? cell->m_nWidth : cell->m_nHeight));
    }
    grid.nLineTotal += nLines;
  }
  // This comes before the return for name fields, so a turned table inside one still gets its row
  // heights. In horizontal writing no row height is sent.
  if (grid.bVertical) SizeTurnedRows(grid);
  // The columns take the laid-out widths, which the print shows; a name field's are its own.
  if (grid.bInNameField) return;
  const LONG nColumnCount = grid.table.GetLong("Columns.Count");
  for (LONG j = 1; j <= nColumnCount; ++j) {
    // Each column has its own guard: one that cannot be selected or sized keeps the width it has,
    // and the loop goes on.
    try {
      SelectCell(grid.table, 1, j);
      grid.selection.InvokeMethod("SelectColumn");
      COleDispatchDriver columns = grid.selection.GetDispatch("Columns");
      columns.SetProperty("106", WordLong(3));
      columns.SetProperty("105", COleVariant(WordPoints(grid.widths.at(size_t(j - 1)))));
    } catch (...) {
    }
  }
}

// Word's rows of a turned table are the sheet's columns: their heights are the cells' widths.
void CWordWriter::SizeTurnedRows(GRID& grid) {
  COleDispatchDriver rows = grid.table.GetDispatch("Rows");
  for (const char* member : {"13", "14", "20", "21"}) rows.SetProperty(member, COleVariant(0.0f));
  // The hanging indent goes to the rows as a whole, because the cells themselves are written with
  // an indent of 0.
  rows.SetProperty("17", COleVariant(WordPoints(grid.context.nHangingIndent)));
  const LONG nRowCount = rows.GetLong("Count");
  for (LONG j = 1; j <= nRowCount; ++j) {
    try {
      COleDispatchDriver row(rows.GetProperty("Item", {WordLong(j)}).ToDispatch());
      row.SetProperty("Height", COleVariant(WordPoints(grid.heights.at(size_t(j - 1)))));
    } catch (...) {
    }
  }
}

void CWordWriter::FillGrid(GRID& grid) {
  for (int r = 0; r < grid.nRows; ++r) {
    for (int c = 0; c < grid.nColumns; ++c) {
      CEditNode* cell = CellAt(*grid.pTable, r * grid.nColumns + c);
      // The same mapping as in SizeGrid, counted from 1: in a vertical table of 2 rows and 3
      // columns, the cell at r = 0, c = 2 goes to Word's row 3, column 2.
      const LONG nWordRow = grid.bVertical ? c + 1 : r + 1;
      const LONG nWordColumn = grid.bVertical ? grid.nRows - r : c + 1;
      COleDispatchDriver wordCell = grid.table.InvokeForDispatch("Cell", {WordLong(nWordRow), WordLong(nWordColumn)});
      try {
        COleDispatchDriver range = wordCell.GetDispatch("Range");
        // WriteWordNode writes at the insertion point, so the cell is selected before its content
        // is sent.
        range.InvokeMethod("Select");
        SetCompactParagraphs(range);
      } catch (...) {
      }
      // A new context for each cell starts at indent 0 and keeps whatever one cell changes in it
      // away from the next.
      WORD_WRITE_CONTEXT context{0, grid.context.bHideText, grid.context.bCellParagraphs, grid.context.bNoBorder};
      WriteWordNode(cell, grid.document, grid.pIds, &context);
    }
  }
}

// The insertion point goes below the table, or in vertical writing left of it.
void CWordWriter::LeaveGrid(GRID& grid) {
  // Both branches pick Word's last cell; the counts change places because a turned table has the
  // sheet's columns as its rows.
  if (grid.bVertical) SelectCell(grid.table, grid.nColumns, grid.nRows);
  else SelectCell(grid.table, grid.nRows, grid.nColumns);
  grid.selection.InvokeMethod("MoveRight", {WordLong(1), WordLong(2), WordLong(0)});
  if (!grid.bVertical) {
    grid.selection.InvokeMethod("TypeParagraph");
    return;
  }
  // Each new paragraph takes the point one line further left until it reaches the table's left
  // edge. The limit ends the loop if the edge is not reached: rows of 2 and 3 lines allow 6
  // paragraphs at most.
  for (int i = 0; i < grid.nLineTotal + 1; ++i) {
    const LONG x = grid.selection.GetProperty("Information", {WordLong(5)}).ToLong();
    if (grid.nLeft >= x) return;
    grid.selection.InvokeMethod("TypeParagraph");
  }
}
