#pragma once
// The size of sheet the program saves: every sheet within it opens again, in either writing
// direction, through the reader's bounds.

#include "model/QVXMLNode.h"

// The most characters a sheet may hold, as the README promises.
inline constexpr long kMaxSheetCharacters = 1000000;

// Characters of the running text, the ruby, the formulas and the kanbun under the node; line
// ends are not counted.
long CountSheetCharacters(const CQVXMLNode& root);

// The nodes under the node, itself among them.
long CountNodes(const CQVXMLNode& root);
