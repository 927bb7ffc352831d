#include "convert/SavedDocumentOpener.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "convert/WordOffice.h"

namespace {

// The lines "type=handler;..." of a desktop's association file name a handler for the type.
bool ListsHandler(const QString& file, const QString& mimeType) {
  // Only a regular file: opening a pipe would wait for a writer.
  if (!QFileInfo(file).isFile()) return false;
  QFile list(file);
  if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  const QString prefix = mimeType + "=";
  while (!list.atEnd()) {
    const QString line = QString::fromUtf8(list.readLine()).trimmed();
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
