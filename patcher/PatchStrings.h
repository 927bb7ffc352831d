#pragma once

#include <QString>

// The patch program's string table; "" for an id it does not hold.
QString LoadPatchString(int nId);
