#pragma once
// The walk that puts a sheet's name fields and layout boxes into pages, columns and rows.
// Measuring, the screen and printing all run it, so a box lands in the same page and column
// in each: a print equals its preview.

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "model/EditLayoutParam.h"
#include "platform/WinTypes.h"

class CEditBox;
class CEditContainer;
class CEditNode;
class CEditKimeiran;

struct PAGE_GEOMETRY {
  int nWidth;         // printable width
  int nHeight;        // printable height, the height of a column
  int nColumns;       // at least 1
  int nColumnWidth;
  int nColumnGap;
};

// One unit placed by the flow, in coordinates of its page's printable area.
struct PLACED_UNIT {
  CEditNode* pNode;
  int nBox;
  int nPage;
  int nX;
  int nY;
  int nRoom;        // from nX to the right edge of the column (of the area for a name field)
  int nFullWidth;   // column width, or the printable width for a name field
  BOOL bNameField;
  // The box, or a slice of it, reaches past the foot or the far side of its column: it is
  // printed cut at the printable area.
  BOOL bOverflows = FALSE;
};

// Where the flow stands between two units: with the geometry and the name fields, all that
// decides where the following units go.
struct FLOW_STATE {
  int page;
  int column;
  int columnX;
  int rowX;
  int rowHeight;
  int previousWidth;
  int y;
  int nameFieldHeight;
  int nextNameField;
  BOOL forced;

  bool operator==(const FLOW_STATE&) const = default;
};

struct PAGE_FLOW {
  PAGE_GEOMETRY geometry;
  std::function<BOOL(int)> hasNameField;    // by page number
  std::vector<CEditKimeiran*> nameFields;   // the per-page copies in page order
  std::function<void(const PLACED_UNIT&)> place;
  int lineSpacing = 0;  // the sheet's, which the boxes' lines are placed with

  int page = 1;
  int column = 0;  // from 0
  int columnX = 0;
  int rowX = 0;
  int rowHeight = 0;
  int previousWidth = 0;
  int y = 0;
  int nameFieldHeight = 0;  // of the current page's name field; every column starts below it
  int nextNameField = 0;
  BOOL forced = FALSE;      // a page break was passed: the next box starts a new page

  void Begin();
  FLOW_STATE State() const;
  void Restore(const FLOW_STATE& state);
  void StartChild(BOOL bAfterPageBreak);
  // Where the next box starts when it opens a new row: what a child is measured for.
  void NextStart(int* pPage, int* pColumn, int* pY) const;
  // A box whose lines reach further than the room its row leaves (nReach) overflows as well.
  void PlaceBox(CEditNode* pNode, int nBox, int nHeight, int nWidth, int nReach = 0);
  // A box too tall for any column, cut at the offsets: it opens a row, its slices fill one
  // column after another, each up to the last cut it holds (or its foot where none fits, which
  // the unit notes as overflowing), and the flow stands below the last. The box keeps its
  // slices after the first.
  void PlaceSplitBox(CEditNode* pNode, int nBox, CEditBox& box, const std::vector<int>& cuts, int nReach = 0);
  // Box nBox of the container, split where it is too tall for a column and may be cut; box
  // takes its slices (the container's own box, or one of its extents standing in). A line
  // longer than the column, a child longer than a line standing on it, overflows it too.
  void PlaceContainerBox(CEditNode* pNode, const CEditContainer& container, int nBox, CEditBox& box);
  // The column after the one the container's first nBoxes boxes end in, placed from where the
  // flow stands, counted from (nPage, nColumn from 1) as ColumnRoomAfter counts.
  int ColumnAfterBoxes(int nPage, int nColumn, const CEditContainer& container, int nBoxes) const;
  // The room of the column k columns after (nPage, nColumn from 1): the column height less
  // the name field its page will carry.
  int ColumnRoomAfter(int nPage, int nColumn, int k) const;
  // The tallest name field of the current page and of the pages still to come.
  int TallestNameFieldAhead() const;
  // The page of the column k columns after (nPage, nColumn from 1).
  int PageOfColumnAfter(int nPage, int nColumn, int k) const;

 private:
  void MoveOnFor(int nHeight);
  void NextColumnOrPage();
  void NewPage();
  void PlaceNameField();
  // The height of the name field that a page not yet left or reached carries.
  int NameFieldHeightOn(int nPage) const;
};

// The rooms of the columns after a child's first column, as the flow will fill them; with
// leavesPage, the lines of a column on a page it answers true for may wait to be broken.
class CFlowColumnRooms : public CColumnRooms {
 public:
  CFlowColumnRooms(const PAGE_FLOW& flow, int nPage, int nColumn, std::function<BOOL(int)> leavesPage = nullptr)
      : m_flow(flow), m_nPage(nPage), m_nColumn(nColumn), m_leavesPage(std::move(leavesPage)) {}
  int RoomOfColumnAfter(int k) const override { return m_flow.ColumnRoomAfter(m_nPage, m_nColumn, k); }
  int ColumnOfBox(const CEditContainer& owner, int nBox, int nShift) const override;
  bool MayLeaveColumnAfter(int k) const override {
    return m_leavesPage && m_leavesPage(m_flow.PageOfColumnAfter(m_nPage, m_nColumn, k));
  }

 private:
  const PAGE_FLOW& m_flow;
  int m_nPage;
  int m_nColumn;
  std::function<BOOL(int)> m_leavesPage;
  mutable std::optional<int> m_leastRoom;  // of the columns ahead, found when first asked
};
