#include "elements/EditPrintFlow.h"

#include <algorithm>
#include <climits>

#include "elements/EditKimeiran.h"
#include "elements/LineBoxSplit.h"
#include "model/EditBox.h"
#include "model/EditContainer.h"
#include "model/NodeTypes.h"

namespace {

int FirstBoxHeight(const CEditKimeiran* pField) {
  const CEditBox* box = pField ? pField->GetBox(0) : nullptr;
  return box ? int(box->m_props.m_nHeight) : 0;
}

// The length of the box's longest line, less the line ends and the stops and commas that hang
// past its end: what runs past the column when a child longer than the line stands on it.
int LineReach(const CEditContainer& container, const CEditBox& box) {
  long long reach = 0;
  for (const EDIT_LINE_INFO& line : box.m_arrLines) {
    long long length = line.props.m_nWidth;
    const int last = line.nLast >= 0 ? line.nLast : line.nFirst + line.nCount - 1;
    for (int i = last; i >= 0 && i >= line.nFirst; --i) {
      const CEditNode* c = container.GetEditChildAt(i);
      const BOOL bHangs = c && (c->m_nType & NT_CHARACTER) && c->m_strText.IsAllLineStartProhibited();
      if (!c || !((c->m_nType & NT_LINEBREAK) || bHangs)) break;
      length -= c->m_nWidth;
    }
    reach = std::max(reach, length);
  }
  return int(std::min<long long>(reach, INT_MAX));
}

// Whether a line is wider than the least room the box can be given: the whole column, or, where
// it shares a row with the boxes before it, at least its own width. No other box can reach past
// its room, and its lines' ends need not be read.
bool MayReachPastItsRoom(const CEditBox& box, int nColumnWidth) {
  const long long least = std::min<long long>(nColumnWidth, box.m_props.m_nWidth);
  return std::any_of(box.m_arrLines.begin(), box.m_arrLines.end(),
                     [least](const EDIT_LINE_INFO& line) { return line.props.m_nWidth > least; });
}

}  // namespace

void PAGE_FLOW::Begin() {
  page = 0;
  nextNameField = 0;
  NewPage();
}

FLOW_STATE PAGE_FLOW::State() const {
  return FLOW_STATE{page, column, columnX, rowX, rowHeight, previousWidth, y, nameFieldHeight, nextNameField, forced};
}

void PAGE_FLOW::Restore(const FLOW_STATE& state) {
  page = state.page;
  column = state.column;
  columnX = state.columnX;
  rowX = state.rowX;
  rowHeight = state.rowHeight;
  previousWidth = state.previousWidth;
  y = state.y;
  nameFieldHeight = state.nameFieldHeight;
  nextNameField = state.nextNameField;
  forced = state.forced;
}

void PAGE_FLOW::StartChild(BOOL bAfterPageBreak) {
  if (bAfterPageBreak) forced = TRUE;
}

void PAGE_FLOW::NextStart(int* pPage, int* pColumn, int* pY) const {
  const int top = y + rowHeight;
  if (!forced && top < geometry.nHeight) {
    *pPage = page;
    *pColumn = column + 1;
    *pY = top;
  } else if (!forced && column + 1 < geometry.nColumns) {
    *pPage = page;
    *pColumn = column + 2;
    *pY = nameFieldHeight;
  } else {
    *pPage = page + 1;
    *pColumn = 1;
    *pY = NameFieldHeightOn(page + 1);
  }
}

void PAGE_FLOW::PlaceBox(CEditNode* pNode, int nBox, int nHeight, int nWidth, int nReach) {
  MoveOnFor(nHeight);
  if (previousWidth + nWidth + rowX > geometry.nColumnWidth) {
    y += rowHeight;
    rowX = 0;
    rowHeight = 0;
  } else {
    rowX += previousWidth;
  }
  const BOOL overflows = y + nHeight > geometry.nHeight || nReach > geometry.nColumnWidth - rowX;
  if (place)
    place({pNode, nBox, page, columnX + rowX, y, geometry.nColumnWidth - rowX, geometry.nColumnWidth, FALSE, overflows});
  previousWidth = nWidth;
  rowHeight = std::max(rowHeight, nHeight);
}

void PAGE_FLOW::PlaceSplitBox(CEditNode* pNode, int nBox, CEditBox& box, const std::vector<int>& cuts, int nReach) {
  if (forced) NewPage();
  y += rowHeight;
  rowX = 0;
  rowHeight = 0;
  previousWidth = 0;
  if (y > nameFieldHeight && LastCutWithin(cuts, 0, geometry.nHeight - y) == 0) NextColumnOrPage();
  PLACED_UNIT first{pNode, nBox, page, columnX, y, geometry.nColumnWidth, geometry.nColumnWidth, FALSE,
                    nReach > geometry.nColumnWidth};
  const int height = box.m_props.m_nHeight;
  box.m_arrSlices.clear();
  int from = 0;
  for (int room = geometry.nHeight - y; room > 0 && height - from > room; room = geometry.nHeight - y) {
    const int cut = LastCutWithin(cuts, from, from + room);
    // What stands between cuts is drawn whole in the slice its top falls in.
    if (cut <= from) first.bOverflows = TRUE;
    from = cut > from ? cut : from + room;
    NextColumnOrPage();
    box.m_arrSlices.push_back(BOX_SLICE{from, page, columnX, y});
  }
  if (height - from > geometry.nHeight - y) first.bOverflows = TRUE;
  if (place) place(first);
  previousWidth = int(box.m_props.m_nWidth);
  rowHeight = height - from;
}

