#pragma once
// Why the system refused a file, as the user reads it.

#include <string>

// In Japanese for the usual causes and in the system's own words for the others; empty for 0.
std::u16string FileErrorText(int nErrno);
