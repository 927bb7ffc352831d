#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/HeapTopReserve.h"
#include "platform/HugePageHeap.h"

// Every benchmark program starts as the editor starts: its heap in huge pages where the kernel
// gives them only when asked, and the freed top of the heap kept. It draws and measures through
// Qt, headless; the editor's benchmarks make widgets.
int main(int argc, char** argv) {
  RestartWithHugePageHeap(argv);
  CHeapTopReserve::KeepFreedTop();
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
