#include "platform/CharMapLauncher.h"

#include <QLoggingCategory>
#include <QStandardPaths>

namespace {

Q_LOGGING_CATEGORY(lcCharMap, "qr70.charmap", QtWarningMsg)

const char* const kPrograms[] = {"gucharmap", "kcharselect"};

}  // namespace

CCharMapLauncher::CCharMapLauncher() = default;

// A character map still open ends with the editor.
CCharMapLauncher::~CCharMapLauncher() = default;

QString CCharMapLauncher::FindProgram(const QString& name) const { return QStandardPaths::findExecutable(name); }

BOOL CCharMapLauncher::Launch() {
  if (IsRunning()) return FALSE;
  for (const char* name : kPrograms) {
    const QString path = FindProgram(QString::fromLatin1(name));
    if (path.isEmpty()) continue;
    m_process.start(path, QStringList());
    if (m_process.waitForStarted()) return TRUE;
    qCWarning(lcCharMap) << "the character map could not be started:" << path << m_process.errorString();
    return FALSE;
  }
  return FALSE;
}
