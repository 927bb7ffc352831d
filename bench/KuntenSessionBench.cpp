// From a keystroke in the kunten editor to the container's item updated, on a 200-block
// passage: the block inserted and laid out, the change reported at the next pass of the event
// loop, native data, extent and picture written beside the object's file with their data line,
// and the container's end reading the line and the files into its item (planning target
// 100 ms). Only the pipe between the two processes is left out.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

#include "elements/EditKanCR.h"
#include "kunten-editor/doc/EditKanSentence.h"
#include "kunten-editor/doc/OrvikDoc.h"
#include "kunten-editor/doc/OrvikSrvrItem.h"
#include "kunten-editor/frame/InteractiveRun.h"
#include "kunten-editor/view/OrvikView.h"
#include "model/DefaultFonts.h"
#include "model/KanbunParts.h"
#include "platform/OleClientItem.h"
#include "platform/OleHiddenRun.h"
#include "platform/OleServerChannel.h"
#include "platform/PrivateFolder.h"
#include "platform/TransientPng.h"

namespace {

void FillPassage(CEditKanSentence& root, int blocks) {
  LOGFONTA lf{};
  GetDefaultFont(&lf, TRUE);
  lf.lfHeight = -COrvikView::kDefaultInputHeight;
  root.DeleteAllChildren();
  for (int i = 0; i < blocks; ++i) {
    root.AppendChild(CreateKanbunBlock(CStringW(u"之"), lf));
    if (i % 20 == 19) root.AppendChild(new CEditKanCR);
  }
  root.AppendChild(new CEditKanCR);
}

// The last line written to the stream.
std::string LastLine(char* text, size_t size) {
  std::string all(text, size);
  if (!all.empty() && all.back() == '\n') all.pop_back();
  return all.substr(all.rfind('\n') == std::string::npos ? 0 : all.rfind('\n') + 1);
}

void BM_KeystrokeToContainerItemOn200Blocks(benchmark::State& state) {
  QTemporaryDir folder;
  const std::string path = folder.filePath("object.qvh").toStdString();
  char* text = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  orvik::CInteractiveRun run(path, TRUE, out);
  CPrivateFolder files;
  files.Open(folder.path().toStdString());
  COrvikDoc& doc = *run.GetDocument();
  doc.OnNewDocument();
  doc.SetSite(&run);
  doc.m_nLineLengthLimit = COrvikDoc::kA4Height;
  FillPassage(*doc.GetKanSentence(), 200);
  COrvikView view(&doc);
  view.resize(600, 400);
  view.show();
  view.OnInitialUpdate();
  COleClientItem item;
  item.CreateFromData("Orvik.Document", {}, SIZE{}, {});
  CEditKanSentence* root = doc.GetKanSentence();
  for (auto _ : state) {
    view.SetCaretNode(root->GetEditChildAt(root->GetChildCount() - 1));
    view.OnChar(0x4E4B);  // 之
    QCoreApplication::processEvents();
    std::fflush(out);
    OLE_DATA_EVENT event;
    OLE_SERVER_DATA data;
    std::string why;
    if (!ParseOleDataEvent(LastLine(text, size), &event) || !ReadOleServerData(files, event, &data, &why)) {
      state.SkipWithError("no data reached the container");
      break;
    }
    item.OnServerData(std::vector<BYTE>(data.native.begin(), data.native.end()), data.extent,
                      std::vector<BYTE>(data.pictureBytes.begin(), data.pictureBytes.end()));
    state.PauseTiming();
    doc.GetHistory().ClearUndo({root});
    CEditNode* added = root->GetEditChildAt(root->GetChildCount() - 2);
    added->Detach();
    delete added;
    view.OnUpdate(nullptr, 0, nullptr);
    state.ResumeTiming();
  }
  doc.SetSite(nullptr);
  std::fclose(out);
  std::free(text);
}
BENCHMARK(BM_KeystrokeToContainerItemOn200Blocks)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_PictureOf200Blocks(benchmark::State& state) {
  COrvikDoc doc;
  doc.OnNewDocument();
  doc.m_nLineLengthLimit = COrvikDoc::kA4Height;
  FillPassage(*doc.GetKanSentence(), 200);
  doc.RecalcLayout(nullptr);
  auto* item = static_cast<COrvikSrvrItem*>(doc.GetEmbeddedItem());
  for (auto _ : state) {
    QImage image = item->RenderPicture();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    benchmark::DoNotOptimize(png.size());
    state.counters["bytes"] = double(png.size());
    state.counters["w"] = image.width();
    state.counters["h"] = image.height();
  }
}
// The picture at the item's resolution, drawn and encoded as a save into the container
// writes it.
BENCHMARK(BM_PictureOf200Blocks)->Unit(benchmark::kMillisecond);

void BM_TransientPictureOf200Blocks(benchmark::State& state) {
  COrvikDoc doc;
  doc.OnNewDocument();
  doc.m_nLineLengthLimit = COrvikDoc::kA4Height;
  FillPassage(*doc.GetKanSentence(), 200);
  doc.RecalcLayout(nullptr);
  auto* item = static_cast<COrvikSrvrItem*>(doc.GetEmbeddedItem());
  for (auto _ : state) {
    std::string png;
    EncodeTransientPng(item->RenderPicture(), &png);
    benchmark::DoNotOptimize(png.size());
    state.counters["bytes"] = double(png.size());
  }
}
// The server's share of a keystroke: the same picture, drawn and written for the session.
BENCHMARK(BM_TransientPictureOf200Blocks)->Unit(benchmark::kMillisecond);

}  // namespace
