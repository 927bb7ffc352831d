#pragma once
// For the child of a death test that reads hostile input: a read that would take all memory
// fails instead, and one that would wait forever ends the child, failing its test.

#include <sys/resource.h>

// Lets the process map at most `growth` more bytes than it holds now.
void CapAddressSpaceGrowth(rlim_t growth);
// Ends the process by SIGALRM once nSeconds have passed.
void EndProcessAfter(unsigned nSeconds);
// The bytes the process has read through system calls so far.
long long BytesReadSoFar();
