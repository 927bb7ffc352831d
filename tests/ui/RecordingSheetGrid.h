/*
 * Test doubles for the sheet grid, its cell store and its cell type, which write what they receive
 * as text lines into one shared log. The grid owns that log and lends it to the store it installs
 * during OnSetup, so grid and store entries appear in the order in which the calls happened. A
 * test sets the public fields first, then creates the grid, acts on it, and compares what Take
 * returns. The grid's overrides do not forward to CSheetGrid, so the base versions of those hooks
 * do not run.
 */
#pragma once
// A grid subclass for tests: it logs every hook it receives, can veto moves, can add rows when
// the bottom is hit, and fills itself in OnSetup from the counts given before Create.

#include <QWidget>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ui/SheetCellStore.h"
#include "ui/SheetCellType.h"
#include "ui/SheetGrid.h"

using CALL_LOG = std::vector<std::string>;

// Joins the name and the arguments with single spaces: Call("OnRowChange", 1, 2) gives
// "OnRowChange 1 2". BOOL is an integer type, so TRUE appears as 1.
template <typename... Args>
std::string Call(const char* name, Args... args) {
  std::ostringstream out;
  out << name;
  ((out << ' ' << args), ...);
  return out.str();
}

// A store that logs the grid's calls and answers CanMove as told.
class CRecordingStore : public CSheetCellStore {
 public:
  // The log is borrowed and must outlive every hook call made on this object.
  explicit CRecordingStore(CALL_LOG* pLog) : m_pLog(pLog) {}
  void OnRowChange(int o, int n) override { m_pLog->push_back(Call("store.OnRowChange", o, n)); }
  void OnColChange(int o, int n) override { m_pLog->push_back(Call("store.OnColChange", o, n)); }
  // Not logged, and separate from the grid's own `canMove`, so a test can veto a move at either
  // level.
  int CanMove(int, int, int, int) override { return canMove; }
  int canMove = 1;

 private:
  CALL_LOG* m_pLog;
};

// A normal cell type that logs focus changes and counts what it draws.
class CRecordingCellType : public CSheetCellType {
 public:
  explicit CRecordingCellType(CALL_LOG* pLog) : m_pLog(pLog) {}
  void OnSetCellFocus(int c, int r, CSheetCell*) override { m_pLog->push_back(Call("type.OnSetCellFocus", c, r)); }
  void OnKillCellFocus(int c, int r, CSheetCell*) override { m_pLog->push_back(Call("type.OnKillCellFocus", c, r)); }
  // Drawn cells go into `drawn` as "col,row" and not into the log, so repaints do not disturb the
  // expected hook sequence.
  void OnDraw(CDC* pDC, RECT* pRect, int col, int row, CSheetCell* pCell, BOOL sel, BOOL cur) override {
    drawn.push_back(std::to_string(col) + "," + std::to_string(row));
    CSheetCellType::OnDraw(pDC, pRect, col, row, pCell, sel, cur);
  }
  std::vector<std::string> drawn;

 private:
  CALL_LOG* m_pLog;
};

class CRecordingSheetGrid : public CSheetGrid {
 public:
  // Made before Create; OnSetup installs the recording store and sets the counts.
  int setupRows = 0;
  // Zero means that OnSetup does not call SetNumberRows or SetNumberCols for that count.
  int setupCols = 0;
  bool recordStore = false;
  BOOL canMove = TRUE;
  BOOL canViewMove = TRUE;
  int rowsAddedAtBottom = 0;
  std::function<void()> onSetup;
  CALL_LOG log;
  // Not owned: the sheet holds the store. It stays null unless `recordStore` was set before
  // OnSetup ran.
  CRecordingStore* store = nullptr;

