#pragma once
// Keeps a sheet within what its file reads back: a bound from above on the elements and
// attributes of the sheet XML and of the layout its stylesheet makes, and on the sheet's
// characters, raised by what each edit can add, and counted again, part by part, only when it
// reaches the limits. Parts that did not change since they were last counted keep their count.
// A sheet past the limits (read so, or taken there by a change of formats) still takes every
// edit that takes it no further past them.

#include <unordered_map>

#include "platform/WinTypes.h"

class CEditNode;
class CEditPrint;
class CQVXMLNode;
class CUndoGroup;

class CSheetFileBound {
 public:
  // The reader's memory stops the densest sheets (kanbun with every mark, ruby on every word,
  // numbered underlines, formulas, tables, one-character paragraphs) at 508,000 to 528,000
  // elements and attributes of the layout; sheet XML of 1,150,000 no longer parses.
  static constexpr long kMaxLayoutNodes = 480000;
  static constexpr long kMaxFileNodes = 1000000;
  // What one node put into the sheet can add to either at most, and one change of a value.
  static constexpr long kNodesPerNodeAdded = 16;
  static constexpr long kNodesPerChange = 32;

  struct LIMITS {
    long nCharacters;
    long nLayoutNodes = kMaxLayoutNodes;
  };
  struct SIZE_BOUND {
    long nFileNodes = -1;  // -1: not known
    long nLayoutNodes = -1;
    long nCharacters = -1;
    bool bExact = false;  // the sheet's own size, not only a bound from above
  };

  // Another sheet, or nothing known of this one.
  void Forget();
  // Raises the bound by what the group can add, done or redone (forwards) or undone.
  void Grow(const CUndoGroup& group, bool bForwards);
  // Before an edit: a bound kept past the limits is counted, so that the edit is weighed
  // against the sheet's own size.
  void KnowWhenPast(CEditPrint& sheet, const LIMITS& limits);
  // Whether the sheet, the group just done, may stay so: within the limits, or no further past
  // any of them than it was. Counted only when the bound kept says neither.
  bool Admits(CEditPrint& sheet, const CUndoGroup& group, const LIMITS& limits);

  // Before an edit that adds at least `least` to each measure: whether Admits will surely refuse
  // it, so that it need not be made. The sheet is counted only when the bound kept cannot tell.
  bool SurelyRefuses(CEditPrint& sheet, const SIZE_BOUND& least, const LIMITS& limits);

  const SIZE_BOUND& Kept() const { return m_kept; }
  void Keep(const SIZE_BOUND& kept) { m_kept = kept; }
  // The sheet as its file and layout hold it, counted: -1 nodes when a part cannot be written.
  SIZE_BOUND Count(CEditPrint& sheet);
  // How many parts were counted since this bound was made.
  long PartsCounted() const { return m_nPartsCounted; }

 private:
  struct PART_SIZE {
    DWORD nGeneration = 0;
    long nFileNodes = 0;
    long nLayoutNodes = 0;
    long nCharacters = 0;
  };

  PART_SIZE CountPart(CEditPrint& sheet, CEditNode& part);

  SIZE_BOUND m_kept;
  long m_nPartsCounted = 0;
  std::unordered_map<const CQVXMLNode*, PART_SIZE> m_parts;
};
