// Embedded objects in the line or in a floating frame of their own, and the end of in-place
// editing.
#include <QApplication>
#include <QCursor>

#include <memory>
#include <utility>

#include "app/commands/InsertPlace.h"
#include "app/doc/VorelCntrItem.h"
#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "elements/EditFloat.h"
#include "elements/EditObject.h"
#include "model/CoordMapper.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"
#include "platform/ClassStore.h"
#include "resources/StringTable.h"
#include "ui/InsertObjectDlg.h"
#include "ui/MessageService.h"

namespace {

constexpr LONG kDefaultObjectSize = 5000;

class CWaitCursor {
 public:
  CWaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  ~CWaitCursor() { QApplication::restoreOverrideCursor(); }
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
};

RECT DefaultObjectBox(const CEditNode* pCaretNode) {
  const POINT corner = pCaretNode ? POINT{pCaretNode->m_rcInk.left, pCaretNode->m_rcInk.top} : POINT{0, 0};
  return RECT{corner.x, corner.y, corner.x + kDefaultObjectSize, corner.y + kDefaultObjectSize};
}

// Horizontal writing takes the object's extent; vertical writing keeps the square for a new
// object and takes a file's object turned.
void SizeObjectBox(CVorelCntrItem* pItem, BOOL bVertical, BOOL bFromFile, RECT* pBox) {
  if (!bVertical) {
    pItem->FitRectToExtent(pBox);
    return;
  }
  SIZE extent;
  if (!bFromFile || !pItem->GetExtent(&extent, pItem->GetDrawAspect())) return;
  pBox->right = pBox->left + extent.cy;
  pBox->bottom = pBox->top + extent.cx;
}

constexpr char16_t kFileNotRead[] = u"オブジェクトを作成できませんでした。ファイルを読み込めませんでした。";

void ShowCreateFailure(CMessageService* pMessages, const CStringW& text) {
  if (pMessages) pMessages->ShowMessage(text, CStringW(kLibraryCaption), MB_BUTTONS_OK, MB_ICON_EXCLAMATION);
}

}  // namespace

// The item is made, filled and sized before the sheet is touched: a failure up to there leaves
// nothing behind. Once the object is in the sheet it stays there, undoable, whatever follows.
BOOL CVorelView::InsertObjectInline() {
  if (!m_pDoc || !CInsertPlace::BeforeNode(m_caret.m_pCaretNode).CanHold(INSERTED::Picture)) return FALSE;
  CMessageService* messages = m_pDoc->GetMessageService();
  RECT box = DefaultObjectBox(m_caret.m_pCaretNode);
  const CClassStore store;
  CInsertObjectDlg dialog(this, messages, store);
  if (dialog.DoModal() != IDOK) return FALSE;
  const BOOL bFromFile = dialog.GetSelectionType() == CInsertObjectDlg::insertFromFile;
  std::unique_ptr<CWaitCursor> wait = std::make_unique<CWaitCursor>();
  std::unique_ptr<CVorelCntrItem> item;
  CStringW failure(FindResourceString(IDP_FAILED_TO_CREATE));
  try {
    item = std::make_unique<CVorelCntrItem>(m_pDoc);
    // A file that cannot be read gives the item no class; otherwise the server's run failed.
    if (!dialog.CreateItem(item.get())) {
      if (item->GetServerClassName().empty()) {
        failure = CStringW(kFileNotRead);
      } else {
        item->LogServerError("the object was not made:");
        failure = item->CreateFailureText();
      }
      item.reset();
    }
    if (item) SizeObjectBox(item.get(), m_mapper.m_bVertical, bFromFile, &box);
    if (item && !bFromFile) item->SetBoxOfInsertion();
  } catch (...) {
    item.reset();
  }
  CVorelCntrItem* made = item.get();
  CEditObject* object = nullptr;
  const BOOL bInserted = item && RunEdit([&](CUndoGroup* pUndo, BOOL*) {
    auto node = std::make_unique<CEditObject>();
    node->m_rcInk = box;
    node->SetItem(item.release());
    object = node.get();
    return InsertAtCaret(std::move(node), pUndo);
  });
  BOOL bShown = bInserted;
  try {
    if (bInserted && !bFromFile) bShown = object->m_pItem->DoVerb(OLEIVERB_SHOW, this);
    if (!bShown && bInserted) failure = made->CreateFailureText();
    if (bInserted) SetSelection(object->m_pItem);
  } catch (...) {
    bShown = FALSE;
  }
  wait.reset();
  if (!bShown) ShowCreateFailure(messages, failure);
  return bInserted;
}

void CVorelView::OnInsertObject() { InsertObjectInline(); }

// The frame and its line ends are one undo step before the dialog opens; without an object
// the frame goes again in a second step, and the line ends stay.
void CVorelView::OnInsertFloatObject() {
  CEditNode* caret = m_caret.m_pCaretNode;
  if (!m_pDoc || !CInsertPlace::BeforeNode(caret).CanHold(INSERTED::Float)) return;
  CEditFloat* frame = nullptr;
  const BOOL bMade = RunEdit([&](CUndoGroup* pUndo, BOOL*) {
    if (!MakeFloatAtCaret(pUndo)) return FALSE;
    frame = dynamic_cast<CEditFloat*>(m_caret.m_pCaretNode->FindAncestor(NTYPE_EDITFLOAT, FALSE));
    return frame ? TRUE : FALSE;
  });
  if (!bMade || !frame) {
    m_caret.m_pCaretNode = caret;
    return;
  }
  if (InsertObjectInline()) return;
  m_caret.ClearSelection();
  m_caret.m_pCaretNode = caret;
  RunEdit([&](CUndoGroup* pUndo, BOOL*) {
    auto* after = dynamic_cast<CEditNode*>(frame->GetNextSibling());
    pUndo->AddNodeAction(UNDO_REMOVE_BEFORE, frame, after, 0, 0);
    frame->Detach();
    return TRUE;
  });
}

void CVorelView::OnCancelEditCntr() {
  COleClientItem* active = m_pDoc ? m_pDoc->GetInPlaceActiveItem(this) : nullptr;
  if (!active) return;
  m_pDoc->SetModifiedFlag();
  if (m_caret.m_pCaretNode) m_caret.m_pCaretNode->SetSentenceModified(1);
  active->Close(OLECLOSE_SAVEIFDIRTY);
}
