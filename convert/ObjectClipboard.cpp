/*
 * Puts an embedded object on the clipboard for a while and then restores the former content. The
 * constructor copies that content into m_pSaved, CopyItem replaces it with the object's serialized
 * record and picture, and the destructor hands the copy back. While m_pSaved is null, CopyItem
 * throws and the destructor does nothing.
 */
#include "convert/ObjectClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <exception>

#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/OleClientItem.h"

const char kItemRecordMime[] = "application/x-QV_CF_OLE_ITEM";

namespace {

QClipboard* Clipboard() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

std::unique_ptr<QMimeData> CopyOf(const QMimeData* source) {
  auto copy = std::make_unique<QMimeData>();
  if (!source) return copy;
  // The clipboard owns its mime data and may free it on the next change, so the content is copied,
  // not the pointer kept.
  for (const QString& format : source->formats()) copy->setData(format, source->data(format));
  if (source->hasImage()) copy->setImageData(source->imageData());
  return copy;
}

}  // namespace

CObjectClipboard::CObjectClipboard() {
  if (QClipboard* clipboard = Clipboard()) m_pSaved = CopyOf(clipboard->mimeData());
}

CObjectClipboard::~CObjectClipboard() {
  QClipboard* clipboard = Clipboard();
  if (!clipboard || !m_pSaved) return;
  if (m_pSaved->formats().isEmpty()) clipboard->clear();
  else clipboard->setMimeData(m_pSaved.release());
}

void CObjectClipboard::CopyItem(COleClientItem& item) {
  QClipboard* clipboard = Clipboard();
  if (!clipboard || !m_pSaved) throw 1;
  CMemFile file;
  try {
    CArchive ar(&file, CArchive::store);
    item.Serialize(ar);
    // Empties the archive's buffer into file before file.Data() is read.
    ar.Flush();
  } catch (...) {
    throw 1;
  }
  auto data = std::make_unique<QMimeData>();
  const std::vector<BYTE>& record = file.Data();
  data->setData(kItemRecordMime, QByteArray(reinterpret_cast<const char*>(record.data()), qsizetype(record.size())));
  const std::vector<BYTE>& picture = item.GetPicture();
  QImage image;
  if (!picture.empty() && image.loadFromData(picture.data(), int(picture.size()))) data->setImageData(image);
  // Ownership passes to the clipboard. This comes last, so a failed record leaves the clipboard
  // untouched.
  clipboard->setMimeData(data.release());
}
