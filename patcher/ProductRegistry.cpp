/*
 * Looks up a path value of the product in an INI file below the system configuration folders. The
 * first folder that holds the file decides: a value missing there is not sought in later folders.
 * Failures come back as an empty string, which CheckPatchEntry reports as a product that is not
 * installed.
 */
#include "patcher/ProductRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

constexpr char kMaker[] = "Halvern Brennowick";

QStringList SystemConfigFolders() {
  QStringList folders;
  const QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
  for (const QString& dir : dirs.split(u':', Qt::SkipEmptyParts))
    if (QDir::isAbsolutePath(dir)) folders << dir;  // relative entries are invalid
  // The default also applies when the variable is set but holds relative entries only.
  if (folders.isEmpty()) folders << QStringLiteral("/etc/xdg");
  return folders;
}

QString RegistryFile(const char* pszProductCode) {
  const QString name = QString::fromUtf8(kMaker) + u'/' + QString::fromUtf8(pszProductCode) + QStringLiteral(".ini");
  for (const QString& folder : SystemConfigFolders()) {
    QString path = folder + u'/' + name;
    if (QFileInfo(path).isFile()) return path;
  }
  return {};
}

}  // namespace

std::string CProductRegistry::ReadPathValue(const char* pszProductCode, const char* pszValueName) {
  const QString file = RegistryFile(pszProductCode);
  if (file.isEmpty()) return {};
  QSettings settings(file, QSettings::IniFormat);
  // The section is the key path; QSettings reads its backslashes as group separators.
  const QString key = QStringLiteral("Software/%1/%2/Path/%3")
                          .arg(QString::fromUtf8(kMaker), QString::fromUtf8(pszProductCode), QString::fromUtf8(pszValueName));
  const QVariant value = settings.value(key);
  // A missing value has no string type, and an unquoted comma makes QSettings return a list; the
  // type test refuses both.
  if (settings.status() != QSettings::NoError || value.typeId() != QMetaType::QString) return {};
  return QFile::encodeName(value.toString()).toStdString();
}
