#include "convert/SavedDocumentOpener.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <string>

#include "convert/WordOffice.h"
#include "platform/RegularFile.h"

namespace {

// Far past any list of associations.
constexpr long long kMaxListBytes = 16 * 1024 * 1024;

// The lines "type=handler;..." of a desktop's association file name a handler for the type. Only
// a regular file is read: a pipe or a device at the name is neither waited on nor read.
bool ListsHandler(const QString& file, const QString& mimeType) {
  std::string bytes;
  if (ReadRegularFile(QFile::encodeName(file).toStdString(), kMaxListBytes, &bytes) != 0) return false;
  const QString prefix = mimeType + "=";
  for (const QString& raw : QString::fromUtf8(QByteArray::fromStdString(bytes)).split(u'\n')) {
    const QString line = raw.trimmed();
    if (line.startsWith(prefix) && line.size() > prefix.size() && line.mid(prefix.size()) != ";") return true;
  }
  return false;
}

}  // namespace

// The office without a user interface draws into no window: only a display plug-in shows one.
bool CSavedDocumentOpener::HasWindowedOffice(const QString& officeFolder) {
  return !officeFolder.isEmpty() && !QDir(officeFolder).entryList({"libvclplug_*"}, QDir::Files).isEmpty();
}

bool CSavedDocumentOpener::HasDesktopHandler(const QString& mimeType, const QStringList& dataFolders,
                                             const QStringList& configFolders) {
  for (const QString& folder : configFolders)
    if (ListsHandler(folder + "/mimeapps.list", mimeType)) return true;
  for (const QString& folder : dataFolders)
    for (const char* name : {"/applications/mimeapps.list", "/applications/mimeinfo.cache"})
      if (ListsHandler(folder + name, mimeType)) return true;
  return false;
}

CSavedDocumentOpener::WAY CSavedDocumentOpener::Choose(const QString& path, const QString& officeFolder,
                                                       const QStringList& dataFolders,
                                                       const QStringList& configFolders) {
  if (HasWindowedOffice(officeFolder)) return WayWriter;
  const QString mimeType = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
  return HasDesktopHandler(mimeType, dataFolders, configFolders) ? WayDesktop : WayNone;
}

BOOL CSavedDocumentOpener::Open(const std::string& path) {
  const QString file = QString::fromStdString(path);
  const QString office = CWordOffice::SofficePath();
  const QString folder = office.isEmpty() ? QString() : QFileInfo(QFileInfo(office).canonicalFilePath()).path();
  switch (Choose(file, folder, QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation),
                 QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))) {
    case WayWriter: return QProcess::startDetached(office, {"--nologo", file});
    case WayDesktop: return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    case WayNone: break;
  }
  return FALSE;
}
