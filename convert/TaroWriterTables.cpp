// The Ichitaro writer's tables: one line in one cell is framed text, anything else is drawn
// with ruled lines, sized in half-width columns and lines from the cells' laid-out lines.

#include <algorithm>
#include <vector>

#include "convert/TaroCalls.h"
#include "convert/TaroWriter.h"
#include "convert/WriterRun.h"
#include "elements/EditTable.h"
#include "model/Units.h"
#include "model/EditBox.h"
#include "model/EditContainer.h"
#include "model/NodeTypes.h"

namespace {

constexpr char kWriter[] = "Ichitaro writer:";
constexpr int kCharacterAttributeArgs = 27;

// A missing child is thrown as an int; the catch-all of the table method that asked for the cell
// logs it and ends that table.
CEditNode* CellAt(const CEditNode& table, int nIndex) {
  CEditNode* cell = table.GetEditChildAt(nIndex);
  if (!cell) throw nIndex;
  return cell;
}

// Null when the cell is no container; the measuring functions below then fall back to a single
// line.
const CEditBox* FirstBox(const CEditNode& cell) {
  const auto* container = dynamic_cast<const CEditContainer*>(&cell);
  return container ? container->GetBox(0) : nullptr;
}

int CellLineCount(const CEditNode& cell) {
  const CEditBox* box = FirstBox(cell);
  return box ? box->GetLineCount() : 1;
}

// Half-width columns of the cell's widest line; the closing line end takes none, but a line
// counts at least one character.
int CellWidth(const CEditNode& cell) {
  const CEditBox* box = FirstBox(cell);
  // Without a laid-out box the whole cell counts as one line, two columns for each child except
  // the closing line end.
  if (!box) return 2 * std::max(cell.GetChildCount() - 1, 1);
  int nWidth = 0;
  for (int i = 0; i < box->GetLineCount(); ++i) {
    const int nLast = i == box->GetLineCount() - 1 ? 1 : 0;
    // Two lines with counts 5 and 4 measure 10 and 2 * (4 - 1) = 6, so the cell is 10 wide. A cell
    // holding only its line end still gets 2.
    nWidth = std::max(nWidth, 2 * std::max(box->m_arrLines[size_t(i)].nCount - nLast, 1));
  }
  return nWidth;
}

CELLPOS CursorPos(COleDispatchDriver& lib) {
  CELLPOS pos;
  pos.nPage = TaroGetLong(lib, "GetPage");
  pos.nRow = TaroGetLong(lib, "GetRow");
  pos.nColumn = TaroGetLong(lib, "GetColumn");
  return pos;
}

void Jump(COleDispatchDriver& lib, int nPage, int nRow, int nColumn) {
  TaroCall(lib, "Jump", {TaroLong(nPage), TaroLong(nRow), TaroLong(nColumn)});
}

// Down to the first line of ordinary text below the table. Ichitaro may never report one:
// the cursor goes at most two lines further than the table is high, and stops where it no
// longer moves.
void LeaveTable(COleDispatchDriver& lib, int nTotal) {
  LONG nLastRow = 0;
  for (int nMoves = 0; !TaroIsTextLine(lib); ++nMoves) {
    if (nMoves >= nTotal + 2) return;
    const LONG nRow = TaroGetLong(lib, "GetRow");
    // The row is compared only after a first move, as nLastRow holds no real row before that.
    if (nMoves > 0 && nRow == nLastRow) return;
    nLastRow = nRow;
    TaroCall(lib, "CursorDown", {TaroMissing()});
  }
}

}  // namespace

// The measured size of a ruled table, in lines per row and half-width columns per column. The
// constructor fills all but the positions in cells, which DrawKeisen sets row by row as it draws.
// The table is held by reference and must outlive the layout.
struct CTaroWriter::KEISEN_LAYOUT {
  explicit KEISEN_LAYOUT(const CEditNode& node);

  const CEditNode& table;
  int nRows = 0;
  int nCols = 0;
  std::vector<int> widths;
  std::vector<int> heights;
  std::vector<CELLPOS> cells;
  int nTotal = 0;
};

