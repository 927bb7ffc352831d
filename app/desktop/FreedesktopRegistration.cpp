/*
 * Builds three texts, the MIME package, the desktop entry and the list of default applications,
 * and writes each one only where the file on disk differs. Write() handles them in that order and
 * stops at the first failure; a changed flag for each file tells it which of the desktop's cache
 * tools to run. The object holds nothing but the program's path, which ends up in the Exec value,
 * while the target paths are worked out from QStandardPaths at each call.
 */
#include "app/desktop/FreedesktopRegistration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "platform/RegularFile.h"
#include "platform/WholeFile.h"

namespace {

QString DataFolder() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }

// Far past any list of associations.
constexpr long long kMaxReadBytes = 16 * 1024 * 1024;

// The whole file, or false: a pipe or a device at the name is neither waited on nor read.
bool ReadWhole(const QString& path, QByteArray* pBytes) {
  std::string bytes;
  // Zero means success here; on anything else the caller's bytes stay as they were.
  if (ReadRegularFile(QFile::encodeName(path).toStdString(), kMaxReadBytes, &bytes) != 0) return false;
  *pBytes = QByteArray::fromStdString(bytes);
  return true;
}

// Writes the file unless it already holds the text.
bool WriteIfChanged(const QString& path, const QByteArray& text, bool* pChanged) {
  QByteArray old;
  // A file that exists but cannot be read falls through and is written anew. When the text already
  // matches, the flag is not touched, so callers must start it as false.
  if (QFileInfo::exists(path) && ReadWhole(path, &old) && old == text) return true;
  // The folder may not exist yet in a new home; mkpath also succeeds when it does.
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
  if (WriteWholeFile(QFile::encodeName(path).toStdString(), std::string_view(text.constData(), size_t(text.size()))))
    return false;
  *pChanged = true;
  return true;
}

// Gives "application/x-qr70-sheet=qr70.desktop;" for our own entry; the value is a list, so it
// ends with a semicolon.
QString DefaultLine(const QString& desktopFile) {
  return QString::fromLatin1(CFreedesktopRegistration::kMimeType) + u'=' + desktopFile + u';';
}

}  // namespace

CFreedesktopRegistration::CFreedesktopRegistration(const QString& programPath) : m_programPath(programPath) {}

QString CFreedesktopRegistration::MimePackagePath() const {
  return DataFolder() + QStringLiteral("/mime/packages/qr70-sheet.xml");
}

QString CFreedesktopRegistration::DesktopEntryPath() const {
  return DataFolder() + QStringLiteral("/applications/") + QLatin1String(kDesktopFile);
}

QString CFreedesktopRegistration::MimeAppsPath() const {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/mimeapps.list");
}

QString CFreedesktopRegistration::MimePackage() const {
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
             "  <mime-type type=\"%1\">\n"
             "    <comment>ロヴェナ</comment>\n"
             "    <glob pattern=\"*.qvf\"/>\n"
             "  </mime-type>\n"
             "</mime-info>\n")
      .arg(QLatin1String(kMimeType));
}

// Inside the quotes '"', '`', '$' and '\' take a backslash; then the value itself escapes
// backslashes again, and a literal '%' is doubled.
QString CFreedesktopRegistration::ExecValue() const {
  // Two layers of escaping: "/opt/a$b" first becomes "/opt/a\$b" and then "/opt/a\\$b".
  QString quoted;
  for (QChar c : m_programPath) {
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
    quoted += c;
  }
  // This has to follow the loop, because the backslashes added there must be doubled too. A
  // backslash in the path itself therefore ends as four.
  quoted.replace(u'\\', QStringLiteral("\\\\"));
  quoted.replace(u'%', QStringLiteral("%%"));
  // The "%f" is added after the doubling and outside the quotes, so it keeps its single percent
  // sign and stays a field code for the opened file.
  return u'"' + quoted + QStringLiteral("\" %f");
}

QString CFreedesktopRegistration::DesktopEntry() const {
  // Both values go in through one arg call, which replaces in a single pass. With two chained
  // calls, a "%2" within the program's path would be taken for the place of the MIME type.
  return QStringLiteral(
             "[Desktop Entry]\n"
             "Type=Application\n"
             "Name=QR70\n"
             "Comment=ロヴェナ\n"
             "Exec=%1\n"
             "MimeType=%2;\n"
             "Terminal=false\n"
             "Categories=Office;\n")
      .arg(ExecValue(), QLatin1String(kMimeType));
}

bool CFreedesktopRegistration::Write() const {
  bool mimeChanged = false;
  bool entryChanged = false;
  bool listChanged = false;
  const bool ok = WriteIfChanged(MimePackagePath(), MimePackage().toUtf8(), &mimeChanged) &&
                  WriteIfChanged(DesktopEntryPath(), DesktopEntry().toUtf8(), &entryChanged) &&
                  WriteDefaultApplication(&listChanged);
  // The refreshes do not depend on ok: if a later step failed, a file written before it has still
  // changed and its cache is out of date.
  if (mimeChanged) Refresh("update-mime-database", DataFolder() + QStringLiteral("/mime"));
  if (entryChanged) Refresh("update-desktop-database", DataFolder() + QStringLiteral("/applications"));
  return ok;
}

// Sets our entry as the default of the type in [Default Applications] unless another one is set.
bool CFreedesktopRegistration::WriteDefaultApplication(bool* pChanged) const {
  const QString prefix = QString::fromLatin1(kMimeType) + u'=';
  // A list that cannot be read is left as it is, not replaced by one holding only our line.
  QByteArray list;
  // A missing list is no failure; it is treated as empty and created below.
  if (QFileInfo::exists(MimeAppsPath()) && !ReadWhole(MimeAppsPath(), &list)) return false;
  QStringList lines = QString::fromUtf8(list).split(u'\n');
  // Splitting a text that ends in a newline leaves an empty last piece. Without removing it, the
  // newline added on writing would leave one more blank line in the file.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  qsizetype section = -1;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (line.startsWith(u'[')) {
      // Any other group heading ends the search, so a line for our type under "[Added
      // Associations]", for instance, does not count as a default.
      section = line == QStringLiteral("[Default Applications]") ? i : -1;
    } else if (section >= 0 && line.startsWith(prefix)) {
      return true;  // ours or another program's: either way it stays
    }
  }
  qsizetype at = -1;
  for (qsizetype i = 0; i < lines.size() && at < 0; ++i)
    if (lines[i].trimmed() == QStringLiteral("[Default Applications]")) at = i + 1;
  if (at < 0) {
    if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines.append(QString());
    lines.append(QStringLiteral("[Default Applications]"));
    at = lines.size();
  }
  lines.insert(at, DefaultLine(QLatin1String(kDesktopFile)));
  return WriteIfChanged(MimeAppsPath(), (lines.join(u'\n') + u'\n').toUtf8(), pChanged);
}

void CFreedesktopRegistration::Refresh(const char* tool, const QString& folder) {
  const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
  // A desktop without the tool is no error, and Write() does not report it.
  if (program.isEmpty()) return;
  QProcess process;
  process.start(program, {folder});
  // Waits ten seconds at most; a tool still running then is killed when the QProcess is destroyed.
  // Its result is not looked at.
  process.waitForFinished(10000);
}
