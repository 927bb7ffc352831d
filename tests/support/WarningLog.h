#pragma once
// Collects the warnings logged while it lives, and passes nothing on.

#include <QString>
#include <QStringList>
#include <QtGlobal>

class CWarningLog {
 public:
  CWarningLog() : m_previous(qInstallMessageHandler(&CWarningLog::Handle)) { Lines().clear(); }
  ~CWarningLog() { qInstallMessageHandler(m_previous); }
  CWarningLog(const CWarningLog&) = delete;
  CWarningLog& operator=(const CWarningLog&) = delete;

  static QStringList& Lines() {
    static QStringList lines;
    return lines;
  }
  // The one line that holds the words, empty when none or several do.
  static QString Holding(const QString& words) {
    const QStringList found = Lines().filter(words);
    return found.size() == 1 ? found[0] : QString();
  }

 private:
  static void Handle(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg) Lines() << message;
  }

  QtMessageHandler m_previous;
};
