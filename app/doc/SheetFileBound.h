#pragma once
// Keeps a sheet within what its file reads back: a bound from above on the elements and
// attributes of the sheet XML and of the layout its stylesheet makes, and on the sheet's
// characters, raised by what each edit can add, and counted again, part by part, only when it
// reaches the bounds. Parts that did not change since they were last counted keep their count.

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

  // Another sheet, or nothing known of this one.
  void Forget();
  // Raises the bound by what the group can add, done or redone (forwards) or undone.
  void Grow(const CUndoGroup& group, bool bForwards);
  // Whether the sheet is within the bounds; counted when the bound kept reaches them.
  bool Holds(CEditPrint& sheet, long nMaxCharacters, long nMaxLayoutNodes = kMaxLayoutNodes);

  struct SIZE_BOUND {
    long nFileNodes = -1;  // -1: not known
    long nLayoutNodes = -1;
    long nCharacters = -1;
  };
  const SIZE_BOUND& Kept() const { return m_kept; }
  void Keep(const SIZE_BOUND& kept) { m_kept = kept; }
  // The sheet as its file and layout hold it, counted: -1 nodes when a part cannot be written.
  SIZE_BOUND Count(CEditPrint& sheet);

 private:
  struct PART_SIZE {
    DWORD nGeneration = 0;
    long nFileNodes = 0;
    long nLayoutNodes = 0;
    long nCharacters = 0;
  };

  static PART_SIZE CountPart(CEditPrint& sheet, CEditNode& part);

  SIZE_BOUND m_kept;
  std::unordered_map<const CQVXMLNode*, PART_SIZE> m_parts;
};
