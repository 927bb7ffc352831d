#pragma once
// One column of a grid sheet: its width, the store its cells live in, its default cell and
// the index its cells have in that store.

#include <memory>

#include "ui/SheetCell.h"

class CSheetCellStore;

struct SHEET_COLUMN {
  int width = 0;
  CSheetCellStore* store = nullptr;       // not owned
  std::unique_ptr<CSheetCell> defaultCell;
  int mappedCol = 0;
};