CTaroWriter::KEISEN_LAYOUT::KEISEN_LAYOUT(const CEditNode& node) : table(node) {
  const auto* grid = dynamic_cast<const CEditTable*>(&node);
  // Checked before anything is allocated: a negative count would become a huge size_t, and the
  // product is taken in 64 bits so that it cannot overflow. A 2 by 3 table needs at least 6
  // children.
  if (!grid || grid->m_nRows < 0 || grid->m_nCols < 0 ||
      qint64(grid->m_nRows) * grid->m_nCols > qint64(node.GetChildCount()))
    throw node.GetChildCount();
  nRows = grid->m_nRows;
  nCols = grid->m_nCols;
  widths.assign(size_t(nCols), 0);
  heights.assign(size_t(nRows), 0);
  cells.resize(size_t(nRows) * size_t(nCols));
  for (int r = 0; r < nRows; ++r) {
    for (int c = 0; c < nCols; ++c) {
      const CEditNode& cell = *CellAt(node, r * nCols + c);
      heights[size_t(r)] = std::max(heights[size_t(r)], CellLineCount(cell));
      widths[size_t(c)] = std::max(widths[size_t(c)], CellWidth(cell));
    }
    nTotal += heights[size_t(r)];
  }
}

void CTaroWriter::WriteTaroTable(CEditNode* pTable, COleDispatchDriver& lib, FO_ID_COUNTERS* pIds,
                                 TARO_WRITE_CONTEXT* pContext) {
  if (!pTable || !pContext) return;
  const auto* grid = dynamic_cast<const CEditTable*>(pTable);
  // A node that is no CEditTable also goes the ruled way, where the layout constructor rejects it
  // and the failure is logged.
  BOOL bRuled = !grid || grid->m_nRows > 1 || grid->m_nCols > 1;
  try {
    CEditNode* cell = bRuled ? nullptr : CellAt(*pTable, 0);
    if (cell && cell->m_nType == NTYPE_EDITCELL && FirstBox(*cell) && FirstBox(*cell)->GetLineCount() > 1) bRuled = TRUE;
    if (!bRuled) WriteFramedCell(cell, lib, pIds, *pContext);
  } catch (...) {
    LogLeftOut(kWriter, QString("one-cell table, its text or its frame (%1)").arg(WriterFailureText()));
  }
  // A framed cell that failed midway leaves bRuled FALSE, so its text is not written a second time
  // as a ruled table.
  if (bRuled) WriteTaroKeisenTable(pTable, lib, pIds, pContext);
}

// The cell's text, selected and framed as a whole.
void CTaroWriter::WriteFramedCell(CEditNode* pCell, COleDispatchDriver& lib, FO_ID_COUNTERS* pIds,
                                  const TARO_WRITE_CONTEXT& context) {
  try {
    TaroIndent(lib, context.nHangingIndent);
  } catch (...) {
  }
  // Read after the indent, so that the frame begins where the text does.
  const CELLPOS start = CursorPos(lib);
  TARO_WRITE_CONTEXT cellContext{0, context.bHideText, TRUE};
  // A failure inside the cell does not escape this call, so whatever text did go in is still
  // framed.
  WriteTaroNode(pCell, lib, pIds, &cellContext);
  const CELLPOS end = CursorPos(lib);
  Jump(lib, start.nPage, start.nRow, start.nColumn);
  // The selection is opened at the start and stretched by the jump to the end, so these steps must
  // keep their order.
  TaroCall(lib, "SelectRangeStart", {TaroLong(1)});
  Jump(lib, end.nPage, end.nRow, end.nColumn);
  std::vector<COleVariant> args(kCharacterAttributeArgs, TaroMissing());
  args[8] = args[19] = TaroLong(1);
  lib.InvokeMethod("CharacterAttribute", args);
  TaroCall(lib, "CancelSelectRange");
}

