#include "kunten-editor/server/ObjectFiles.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>

#include "kunten-editor/doc/KuntenTextWriter.h"
#include "kunten-editor/doc/OrvikDoc.h"
#include "kunten-editor/doc/OrvikSrvrItem.h"
#include "platform/OleServerChannel.h"
#include "platform/TransientPng.h"

namespace {

constexpr char kNativeName[] = "native.qvh";
constexpr char kPictureName[] = "picture.png";

// What the container keeps is compressed as a stored picture; the pictures of the edits in
// between are written fast, with the same pixels.
bool PngBytes(const QImage& image, BOOL bFast, std::string* pBytes) {
  if (bFast) return EncodeTransientPng(image, pBytes);
  QByteArray png;
  QBuffer buffer(&png);
  if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return false;
  *pBytes = png.toStdString();
  return true;
}

}  // namespace

BOOL CObjectFiles::Fail(const std::string& why) {
  m_strError = why;
  m_strCause.Empty();
  return FALSE;
}

BOOL CObjectFiles::FailWith(const CStringW& cause) {
  m_strError = QString::fromStdU16String(cause.str()).toStdString();
  m_strCause = cause;
  return FALSE;
}

BOOL CObjectFiles::Open(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  m_strName = slash == std::string::npos ? path : path.substr(slash + 1);
  if (!IsBareFileName(m_strName)) return Fail("the object's file " + path + " has no plain name");
  if (!m_folder.Open(folder)) return Fail(m_folder.GetError());
  m_lock.Share(QFile::decodeName(folder.c_str()));
  return TRUE;
}

BOOL CObjectFiles::ReadObject(std::string* pBytes) {
  if (!m_folder.Read(m_strName, kOleMaxNativeBytes, pBytes)) return Fail(m_folder.GetError());
  return TRUE;
}

SIZE CObjectFiles::FitExtent(SIZE extent) {
  const LONG largest = std::max(extent.cx, extent.cy);
  if (largest <= kOleMaxExtent) return extent;
  const auto side = [largest](LONG v) {
    return std::clamp<LONG>(LONG((long long)v * kOleMaxExtent / largest), 1, kOleMaxExtent);
  };
  return SIZE{side(extent.cx), side(extent.cy)};
}

BOOL CObjectFiles::WriteData(COrvikSrvrItem* pItem, BOOL bFast, std::string* pLine) {
  OLE_DATA_EVENT event{kNativeName, SIZE{}, kPictureName};
  std::string native, picture;
  // The extent first: an empty passage keeps the length it is given there, and the data say so.
  if (!pItem || !pItem->OnGetExtent(DVASPECT_CONTENT, event.extent))
    return FailWith(CStringW(u"文章の大きさを求められませんでした。"));
  // A passage over the container's limit is found out before the rest of it is written.
  CStringW why;
  COrvikDoc* doc = pItem->GetOrvikDoc();
  if (!doc || !doc->StoreText(native, &why, size_t(kOleMaxNativeBytes)))
    return FailWith(why.IsEmpty() ? CStringW(kKuntenTextNotWritten) : why);
  event.extent = FitExtent(event.extent);
  if (!PngBytes(pItem->RenderPicture(), bFast, &picture)) return FailWith(CStringW(u"文章の図を作れませんでした。"));
  if (!m_folder.WriteAll({{kNativeName, native}, {kPictureName, picture}})) return Fail(m_folder.GetError());
  *pLine = FormatOleDataEvent(event);
  return TRUE;
}
