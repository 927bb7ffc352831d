#pragma once
// What a command-line tool (pdftotext, pdftohtml, ...) writes on its output; empty when it does
// not end within the bound (-1: none), and then it is ended.

#include <QProcess>
#include <QString>
#include <QStringList>

inline QString RunTool(const QString& program, const QStringList& arguments, int timeoutMs = 60000) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    process.waitForFinished();
    return QString();
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}
