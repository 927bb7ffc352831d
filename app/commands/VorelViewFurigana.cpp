// Furigana: selected characters become the base of a ruby with an empty reading, and rubies
// go back to their base characters.
#include <memory>
#include <new>
#include <vector>

#include "app/commands/InsertPlace.h"
#include "app/view/VorelView.h"
#include "elements/EditRuby.h"
#include "elements/EditRubyBase.h"
#include "elements/EditRubyText.h"
#include "model/EditCR.h"
#include "model/EditChar.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"
#include "ui/CmdUI.h"

namespace {

void AppendOwned(CEditNode& parent, std::unique_ptr<CEditNode> child) {
  if (parent.AppendChild(child.get()) < 0) throw std::bad_alloc();
  child.release();
}

void HalveFontHeight(CEditNode& node) {
  LOGFONTA lf = *node.m_lf;
  lf.lfHeight /= 2;
  node.SetLogFont(lf, nullptr);
}

// Formulas, page breaks and kanbun blocks keep their places.
bool IsPassedOver(CEditNode& node) {
  return node.FindAncestor(NTYPE_EDITFORMULA, TRUE) || node.FindAncestor(NTYPE_EDITKAIPAGE, TRUE) ||
         node.FindAncestor(NTYPE_EDITKAN, TRUE);
}

// The plain characters of the range up to the first other node that is not passed over.
std::vector<CEditChar*> CollectCharacters(CEditNode& parent, int nFirst, int nLast) {
  std::vector<CEditChar*> characters;
  for (int i = nFirst; i <= nLast; ++i) {
    CEditNode* child = parent.GetEditChildAt(i);
    if (!child) break;
    if (IsPassedOver(*child)) continue;
    auto* character = child->m_nType == NTYPE_EDITCHAR ? dynamic_cast<CEditChar*>(child) : nullptr;
    if (!character || character->m_nHitSide == 0) break;
    characters.push_back(character);
  }
  return characters;
}

// A ruby whose base holds copies of the characters and whose reading is empty, at half height.
std::unique_ptr<CEditRuby> MakeRuby(const std::vector<CEditChar*>& characters) {
  auto base = std::make_unique<CEditRubyBase>();
  for (CEditChar* character : characters) {
    auto copy = std::make_unique<CEditChar>();
    copy->Copy(*character);
    AppendOwned(*base, std::move(copy));
  }
  AppendOwned(*base, std::make_unique<CEditCR>());
  auto reading = std::make_unique<CEditRubyText>();
  HalveFontHeight(*reading);
  auto lineEnd = std::make_unique<CEditCR>();
  HalveFontHeight(*lineEnd);
  AppendOwned(*reading, std::move(lineEnd));
  auto ruby = std::make_unique<CEditRuby>();
  AppendOwned(*ruby, std::move(base));
  AppendOwned(*ruby, std::move(reading));
  return ruby;
}

// Where undo and redo leave the caret: the node after the range, else the parent's last
// child when it stays, else the parent.
CEditNode* NodeAfter(CEditNode& parent, int nLast, const std::vector<CEditChar*>& taken) {
  if (nLast + 1 < parent.GetChildCount()) return parent.GetEditChildAt(nLast + 1);
  CEditNode* lastChild = parent.GetEditChildAt(parent.GetChildCount() - 1);
  for (CEditChar* character : taken)
    if (character == lastChild) return &parent;
  return lastChild ? lastChild : &parent;
}

// A plain character copies as one; anything else a base may hold from a file keeps its class.
std::unique_ptr<CEditNode> CopyOf(CEditNode& node) {
  if (auto* character = node.m_nType == NTYPE_EDITCHAR ? dynamic_cast<CEditChar*>(&node) : nullptr) {
    auto copy = std::make_unique<CEditChar>();
    copy->Copy(*character);
    return copy;
  }
  std::unique_ptr<CObject> object(node.GetRuntimeClass()->CreateObject());
  auto* copy = dynamic_cast<CEditNode*>(object.get());
  if (!copy || !node.CopyInto(copy)) throw std::bad_alloc();
  object.release();
  return std::unique_ptr<CEditNode>(copy);
}

std::vector<std::unique_ptr<CEditNode>> CopiesOfBase(CEditNode& ruby) {
  std::vector<std::unique_ptr<CEditNode>> copies;
  CEditNode* base = ruby.GetEditChildAt(0);
  for (int i = 0; base && i < base->GetChildCount(); ++i) {
    CEditNode* child = base->GetEditChildAt(i);
    if (child && !(child->m_nType & NT_LINEBREAK)) copies.push_back(CopyOf(*child));
  }
  return copies;
}

}  // namespace

