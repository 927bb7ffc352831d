#pragma once
// Brings the desktop's character map to the front, or starts one (the first installed of
// gucharmap and kcharselect) as a process of its own that outlives the editor.

#include <QString>

#include "platform/WinTypes.h"

class CCharMapLauncher {
 public:
  using WINDOW_ID = unsigned long;

  CCharMapLauncher() = default;
  virtual ~CCharMapLauncher() = default;

  // TRUE when a character map's window was raised or one was started; FALSE while the one
  // started last has not shown its window yet, when none is installed, or when the start
  // failed (logged).
  BOOL Launch();
  // Whether the process started last still runs.
  BOOL IsStartedRunning() const;

 protected:
  // The program's full path; empty when it is not installed.
  virtual QString FindProgram(const QString& name) const;
  // A top-level window of a character map on the desktop; 0 when there is none.
  virtual WINDOW_ID FindCharMapWindow() const;
  virtual void RaiseWindow(WINDOW_ID window);
  virtual BOOL StartDetached(const QString& path, qint64* pPid);

 private:
  qint64 m_nStartedPid = 0;
};
