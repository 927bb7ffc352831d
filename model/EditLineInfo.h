#pragma once
// One laid-out line of a layout box. Stored as a fixed record: the layout group's record, then
// the ints in their order.

#include <cstddef>

#include "model/EditProperties.h"

constexpr size_t kEditLineRecordSize = 328;

struct EDIT_LINE_INFO {
  EDIT_LINE_INFO() { Reset(); }
  void Reset();
  void ToRecord(BYTE (&record)[kEditLineRecordSize]) const;
  void FromRecord(const BYTE (&record)[kEditLineRecordSize]);

  CEditProperties props;  // used width, height, ascent, half height and line rectangle
  int nFirst;             // index of the line's first child, -1 when unset
  int nLast;              // index of its last child (sentences), -1 when unset
  int nCount;             // children on the line, floats not counted
  int nCharCount;         // of those, the ones that are not line ends (sentences)
  int nMaxAboveCenter;    // formula containers only
  int nMaxLower;          // greatest height - half height
  int nMaxDescent;        // greatest height - ascent
  int nIndent;            // indent before the first child (sentences)
  int nBlankCount;        // blanks before the last child (sentences)
  int nRemainWidth;       // available width - used width (sentences)
  int bEndedByWidth;      // the next child did not fit (sentences)
  int bWordWrapped;       // cut back to a word start (sentences)
  int nReserved;
  int nMaxFontHeight;     // greatest |lfHeight|
};

// The ints follow one another without gaps and fill the record after the layout group's.
static_assert(offsetof(EDIT_LINE_INFO, nMaxFontHeight) - offsetof(EDIT_LINE_INFO, nFirst) ==
              kEditLineRecordSize - kEditPropertiesRecordSize - sizeof(int));