void PAGE_FLOW::PlaceContainerBox(CEditNode* pNode, const CEditContainer& container, int nBox, CEditBox& box) {
  const std::vector<int> cuts =
      box.m_props.m_nHeight > geometry.nHeight ? LineBoxCuts(container, nBox, lineSpacing) : std::vector<int>{};
  const int reach = MayReachPastItsRoom(box, geometry.nColumnWidth) ? LineReach(container, box) : 0;
  if (!cuts.empty()) {
    PlaceSplitBox(pNode, nBox, box, cuts, reach);
    return;
  }
  box.m_arrSlices.clear();
  PlaceBox(pNode, nBox, box.m_props.m_nHeight, box.m_props.m_nWidth, reach);
}

int PAGE_FLOW::ColumnAfterBoxes(int nPage, int nColumn, const CEditContainer& container, int nBoxes) const {
  PAGE_FLOW dry = *this;
  dry.place = nullptr;
  for (int b = 0; b < nBoxes; ++b) {
    const CEditBox* box = container.GetBox(b);
    if (!box) continue;
    CEditBox extents;
    extents.m_props = box->m_props;
    dry.PlaceContainerBox(nullptr, container, b, extents);
  }
  return (dry.page - nPage) * geometry.nColumns + dry.column + 1 - nColumn + 1;
}

// Boxes that each fit the room of the column the count gives them take one column each; past
// one that does not, the flow tells. A box no taller than the least room of the columns ahead
// fits wherever it lands.
int CFlowColumnRooms::ColumnOfBox(const CEditContainer& owner, int nBox, int nShift) const {
  if (!m_leastRoom) m_leastRoom = m_flow.geometry.nHeight - m_flow.TallestNameFieldAhead();
  for (int b = 0; b < nBox; ++b) {
    const CEditBox* box = owner.GetBox(b);
    if (!box || box->m_props.m_nHeight <= *m_leastRoom) continue;
    if (box->m_props.m_nHeight > RoomOfColumnAfter(b + nShift))
      return m_flow.ColumnAfterBoxes(m_nPage, m_nColumn, owner, nBox);
  }
  return nBox + nShift;
}

// The overflow test assumes the box opens a new row. A box that moved is tested again while
// it lands below a name field it does not fit under; a box too tall for any column stays in a
// column nothing stands in yet, or else moves once and stays, reaching past the column's foot.
void PAGE_FLOW::MoveOnFor(int nHeight) {
  const BOOL fitsAColumn = nHeight <= geometry.nHeight;
  const BOOL columnEmpty = y == nameFieldHeight && rowHeight == 0;
  BOOL moved = FALSE;
  if (nHeight + rowHeight + y > geometry.nHeight && (fitsAColumn || !columnEmpty)) {
    NextColumnOrPage();
    moved = TRUE;
  }
  if (forced) {
    NewPage();
    moved = TRUE;
  }
  while (moved && fitsAColumn && nHeight + y > geometry.nHeight) NextColumnOrPage();
}

void PAGE_FLOW::NextColumnOrPage() {
  if (++column >= geometry.nColumns) {
    NewPage();
    return;
  }
  columnX += geometry.nColumnGap + geometry.nColumnWidth;
  rowX = 0;
  rowHeight = 0;
  previousWidth = 0;
  y = nameFieldHeight;
}

void PAGE_FLOW::NewPage() {
  ++page;
  column = 0;
  columnX = 0;
  rowX = 0;
  rowHeight = 0;
  previousWidth = 0;
  y = 0;
  nameFieldHeight = 0;
  forced = FALSE;
  PlaceNameField();
}

// A page flagged for a name field that has no copy left is laid out without one.
void PAGE_FLOW::PlaceNameField() {
  if (!hasNameField || !hasNameField(page) || nextNameField >= int(nameFields.size())) return;
  CEditKimeiran* field = nameFields[size_t(nextNameField++)];
  if (place) place({field, 0, page, 0, 0, geometry.nWidth, geometry.nWidth, TRUE});
  nameFieldHeight = FirstBoxHeight(field);
  y = nameFieldHeight;
}

int PAGE_FLOW::NameFieldHeightOn(int nPage) const {
  if (nPage == page) return nameFieldHeight;
  if (nPage < page || !hasNameField || !hasNameField(nPage)) return 0;
  // The copies go to the flagged pages in order.
  int index = nextNameField;
  for (int p = page + 1; p < nPage && index < int(nameFields.size()); ++p)
    if (hasNameField(p)) ++index;
  return index < int(nameFields.size()) ? FirstBoxHeight(nameFields[size_t(index)]) : 0;
}

int PAGE_FLOW::TallestNameFieldAhead() const {
  int tallest = nameFieldHeight;
  for (size_t i = size_t(std::max(0, nextNameField)); i < nameFields.size(); ++i)
    tallest = std::max(tallest, FirstBoxHeight(nameFields[i]));
  return tallest;
}

int PAGE_FLOW::ColumnRoomAfter(int nPage, int nColumn, int k) const {
  return geometry.nHeight - NameFieldHeightOn(PageOfColumnAfter(nPage, nColumn, k));
}

// Counted, not stepped: the steps up to the last column stay on the page, the next opens a
// page, and every nColumns steps after it open another.
int PAGE_FLOW::PageOfColumnAfter(int nPage, int nColumn, int k) const {
  const long long columns = geometry.nColumns;
  const long long toLast = std::max(0LL, columns - nColumn);
  if (k <= toLast) return nPage;
  const long long wraps = k - toLast;
  return int(nPage + (columns > 0 ? 1 + (wraps - 1) / columns : wraps));
}
