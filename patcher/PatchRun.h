#pragma once

#include <string>

#include "patcher/PatchFileOps.h"
#include "patcher/PatchFiles.h"
#include "patcher/PatchTable.h"

// Checks every entry of the table, then replaces the programs found older: 0 when applied, 1
// when there is nothing to patch; raises a PatchError. Both new programs are written before
// either is renamed into place.
int RunPatch(const CPatchFiles& files, CPatchFileOps& ops);

// 0: patch the installed program at path, 1: it is older than the entry's minimum, 2: it is
// already new. Raises error 0 when the product's folder is not declared (or not absolute), 1
// when the version cannot be read.
int CheckPatchEntry(const PATCH_ENTRY& entry, std::string& path);
