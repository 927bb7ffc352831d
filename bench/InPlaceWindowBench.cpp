// The kunten editor's in-place window given the largest rectangle the channel lets a container
// send: placing it and painting its view, with the process's resident memory afterwards as a
// counter (planning target: under 300 MB).

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/support/ProcessMemory.h"
#include "kunten-editor/doc/OrvikDoc.h"
#include "kunten-editor/frame/InPlaceFrame.h"
#include "kunten-editor/view/OrvikView.h"
#include "platform/OleServerChannel.h"

namespace {

void BM_InPlaceWindowForTheLargestRectangle(benchmark::State& state) {
  COrvikDoc doc;
  doc.OnNewDocument();
  doc.SetInPlaceActive(TRUE);
  doc.RecalcLayout(nullptr);
  orvik::CInPlaceFrame frame(&doc, 96);
  auto* view = new COrvikView(&doc);
  frame.SetActiveView(view);
  frame.show();
  QCoreApplication::processEvents();
  int shift = 0;
  for (auto _ : state) {
    shift = 1 - shift;  // a new rectangle each time, so that the window is placed again
    frame.OnSetItemRects(QRect(-shift, 0, kOleMaxCoordinate - shift, kOleMaxCoordinate));
    view->viewport()->grab();
  }
  state.counters["resident_MB"] = bench::ResidentMegabytes();
}
BENCHMARK(BM_InPlaceWindowForTheLargestRectangle)->Unit(benchmark::kMillisecond);

}  // namespace
