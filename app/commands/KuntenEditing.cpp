#include "app/commands/KuntenEditing.h"

#include <QEventLoop>

#include <cstdlib>

#include "app/desktop/VorelApp.h"
#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "elements/EditKan.h"
#include "elements/KanbunBlockSteps.h"
#include "elements/EditKunten.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"
#include "ui/CharPaletteBar.h"
#include "ui/KuntenEditWnd.h"
#include "ui/KuntenSettingDlg.h"
#include "ui/MainFrame.h"

BOOL CKuntenEditing::s_bRunning = FALSE;

CKuntenEditing::CKuntenEditing(CVorelView& view) : m_view(view) {}

CKuntenEditing::~CKuntenEditing() {
  if (m_pDialog && !m_bEnded) End();
}

CMainFrame* CKuntenEditing::Frame() const { return qobject_cast<CMainFrame*>(m_view.window()); }

BOOL CKuntenEditing::Begin() {
  CEditCaret& caret = m_view.GetCaret();
  if (s_bRunning || !m_view.GetCoordMapper()->m_bVertical || !caret.m_pCaretNode) return FALSE;
  caret.ClearSelection();
  auto* block = static_cast<CEditKan*>(caret.m_pCaretNode->FindAncestor(NTYPE_EDITKAN, TRUE));
  CEditNode* kanji = KanjiOfBlock(block);
  if (!kanji) return FALSE;
  CEditKan* copy = EditableBlockCopy(block);
  if (!copy) return FALSE;
  CMainFrame* frame = Frame();
  CCharPaletteBar* bar = frame ? frame->GetPaletteBar() : nullptr;
  if (bar && bar->isVisible()) {
    bar->hide();
    m_bHidPaletteBar = true;
  }
  m_pCurrent = block;
  m_pDialog = std::make_unique<CKuntenSettingDlg>();
  if (CVorelApp* app = GetVorelApp()) m_pDialog->m_nPaletteVisible = app->m_nKuntenDlgState;
  CKuntenEditWnd* pane = m_pDialog->GetPane();
  pane->Mapper() = *m_view.GetCoordMapper();
  pane->SetCharHeight(kanji->m_lf->lfHeight);
  pane->Mapper().m_nOriginX = pane->Mapper().m_nOriginY = 0;
  delete m_pDialog->LoadKanbun(copy);
  s_bRunning = TRUE;
  if (frame) frame->BeginModalEditing([this] { m_pDialog->OnCancel(); });
  m_pDialog->setWindowModality(Qt::WindowModal);
  m_pDialog->Create(&m_view);
  m_pDialog->UpdateMarkCombos(FALSE);
  pane->SetVertical(m_view.GetCoordMapper()->m_bVertical);
  pane->SelectKuntenText();
  connect(m_pDialog.get(), &CKuntenSettingDlg::checkRequested, this, &CKuntenEditing::RequestCheck);
  return TRUE;
}

void CKuntenEditing::Run() {
  QEventLoop loop;
  m_pLoop = &loop;
  if (!m_bEnded) loop.exec();
  m_pLoop = nullptr;
}

// Checks run after the event that asked for them, once for several requests.
void CKuntenEditing::RequestCheck() {
  if (m_bCheckQueued) return;
  m_bCheckQueued = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        m_bCheckQueued = false;
        if (!m_bEnded && CheckPass()) {
          m_bEnded = true;
          if (m_pLoop) m_pLoop->quit();
        }
      },
      Qt::QueuedConnection);
}

