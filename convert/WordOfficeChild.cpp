#include "convert/WordOfficeChild.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QLoggingCategory>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

#include "platform/BusyRepaint.h"
#include "platform/OleDispatchException.h"

Q_LOGGING_CATEGORY(lcWordOffice, "qr70.wordoffice", QtWarningMsg)

namespace {

constexpr int kEndMs = 30000;
// Requests wait in this process beyond this many bytes only while the child takes them in.
constexpr qint64 kMaxUnwritten = 64 * 1024;

// The failure of a request sent without waiting, as the call itself would have raised it.
COleDispatchException SentFailure(const QJsonObject& reply) {
  const QString member = reply.value("m").toString();
  if (reply.value("e").toString() == "unknown")
    return COleDispatchException(DISP_E_UNKNOWNNAME, (member + ": unknown member").toStdU16String());
  return COleDispatchException(E_FAIL, (member + ": " + reply.value("t").toString()).toStdU16String());
}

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
    // An office program still starting says so now and then.
    QJsonObject ready = ReadReply(m_nStartMs);
    while (ready.value("v").toString() == "starting") ready = ReadReply(m_nStartMs);
    if (ready.value("v").toString() != "ready") Fail("it did not get ready: " + ready.value("t").toString());
    return true;
  } catch (const COleDispatchException& e) {
    if (pError) *pError = QString::fromStdU16String(e.m_strDescription);
    return false;
  }
}

QJsonObject CWordOfficeChild::Request(const QJsonObject& request) {
  Write(request);
  const QJsonObject reply = ReadReply(m_nReplyMs);
  m_nUnanswered = 0;
  if (reply.contains("m") && reply.contains("e")) throw SentFailure(reply);
  return reply;
}

void CWordOfficeChild::Send(QJsonObject request) {
  request.insert("q", true);
  Write(request);
  ++m_nUnanswered;
  // The child works on what it has while this process goes on; a long queue waits for it.
  const bool bFull = m_process.bytesToWrite() > kMaxUnwritten;
  if (!m_process.waitForBytesWritten(bFull ? m_nReplyMs : 0) && bFull) {
    if (m_process.state() == QProcess::NotRunning) Fail("it has ended");
    Fail(QString("it takes no requests within %1 ms").arg(m_nReplyMs));
  }
}

void CWordOfficeChild::Flush() {
  if (m_nUnanswered > 0) Request(QJsonObject{{"k", "sync"}});
}

void CWordOfficeChild::Write(const QJsonObject& request) {
  if (m_bBroken) throw COleDispatchException(E_FAIL, u"the office program has ended");
  ++s_nRequests;
  m_process.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
}

QJsonObject CWordOfficeChild::ReadReply(int nMs) {
  const QDeadlineTimer deadline(nMs);
  while (!m_process.canReadLine()) {
    if (m_process.state() == QProcess::NotRunning) Fail("it has ended");
    if (deadline.hasExpired()) Fail(QString("no reply within %1 ms").arg(nMs));
    m_process.waitForReadyRead(CBusyRepaint::Slice(deadline.remainingTime()));
    CBusyRepaint::Run();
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
