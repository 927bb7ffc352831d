#pragma once
// A layout box: the lines of a container that fall into one page column.

#include <algorithm>
#include <climits>
#include <vector>

#include "model/EditLayoutParam.h"
#include "model/EditLineInfo.h"
#include "platform/Object.h"

// Where a slice of a box too tall for its column starts in the box, and the page, column left
// edge and top (in the page's printable area) it stands at.
struct BOX_SLICE {
  int nFrom;
  int nPage;
  int nX;
  int nY;
};

class CEditBox : public CObject {
  DECLARE_SERIAL(CEditBox)

 public:
  CEditBox();
  ~CEditBox() override;

  void Serialize(CArchive& ar) override;

  int GetLineCount() const { return int(m_arrLines.size()); }
  // FALSE and out unchanged when there is no such line.
  BOOL GetLine(int index, EDIT_LINE_INFO& out) const;
  // Writing past the end grows the array with reset lines; a negative index is ignored.
  void SetLine(int index, const EDIT_LINE_INFO& line);

  // The record the box was last placed with, so that placing it again at the same place can
  // be left out; with the container's indent as that placing left it. A new box has none.
  BOOL IsPlacedWith(const EDIT_LAYOUT_PARAM& param) const {
    return m_bPlaced && !HasUnstampedLines() && SameLayoutParam(param, m_placedWith);
  }
  // Placed with a record that differs from param only in where the box stands (its left, top
  // and page): what it holds stands as placing it with param would put it, moved by the
  // difference. *pFrom is where it stands.
  BOOL IsPlacedElsewhere(const EDIT_LAYOUT_PARAM& param, POINT* pFrom) const {
    if (!m_bPlaced || HasUnstampedLines()) return FALSE;
    EDIT_LAYOUT_PARAM moved = m_placedWith;
    moved.nX = param.nX;
    moved.nY = param.nY;
    moved.nPage = param.nPage;
    if (!SameLayoutParam(param, moved)) return FALSE;
    *pFrom = POINT{m_placedWith.nX, m_placedWith.nY};
    return TRUE;
  }
  void SetPlacedWith(const EDIT_LAYOUT_PARAM& param, int nIndentAfter);
  void ForgetPlacement() { m_bPlaced = FALSE; }
  int GetIndentAfterPlacing() const { return m_nIndentAfterPlacing; }

  // Lines taken over from an earlier measuring whose children still carry the box and line
  // they stood in then: the placing of the box stamps them.
  BOOL HasUnstampedLines() const { return m_nUnstampedFrom < GetLineCount(); }
  BOOL IsLineStamped(int nLine) const { return nLine < m_nUnstampedFrom; }
  void MarkUnstampedFrom(int nLine) { m_nUnstampedFrom = std::min(m_nUnstampedFrom, nLine); }
  void MarkStamped() { m_nUnstampedFrom = INT_MAX; }
  int GetUnstampedFrom() const { return m_nUnstampedFrom; }

  // A box whose placing waits: the record and direction it is to be placed with.
  BOOL IsPending() const { return m_bPending; }
  void SetPending(const EDIT_LAYOUT_PARAM& param, int bVertical) {
    m_bPending = TRUE;
    m_pendingWith = param;
    m_bPendingVertical = bVertical;
  }
  void ClearPending() { m_bPending = FALSE; }
  const EDIT_LAYOUT_PARAM& GetPendingParam() const { return m_pendingWith; }
  int GetPendingVertical() const { return m_bPendingVertical; }

  // The slices after the first of a box the flow carried over columns, none for a box that
  // fits its column; the flow sets them, they are not archived.
  BOOL IsSplit() const { return !m_arrSlices.empty(); }
  int LastPage() const { return IsSplit() ? m_arrSlices.back().nPage : int(m_props.m_nPage); }
  BOOL IsOnPage(int nPage) const { return nPage >= m_props.m_nPage && nPage <= LastPage(); }

  CEditProperties m_props;  // width laid out for, height, placement, page
  std::vector<EDIT_LINE_INFO> m_arrLines;
  std::vector<BOX_SLICE> m_arrSlices;
  // The box, or a slice of it, reaches past the foot or the far side of its column, so that a
  // print cuts it at the printable area; the placing sets it, it is not archived.
  BOOL m_bOverflows = FALSE;

 private:
  BOOL m_bPlaced = FALSE;
  EDIT_LAYOUT_PARAM m_placedWith{};
  int m_nIndentAfterPlacing = 0;
  int m_nUnstampedFrom = INT_MAX;
  BOOL m_bPending = FALSE;
  EDIT_LAYOUT_PARAM m_pendingWith{};
  int m_bPendingVertical = 0;
};
