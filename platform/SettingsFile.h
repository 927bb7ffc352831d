#pragma once
// An INI file of QSettings whose writing goes through WriteWholeFile. QSettings' own writing
// trusts a buffered write that a full disk cuts short and then replaces the file with what
// reached it, so QSettings works on a private copy: each sync takes the file as it is now (a
// change another program made stays), lays the pending changes over it, reads the written copy
// back to check it holds every value, and only then replaces the file with the copy's bytes.
// The copy's private folder is locked while in use (FolderLock.h).

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

#include "platform/FolderLock.h"

class QSettings;

class CSettingsFile {
 public:
  explicit CSettingsFile(const QString& path);
  // Writes what is pending.
  ~CSettingsFile();
  CSettingsFile(const CSettingsFile&) = delete;
  CSettingsFile& operator=(const CSettingsFile&) = delete;

  // Keys use "/" between groups, as in QSettings.
  QVariant Value(const QString& key) const;
  void SetValue(const QString& key, const QVariant& value);
  void Remove(const QString& key);
  // Every key under the group, and the groups at the top.
  QStringList KeysUnder(const QString& group) const;
  QStringList TopGroups() const;

  // Writes the pending changes to the file. Returns 0 or the errno.
  int Sync();
  const QString& FileName() const { return m_path; }

 private:
  int CopyFileToPrivate() const;
  int CheckPrivateCopy() const;

  QString m_path;
  QTemporaryDir m_private;
  CFolderLock m_lock;
  QString m_copy;
  std::unique_ptr<QSettings> m_settings;
  bool m_bChanged = false;
};
