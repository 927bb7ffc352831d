#pragma once
// The sheet type for the desktop: a MIME type for "*.qvf" and a desktop entry starting the
// editor, in the user's data folder (XDG_DATA_HOME or ~/.local/share), and the default
// application in the user's mimeapps.list when none is set yet or it is ours. Files whose
// contents are already right are left untouched; the desktop's caches are refreshed when the
// tools for them are present and something changed.

#include <QString>

class CFreedesktopRegistration {
 public:
  explicit CFreedesktopRegistration(const QString& programPath);

  static constexpr const char* kMimeType = "application/x-qr70-sheet";
  static constexpr const char* kDesktopFile = "qr70.desktop";

  // FALSE when a file could not be written.
  bool Write() const;

  QString MimePackagePath() const;
  QString DesktopEntryPath() const;
  QString MimeAppsPath() const;

  QString MimePackage() const;
  QString DesktopEntry() const;
  // The Exec key's value: the program quoted as desktop entries want, then "%f".
  QString ExecValue() const;

 private:
  bool WriteDefaultApplication(bool* pChanged) const;
  static void Refresh(const char* tool, const QString& folder);

  QString m_programPath;
};
