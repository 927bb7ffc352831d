/*
 * Builds the document, frame, view and their helpers on demand and changes sheets within them.
 * OpenDocumentFile drives it: it asks about unsaved changes, makes what is missing, loads or
 * starts a sheet, then refreshes view and title. A failure on the way undoes only what that call
 * had to build.
 */
#include "app/doc/VorelDocTemplate.h"

#include <QFileInfo>

#include "app/commands/ViewCommands.h"
#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "app/export/XmlSheetConverter.h"
#include "resources/StringTable.h"
#include "ui/HaitenDlgRunner.h"
#include "ui/MainFrame.h"

CVorelDocTemplate::CVorelDocTemplate(UINT nIDResource, CMessageService* pMessages, CFrameHost* pHost)
    : m_nIDResource(nIDResource), m_pMessages(pMessages), m_pHost(pHost) {}

// The frame goes first: it owns the view, which still refers to the document.
CVorelDocTemplate::~CVorelDocTemplate() {
  DestroyFrame();
  m_pDoc.reset();
}

// Skips one newline per step, so index 1 of three fields A, B and C gives B; the last field has no
// newline after it and runs to the string's end. Too few fields give an empty string.
CStringW CVorelDocTemplate::GetDocString(DocStringIndex index) const {
  std::u16string_view rest = FindResourceString(m_nIDResource);
  for (int i = 0; i < index; ++i) {
    const size_t end = rest.find(u'\n');
    if (end == std::u16string_view::npos) return CStringW();
    rest.remove_prefix(end + 1);
  }
  return CStringW(std::u16string(rest.substr(0, rest.find(u'\n'))));
}

CVorelDocTemplate::Confidence CVorelDocTemplate::MatchDocType(const std::string& path, CVorelDoc** ppMatchedDoc) const {
  if (ppMatchedDoc) *ppMatchedDoc = nullptr;
  const QString name = QString::fromStdString(path);
  const qsizetype dot = name.lastIndexOf(u'.');
  const QString ext = QString::fromStdU16String(GetDocString(filterExt).str());
  // The compared part keeps its dot, so the filter's extension field must have one too; an empty
  // field matches nothing.
  if (dot >= 0 && !ext.isEmpty() && name.mid(dot).compare(ext, Qt::CaseInsensitive) == 0)
    return yesAttemptNative;
  return yesAttemptForeign;
}

CVorelDoc* CVorelDocTemplate::OpenDocumentFile(const std::string& path) {
  if (m_pDoc && !m_pDoc->SaveModified()) return nullptr;
  if (!m_pDoc) {
    m_pDoc = std::make_unique<CVorelDoc>(m_pMessages);
    CXmlSheetConverter::RegisterAll(*m_pDoc, m_pMessages);
  }
  // Remembered before CreateFrame, since a failed load takes down frame and document only when
  // this call made the frame.
  const bool bCreated = !m_pFrame;
  // A frame that could not be built fails the start-up: no half-built window.
  if (bCreated && !CreateFrame()) {
    m_pDoc.reset();
    return nullptr;
  }
  const BOOL ok = path.empty() ? m_pDoc->OnNewDocument() : m_pDoc->OpenDocument(path);
  if (!ok && bCreated) {
    DestroyFrame();
    m_pDoc.reset();
    return nullptr;
  }
  // A file that could not be read leaves the open sheet in the view as the user left it.
  if (!ok && !path.empty()) return nullptr;
  if (!path.empty()) m_pDoc->SetPathName(path);
  InitialUpdateFrame();
  return ok ? m_pDoc.get() : nullptr;
}

BOOL CVorelDocTemplate::CreateFrame() {
  m_pFrame = std::make_unique<CMainFrame>(m_pHost);
  if (!m_pFrame->IsCreated()) {
    m_pFrame.reset();
    return FALSE;
  }
  // Made only after the frame has proved usable, as the raw pointer has no owner until
  // SetActiveView hands it over.
  m_pView = new CVorelView(m_pDoc.get());
  m_pViewCommands = std::make_unique<CViewCommands>(m_pView);
  m_pView->SetCommandTarget(m_pViewCommands.get());
  m_pHaitenDialog = std::make_unique<CHaitenDlgRunner>();
  m_pView->SetHaitenDialogRunner(m_pHaitenDialog.get());
  m_pFrame->SetActiveView(m_pView, m_pViewCommands.get(), m_pView);
  return TRUE;
}

void CVorelDocTemplate::DestroyFrame() {
  // The view dies with the frame and holds raw pointers to the commands and the dialog runner, so
  // both must outlive it.
  m_pFrame.reset();
  m_pView = nullptr;
  m_pViewCommands.reset();
  m_pHaitenDialog.reset();
}

void CVorelDocTemplate::InitialUpdateFrame() {
  if (m_pView) m_pView->OnInitialUpdate();
  if (m_pFrame) m_pFrame->OnUpdateFrameTitle();
}
