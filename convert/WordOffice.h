#pragma once
// "Word.Application" served by LibreOffice Writer through a python3-uno child process. It is
// registered at start-up only when /usr/bin/python3 with Debian's uno module and soffice are
// installed; nothing is started until an export creates the application.

#include <QStringList>

#include <memory>

class CDispatchObject;

class CWordOffice {
 public:
  // The time the child has to say that soffice goes on starting (it says so every 10 s while
  // soffice works) or is ready, and to answer each call.
  static constexpr int kStartMs = 120000;
  static constexpr int kReplyMs = 60000;

  static bool IsInstalled();
  // Registers the server unless another is registered; FALSE when it is not installed.
  static bool RegisterIfInstalled();
  // The application object of a new child running the program with the arguments (the
  // child's script and soffice are appended to them by Start); null when it does not start.
  static std::shared_ptr<CDispatchObject> Start(const QString& program, const QStringList& arguments, int nStartMs,
                                                int nReplyMs);
  static QString SofficePath();
};
