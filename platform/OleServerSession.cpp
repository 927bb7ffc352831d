#include "platform/OleServerSession.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTimer>

#include "platform/FolderLock.h"
#include "platform/OleClientItem.h"
#include "platform/OleDocument.h"
#include "platform/OleHiddenRun.h"
#include "platform/OleServerChannel.h"
#include "platform/PrivateFolder.h"

namespace {

constexpr char kInputName[] = "object.qvh";
// How long a server whose input closed has to end by itself, removing what it made, before it
// is killed.
constexpr int kEndGraceMs = 30000;

// The widget whose client area the item's rectangles are measured in, null without one.
QWidget* ClientWidget(CView* pView) {
  if (auto* area = dynamic_cast<QAbstractScrollArea*>(pView)) return area->viewport();
  return dynamic_cast<QWidget*>(pView);
}

// The program's own environment, with the folder of the item's document or without any.
QProcessEnvironment ServerEnvironment(const COleClientItem* pItem) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(kOleDocumentFolderVariable);
  const COleDocument* document = pItem->GetDocument();
  const std::string path = document ? document->GetDocumentPath() : std::string();
  if (!path.empty())
    environment.insert(kOleDocumentFolderVariable, QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).absolutePath());
  return environment;
}

}  // namespace

COleServerSession::COleServerSession(std::string program, COleClientItem* pItem, CView* pView, BOOL bInPlace)
    : m_strProgram(std::move(program)),
      m_pItem(pItem),
      m_pView(pView),
      m_bInPlace(bInPlace),
      m_pLock(std::make_unique<CFolderLock>()),
      m_pFiles(std::make_unique<CPrivateFolder>()),
      m_pProcess(std::make_unique<QProcess>()) {
  connect(m_pProcess.get(), &QProcess::readyReadStandardOutput, this, &COleServerSession::OnReadyRead);
  connect(m_pProcess.get(), &QProcess::finished, this, [this] {
    if (!m_bEnded && !m_bKilled) Report("the server ended before it closed the object");
    End(FALSE);
  });
  connect(m_pProcess.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) End(FALSE);
  });
}

// A server that closed the object outlives the session while it ends by itself, removing what it
// made; the process is deleted once it has ended. One still serving is ended now: its folder
// goes with the session, and nobody would take what it sent.
COleServerSession::~COleServerSession() {
  disconnect(m_pProcess.get(), nullptr, this, nullptr);
  if (m_pProcess->state() == QProcess::NotRunning) return;
  m_pProcess->closeWriteChannel();
  if (!m_bEnded) {
    if (!m_pProcess->waitForFinished(500)) {
      m_pProcess->kill();
      m_pProcess->waitForFinished(2000);
    }
    return;
  }
  // The application owns it meanwhile, so that one still ending when the program ends is ended then.
  QProcess* ending = m_pProcess.release();
  ending->setParent(QCoreApplication::instance());
  QObject::connect(ending, &QProcess::finished, ending, &QObject::deleteLater);
  QTimer::singleShot(kEndGraceMs, ending, [ending] { ending->kill(); });
}

BOOL COleServerSession::Fail(const char* why) {
  m_strError = why;
  return FALSE;
}

