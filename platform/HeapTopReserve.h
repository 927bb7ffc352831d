#pragma once
// Memory the heap takes on is faulted in where it is first written: with the heap in huge pages a
// whole huge page at once, several milliseconds on a virtual machine whose host backs it only
// then. The heap keeps what is freed at its top instead of giving it back, and the idle editor
// faults in a reserve there before an edit needs it.

#include <cstddef>

class CHeapTopReserve {
 public:
  static constexpr size_t kReserve = size_t(4) << 20;

  // Asks the C library to keep the freed top of its heap, and to take blocks up to the size it
  // would come to choose itself from the heap.
  static void KeepFreedTop();
  // Faults in the reserve, growing the top where it holds less.
  static void FaultInReserve();
  // The free memory at the top of the heap.
  static size_t FreeTop();
};