// The caret goes into the empty reading, ready for typing it.
void CVorelView::OnFurigana() {
  CEditNode* caret = m_caret.m_pCaretNode;
  int first = 0;
  int last = 0;
  if (!caret || !m_caret.m_pAnchor || !caret->GetSelectionRange(&m_caret, &first, &last)) return;
  auto* parent = dynamic_cast<CEditNode*>(caret->GetParent());
  if (!parent || !CInsertPlace::BeforeNode(caret).CanHold(INSERTED::Ruby)) return;
  const std::vector<CEditChar*> characters = CollectCharacters(*parent, first, last);
  if (characters.empty()) return;
  CEditNode* next = NodeAfter(*parent, last, characters);
  RunEdit([&](CUndoGroup* pUndo, BOOL*) {
    std::unique_ptr<CEditRuby> ruby = MakeRuby(characters);
    CEditNode* reading = ruby->GetEditChildAt(1);
    CEditNode* readingEnd = reading ? reading->GetFirstCaretChild() : nullptr;
    const int index = parent->IndexOfChild(characters.front());
    for (CEditChar* character : characters) {
      pUndo->AddIndexAction(UNDO_REMOVE_AT, character, next, parent->IndexOfChild(character), parent, 0, 0);
      character->Detach();
    }
    parent->InsertChild(index, ruby.get());
    if (!ruby->GetParent()) throw std::bad_alloc();
    pUndo->AddIndexAction(UNDO_INSERT_AT, ruby.release(), next, index, parent, 0, 0);
    m_caret.ClearSelection();
    if (readingEnd) SetCaretNode(readingEnd);
    return TRUE;
  });
}

void CVorelView::OnUpdateFurigana(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_caret.m_pAnchor && CInsertPlace::BeforeNode(m_caret.m_pCaretNode).CanHold(INSERTED::Ruby));
}

// Each ruby of the selection, or the one holding the caret, gives way to copies of its base
// characters before the node that followed it; the caret lands on that node.
void CVorelView::OnFuriganaDelete() {
  CEditNode* caret = m_caret.m_pCaretNode;
  if (!caret) return;
  std::vector<CEditNode*> rubies;
  if (m_caret.m_pAnchor) {
    int first = 0;
    int last = 0;
    if (!caret->GetSelectionRange(&m_caret, &first, &last)) return;
    CQVXMLNode* parent = caret->GetParent();
    m_caret.ClearSelection();
    for (int i = first; i <= last; ++i)
      if (CQVXMLNode* child = parent->GetChildAt(i); child && child->m_nType == NTYPE_EDITRUBY)
        rubies.push_back(child->ToEditNode());
  } else if (auto* ruby = dynamic_cast<CEditNode*>(caret->FindAncestor(NTYPE_EDITRUBY, TRUE))) {
    rubies.push_back(ruby);
  }
  if (rubies.empty()) return;
  RunEdit([&](CUndoGroup* pUndo, BOOL*) {
    for (CEditNode* ruby : rubies) {
      auto* next = dynamic_cast<CEditNode*>(ruby->GetNextSibling());
      auto* parent = dynamic_cast<CEditNode*>(ruby->GetParent());
      if (!next || !parent) break;
      std::vector<std::unique_ptr<CEditNode>> copies = CopiesOfBase(*ruby);
      pUndo->AddIndexAction(UNDO_REMOVE_AT, ruby, next, parent->IndexOfChild(ruby), parent, 0, 0);
      ruby->Detach();
      for (std::unique_ptr<CEditNode>& copy : copies) {
        next->InsertBefore(copy.get());
        if (!copy->GetParent()) throw std::bad_alloc();
        pUndo->AddNodeAction(UNDO_INSERT_BEFORE, copy.release(), next, 0, 0);
      }
      SetCaretNode(next);
    }
    return TRUE;
  });
}

void CVorelView::OnUpdateFuriganaDelete(CCmdUI* pCmdUI) {
  CEditNode* caret = m_caret.m_pCaretNode;
  if (!caret) {
    pCmdUI->Enable(FALSE);
    return;
  }
  CEditNode* anchor = m_caret.m_pAnchor;
  const bool bAnchorInRuby = anchor && anchor->FindAncestor(NTYPE_EDITRUBY, TRUE);
  pCmdUI->Enable(bAnchorInRuby || caret->FindAncestor(NTYPE_EDITRUBY, TRUE));
}
