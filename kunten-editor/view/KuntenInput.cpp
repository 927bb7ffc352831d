/*
 * Swaps an edited copy for a kanbun block while a nested event loop waits. The owner calls Begin,
 * Run and End in that order; in between, a request from the dialog queues a check, CheckPass reads
 * the result code, and ReplaceCurrent puts the pane's block into the document. m_pCurrent follows
 * the block being edited through each swap, and m_bEnded, once set, stops later checks and closes.
 */
#include "kunten-editor/view/KuntenInput.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>

#include "elements/EditKan.h"
#include "elements/KanbunBlockSteps.h"
#include "elements/EditKunten.h"
#include "kunten-editor/doc/OrvikDoc.h"
#include "kunten-editor/view/OrvikKuntenDlg.h"
#include "kunten-editor/view/OrvikView.h"
#include "kunten-editor/view/OrvikViewHost.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"
#include "ui/KuntenEditWnd.h"

CKuntenInput::CKuntenInput(COrvikView& view) : m_view(view) {}

CKuntenInput::~CKuntenInput() {
  // Without End the frame would stay disabled and the view would keep pointers to a freed dialog
  // and input.
  if (m_pDialog) End();
}

BOOL CKuntenInput::Begin() {
  CEditCaret& caret = m_view.GetCaret();
  if (m_view.GetKuntenInput() || !caret.m_pCaretNode) return FALSE;
  caret.ClearSelection();
  auto* block = static_cast<CEditKan*>(caret.m_pCaretNode->FindAncestor(NTYPE_EDITKAN, TRUE));
  CEditNode* kanji = KanjiOfBlock(block);
  if (!kanji) return FALSE;
  // The last step that can refuse; it comes before the palette bar is hidden and the frame
  // disabled, so no failure has to undo those.
  CEditKan* copy = EditableBlockCopy(block);
  if (!copy) return FALSE;
  COrvikViewHost& host = m_view.GetHost();
  QWidget* bar = host.GetPaletteBar();
  if (bar && bar->isVisible()) {
    bar->hide();
    m_pHiddenPaletteBar = bar;
  }
  m_pCurrent = block;
  m_pDialog = std::make_unique<COrvikKuntenDlg>();
  m_pDialog->m_nPaletteVisible = host.KuntenPaletteShown();
  CKuntenEditWnd* pane = m_pDialog->GetPane();
  pane->Mapper() = m_view.GetMapper();
  pane->SetCharHeight(kanji->m_lf->lfHeight);
  pane->Mapper().m_nOriginX = pane->Mapper().m_nOriginY = 0;
  // LoadKanbun hands back the block the pane held before, which nobody needs from a new dialog.
  delete m_pDialog->LoadKanbun(copy);
  m_view.SetKuntenInput(this);
  m_view.SetKuntenDialog(m_pDialog.get());
  host.EnableFrame(FALSE);
  m_pDialog->setWindowModality(Qt::WindowModal);
  m_pDialog->Create(&m_view);
  // A top-level dialog takes input while the frame around its view takes none.
  m_pDialog->setEnabled(true);
  m_pDialog->UpdateMarkCombos(FALSE);
  pane->SetVertical(TRUE);
  pane->SelectKuntenText();
  connect(m_pDialog.get(), &CKuntenSettingDlg::checkRequested, this, &CKuntenInput::RequestCheck);
  QCoreApplication::instance()->installEventFilter(this);
  return TRUE;
}

bool CKuntenInput::eventFilter(QObject* pWatched, QEvent* pEvent) {
  // A filter on the application object sees the events of all its objects, so only a quit sent to
  // the application itself is held back.
  if (pWatched != QCoreApplication::instance() || pEvent->type() != QEvent::Quit) return false;
  m_bQuitRequested = TRUE;
  RequestClose();
  return true;
}

// A quit request leaves this loop as well as the application's: the input then ends as a
// close and the quit goes on.
void CKuntenInput::Run() {
  QEventLoop loop;
  m_pLoop = &loop;
  // A close between Begin and Run finds no loop to quit; without this test the loop would then
  // wait with nothing left to end it.
  if (!m_bEnded) loop.exec();
  m_pLoop = nullptr;
}

// Checks run after the event that asked for them, once for several requests.
void CKuntenInput::RequestCheck() {
  if (m_bCheckQueued) return;
  m_bCheckQueued = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before the pass, so a request made during it queues another one.
        m_bCheckQueued = false;
        // The input may have been closed after the check was queued.
        if (!m_bEnded && m_pDialog && CheckPass()) {
          m_bEnded = true;
          if (m_pLoop) m_pLoop->quit();
        }
      },
      Qt::QueuedConnection);
}

void CKuntenInput::RequestClose() {
  if (!m_pDialog || m_bEnded) return;
  m_pDialog->m_nResult = CKuntenSettingDlg::RESULT_CLOSE;
  m_bEnded = true;
  if (m_pLoop) m_pLoop->quit();
}

