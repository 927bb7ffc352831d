#include "kunten-editor/server/HiddenRun.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "kunten-editor/doc/OrvikDoc.h"
#include "kunten-editor/doc/OrvikSrvrItem.h"
#include "platform/OleServerChannel.h"

namespace {

constexpr char kNativeName[] = "native.qvh";
constexpr char kPictureName[] = "picture.png";

bool ReadInput(const std::string& path, std::string* pBytes) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly) || file.size() > kOleMaxNativeBytes) return false;
  *pBytes = file.readAll().toStdString();
  return true;
}

bool PngBytes(const QImage& image, std::string* pBytes) {
  QByteArray png;
  QBuffer buffer(&png);
  if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return false;
  *pBytes = png.toStdString();
  return true;
}

}  // namespace

int CHiddenRun::Run(const std::string& path, std::FILE* out) {
  std::fprintf(out, "%s\n", kOleChannelHello);
  std::fflush(out);
  std::string input;
  if (!ReadInput(path, &input)) return 2;
  COrvikDoc doc;
  doc.OnNewDocument();
  if (!input.empty()) doc.LoadText(input);
  doc.RecalcLayout(nullptr);
  auto* item = static_cast<COrvikSrvrItem*>(doc.GetEmbeddedItem());
  OLE_DATA_EVENT event{kNativeName, SIZE{}, kPictureName};
  std::string native, picture;
  CStringW why;
  // The extent first: an empty passage keeps the length it is given there, and the data say so.
  if (!item->OnGetExtent(DVASPECT_CONTENT, event.extent)) return 3;
  if (!doc.StoreText(native, &why)) {
    std::fprintf(stderr, "the passage could not be stored: %s\n", why.GetAnsiString());
    return 3;
  }
  if (!PngBytes(item->RenderPicture(), &picture)) return 3;
  const QString folder = QFileInfo(QString::fromStdString(path)).absolutePath();
  if (!WriteFileBeside((folder + "/" + kNativeName).toStdString(), native) ||
      !WriteFileBeside((folder + "/" + kPictureName).toStdString(), picture))
    return 4;
  std::fprintf(out, "%s\n", FormatOleDataEvent(event).c_str());
  std::fflush(out);
  return 0;
}
