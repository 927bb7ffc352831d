#pragma once
// What the print system said of the last job this thread sent it. Qt hands a finished job to
// CUPS without looking at the answer, so a queue that rejects jobs would pass for a printed
// sheet; the answer stays in the CUPS library Qt printed through, and is read there.

#include <string>

// Whether the print system refused the last job sent to a queue, with its reason. Without a
// print system loaded, nothing was sent to it and nothing was refused.
bool PrintSystemRefusedLastJob(std::string* pWhy);
