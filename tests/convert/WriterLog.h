/*
 * Swaps in a Qt message handler that keeps the lines of one category in a static list, and puts
 * the previous handler back on destruction.
 */
#pragma once
// Collects the writers' log lines ("qr70.convert") while it lives.

#include <QString>
#include <QStringList>
#include <QtGlobal>

class CWriterLog {
 public:
  CWriterLog() : m_previous(qInstallMessageHandler(&CWriterLog::Handle)) { Lines().clear(); }
  ~CWriterLog() { qInstallMessageHandler(m_previous); }
  CWriterLog(const CWriterLog&) = delete;
  CWriterLog& operator=(const CWriterLog&) = delete;

  static QStringList& Lines() {
    static QStringList lines;
    return lines;
  }

 private:
  static void Handle(QtMsgType, const QMessageLogContext& context, const QString& message) {
    // Messages of other categories are dropped, not passed on to m_previous.
    if (context.category && QString(context.category) == "qr70.convert") Lines() << message;
  }

  QtMessageHandler m_previous;
};
