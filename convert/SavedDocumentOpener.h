#pragma once
// Shows a saved Word file to the user: in LibreOffice Writer when one with a window is
// installed, else in the application the desktop has registered for the file's type. Without
// either nothing is opened: the desktop's fallback would be a web browser.

#include <QString>
#include <QStringList>

#include <string>

#include "platform/WinTypes.h"

class CSavedDocumentOpener {
 public:
  enum WAY { WayWriter, WayDesktop, WayNone };

  // The way for the file, given the office's program folder (empty without an office) and the
  // desktop's data and configuration folders.
  static WAY Choose(const QString& path, const QString& officeFolder, const QStringList& dataFolders,
                    const QStringList& configFolders);
  // FALSE when nothing can show the file.
  static BOOL Open(const std::string& path);

 private:
  static bool HasWindowedOffice(const QString& officeFolder);
  static bool HasDesktopHandler(const QString& mimeType, const QStringList& dataFolders,
                                const QStringList& configFolders);
};
