/*
 * Puts a picture or an embedded item on the system clipboard for a conversion and gives the
 * earlier content back afterwards. PutImage and PutItem each fill a new data object and hand it to
 * Put, which copies the old content on its first successful call. The destructor works from that
 * copy and leaves the clipboard alone if Put never got that far.
 */
#include "convert/ClipboardKeeper.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "platform/ClipboardFormats.h"
#include "platform/OleClientItem.h"
#include "platform/OleItemRecord.h"

namespace {

QClipboard* Clipboard() {
  // QClipboard needs a GUI application; under a plain QCoreApplication, or with none, the cast
  // gives null and callers see no clipboard.
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

// Every format of the data, as bytes.
std::unique_ptr<QMimeData> CopyOf(const QMimeData* pData) {
  auto copy = std::make_unique<QMimeData>();
  if (!pData) return copy;
  for (const QString& format : pData->formats()) copy->setData(format, pData->data(format));
  if (pData->hasImage()) copy->setImageData(pData->imageData());
  return copy;
}

QByteArray ItemRecord(COleClientItem& item) {
  std::vector<BYTE> record;
  try {
    record = StoreItemRecord(&item);
  } catch (...) {
    // Any failure, running out of memory included, becomes the int that PutItem's callers expect.
    throw 1;
  }
  return QByteArray(reinterpret_cast<const char*>(record.data()), qsizetype(record.size()));
}

}  // namespace

CClipboardKeeper::CClipboardKeeper() = default;

CClipboardKeeper::~CClipboardKeeper() {
  QClipboard* clipboard = m_bLent ? Clipboard() : nullptr;
  if (!clipboard) return;
  if (m_pSaved && !m_pSaved->formats().isEmpty()) clipboard->setMimeData(m_pSaved.release());
  else clipboard->clear();
}

bool CClipboardKeeper::Put(std::unique_ptr<QMimeData> pData) {
  QClipboard* clipboard = Clipboard();
  if (!clipboard) return false;
  // Only the first call saves, since later the clipboard holds our own data. The copy must come
  // before setMimeData, which ends the old data object.
  if (!m_bLent) {
    m_pSaved = CopyOf(clipboard->mimeData());
    m_bLent = true;
  }
  clipboard->setMimeData(pData.release());
  return true;
}

bool CClipboardKeeper::PutImage(const QImage& image) {
  if (image.isNull()) return false;
  auto data = std::make_unique<QMimeData>();
  data->setImageData(image);
  return Put(std::move(data));
}

void CClipboardKeeper::PutItem(COleClientItem& item) {
  auto data = std::make_unique<QMimeData>();
  data->setData(QString::fromLatin1(kClipboardObjectFormat), ItemRecord(item));
  const std::vector<BYTE>& picture = item.GetPicture();
  QImage image;
  // A picture that does not decode is left out; the record still goes on the clipboard.
  if (!picture.empty() && image.loadFromData(picture.data(), int(picture.size()))) data->setImageData(image);
  if (!Put(std::move(data))) throw 1;
}
