/*
 * Offers LibreOffice as the server behind "Word.Application" and launches the helper process for
 * it. RegisterIfInstalled stores a factory after checking the needed programs; when the factory
 * runs, Start creates the child, puts the script in its folder, launches it and wraps it in an
 * application object.
 */
#include "convert/WordOffice.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>

#include "convert/WordOfficeChild.h"
#include "convert/WordOfficeObject.h"
#include "platform/DispatchRegistry.h"

Q_DECLARE_LOGGING_CATEGORY(lcWordOffice)

namespace {

// Debian's uno module serves only the system's python3; one found first on PATH (a virtual
// environment, pyenv) cannot import it.
constexpr char kPython[] = "/usr/bin/python3";
constexpr char kUnoModule[] = "/usr/lib/python3/dist-packages/uno.py";
constexpr char kScript[] = ":/convert/WordOffice.py";

}  // namespace

QString CWordOffice::SofficePath() {
  // The search path comes first, then Debian's fixed location; an empty string means neither has
  // it.
  const QString found = QStandardPaths::findExecutable("soffice");
  if (!found.isEmpty()) return found;
  const QString debian = "/usr/lib/libreoffice/program/soffice";
  return QFileInfo(debian).isExecutable() ? debian : QString();
}

bool CWordOffice::IsInstalled() {
  return QFileInfo(kPython).isExecutable() && QFileInfo::exists(kUnoModule) && !SofficePath().isEmpty() &&
         QFile::exists(kScript);
}

bool CWordOffice::RegisterIfInstalled() {
  if (!IsInstalled()) return false;
  // An existing registration is kept and still counts as success.
  if (CDispatchRegistry::IsRegistered("Word.Application")) return true;
  CDispatchRegistry::Register("Word.Application", [] {
    return Start(kPython, {}, kStartMs, kReplyMs);
  });
  return true;
}

std::shared_ptr<CDispatchObject> CWordOffice::Start(const QString& program, const QStringList& arguments,
                                                    int nStartMs, int nReplyMs) {
  auto child = std::make_shared<CWordOfficeChild>(nStartMs, nReplyMs);
  // The script is a Qt resource, which python3 cannot open, so it is copied to a real file in the
  // child's own folder.
  const QString script = QString::fromStdString(child->GetFolder()) + "/WordOffice.py";
  if (child->GetFolder().empty() || !QFile::copy(kScript, script)) {
    qCWarning(lcWordOffice) << "office program: no folder for its script";
    return nullptr;
  }
  QString error;
  // The reason is not passed on here because the child has already logged it.
  if (!child->Start(program, arguments + QStringList{script, SofficePath()}, &error)) return nullptr;
  return std::make_shared<CWordOfficeObject>(child, 0);
}
