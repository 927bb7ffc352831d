#pragma once
// Whether a sheet XML file stays within the bounds the reader sets: the file parses, its
// stylesheet transforms, the layout the transformation builds parses, and the layout import
// takes its page setup, its formulas and its tables. Saving asks it of the file it has just
// written in its private folder, so that a sheet the reader would refuse never takes the place
// of the old file.

#include <string>

enum class SheetReadBounds {
  Within,
  TooLarge,      // past a bound on size or shape
  Unimportable,  // the layout import refuses a part of it, saying why
  Refused,       // refused on another ground, such as the work of its transformation
};

// pszPath is UTF-8. pWhy, when given, gets the reader's reason for Unimportable.
SheetReadBounds CheckSheetReadBounds(const char* pszPath, std::u16string* pWhy = nullptr);
