#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "bench/support/BenchMessages.h"
#include "bench/support/BenchSheet.h"
#include "bench/support/ForkedRun.h"
#include "bench/support/ProcessMemory.h"
#include "elements/EditGraphic.h"
#include "elements/EditPrint.h"
#include "model/CoordMapper.h"
#include "model/EditCR.h"
#include "model/LayoutDC.h"
#include "platform/DC.h"
#include "platform/PainterBackend.h"

// Large pictures on a sheet of ten majors: a key, opening and saving, each beside the same sheet
// without a picture (argument 0). Argument 1 is a scanned A4 page (2480 x 3508 pixels, 300 dpi),
// 2 and 3 a phone's photograph of 6000 x 4000 pixels as JPEG and as PNG, past the bound of a
// whole decode: they are held reduced.
namespace {

constexpr int kMajors = 10;
constexpr int kScanWidth = 2480;
constexpr int kScanHeight = 3508;
constexpr int kPhotoWidth = 6000;
constexpr int kPhotoHeight = 4000;
constexpr int kSheets = 4;
// Placed 80 mm wide in the first major, where the screen shows it.
constexpr int kPlacedWidth = 8000;

// Paper grey with darker strokes and a colour photograph in the upper half: thousands of
// colours, as a scanner gives them.
QImage ScannedPage() {
  QImage page(kScanWidth, kScanHeight, QImage::Format_RGB32);
  for (int y = 0; y < page.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(page.scanLine(y));
    for (int x = 0; x < page.width(); ++x) {
      const int paper = 235 + (x * 7 + y * 13) % 17;
      const int ink = (y % 48 < 30 && (x / 9 + y / 5) % 5 == 0) ? 160 : 0;
      line[x] = y < kScanHeight / 3 && x > 300 && x < 2180 ? qRgb(x % 256, y % 256, (x + y) % 200)
                                                            : qRgb(paper - ink, paper - ink, paper - ink);
    }
  }
  return page;
}

// Sky, a horizon and noise-like detail over the whole frame, as a camera gives them.
QImage Photograph() {
  QImage photo(kPhotoWidth, kPhotoHeight, QImage::Format_RGB32);
  for (int y = 0; y < photo.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
    for (int x = 0; x < photo.width(); ++x) {
      const int detail = (x * 31 + y * 17 + (x * y) % 23) % 29;
      line[x] = y < kPhotoHeight / 2 ? qRgb(90 + detail, 140 + detail, 220 - detail)
                                     : qRgb(60 + detail * 3, 110 + detail, 40 + (x / 7) % 40);
    }
  }
  return photo;
}

void BuildMajors(CEditPrint& sheet) {
  for (int q = 0; q < kMajors; ++q) {
    auto* part = new CEditSentence;
    part->m_nKind = CEditSentence::KindQuestion;
    part->m_nMajor = q + 1;
    for (int p = 0; p < bench::kQuestionLength / bench::kParagraphLength; ++p) {
      bench::AppendChars(*part, bench::kParagraphLength, -1);
      part->AppendChild(new CEditCR);
    }
    sheet.AppendChild(part);
  }
}

// The picture goes after the first paragraph of the first major.
BOOL AddPicture(CEditPrint& sheet, const std::string& path) {
  auto* picture = new CEditGraphic;
  CCoordMapper mapper;
  if (!picture->LoadFile(path, &mapper)) {
    delete picture;
    return FALSE;
  }
  const QSize size = QImageReader(QString::fromStdString(path)).size();
  picture->m_nWidth = kPlacedWidth;
  picture->m_nHeight = kPlacedWidth * size.height() / std::max(1, size.width());
  sheet.GetEditChildAt(0)->InsertChild(bench::kParagraphLength + 1, picture);
  return TRUE;
}

CEditGraphic* PictureOf(CEditPrint& sheet) {
  CEditNode* first = sheet.GetEditChildAt(0);
  for (int i = 0; first && i < first->GetChildCount(); ++i)
    if (auto* picture = dynamic_cast<CEditGraphic*>(first->GetEditChildAt(i))) return picture;
  return nullptr;
}

bool HasPicture(CEditPrint& sheet) {
  CEditGraphic* picture = PictureOf(sheet);
  return picture && picture->HasPicture();
}

// The sheet without a picture and with each picture, saved as packages once for all benchmarks.
struct PICTURE_FILES {
  QTemporaryDir dir;
  std::string sources[kSheets] = {std::string(), dir.filePath("scan.png").toStdString(),
                                  dir.filePath("photo.jpg").toStdString(), dir.filePath("photo.png").toStdString()};
  std::string packages[kSheets] = {dir.filePath("plain.qvf").toStdString(), dir.filePath("scan.qvf").toStdString(),
                                   dir.filePath("photo-jpeg.qvf").toStdString(),
                                   dir.filePath("photo-png.qvf").toStdString()};