BOOL CKuntenInput::CheckPass() {
  COrvikKuntenDlg& dialog = *m_pDialog;
  CEditNode* kanji = KanjiOfBlock(m_pCurrent);
  if (!kanji) return TRUE;
  dialog.GetPane()->SetCharHeight(kanji->m_lf->lfHeight);
  BOOL bEnd = FALSE;
  try {
    switch (dialog.m_nResult) {
      case CKuntenSettingDlg::RESULT_APPLY: {
        // Loading an empty block makes the pane give up the edited one, which then belongs to the
        // caller.
        auto* empty = new CEditKan;
        empty->CreateEmptyParts(FALSE);
        dialog.GetPane()->ClearUndo();
        if (CEditKan* edited = dialog.LoadKanbun(empty)) ReplaceCurrent(edited, nullptr);
        bEnd = TRUE;
        break;
      }
      case CKuntenSettingDlg::RESULT_CLOSE: bEnd = TRUE; break;
      case COrvikKuntenDlg::kPreviousResult:
      case COrvikKuntenDlg::kNextResult:
        MoveTo(dialog.m_nResult == COrvikKuntenDlg::kNextResult);
        // Reset, or the next check would move again without a button being pressed.
        dialog.m_nResult = CKuntenSettingDlg::RESULT_NONE;
        break;
      default: break;
    }
  } catch (...) {
    // An exception drops the request; bEnd is still FALSE when applying throws, so the dialog
    // stays open.
    dialog.m_nResult = CKuntenSettingDlg::RESULT_NONE;
  }
  // The caret goes behind the current block, or onto it when no node follows.
  auto* next = dynamic_cast<CEditNode*>(m_pCurrent->GetNextSibling());
  m_view.SetCaretNode(next ? next : m_pCurrent);
  if (bEnd) return TRUE;
  if (dialog.IsPaneUpdated(TRUE)) m_view.OnUpdate(nullptr, COrvikDoc::kHintEverything, nullptr);
  return FALSE;
}

// Without a block to go to, nothing happens and the dialog stays on the current one.
void CKuntenInput::MoveTo(BOOL bNext) {
  CEditKan* target = SiblingBlock(m_pCurrent, bNext);
  CEditKan* copy = target ? EditableBlockCopy(target) : nullptr;
  if (!copy) return;
  COrvikKuntenDlg& dialog = *m_pDialog;
  dialog.GetPane()->ClearUndo();
  // With blocks A, B, C and B current, a move to the next loads a copy of C and puts the edited B
  // in B's place; m_pCurrent is first the new B, then C.
  if (CEditKan* edited = dialog.LoadKanbun(copy)) ReplaceCurrent(edited, target);
  m_pCurrent = target;
  CKuntenEditWnd* pane = dialog.GetPane();
  pane->SelectKuntenText();
  pane->RecalcLayout();
  pane->UpdateCaret(TRUE);
}

// The block leaves through its recorded removal; the document's history keeps it.
void CKuntenInput::ReplaceCurrent(CEditKan* pEdited, CEditKan* pNeighbour) {
  // A block already out of the document has no place to fill, so the copy is freed here.
  if (!m_pCurrent->GetParent()) {
    delete pEdited;
    return;
  }
  auto group = std::make_unique<CUndoGroup>();
  m_pCurrent = ReplaceBlockRecorded(m_pCurrent, pEdited, pNeighbour, group.get());
  m_view.PushUndoGroup(std::move(group));
  m_view.OnUpdate(nullptr, COrvikDoc::kHintEverything, nullptr);
}

// The document is marked modified even when nothing was applied.
void CKuntenInput::End() {
  // Makes a second call harmless, as when the destructor runs after the owner's End.
  if (!m_pDialog) return;
  m_bEnded = true;
  QCoreApplication::instance()->removeEventFilter(this);
  m_pDialog->GetPane()->ClearUndo();
  COrvikViewHost& host = m_view.GetHost();
  // Enabled before the view asks for the focus below, which a disabled widget cannot take.
  host.EnableFrame(TRUE);
  host.KuntenPaletteShown() = m_pDialog->m_nPaletteVisible;
  m_pDialog->hide();
  // The view lets go of dialog and input before FinishCommand, so that call no longer finds an
  // input running, and before the dialog is freed.
  m_view.SetKuntenDialog(nullptr);
  m_view.SetKuntenInput(nullptr);
  if (m_pHiddenPaletteBar) m_pHiddenPaletteBar->show();
  if (CEditNode* caret = m_view.GetCaret().m_pCaretNode) caret->SetSentenceModified(1);
  m_view.FinishCommand(TRUE);
  m_view.setFocus();
  m_pDialog.reset();
}
