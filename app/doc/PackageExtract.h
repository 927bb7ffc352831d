#pragma once
// A package is opened from its sheet and the side files the sheet names: other entries stay
// in the package, and no entry is written larger than a file of its kind can be.

#include <string>

#include "model/StringW.h"
#include "platform/Cabinet.h"

// Writes the package's sheet XML into the folder, then the entries whose names the sheet's
// text holds as attribute values; *pSheet receives the sheet's path. FALSE, with the fault,
// when the package cannot be read, an entry is past its bound or the folder has no room.
BOOL ExtractPackageSheet(const std::string& package, const std::string& folder, std::string* pSheet,
                         CAB_EXTRACT_FAULT* pFault);
// Why the package did not open, in the user's words: which entry and what is wrong with it.
CStringW PackageFaultReason(const CAB_EXTRACT_FAULT& fault);
