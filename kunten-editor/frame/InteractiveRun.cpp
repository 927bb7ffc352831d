#include "kunten-editor/frame/InteractiveRun.h"

#include <QDebug>
#include <QMessageBox>
#include <QSocketNotifier>

#include <poll.h>
#include <unistd.h>

#include <string_view>
#include <utility>

#include "kunten-editor/doc/OrvikDoc.h"
#include "kunten-editor/doc/OrvikSrvrItem.h"
#include "kunten-editor/frame/InPlaceFrame.h"
#include "kunten-editor/frame/MainFrame.h"
#include "kunten-editor/server/ObjectFiles.h"
#include "kunten-editor/view/OrvikView.h"
#include "platform/OleServerChannel.h"
#include "ui/MessageService.h"

namespace orvik {

namespace {

constexpr char16_t kNotKept[] = u"文章をシートに渡せませんでした。\n\n";

// The private folder's causes are the platform's, in English, for the log: the user reads the
// kind of failure and what to do about it.
CStringW FolderCause(const std::string& error) {
  const auto has = [&error](const char* words) { return error.find(words) != std::string::npos; };
  if (has("cannot be made") || has("cannot be written"))
    return CStringW(u"作業用のファイルを書き込めませんでした。ディスクの空きを確かめてから、もう一度編集してください。");
  return CStringW(u"作業用のファイルを扱えませんでした。");
}

}  // namespace

CInteractiveRun::CInteractiveRun(const std::string& path, BOOL bInPlace, std::FILE* out, int nInputFd)
    : m_strPath(path),
      m_bInPlace(bInPlace),
      m_pOut(out),
      m_nInputFd(nInputFd),
      m_pDoc(std::make_unique<COrvikDoc>()),
      m_pFiles(std::make_unique<CObjectFiles>()) {}

CInteractiveRun::~CInteractiveRun() {
  if (m_pDoc) m_pDoc->SetSite(nullptr);
  m_pFrame.reset();
}

// Nothing follows the closed line: the container has ended the session. A line that cannot
// be written shows a container that has gone; the activation ends once this step is done.
void CInteractiveRun::Send(const std::string& line) {
  if (m_bClosed) return;
  std::fprintf(m_pOut, "%s\n", line.c_str());
  if (std::fflush(m_pOut) == 0 && !std::ferror(m_pOut)) return;
  m_bContainerGone = TRUE;
  QMetaObject::invokeMethod(this, [this] { OnContainerGone(); }, Qt::QueuedConnection);
}

BOOL CInteractiveRun::Start() {
  Send(kOleChannelHello);
  std::string input;
  if (!OpenFiles() || !m_pFiles->ReadObject(&input)) {
    m_strError = m_pFiles->GetError();
    return FALSE;
  }
  m_pDoc->OnNewDocument();
  CStringW message;
  const BOOL bNoPassage = !input.empty() && !m_pDoc->LoadText(input, &message);
  if (ContainerHasGone()) {
    m_strError = "the container has gone while the object was read";
    return FALSE;
  }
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
    frame->SetMessageService(m_pMessages);
    m_pFrame = std::move(frame);
  }
  m_pFrame->SetActiveView(m_pView);
  m_pView->SetMessageService(m_pMessages);
  m_pView->OnInitialUpdate();
  // Data that hold no passage stay stored until the user makes a passage of his own: the
  // empty passage is taken as laid out and measured, as it would be sent.
  if (bNoPassage) m_strUnchanged = MeasuredText();
  ShowFrame();
  if (!message.IsEmpty()) ShowMessage(message);
  m_pInput = std::make_unique<QSocketNotifier>(m_nInputFd, QSocketNotifier::Read);
  connect(m_pInput.get(), &QSocketNotifier::activated, this, [this] { ReadInput(); });
  return TRUE;
}

// The container's end of its input closed: nobody is left to show a window to.
BOOL CInteractiveRun::ContainerHasGone() const {
  pollfd input{m_nInputFd, POLLIN, 0};
  return ::poll(&input, 1, 0) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL));
}

void CInteractiveRun::ReadInput() {
  char buffer[1024];
  const ssize_t count = ::read(m_nInputFd, buffer, sizeof buffer);
  if (count <= 0) {
    m_pInput->setEnabled(false);
    m_bContainerGone = TRUE;
    return OnContainerGone();
  }
  for (const char c : std::string_view(buffer, size_t(count))) {
    if (c != '\n') {
      // An over-long line is dropped whole, up to its newline.
      if (m_strPending.size() < kOleMaxLineLength) m_strPending += c;
      else m_bDiscarding = TRUE;
      continue;
    }
    std::string line = std::move(m_strPending);
    m_strPending.clear();
    if (std::exchange(m_bDiscarding, FALSE)) continue;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    OnContainerLine(line);
  }
}