BOOL COleServerSession::Start() {
  m_pFolder = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/qr-ole-XXXXXX");
  if (!m_pFolder->isValid()) return Fail("the session folder cannot be made");
  QFile::setPermissions(m_pFolder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  m_pLock->Hold(m_pFolder->path());
  const QString input = m_pFolder->filePath(kInputName);
  const std::vector<BYTE>& native = m_pItem->GetNativeData();
  if (!m_pFiles->Open(m_pFolder->path().toStdString()) ||
      !m_pFiles->Write(kInputName, std::string(native.begin(), native.end())))
    return Fail(m_pFiles->GetError().c_str());
  m_pProcess->setWorkingDirectory(m_pFolder->path());
  m_pProcess->setProcessEnvironment(ServerEnvironment(m_pItem));
  m_pProcess->setStandardErrorFile(QProcess::nullDevice());
  m_pProcess->start(QString::fromStdString(m_strProgram),
                  {"/Embedding", input, "/Verb", m_bInPlace ? QStringLiteral("0") : QStringLiteral("1")});
  if (!m_pProcess->waitForStarted(10000)) return Fail("the server did not start");
  if (m_bInPlace) {
    m_pItem->OnActivate();
    m_pItem->OnActivateUI();
    SendItemRect();
  } else {
    m_pItem->OnChange(OLE_CHANGED_STATE, COleClientItem::openState);
  }
  return TRUE;
}

void COleServerSession::SendLine(const std::string& line) {
  if (m_pProcess->state() != QProcess::Running) return;
  const std::string text = line + "\n";
  m_pProcess->write(text.data(), qint64(text.size()));
}

void COleServerSession::SendItemRect() {
  QWidget* client = ClientWidget(m_pView);
  CRect rect;
  m_pItem->OnGetItemPosition(rect);
  // A vertical sheet's mapping may hand the corners over in either order.
  QRect item = QRect(QPoint(rect.left, rect.top), QPoint(rect.right, rect.bottom)).normalized();
  // An item the sheet shows without a size yet opens as large as its extent at 96 dpi.
  SIZE extent{};
  if ((item.width() <= 1 || item.height() <= 1) && m_pItem->GetExtent(&extent) && extent.cx > 0 && extent.cy > 0)
    item.setSize(QSize(MulDiv(extent.cx, 96, 2540), MulDiv(extent.cy, 96, 2540)));
  if (!client || item.width() <= 1 || item.height() <= 1) return;
  const QPoint origin = client->mapToGlobal(item.topLeft());
  SendLine(FormatOleRectEvent(kOleRectEvent, RECT{origin.x(), origin.y(), origin.x() + item.width() - 1,
                                                  origin.y() + item.height() - 1}));
}

void COleServerSession::BringForward() { SendLine(kOleShowEvent); }

void COleServerSession::Deactivate() { SendLine(kOleDeactivateEvent); }

void COleServerSession::Kill() {
  m_bKilled = TRUE;
  if (m_pProcess->state() != QProcess::NotRunning) m_pProcess->kill();
}

void COleServerSession::Abort(const std::string& why) {
  Report(why);
  Kill();
}

// Said once the line at hand is done with, never from inside the channel's handling.
void COleServerSession::Report(const std::string& why) {
  if (m_bReported) return;
  m_bReported = TRUE;
  QTimer::singleShot(0, this, [this, why] { m_pItem->OnServerFault(why); });
}

void COleServerSession::OnReadyRead() {
  while (!m_bEnded && !m_bKilled && m_pProcess->canReadLine()) {
    const QByteArray line = m_pProcess->readLine(qint64(kOleMaxLineLength) + 2);
    if (!line.endsWith('\n')) return Abort("the server sent an over-long line");
    std::string text = line.chopped(1).toStdString();
    if (!text.empty() && text.back() == '\r') text.pop_back();
    OnLine(text);
  }
  if (!m_bKilled && !m_pProcess->canReadLine() && m_pProcess->bytesAvailable() > qint64(kOleMaxLineLength))
    Abort("the server sent an over-long line");
}

void COleServerSession::OnLine(const std::string& line) {
  if (!m_bHello) {
    if (line != kOleChannelHello) return Abort("the server speaks another protocol");
    m_bHello = TRUE;
    return;
  }
  if (line.rfind("data ", 0) == 0) return OnData(line);
  if (line.rfind(kOlePositionEvent, 0) == 0) return OnPosition(line);
  if (line == std::string(kOleClosedEvent) + " 1") return End(TRUE);
  if (line == std::string(kOleClosedEvent) + " 0") return End(FALSE);
  Abort("the server sent a line it should not have sent");
}

// The native data are kept whenever they can be read; a picture the container cannot use
// leaves the item drawn as its placeholder, and the session goes on.
void COleServerSession::OnData(const std::string& line) {
  OLE_DATA_EVENT event;
  OLE_SERVER_DATA data;
  std::string why;
  if (!ParseOleDataEvent(line, &event)) return Abort("the server sent a malformed data line");
  if (!ReadOleServerNative(*m_pFiles, event, &data, &why)) return Abort(why);
  if (!ReadOleServerPicture(*m_pFiles, event, &data, &why)) Report(why);
  m_bGotData = TRUE;
  m_pItem->OnServerData(std::vector<BYTE>(data.native.begin(), data.native.end()), data.extent,
                        std::vector<BYTE>(data.pictureBytes.begin(), data.pictureBytes.end()));
}

// The server asks for a rectangle in screen pixels: the item moves in its view's client area.
void COleServerSession::OnPosition(const std::string& line) {
  RECT rect{};
  QWidget* client = ClientWidget(m_pView);
  if (!ParseOleRectEvent(line, kOlePositionEvent, &rect)) return Abort("the server sent a malformed position line");
  if (!client || !m_bInPlace) return;
  const QPoint origin = client->mapFromGlobal(QPoint(rect.left, rect.top));
  m_pItem->OnChangeItemPosition(CRect(origin.x(), origin.y(), origin.x() + (rect.right - rect.left),
                                      origin.y() + (rect.bottom - rect.top)));
  // The server's window takes the rectangle the item now has.
  SendItemRect();
}

// The server's window had the keyboard and the input method: both come back to the view, whose
// window the window system may not activate by itself when the server's goes.
void COleServerSession::GiveViewTheInput() {
  auto* view = dynamic_cast<QWidget*>(m_pView);
  if (!view || !view->isVisible()) return;
  view->window()->activateWindow();
  view->setFocus(Qt::OtherFocusReason);
}

// Whatever ends the session, the item leaves its active state once.
void COleServerSession::End(BOOL bSaved) {
  if (m_bEnded) return;
  m_bEnded = TRUE;
  if (m_bInPlace) {
    m_pItem->OnDeactivateUI(FALSE);
    m_pItem->OnDeactivate();
    // What came while the item was active is taken up again now that it is not: the
    // container can follow the new extent.
    if (m_bGotData) m_pItem->OnChange(OLE_CHANGED, DVASPECT_CONTENT);
  }
  m_pItem->OnChange(bSaved ? OLE_SAVED : OLE_CLOSED, 0);
  if (bSaved) m_pItem->OnChange(OLE_CLOSED, 0);
  GiveViewTheInput();
  m_pProcess->closeWriteChannel();
  emit finished();
}
