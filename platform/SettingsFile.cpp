#include "platform/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cerrno>

#include "platform/RegularFile.h"
#include "platform/WholeFile.h"

namespace {

// Far past any settings the programs write.
constexpr long long kMaxSettingsBytes = 16 * 1024 * 1024;

QByteArray ReadAll(const QString& path, bool* pOk) {
  QFile file(path);
  *pOk = file.open(QIODevice::ReadOnly);
  QByteArray bytes = *pOk ? file.readAll() : QByteArray();
  *pOk = *pOk && file.error() == QFileDevice::NoError;
  return bytes;
}

}  // namespace

CSettingsFile::CSettingsFile(const QString& path) : m_path(path) {
  m_copy = m_private.isValid() ? m_private.filePath(QStringLiteral("copy.ini")) : QString();
  if (m_private.isValid()) m_lock.Hold(m_private.path());
  CopyFileToPrivate();
  m_settings = std::make_unique<QSettings>(m_copy, QSettings::IniFormat);
}

CSettingsFile::~CSettingsFile() { Sync(); }

QVariant CSettingsFile::Value(const QString& key) const { return m_settings->value(key); }

void CSettingsFile::SetValue(const QString& key, const QVariant& value) {
  m_settings->setValue(key, value);
  m_bChanged = true;
}

void CSettingsFile::Remove(const QString& key) {
  m_settings->remove(key);
  m_bChanged = true;
}

QStringList CSettingsFile::KeysUnder(const QString& group) const {
  m_settings->beginGroup(group);
  const QStringList keys = m_settings->allKeys();
  m_settings->endGroup();
  return keys;
}

QStringList CSettingsFile::TopGroups() const { return m_settings->childGroups(); }

int CSettingsFile::Sync() {
  if (!m_bChanged) return 0;
  if (m_copy.isEmpty()) return EIO;
  if (const int failure = CopyFileToPrivate()) return failure;
  m_settings->sync();
  if (m_settings->status() != QSettings::NoError) return EIO;
  if (const int failure = CheckPrivateCopy()) return failure;
  bool ok = false;
  const QByteArray bytes = ReadAll(m_copy, &ok);
  if (!ok) return EIO;
  if (!QDir().mkpath(QFileInfo(m_path).absolutePath())) return EACCES;
  if (const int failure = WriteWholeFile(QFile::encodeName(m_path).toStdString(),
                                         std::string_view(bytes.constData(), size_t(bytes.size()))))
    return failure;
  m_bChanged = false;
  return 0;
}

// The file as it is now, under the copy's name; a file not there yet leaves no copy.
int CSettingsFile::CopyFileToPrivate() const {
  if (m_copy.isEmpty()) return EIO;
  QFile::remove(m_copy);
  if (!QFileInfo::exists(m_path)) return 0;
  // Only a regular file is read: a pipe would wait for a writer, a device never end.
  std::string bytes;
  const int failure = ReadRegularFile(QFile::encodeName(m_path).toStdString(), kMaxSettingsBytes, &bytes);
  if (failure) return failure == kNotRegularFile ? EINVAL : failure;
  return WriteWholeFile(QFile::encodeName(m_copy).toStdString(), bytes);
}

// The copy read by a QSettings of its own (under another name, so that it is read from disk)
// holds every value this one holds.
int CSettingsFile::CheckPrivateCopy() const {
  const QString check = m_private.filePath(QStringLiteral("check.ini"));
  QFile::remove(check);
  if (!QFile::copy(m_copy, check)) return EIO;
  QSettings written(check, QSettings::IniFormat);
  const QStringList keys = m_settings->allKeys();
  bool same = written.status() == QSettings::NoError && written.allKeys().size() == keys.size();
  for (qsizetype i = 0; same && i < keys.size(); ++i) {
    const QVariant back = written.value(keys[i]);
    const QVariant held = m_settings->value(keys[i]);
    // A number comes back as its text.
    same = back == held || (back.typeId() == QMetaType::QString && back.toString() == held.toString());
  }
  QFile::remove(check);
  return same ? 0 : ENOSPC;
}
