#pragma once
// Whether a sheet XML file stays within the bounds the reader sets on its way to the page
// layout: the file parses, its stylesheet transforms, and the layout the transformation
// builds parses. Saving asks it of the file it has just written in its private folder, so that
// a sheet the reader would refuse never takes the place of the old file.

enum class SheetReadBounds {
  Within,
  TooLarge,  // past a bound on size or shape
  Refused,   // refused on another ground, such as the work of its transformation
};

// pszPath is UTF-8.
SheetReadBounds CheckSheetReadBounds(const char* pszPath);