void CTaroWriter::WriteTaroKeisenTable(CEditNode* pTable, COleDispatchDriver& lib, FO_ID_COUNTERS* pIds,
                                       TARO_WRITE_CONTEXT* pContext) {
  if (!pTable || !pContext) return;
  try {
    // Measured before the first command, so a malformed table throws with the document still
    // untouched.
    KEISEN_LAYOUT layout(*pTable);
    const int nIndent = pContext->nHangingIndent;
    const int nPage = TaroGetLong(lib, "GetPage");
    const int nRow = TaroGetLong(lib, "GetRow");
    // The indent becomes half-width columns, two for each PointsToHimetric(10, 5) of length: three
    // times that length gives column 6.
    const int nColumn = nIndent > 0 ? MulDiv(nIndent, 2, PointsToHimetric(10, 5)) : TaroGetLong(lib, "GetColumn");
    // The lines the table will cover are opened first, then the cursor goes back up to draw over
    // them.
    TaroCall(lib, "InsertReturn", {TaroLong(layout.nTotal), TaroLong(1)});
    if (nRow <= 1) TaroCall(lib, "InsertReturn", {TaroLong(1), TaroLong(1)});
    Jump(lib, nPage, nRow, nColumn);
    const CELLPOS start = CursorPos(lib);
    DrawKeisen(layout, lib);
    // Stands outside DrawKeisen so that the ruling mode is also left when the drawing ended early,
    // since its failure does not escape.
    TaroCall(lib, "CancelMode");
    const int nNextRow = FillKeisen(layout, lib, pIds, *pContext, start.nRow);
    // With a start at row 5 and rows 2 and 1 lines high, nNextRow is 8, the row of the bottom
    // ruled line, and the jump goes to row 9.
    Jump(lib, start.nPage, nNextRow + 1, start.nColumn);
    LeaveTable(lib, layout.nTotal);
  } catch (...) {
    LogLeftOut(kWriter, QString("the rest of a ruled table (%1)").arg(WriterFailureText()));
  }
}

// One rectangle per cell; neighbours share their ruled lines. A failure ends the drawing
// only; each drawn cell has its position.
void CTaroWriter::DrawKeisen(KEISEN_LAYOUT& layout, COleDispatchDriver& lib) {
  // Declared outside the try so that the log can name the cell at which drawing stopped.
  int nCell = 0;
  try {
    TaroCall(lib, "KeisenMode", {TaroLong(2), TaroLong(2), TaroLong(3)});
    const CELLPOS top = CursorPos(lib);
    int nTop = top.nRow;
    for (int r = 0; r < layout.nRows; ++r) {
      int x = top.nColumn;
      for (int c = 0; c < layout.nCols; ++c, ++nCell) {
        Jump(lib, top.nPage, nTop, x);
        TaroCall(lib, "KeisenStart");
        // The text begins one line below and one column right of the corner. For a corner at row
        // 5, column 1 and a cell 6 wide and 2 high, that is row 6, column 2; the rectangle ends at
        // row 7, column 8, where the next cell starts.
        layout.cells[size_t(nCell)] = CELLPOS{top.nPage, nTop + 1, x + 1};
        x += layout.widths[size_t(c)] + 1;
        Jump(lib, top.nPage, nTop + layout.heights[size_t(r)], x);
        TaroCall(lib, "KeisenEnd");
        TaroCall(lib, "Keisen", {TaroLong(1), TaroLong(1), COleVariant(u"R0G0B0")});
      }
      nTop += layout.heights[size_t(r)];
    }
  } catch (...) {
    LogLeftOut(kWriter, QString("ruled lines of a table from cell %1 (%2)").arg(nCell + 1).arg(WriterFailureText()));
  }
}

// Each row's cells are reached from its first cell by cell moves. The line below the rows.
int CTaroWriter::FillKeisen(const KEISEN_LAYOUT& layout, COleDispatchDriver& lib, FO_ID_COUNTERS* pIds,
                            const TARO_WRITE_CONTEXT& context, int nStartRow) {
  // Counted from the cells' laid-out lines, not read from the cursor, so the result does not
  // depend on where the typing left it.
  int nLine = nStartRow;
  for (int r = 0; r < layout.nRows; ++r) {
    int nHeight = 0;
    const CELLPOS& first = layout.cells[size_t(r) * size_t(layout.nCols)];
    for (int c = 0; c < layout.nCols; ++c) {
      const CELLPOS& pos = layout.cells[size_t(r) * size_t(layout.nCols) + size_t(c)];
      // The jump takes the row of this cell but the column of the row's first one; RightCell then
      // moves c cells to the right.
      Jump(lib, pos.nPage, pos.nRow, first.nColumn);
      if (c > 0) TaroCall(lib, "RightCell", {TaroLong(c)});
      CEditNode* cell = CellAt(layout.table, r * layout.nCols + c);
      nHeight = std::max(nHeight, CellLineCount(*cell));
      // The hanging indent restarts at 0 inside a cell. bInTable is passed on as received, because
      // a ruled cell has no frame of its own round the text and its runs may keep their boxes.
      TARO_WRITE_CONTEXT cellContext{0, context.bHideText, context.bInTable};
      WriteTaroNode(cell, lib, pIds, &cellContext);
    }
    nLine += nHeight;
  }
  return nLine;
}
