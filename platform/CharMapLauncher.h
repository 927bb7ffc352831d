#pragma once
// Starts the desktop's character map as a child process: the first installed of gucharmap
// and kcharselect, never a second while one it started still runs.

#include <QProcess>
#include <QString>
#include <QStringList>

#include "platform/WinTypes.h"

class CCharMapLauncher {
 public:
  CCharMapLauncher();
  virtual ~CCharMapLauncher();

  // TRUE when a character map was started; FALSE while one runs, when none is installed, or
  // when the start failed (logged).
  BOOL Launch();
  BOOL IsRunning() const { return m_process.state() != QProcess::NotRunning; }

 protected:
  // The program's full path; empty when it is not installed.
  virtual QString FindProgram(const QString& name) const;

 private:
  QProcess m_process;
};