void CInteractiveRun::OnContainerLine(const std::string& line) {
  RECT rect{};
  if (ParseOleRectEvent(line, kOleRectEvent, &rect)) {
    m_rcItem = rect;
    m_bHasRect = TRUE;
    if (auto* frame = dynamic_cast<CInPlaceFrame*>(m_pFrame.get()))
      frame->OnSetItemRects(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));
  } else if (line == kOleShowEvent) {
    ShowFrame();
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

// The own window closed: it sent the passage already, or told the user why it could not, which
// a second try would only tell again; the object closes, unless it reopens for the user to
// shorten a passage the container cannot take. A deactivation during the kunten input closes
// it once the input has ended.
void CInteractiveRun::EndActivation() {
  if (!m_bClosed && !m_bReopening && !m_pDoc->IsDeactivatePending()) m_pDoc->OnClose(OLECLOSE_NOSAVE);
}

// Bars on a window of their own go over the edit window last: the window manager raises the
// window it activates, and does so in the order of the requests.
void CInteractiveRun::ShowFrame() {
  m_pFrame->show();
  m_pFrame->raise();
  m_pFrame->activateWindow();
  if (QMainWindow* bars = m_pFrame->GetBarHost(); bars && bars != m_pFrame.get()) bars->raise();
}

// The edits stay for the user to shorten the passage, and the next end of the activation
// saves again.
void CInteractiveRun::Reopen() {
  m_bReopening = FALSE;
  if (m_bClosed) return;
  m_pDoc->SetInPlaceActive(m_bInPlace);
  if (auto* frame = dynamic_cast<CInPlaceFrame*>(m_pFrame.get())) frame->Reactivate();
  ShowFrame();
}

BOOL CInteractiveRun::GetItemPosition(RECT* pRect) {
  if (!m_bHasRect) return FALSE;
  *pRect = m_rcItem;
  return TRUE;
}

// The container answers a request with the item's new rectangle; a request for the place the
// item has already would only bring that rectangle back again.
BOOL CInteractiveRun::RequestPositionChange(const RECT& rect) {
  if (m_bHasRect && rect.left == m_rcItem.left && rect.top == m_rcItem.top && rect.right == m_rcItem.right &&
      rect.bottom == m_rcItem.bottom)
    return TRUE;
  Send(FormatOleRectEvent(kOlePositionEvent, rect));
  return TRUE;
}

BOOL CInteractiveRun::OnItemsChanged(COleServerItem* pServerItem) {
  auto* item = dynamic_cast<COrvikSrvrItem*>(pServerItem);
  std::string line;
  if (!item || m_bClosed || !UserMadeAPassage()) return FALSE;
  if (m_pDoc->IsSaving()) m_bPassageRefused = FALSE;
  if (!OpenFiles() || !m_pFiles->WriteData(item, !m_pDoc->IsSaving(), &line)) {
    // What the container is to keep and cannot is said; the edits in between fail quietly.
    if (m_pDoc->IsSaving()) {
      m_bPassageRefused = !m_pFiles->GetCause().IsEmpty();
      qWarning().noquote() << "the passage was not handed over:" << QString::fromStdString(m_pFiles->GetError());
      CStringW text(kNotKept);
      text += m_pFiles->GetCause().IsEmpty() ? FolderCause(m_pFiles->GetError()) : m_pFiles->GetCause();
      ShowMessage(text);
    }
    return FALSE;
  }
  Send(line);
  return TRUE;
}

// A passage the container could not take stays open while there is a container to take it.
void CInteractiveRun::OnObjectClosed(BOOL bSaved) {
  if (m_bClosed) return;
  if (std::exchange(m_bPassageRefused, FALSE) && !m_bContainerGone) {
    m_bReopening = TRUE;
    QMetaObject::invokeMethod(this, [this] { Reopen(); }, Qt::QueuedConnection);
    return;
  }
  Send(std::string(kOleClosedEvent) + (bSaved ? " 1" : " 0"));
  m_bClosed = TRUE;
  emit ended();
}

// The folder is checked once, when its files are first needed.
BOOL CInteractiveRun::OpenFiles() { return m_pFiles->IsOpen() || m_pFiles->Open(m_strPath); }

// The passage's text as it would be sent: measured first, as an empty passage takes its
// length there.
std::string CInteractiveRun::MeasuredText() {
  SIZE extent{};
  std::string text;
  m_pDoc->GetEmbeddedItem()->OnGetExtent(DVASPECT_CONTENT, extent);
  m_pDoc->StoreText(text);
  return text;
}

// Only damaged data are guarded: the passage shown for them is empty, not theirs.
BOOL CInteractiveRun::UserMadeAPassage() { return m_strUnchanged.empty() || MeasuredText() != m_strUnchanged; }

void CInteractiveRun::ShowMessage(const CStringW& text) {
  const CStringW caption(m_pView->GetHost().GetProductName().toStdU16String());
  if (m_pMessages)
    m_pMessages->ShowMessage(text, caption, MB_BUTTONS_OK, MB_ICON_EXCLAMATION);
  else
    QMessageBox::warning(m_pFrame.get(), QString::fromStdU16String(caption.str()), QString::fromStdU16String(text.str()));
}

}  // namespace orvik
