/*
 * Sets what RunPatch replaces: QR70 from 2.00 to below 2.10, Orvik from 1.00 to below 1.30.
 */
#include "patcher/PatchTable.h"

const std::array<PATCH_ENTRY, 2> g_PatchTable = {{
    {"EDITPATH", 200, 210, {"QR70", 201, 2006, 2, 14}},
    {"EDITPATH", 100, 130, {"Orvik", 206, 2006, 2, 14}},
}};