  PICTURE_FILES() {
    const bool bSources = bench::RunForked([this] {
      const QImage photo = Photograph();
      return ScannedPage().save(QString::fromStdString(sources[1])) &&
             photo.save(QString::fromStdString(sources[2])) && photo.save(QString::fromStdString(sources[3]));
    });
    for (int sheet = 0; sheet < kSheets; ++sheet)
      if (!bSources || !bench::RunForked([this, sheet] { return WritePackage(sheet); })) packages[sheet].clear();
  }

  bool WritePackage(int sheet) const {
    bench::CBenchMessages messages;
    messages.m_strPath = packages[sheet];
    CVorelDoc doc(&messages);
    doc.OnNewDocument();
    doc.GetPrint()->DeleteAllChildren();
    BuildMajors(*doc.GetPrint());
    const bool withPicture = !sources[sheet].empty();
    return (!withPicture || AddPicture(*doc.GetPrint(), sources[sheet])) && doc.DoSave(TRUE) &&
           doc.OpenDocument(packages[sheet]) && HasPicture(*doc.GetPrint()) == withPicture;
  }
};

const PICTURE_FILES& Files() {
  static const PICTURE_FILES files;
  return files;
}

const std::string* Package(benchmark::State& state) {
  const std::string& package = Files().packages[state.range(0)];
  if (!package.empty()) return &package;
  state.SkipWithError("the sheet could not be written");
  return nullptr;
}

void LayOut(CEditPrint& sheet) {
  CLayoutDC dc;
  CCoordMapper mapper;
  EDIT_LAYOUT_PARAM param{};
  sheet.Measure(&dc, &mapper, &param);
  sheet.Arrange(&param, mapper.m_bVertical);
}

// A typed character in the first major to the painted screen, the picture on it. "anon_mb"
// is the process's own memory with the sheet open and painted, "rss_mb" all it holds in memory,
// mapped libraries and fonts included.
void BM_PictureTypedKeyToPaint(benchmark::State& state) {
  const std::string* package = Package(state);
  if (!package) return;
  bench::CBenchMessages messages;
  CVorelDoc doc(&messages);
  if (!doc.OpenDocument(*package)) return state.SkipWithError("the package was not opened");
  CVorelView view(&doc);
  view.resize(1200, 900);
  view.show();
  view.setFocus();
  view.OnInitialUpdate();
  QApplication::processEvents();
  for (auto _ : state) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf16(u"あ"));
    QCoreApplication::sendEvent(&view, &key);
    view.viewport()->repaint();
  }
  state.counters["anon_mb"] = bench::AnonymousMegabytes();
  state.counters["rss_mb"] = bench::ResidentMegabytes();
}
BENCHMARK(BM_PictureTypedKeyToPaint)->DenseRange(0, kSheets - 1)->Unit(benchmark::kMillisecond);

// A copy or an export of the drawn picture: its pixels decoded again from the file's bytes,
// which the next drawing frees again.
void BM_PicturePixelsAskedAfterDrawing(benchmark::State& state) {
  const std::string* package = Package(state);
  if (!package) return;
  bench::CBenchMessages messages;
  CVorelDoc doc(&messages);
  if (!doc.OpenDocument(*package)) return state.SkipWithError("the package was not opened");
  CEditGraphic* picture = PictureOf(*doc.GetPrint());
  if (!picture) return state.SkipWithError("the picture is missing");
  QImage target(64, 64, QImage::Format_RGB32);
  CDC dc(MakeImageBackend(&target));
  CCoordMapper mapper;
  picture->Draw(&dc, &mapper, nullptr);
  for (auto _ : state) {
    if (!picture->GetDib()) state.SkipWithError("the pixels were not decoded");
    picture->Draw(&dc, &mapper, nullptr);
  }
}
BENCHMARK(BM_PicturePixelsAskedAfterDrawing)->DenseRange(1, kSheets - 1)->Unit(benchmark::kMillisecond);

// File > Open: the package read and the sheet laid out.
void BM_PictureOpen(benchmark::State& state) {
  const std::string* package = Package(state);
  if (!package) return;
  bench::CBenchMessages messages;
  CVorelDoc doc(&messages);
  for (auto _ : state) {
    if (!doc.OpenDocument(*package)) state.SkipWithError("the package was not opened");
    LayOut(*doc.GetPrint());
  }
}
BENCHMARK(BM_PictureOpen)->DenseRange(0, kSheets - 1)->Unit(benchmark::kMillisecond);

// File > Save of the opened sheet, the picture unchanged.
void BM_PictureSave(benchmark::State& state) {
  const std::string* package = Package(state);
  if (!package) return;
  bench::CBenchMessages messages;
  CVorelDoc doc(&messages);
  if (!doc.OpenDocument(*package)) return state.SkipWithError("the package was not opened");
  QTemporaryDir dir;
  const std::string path = dir.filePath("saved.qvf").toStdString();
  for (auto _ : state)
    if (!doc.OnSaveDocument(path)) state.SkipWithError("the package was not saved");
}
BENCHMARK(BM_PictureSave)->DenseRange(0, kSheets - 1)->Unit(benchmark::kMillisecond);

}  // namespace