BOOL CKuntenEditing::CheckPass() {
  CKuntenSettingDlg& dialog = *m_pDialog;
  CEditNode* kanji = KanjiOfBlock(m_pCurrent);
  if (!kanji) return TRUE;
  dialog.GetPane()->SetCharHeight(kanji->m_lf->lfHeight);
  BOOL bEnd = FALSE;
  try {
    switch (dialog.m_nResult) {
      case CKuntenSettingDlg::RESULT_APPLY: {
        auto* empty = new CEditKan;
        empty->CreateEmptyParts(FALSE);
        dialog.GetPane()->ClearUndo();
        if (CEditKan* edited = dialog.LoadKanbun(empty)) ReplaceCurrent(edited, nullptr);
        bEnd = TRUE;
        break;
      }
      case CKuntenSettingDlg::RESULT_CLOSE: bEnd = TRUE; break;
      case CKuntenSettingDlg::RESULT_PREVIOUS:
      case CKuntenSettingDlg::RESULT_NEXT:
        MoveTo(dialog.m_nResult == CKuntenSettingDlg::RESULT_NEXT);
        dialog.m_nResult = CKuntenSettingDlg::RESULT_NONE;
        break;
      default: break;
    }
  } catch (...) {
    dialog.m_nResult = CKuntenSettingDlg::RESULT_NONE;
  }
  auto* next = dynamic_cast<CEditNode*>(m_pCurrent->GetNextSibling());
  m_view.SetCaretNode(next ? next : m_pCurrent);
  if (bEnd) return TRUE;
  if (dialog.IsPaneUpdated(TRUE)) m_view.OnUpdate(nullptr, 0, nullptr);
  return FALSE;
}

// Without a block to go to, nothing happens and the dialog stays on the current one.
void CKuntenEditing::MoveTo(BOOL bNext) {
  CEditKan* target = SiblingBlock(m_pCurrent, bNext);
  CEditKan* copy = target ? EditableBlockCopy(target) : nullptr;
  if (!copy) return;
  CKuntenSettingDlg& dialog = *m_pDialog;
  dialog.GetPane()->ClearUndo();
  if (CEditKan* edited = dialog.LoadKanbun(copy)) ReplaceCurrent(edited, target);
  m_pCurrent = target;
  CKuntenEditWnd* pane = dialog.GetPane();
  pane->SelectKuntenText();
  pane->RecalcLayout();
  pane->UpdateCaret(TRUE);
}

// The block leaves through its recorded removal; the document's history keeps it. An edited
// block that would take the sheet past what its file reads back is taken back, saying so, and
// the block stays as it was.
void CKuntenEditing::ReplaceCurrent(CEditKan* pEdited, CEditKan* pNeighbour) {
  CVorelDoc* doc = m_view.GetDocument();
  if (!doc || !m_pCurrent->GetParent()) {
    delete pEdited;
    return;
  }
  auto group = std::make_unique<CUndoGroup>();
  CEditKan* const kept = m_pCurrent;
  m_pCurrent = ReplaceBlockRecorded(m_pCurrent, pEdited, pNeighbour, group.get());
  if (group->GetCount() > 0 && !m_view.PushWithinFileBound(std::move(group), nullptr)) {
    m_pCurrent = kept;
    return;
  }
  m_view.OnUpdate(nullptr, 0, nullptr);
}

void CKuntenEditing::End() {
  if (!m_pDialog) return;
  m_bEnded = true;
  m_pDialog->GetPane()->ClearUndo();
  m_pDialog->hide();
  if (CMainFrame* frame = Frame()) frame->EndModalEditing();
  s_bRunning = FALSE;
  if (CVorelApp* app = GetVorelApp()) app->m_nKuntenDlgState = m_pDialog->m_nPaletteVisible;
  if (CVorelDoc* doc = m_view.GetDocument()) doc->SetModifiedFlag(TRUE);
  if (CEditNode* caret = m_view.GetCaret().m_pCaretNode) caret->SetSentenceModified(1);
  if (m_bHidPaletteBar)
    if (CMainFrame* frame = Frame())
      if (CCharPaletteBar* bar = frame->GetPaletteBar()) bar->show();
  m_view.OnUpdate(nullptr, 0, nullptr);
  m_view.UpdateCaret(TRUE);
  m_view.setFocus();
  m_pDialog.reset();
}