  // Creates the grid as a child of a parent widget of the given client size.
  void CreateIn(QWidget* pParent, int width, int height) {
    Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height), pParent, 100);
  }

  // The store goes in first, so that `onSetup` and the count changes already work on the recording
  // one.
  void OnSetup() override {
    log.push_back("OnSetup");
    if (recordStore) {
      auto recording = std::make_unique<CRecordingStore>(&log);
      store = recording.get();
      // Attach has to come before the move, which leaves `recording` empty.
      recording->Attach(this, &GetSheet()->columns);
      GetSheet()->store = std::move(recording);
    }
    if (onSetup) onSetup();
    if (setupRows) SetNumberRows(setupRows);
    if (setupCols) SetNumberCols(setupCols);
  }
  // Logs the grid's current sheet number next to the argument, so a test can see whether that
  // sheet was already selected when the hook ran.
  void OnSheetSetup(int sheet) override { log.push_back(Call("OnSheetSetup", sheet, GetSheetNumber())); }
  BOOL OnCanMove(int a, int b, int c, int d) override {
    log.push_back(Call("OnCanMove", a, b, c, d));
    return canMove;
  }
  BOOL OnCanViewMove(int a, int b, int c, int d) override {
    log.push_back(Call("OnCanViewMove", a, b, c, d));
    return canViewMove;
  }
  void OnHitBottom(int n, int past, int found) override {
    log.push_back(Call("OnHitBottom", n, past, found));
    // The new count is based on the `n` passed in: with n = 500 and 10 rows to add, it becomes
    // 510.
    if (rowsAddedAtBottom) SetNumberRows(n + rowsAddedAtBottom);
  }
  void OnColChange(int o, int n) override { log.push_back(Call("OnColChange", o, n)); }
  void OnRowChange(int o, int n) override { log.push_back(Call("OnRowChange", o, n)); }
  void OnCellChange(int a, int b, int c, int d) override { log.push_back(Call("OnCellChange", a, b, c, d)); }
  void OnLeftColChange(int o, int n) override { log.push_back(Call("OnLeftColChange", o, n)); }
  void OnTopRowChange(int o, int n) override { log.push_back(Call("OnTopRowChange", o, n)); }
  void OnCellClick(int c, int r, int updn, RECT*, POINT*, BOOL processed) override {
    log.push_back(Call("OnCellClick", c, r, updn, processed));
  }
  void OnCellRClick(int c, int r, int updn, RECT*, POINT*, BOOL processed) override {
    log.push_back(Call("OnCellRClick", c, r, updn, processed));
  }
  void OnCellDblClk(int c, int r, RECT*, POINT*, BOOL processed) override {
    log.push_back(Call("OnCellDblClk", c, r, processed));
  }
  void OnColSizing(int col, int* pWidth) override {
    // Logged before the answer is written, so the entry holds the width the grid proposed.
    log.push_back(Call("OnColSizing", col, *pWidth));
    if (colSizingAnswer >= 0) *pWidth = colSizingAnswer;
  }
  void OnColSized(int col, int* pWidth) override {
    log.push_back(Call("OnColSized", col, *pWidth));
    if (colSizedAnswer >= 0) *pWidth = colSizedAnswer;
  }
  void OnColHeadingClick(int c, int r, int updn, RECT*, POINT*, BOOL processed) override {
    log.push_back(Call("OnColHeadingClick", c, r, updn, processed));
  }
  void OnRowHeadingClick(int c, int r, int updn, RECT*, POINT*, BOOL processed) override {
    log.push_back(Call("OnRowHeadingClick", c, r, updn, processed));
  }
  void OnCornerClick(int updn, RECT*, POINT*, BOOL processed) override {
    log.push_back(Call("OnCornerClick", updn, processed));
  }
  // A negative answer leaves the grid's width alone, while 0 is a real answer that sets the width
  // to zero.
  int colSizingAnswer = -1;
  int colSizedAnswer = -1;

  // The log since the last call, emptied.
  CALL_LOG Take() {
    CALL_LOG taken;
    taken.swap(log);
    return taken;
  }
};
