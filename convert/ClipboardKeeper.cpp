#include "convert/ClipboardKeeper.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace {

QClipboard* Clipboard() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr; }

// Every format of the data, as bytes.
std::unique_ptr<QMimeData> CopyOf(const QMimeData* pData) {
  auto copy = std::make_unique<QMimeData>();
  if (!pData) return copy;
  for (const QString& format : pData->formats()) copy->setData(format, pData->data(format));
  if (pData->hasImage()) copy->setImageData(pData->imageData());
  return copy;
}

}  // namespace

CClipboardKeeper::CClipboardKeeper() = default;

CClipboardKeeper::~CClipboardKeeper() {
  QClipboard* clipboard = m_bLent ? Clipboard() : nullptr;
  if (!clipboard) return;
  if (m_pSaved && !m_pSaved->formats().isEmpty()) clipboard->setMimeData(m_pSaved.release());
  else clipboard->clear();
}

bool CClipboardKeeper::PutImage(const QImage& image) {
  QClipboard* clipboard = Clipboard();
  if (!clipboard || image.isNull()) return false;
  if (!m_bLent) {
    m_pSaved = CopyOf(clipboard->mimeData());
    m_bLent = true;
  }
  auto* data = new QMimeData;
  data->setImageData(image);
  clipboard->setMimeData(data);
  return true;
}
