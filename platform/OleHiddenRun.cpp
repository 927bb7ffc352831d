/*
 * Reads what a server left in its private folder and runs a server once without a window of the
 * caller's. The native data is read as bytes; the picture is also decoded within a pixel limit.
 * Failures return FALSE with a reason in *pWhy, which must therefore not be null.
 */
#include "platform/OleHiddenRun.h"

#include <QBuffer>
#include <QImageReader>

#include "platform/OleHiddenRuns.h"
#include "platform/OleServerChannel.h"
#include "platform/PrivateFolder.h"

namespace {

// The size is checked before a single pixel is decoded.
BOOL DecodePicture(const QByteArray& bytes, QImage* pImage) {
  QBuffer buffer;
  buffer.setData(bytes);
  QImageReader reader(&buffer, "png");
  const QSize size = reader.size();
  // 1LL makes the product 64-bit: 60000 x 60000 is 3,600,000,000, which would overflow an int.
  if (!size.isValid() || size.isEmpty() || 1LL * size.width() * size.height() > kOleMaxPicturePixels) return FALSE;
  QImage image;
  // The decoded size must equal the one checked above, or the limit would not hold for it.
  if (!reader.read(&image) || image.size() != size) return FALSE;
  *pImage = image;
  return TRUE;
}

}  // namespace

BOOL ReadOleServerNative(CPrivateFolder& folder, const OLE_DATA_EVENT& event, OLE_SERVER_DATA* pData, std::string* pWhy) {
  std::string bytes;
  if (!folder.Read(event.nativeName, kOleMaxNativeBytes, &bytes)) {
    *pWhy = "the native data cannot be read: " + folder.GetError();
    return FALSE;
  }
  pData->native = std::move(bytes);
  pData->extent = event.extent;
  return TRUE;
}

BOOL ReadOleServerPicture(CPrivateFolder& folder, const OLE_DATA_EVENT& event, OLE_SERVER_DATA* pData,
                          std::string* pWhy) {
  std::string bytes;
  if (!folder.Read(event.pictureName, kOleMaxPictureBytes, &bytes)) {
    *pWhy = "the picture cannot be read: " + folder.GetError();
    return FALSE;
  }
  QImage picture;
  if (!DecodePicture(QByteArray::fromStdString(bytes), &picture)) {
    *pWhy = "the picture is larger than the limit or does not decode";
    return FALSE;
  }
  pData->picture = std::move(picture);
  // Moved last: the decoder worked on its own copy, and *pData changes only once the picture has
  // decoded.
  pData->pictureBytes = std::move(bytes);
  return TRUE;
}

BOOL ReadOleServerData(CPrivateFolder& folder, const OLE_DATA_EVENT& event, OLE_SERVER_DATA* pData, std::string* pWhy) {
  // Filled aside, so a bad picture after good native data leaves the caller's *pData whole.
  OLE_SERVER_DATA data;
  if (!ReadOleServerNative(folder, event, &data, pWhy) || !ReadOleServerPicture(folder, event, &data, pWhy)) return FALSE;
  *pData = std::move(data);
  return TRUE;
}

BOOL COleHiddenRun::Run(const std::string& native, OLE_SERVER_DATA* pData) {
  // Cleared first, so that the error and failure kind of an earlier run do not linger after a
  // success.
  m_strError.clear();
  m_failure = OLE_RUN_FAILURE::none;
  COleHiddenRuns runs(m_strProgram, 1, m_nTimeoutMs);
  return runs.Take(runs.Add(native), pData, &m_strError, &m_failure);
}
