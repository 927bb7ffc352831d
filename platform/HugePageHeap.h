#pragma once
// The nodes of a large sheet lie spread over thousands of pages of the heap, and a walk over
// all of its parts waits more on translating their addresses than on reading them. The C
// library puts its heap in huge pages when a tunable read as the program starts asks it to, so
// the program starts itself once more with it. The run started again puts the tunables back as
// the user had them: the programs it starts are not ours to tune.

#include <string>

// What the tunables must read for the heap to lie in huge pages, given what they read now (null
// when unset) and the kernel's setting of transparent huge pages; empty when nothing is to
// change: the kernel gives them only where asked (its setting "madvise") and the tunables do
// not name the setting already, which leaves a choice made outside untouched.
std::string TunablesForHugePageHeap(const char* pszTunables, const std::string& kernelSetting);

// Starts the program again in place with those tunables when they change; returns when they do
// not, under valgrind (whose start this would leave), or when starting again fails. In the run
// started again it returns at once, the environment as it was before the restart.
void RestartWithHugePageHeap(char** argv);
