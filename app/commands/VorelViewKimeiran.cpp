#include <memory>
#include <vector>

#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "elements/EditKimeiran.h"
#include "elements/EditPrint.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"
#include "platform/Archive.h"
#include "platform/File.h"

namespace {

std::vector<BYTE> StoreField(CEditNode* pField) {
  CMemFile file(4096);
  {
    CArchive ar(&file, CArchive::store);
    pField->Serialize(ar);
  }
  return file.Detach();
}

// A new name field loaded from the stored one; throws when it cannot be read.
std::unique_ptr<CEditKimeiran> LoadField(const std::vector<BYTE>& field) {
  auto node = std::make_unique<CEditKimeiran>();
  CMemFile file(field.data(), UINT(field.size()));
  CArchive ar(&file, CArchive::load);
  node->Serialize(ar);
  return node;
}

}  // namespace

// Entering keeps the caret as it was, without its selection, to come back to, and puts it in
// the field, so that typing goes there; leaving restores it. Each is one undo step, whose
// record names the caret in the text; the document is not modified.
void CVorelView::OnEditKimeiran() {
  auto group = std::make_unique<CUndoGroup>();
  try {
    if (m_nViewMode != VIEWMODE_KIMEIRAN) {
      const int nPrevious = m_nViewMode;
      m_caret.ClearSelection();
      m_savedCaret = m_caret;
      m_nViewMode = VIEWMODE_KIMEIRAN;
      group->AddNodeAction(UNDO_ENTER_NAME_FIELD, m_pKimeiran, m_caret.m_pCaretNode, nPrevious, 0);
      if (m_pKimeiran && !m_pKimeiran->IsDescendant(m_caret.m_pCaretNode))
        if (CEditNode* first = m_pKimeiran->GetFirstCaretChild()) SetCaretNode(first);
    } else {
      m_nViewMode = VIEWMODE_TEXT;
      RestoreSavedCaret();
      group->AddNodeAction(UNDO_LEAVE_NAME_FIELD, m_pKimeiran, m_caret.m_pCaretNode, VIEWMODE_KIMEIRAN, 0);
      m_pKimeiran = nullptr;
    }
  } catch (...) {
  }
  if (m_pDoc && group->GetCount() > 0) m_pDoc->PushUndo(group.release());
  OnUpdate(nullptr, 0, nullptr);
}

// The first click of a double click left the caret in the sheet beneath the field: the caret
// goes to the field's node under the pointer, after a character hit in its right half, so that
// typing goes into the field.
void CVorelView::EnterNameFieldAt(CEditKimeiran* pField, POINT ptDoc) {
  m_pKimeiran = pField;
  OnEditKimeiran();
  if (m_nViewMode != VIEWMODE_KIMEIRAN || !pField) return;
  int after = 0;
  CEditNode* hit = pField->NodeFromPoint(ptDoc.x, ptDoc.y, &after);
  if (!hit) hit = pField->GetFirstCaretChild();
  if (!hit) return;
  auto* next = after && (hit->m_nType & NT_CHARACTER) ? dynamic_cast<CEditNode*>(hit->GetNextSibling()) : nullptr;
  SetCaretNode(next ? next : hit);
  UpdateCaret(TRUE);
}

// The edited page's field becomes the template and every page's copy, in one undo step that
// also leaves the mode. The template's children are replaced through recorded actions too, so
// that one undo gives back the template, which is what is saved, with the copies. A failure
// keeps, and records, what was done before it.
BOOL CVorelView::CommitKimeiranEdit() {
  CEditPrint* root = GetSheetRoot();
  if (m_nViewMode != VIEWMODE_KIMEIRAN || !root) return TRUE;
  auto group = std::make_unique<CUndoGroup>();
  BOOL ok = FALSE;
  try {
    std::vector<BYTE> field;
    if (m_pKimeiran) field = StoreField(m_pKimeiran);
    const int nMode = m_nViewMode;
    m_nViewMode = VIEWMODE_TEXT;
    RestoreSavedCaret();
    group->AddNodeAction(UNDO_LEAVE_NAME_FIELD, m_pKimeiran, m_caret.m_pCaretNode, nMode, 0);
    CEditNode* edited = m_pKimeiran;
    m_pKimeiran = nullptr;
    if (edited) {
      RecordTemplateReplacement(field, group.get());
      ReplacePageCopies(field, group.get());
    }
    ok = TRUE;
  } catch (...) {
    m_nViewMode = VIEWMODE_TEXT;
    m_pKimeiran = nullptr;
  }
  if (m_pDoc && group->GetCount() > 0) m_pDoc->PushUndo(group.release());
  OnUpdate(nullptr, 0, nullptr);
  return ok;
}

void CVorelView::RecordTemplateReplacement(const std::vector<BYTE>& field, CUndoGroup* pUndo) {
  CEditPrint* root = GetSheetRoot();
  std::unique_ptr<CEditKimeiran> loaded = LoadField(field);
  CEditKimeiran& templ = root->m_kimeiran;
  while (templ.GetChildCount() > 0) {
    auto* child = dynamic_cast<CEditNode*>(templ.GetChildAt(0));
    if (!child) {
      templ.DeleteChildAt(0);
      continue;
    }
    child->Detach();
    pUndo->AddIndexAction(UNDO_REMOVE_AT, child, nullptr, 0, &templ, 0, 0);
  }
  for (int index = 0; loaded->GetChildCount() > 0; ++index) {
    auto* child = dynamic_cast<CEditNode*>(loaded->GetChildAt(0));
    if (!child) {
      loaded->DeleteChildAt(0);
      continue;
    }
    child->Detach();
    templ.InsertChild(index, child);
    pUndo->AddIndexAction(UNDO_INSERT_AT, child, nullptr, index, &templ, 0, 0);
  }
  templ.SetNeedsMeasureRecursive(1);
}

void CVorelView::ReplacePageCopies(const std::vector<BYTE>& field, CUndoGroup* pUndo) {
  CEditPrint* root = GetSheetRoot();
  CEditNode& holder = root->m_nodePageKimeiran;
  int nCopies = 0;
  while (holder.GetChildCount() > 0) {
    auto* copy = dynamic_cast<CEditNode*>(holder.GetChildAt(0));
    if (!copy) {
      holder.DeleteChildAt(0);
      continue;
    }
    copy->Detach();
    pUndo->AddIndexAction(UNDO_REMOVE_AT, copy, nullptr, 0, &holder, 0, 0);
    ++nCopies;
  }
  for (int i = 0; i < nCopies; ++i) {
    std::unique_ptr<CEditKimeiran> copy = LoadField(field);
    copy->SetNeedsMeasureRecursive(1);
    const int index = holder.AppendChild(copy.get());
    if (index < 0) throw 0;
    pUndo->AddIndexAction(UNDO_INSERT_AT, copy.release(), nullptr, index, &holder, 0, 0);
  }
}
