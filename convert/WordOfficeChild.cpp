#include "convert/WordOfficeChild.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QLoggingCategory>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

#include "platform/OleDispatchException.h"

Q_LOGGING_CATEGORY(lcWordOffice, "qr70.wordoffice", QtWarningMsg)

namespace {

constexpr int kEndMs = 30000;

}  // namespace

CWordOfficeChild::CWordOfficeChild(int nStartMs, int nReplyMs) : m_nStartMs(nStartMs), m_nReplyMs(nReplyMs) {
  m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // A group of its own, so that soffice goes with the child when the child is killed.
  m_process.setChildProcessModifier([] { ::setpgid(0, 0); });
}

CWordOfficeChild::~CWordOfficeChild() {
  if (m_process.state() == QProcess::NotRunning) return;
  m_process.closeWriteChannel();
  if (!m_process.waitForFinished(kEndMs)) Kill();
}

void CWordOfficeChild::Kill() {
  if (m_process.state() == QProcess::NotRunning) return;
  ::kill(-pid_t(m_process.processId()), SIGKILL);
  m_process.kill();
  m_process.waitForFinished(kEndMs);
}

bool CWordOfficeChild::Start(const QString& program, const QStringList& arguments, QString* pError) {
  m_process.start(program, arguments);
  try {
    if (!m_process.waitForStarted(m_nStartMs)) Fail("it does not start: " + m_process.errorString());
    const QJsonObject ready = ReadReply(m_nStartMs);
    if (ready.value("v").toString() != "ready") Fail("it did not get ready: " + ready.value("t").toString());
    return true;
  } catch (const COleDispatchException& e) {
    if (pError) *pError = QString::fromStdU16String(e.m_strDescription);
    return false;
  }
}

QJsonObject CWordOfficeChild::Request(const QJsonObject& request) {
  if (m_bBroken) throw COleDispatchException(E_FAIL, u"the office program has ended");
  ++s_nRequests;
  m_process.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
  return ReadReply(m_nReplyMs);
}

QJsonObject CWordOfficeChild::ReadReply(int nMs) {
  const QDeadlineTimer deadline(nMs);
  while (!m_process.canReadLine()) {
    if (m_process.state() == QProcess::NotRunning) Fail("it has ended");
    if (deadline.hasExpired() || !m_process.waitForReadyRead(int(deadline.remainingTime()))) {
      if (m_process.state() == QProcess::NotRunning) Fail("it has ended");
      if (!m_process.canReadLine()) Fail(QString("no reply within %1 ms").arg(nMs));
    }
  }
  const QByteArray line = m_process.readLine();
  QJsonParseError error;
  const QJsonDocument reply = QJsonDocument::fromJson(line, &error);
  if (error.error != QJsonParseError::NoError || !reply.isObject()) Fail("garbled reply: " + QString::fromUtf8(line.left(200)));
  return reply.object();
}

void CWordOfficeChild::Fail(const QString& why) {
  m_bBroken = true;
  qCWarning(lcWordOffice).noquote() << "office program:" << why;
  Kill();
  throw COleDispatchException(E_FAIL, ("the office program failed: " + why).toStdU16String());
}
