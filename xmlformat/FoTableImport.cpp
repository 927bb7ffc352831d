/*
 * Fills an editor table from an imported table-and-caption node. ImportFoTable finds the body,
 * measures it and has the size checked before it sets the counts and appends a single cell. The
 * cells are appended to the table one after another, row by row, with no row object between, so
 * each row must supply exactly as many cells as the table has columns.
 */
#include <algorithm>

#include "elements/EditCell.h"
#include "elements/EditTable.h"
#include "model/EditCR.h"
#include "model/FoTableElements.h"
#include "xmlformat/FoLayoutImport.h"

namespace {

// The body whose children are the rows; null when the table has another shape.
CQVXMLNode* TableBody(CQVXMLNode* pTableAndCaption) {
  CQVXMLNode* table = pTableAndCaption->GetFirstChild();
  if (!table || (table->m_nType != XE_FO_TABLE_CAPTION && table->m_nType != XE_FO_TABLE)) return nullptr;
  CQVXMLNode* body = table->GetFirstChild();
  if (!body || (body->m_nType != XE_FO_TABLE_HEADER && body->m_nType != XE_FO_TABLE_FOOTER &&
                body->m_nType != XE_FO_TABLE_BODY))
    return nullptr;
  return body;
}

int WidestRow(const CQVXMLNode* pBody) {
  int columns = 0;
  for (const CQVXMLNode* row : pBody->m_arrChildren) columns = std::max(columns, row->GetChildCount());
  return columns;
}

// An imported cell may come out empty or without a closing line break; one that already ends with
// a break gets no second one.
void EndWithLineBreak(CEditCell* pCell) {
  CQVXMLNode* last = pCell->GetLastChild();
  if (!last || !(last->m_nType & NT_LINEBREAK)) AppendImported(pCell, new CEditCR);
}

}  // namespace

void CFoLayoutImport::ImportFoTable(CQVXMLNode* pTableAndCaption, CEditTable* pTable) {
  CQVXMLNode* body = TableBody(pTableAndCaption);
  if (!body) return;
  const long long rows = body->GetChildCount();
  // Rows of different lengths make a grid of the widest, the shorter ones padded.
  const long long columns = WidestRow(body);
  CheckTableGrid(rows, columns);
  pTable->m_nRows = int(rows);
  pTable->m_nCols = int(columns);
  for (CQVXMLNode* row : body->m_arrChildren) FillTableRow(row, pTable, int(columns));
}

void CFoLayoutImport::CheckTableGrid(long long nRows, long long nColumns) {
  // Padding can make a grid far larger than its source: one row of 1000 cells and 999 empty rows
  // ask for 1,000,000 cells.
  if (nRows > kMaxTableSide || nColumns > kMaxTableSide || nRows * nColumns > kMaxTableCells)
    throw CFoImportError("表のセルが多すぎます");
}

void CFoLayoutImport::FillTableRow(CQVXMLNode* pRow, CEditTable* pTable, int nColumns) {
  for (CQVXMLNode* element : pRow->m_arrChildren) {
    auto* cell = AppendImported(pTable, new CEditCell);
    if (auto* fo = dynamic_cast<CFoTableCell*>(element)) {
      // Each table cell overwrites the table's border, so the last one read decides it, and
      // padding cells take the border of the last one read before them.
      pTable->m_nBorderStyle = cell->m_nBorderStyle = fo->m_borderProps.m_nBorderStyle;
      pTable->m_nBorderWidth = cell->m_nBorderWidth = fo->m_borderProps.m_nBorderWidth;
    }
    ImportFoLayout(element, cell);
    KeepEndingFloatsInTheLastLine(*cell);
    EndWithLineBreak(cell);
  }
  // In a grid 4 wide, a row of 2 cells gets columns 2 and 3 here.
  for (int col = pRow->GetChildCount(); col < nColumns; ++col) {
    auto* cell = AppendImported(pTable, new CEditCell);
    cell->m_nBorderStyle = pTable->m_nBorderStyle;
    cell->m_nBorderWidth = pTable->m_nBorderWidth;
    EndWithLineBreak(cell);
  }
}
