#include "kunten-editor/frame/InteractiveRun.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <unistd.h>

#include "kunten-editor/doc/OrvikDoc.h"
#include "kunten-editor/doc/OrvikSrvrItem.h"
#include "kunten-editor/frame/InPlaceFrame.h"
#include "kunten-editor/frame/MainFrame.h"
#include "kunten-editor/view/OrvikView.h"
#include "platform/OleServerChannel.h"
#include "platform/TransientPng.h"

namespace orvik {

namespace {

constexpr char kNativeName[] = "native.qvh";
constexpr char kPictureName[] = "picture.png";

// What the container keeps (a save) is compressed as a stored picture; the pictures of the
// edits in between are written fast, with the same pixels.
bool PngBytes(const QImage& image, BOOL bSaving, std::string* pBytes) {
  if (!bSaving) return EncodeTransientPng(image, pBytes);
  QByteArray png;
  QBuffer buffer(&png);
  if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return false;
  *pBytes = png.toStdString();
  return true;
}

}  // namespace

CInteractiveRun::CInteractiveRun(const std::string& path, BOOL bInPlace, std::FILE* out, int nInputFd)
    : m_strPath(path), m_bInPlace(bInPlace), m_pOut(out), m_nInputFd(nInputFd), m_pDoc(std::make_unique<COrvikDoc>()) {}

CInteractiveRun::~CInteractiveRun() {
  if (m_pDoc) m_pDoc->SetSite(nullptr);
  m_pFrame.reset();
}

void CInteractiveRun::Send(const std::string& line) {
  std::fprintf(m_pOut, "%s\n", line.c_str());
  std::fflush(m_pOut);
}

BOOL CInteractiveRun::Start() {
  Send(kOleChannelHello);
  QFile file(QString::fromStdString(m_strPath));
  if (!file.open(QIODevice::ReadOnly) || file.size() > kOleMaxNativeBytes) return FALSE;
  const std::string input = file.readAll().toStdString();
  m_pDoc->OnNewDocument();
  if (!input.empty()) m_pDoc->LoadText(input);
  m_pDoc->SetSite(this);
  m_pDoc->SetInPlaceActive(m_bInPlace);
  m_pDoc->OnShowViews(TRUE);
  m_pDoc->RecalcLayout(nullptr);
  m_pView = new COrvikView(m_pDoc.get());
  if (m_bInPlace) {
    auto frame = std::make_unique<CInPlaceFrame>(m_pDoc.get());
    if (!frame->IsCreated()) return FALSE;
    connect(frame.get(), &CInPlaceFrame::deactivated, this, [this] { EndActivation(); });
    m_pFrame = std::move(frame);
  } else {
    auto frame = std::make_unique<CMainFrame>(m_pDoc.get());
    if (!frame->IsCreated()) return FALSE;
    connect(frame.get(), &CMainFrame::closed, this, [this] { EndActivation(); });
    m_pFrame = std::move(frame);
  }
  m_pFrame->SetActiveView(m_pView);
  m_pView->OnInitialUpdate();
  m_pFrame->show();
  m_pFrame->raise();
  m_pFrame->activateWindow();
  m_pInput = std::make_unique<QSocketNotifier>(m_nInputFd, QSocketNotifier::Read);
  connect(m_pInput.get(), &QSocketNotifier::activated, this, [this] { ReadInput(); });
  return TRUE;
}

void CInteractiveRun::ReadInput() {
  char buffer[1024];
  const ssize_t count = ::read(m_nInputFd, buffer, sizeof buffer);
  if (count <= 0) {
    m_pInput->setEnabled(false);
    return OnContainerGone();
  }
  m_strPending.append(buffer, size_t(count));
  size_t end = 0;
  while ((end = m_strPending.find('\n')) != std::string::npos) {
    const std::string line = m_strPending.substr(0, end);
    m_strPending.erase(0, end + 1);
    OnContainerLine(line);
  }
  if (m_strPending.size() > kOleMaxLineLength) m_strPending.clear();
}

void CInteractiveRun::OnContainerLine(const std::string& line) {
  RECT rect{};
  if (ParseOleRectEvent(line, kOleRectEvent, &rect)) {
    m_rcItem = rect;
    m_bHasRect = TRUE;
    if (auto* frame = dynamic_cast<CInPlaceFrame*>(m_pFrame.get()))
      frame->OnSetItemRects(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));
  } else if (line == kOleShowEvent) {
    m_pFrame->show();
    m_pFrame->raise();
    m_pFrame->activateWindow();
  } else if (line == kOleDeactivateEvent) {
    OnContainerGone();
  }
}

void CInteractiveRun::OnContainerGone() {
  if (m_bClosed) return;
  if (auto* frame = dynamic_cast<CInPlaceFrame*>(m_pFrame.get()))
    frame->Deactivate();
  else if (m_pFrame)
    m_pFrame->close();
}

// The own window closed: it sent the passage already; the object closes. A deactivation
// during the kunten input closes it once the input has ended.
void CInteractiveRun::EndActivation() {
  if (!m_bClosed && !m_pDoc->IsDeactivatePending()) m_pDoc->OnClose(OLECLOSE_SAVEIFDIRTY);
}

BOOL CInteractiveRun::GetItemPosition(RECT* pRect) {
  if (!m_bHasRect) return FALSE;
  *pRect = m_rcItem;
  return TRUE;
}

BOOL CInteractiveRun::RequestPositionChange(const RECT& rect) {
  Send(FormatOleRectEvent(kOlePositionEvent, rect));
  return TRUE;
}

BOOL CInteractiveRun::OnItemsChanged(COleServerItem* pServerItem) {
  auto* item = dynamic_cast<COrvikSrvrItem*>(pServerItem);
  if (!item) return FALSE;
  OLE_DATA_EVENT event{kNativeName, SIZE{}, kPictureName};
  std::string native, picture;
  // The extent first, as in a hidden run: an empty passage keeps the length it is given there.
  if (!item->OnGetExtent(DVASPECT_CONTENT, event.extent) || !item->GetNativeData(native) ||
      !PngBytes(item->RenderPicture(), m_pDoc->IsSaving(), &picture))
    return FALSE;
  const QString folder = QFileInfo(QString::fromStdString(m_strPath)).absolutePath();
  if (!WriteFileBeside((folder + "/" + kNativeName).toStdString(), native) ||
      !WriteFileBeside((folder + "/" + kPictureName).toStdString(), picture))
    return FALSE;
  Send(FormatOleDataEvent(event));
  return TRUE;
}

void CInteractiveRun::OnObjectClosed(BOOL bSaved) {
  if (m_bClosed) return;
  m_bClosed = TRUE;
  Send(std::string(kOleClosedEvent) + (bSaved ? " 1" : " 0"));
  emit ended();
}

}  // namespace orvik
