/*
 * Inserts pictures, floating frames and text boxes at the caret, and changes or removes them. New
 * content goes in front of the caret node, so moving the caret decides where the next insertion
 * lands: MakeFloatAtCaret builds a frame and steps inside it, and the picture inserted next ends
 * up in the frame. Insertions and the removal of a text box are recorded in an undo group, either
 * the one RunEdit hands out or the one InsertFloatNode takes over. Size mode and the side of a
 * frame are changed directly.
 */
#include <memory>

#include "ui/MessageService.h"
#include "app/commands/InsertPlace.h"
#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "elements/EditFloat.h"
#include "elements/EditGai.h"
#include "elements/EditGraphic.h"
#include "elements/EditPrint.h"
#include "model/EditCR.h"
#include "model/EditChar.h"
#include "model/HiddenPointsNode.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"
#include "ui/CmdUI.h"

namespace {

// Upper-case names and ".jpeg" count as pictures too.
std::vector<FILE_FILTER> PictureFilters() {
  return {{CStringW(u"イメージファイル"), CStringW(u"*.bmp *.jpg *.jpeg *.png *.BMP *.JPG *.JPEG *.PNG")},
          {CStringW(u"全てのファイル"), CStringW(u"*")}};
}

// The hidden points node before a part's first line end is a character without text, as a line
// end is: the caret after it stands where the node before it ends.
bool IsLineStart(CEditNode* pCaretNode) {
  CEditNode* before = BeforeHiddenPoints(pCaretNode->GetPrevSibling());
  auto* prev = dynamic_cast<CEditChar*>(before);
  // No node before the caret also counts as a line start. A picture before it does not, since it
  // is no CEditChar.
  return !before || (prev && prev->m_nHitSide == 0);
}

CEditFloat* FloatOf(CEditNode* pNode) {
  return pNode ? dynamic_cast<CEditFloat*>(pNode->FindAncestor(NTYPE_EDITFLOAT, TRUE)) : nullptr;
}

}  // namespace

bool CVorelView::CaretInPageBreak() const {
  const CEditNode* caret = m_caret.m_pCaretNode;
  // Looks at the direct parent only; without a caret the answer is false.
  return caret && caret->GetParent() && caret->GetParent()->m_nType == NTYPE_EDITKAIPAGE;
}

void CVorelView::OnUpdateInsertAtCaret(CCmdUI* pCmdUI) { pCmdUI->Enable(!CaretInPageBreak()); }

void CVorelView::OnUpdateInsertInline(CCmdUI* pCmdUI) {
  pCmdUI->Enable(CInsertPlace::BeforeNode(m_caret.m_pCaretNode).CanHold(INSERTED::Picture));
}

void CVorelView::OnUpdateInsertFloat(CCmdUI* pCmdUI) {
  pCmdUI->Enable(CInsertPlace::BeforeNode(m_caret.m_pCaretNode).CanHold(INSERTED::Float));
}

// Takes the node over in every case. On FALSE nothing was placed or recorded, and the node is
// freed on return.
BOOL CVorelView::InsertAtCaret(std::unique_ptr<CEditNode> node, CUndoGroup* pGroup) {
  if (CaretInPageBreak()) return FALSE;
  CEditNode* caret = m_caret.m_pCaretNode;
  caret->InsertBefore(node.get());
  // InsertBefore reports failure only by leaving the node without a parent. Until this test
  // passes, the unique_ptr must keep ownership.
  if (!node->GetParent()) return FALSE;
  CEditNode* placed = node.release();
  try {
    pGroup->AddNodeAction(UNDO_INSERT_BEFORE, placed, caret, 0, 0);
  } catch (...) {
    // The tree holds the node by now but undo does not know of it, so it is taken out and deleted
    // before the exception goes on.
    placed->Detach();
    delete placed;
    throw;
  }
  return TRUE;
}

// Optional line end, frame, line end, then the caret moves onto the frame's own line end.
BOOL CVorelView::MakeFloatAtCaret(CUndoGroup* pGroup) {
  // With the caret between "ab" and "cd" the result is "ab", line end, frame, line end, "cd"; at a
  // line start the first line end is left out. A FALSE on the way can leave earlier pieces in
  // place, already recorded in the group.
  auto frame = std::make_unique<CEditFloat>();
  // Despite its name this field holds the frame's side: 2 is right, or bottom in vertical text,
  // the value OnFloatRight sets.
  frame->m_floatDim.m_nAreaHeight = 2;
  frame->AppendChild(new CEditCR);
  // The unique_ptr is moved away below, so this pointer is kept to reach the frame once the tree
  // holds it.
  CEditFloat* made = frame.get();
  if (!IsLineStart(m_caret.m_pCaretNode) && !InsertAtCaret(std::make_unique<CEditCR>(), pGroup)) return FALSE;
  if (!InsertAtCaret(std::move(frame), pGroup)) return FALSE;
  if (!InsertAtCaret(std::make_unique<CEditCR>(), pGroup)) return FALSE;
  CEditNode* inside = made->GetFirstCaretChild();
  if (!inside) return FALSE;
  m_caret.ClearSelection();
  m_caret.m_pCaretNode = inside;
  return TRUE;
}

// Takes the node and the group; the group is pushed with whatever was placed.
void CVorelView::InsertFloatNode(CEditNode* pNode, CUndoGroup* pGroup) {
  // Both pointers are owned before the first check, so an early return frees them.
  std::unique_ptr<CEditNode> node(pNode);
  std::unique_ptr<CUndoGroup> group(pGroup);
  if (!m_caret.m_pCaretNode || !group || !m_pDoc) return;
  BOOL ok = FALSE;
  try {
    // The second insertion must come after the first, which has moved the caret into the frame.
    ok = MakeFloatAtCaret(group.get()) && InsertAtCaret(std::move(node), group.get());
  } catch (...) {
    ok = FALSE;
  }
  // Read before the group is moved away. Pieces placed before a failure are pushed as well, so
  // that undo can remove them.
  const bool bChanged = group->GetCount() > 0;
  if (bChanged && !PushWithinFileBound(std::move(group), nullptr)) return;
  if (ok || bChanged) AfterEdit(TRUE);
}

std::unique_ptr<CEditGraphic> CVorelView::AskPicture() {
  std::string path;
  CMessageService* messages = m_pDoc ? m_pDoc->GetMessageService() : nullptr;
  // Null means no document, no message service or no path chosen; the callers then change nothing.
  if (!messages || !messages->AskOpenPath(CStringW(), PictureFilters(), &path)) return nullptr;
  auto graphic = std::make_unique<CEditGraphic>();
  graphic->LoadFile(path, &m_mapper);  // a file that cannot be read gives an empty picture
  graphic->TakeKeptSize();
  return graphic;
}

void CVorelView::OnInsertInlineImage() {
  // Checked before the file dialog, so nobody picks a picture that has no place to go.
  if (!CInsertPlace::BeforeNode(m_caret.m_pCaretNode).CanHold(INSERTED::Picture)) return;
  std::unique_ptr<CEditGraphic> graphic = AskPicture();
  if (!graphic) return;
  // The picture is moved out of the captured variable, so this edit can run only once.
  RunEdit([&](CUndoGroup* pUndo, BOOL*) { return InsertAtCaret(std::move(graphic), pUndo); });
}

void CVorelView::OnInsertFloatImage() {
  if (!CInsertPlace::BeforeNode(m_caret.m_pCaretNode).CanHold(INSERTED::Float)) return;
  std::unique_ptr<CEditGraphic> graphic = AskPicture();
  if (graphic) InsertFloatNode(graphic.release(), new CUndoGroup);
}

void CVorelView::OnImageSizeMode() {
  if (!m_caret.m_pCaretNode) return;
  // Any mode other than graphic switches to graphic, and graphic goes back to text. m_pGraphic
  // changes along with the mode and is null in text mode.
  if (m_nViewMode != VIEWMODE_GRAPHIC) {
    m_nViewMode = VIEWMODE_GRAPHIC;
    m_pGraphic = m_caret.m_pCaretNode;
  } else {
    m_nViewMode = VIEWMODE_TEXT;
    m_pGraphic = nullptr;
  }
  OnUpdate(nullptr, 0, nullptr);
}

void CVorelView::OnUpdateImageSizeMode(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_caret.m_pCaretNode && m_caret.m_pCaretNode->m_nType == NTYPE_EDITGRAPHIC);
}

// Not recorded for undo.
void CVorelView::SetFloatSide(int nSide) {
  CEditFloat* frame = FloatOf(m_caret.m_pCaretNode);
  // Choosing the side a frame already has leaves the document unmodified.
  if (!frame || frame->m_floatDim.m_nAreaHeight == nSide) return;
  frame->m_floatDim.m_nAreaHeight = nSide;
  frame->RequestMeasure();
  m_pDoc->SetModifiedFlag();
  OnUpdate(nullptr, 0, nullptr);
}

void CVorelView::OnUpdateFloatSide(CCmdUI* pCmdUI, const char16_t* pszVertical, const char16_t* pszHorizontal) {
  pCmdUI->Enable(FloatOf(m_caret.m_pCaretNode) != nullptr);
  pCmdUI->SetText(QString::fromStdU16String(m_mapper.m_bVertical ? pszVertical : pszHorizontal));
}

void CVorelView::OnFloatLeft() { SetFloatSide(1); }
void CVorelView::OnFloatRight() { SetFloatSide(2); }
void CVorelView::OnUpdateFloatLeft(CCmdUI* pCmdUI) { OnUpdateFloatSide(pCmdUI, u"上に", u"左に"); }
void CVorelView::OnUpdateFloatRight(CCmdUI* pCmdUI) { OnUpdateFloatSide(pCmdUI, u"下に", u"右に"); }

void CVorelView::OnInsertTextBox() {
  CEditNode* caret = m_caret.m_pCaretNode;
  CEditPrint* root = GetSheetRoot();
  if (!caret || !root) return;
  // The box becomes a child of the root, not of the question. If the question's part has index 2,
  // the box takes 2 and the part moves to 3.
  CEditSentence* question = root->FindMajorPart(caret->GetMajorQuestionNo(), 1);
  const int index = question ? root->IndexOfChild(question) : -1;
  if (index < 0) return;
  auto box = std::make_unique<CEditGai>();
  // The closing line end gives the caret a node to stand on in the empty box.
  box->AppendLineEnd();
  RunEdit([&](CUndoGroup* pUndo, BOOL*) {
    CEditGai* inserted = box.get();
    root->InsertChild(index, box.release());
    pUndo->AddIndexAction(UNDO_INSERT_AT, inserted, caret, index, root, 0, 0);
    m_caret.ClearSelection();
    if (CEditNode* inside = inserted->GetFirstCaretChild()) m_caret.m_pCaretNode = inside;
    return TRUE;
  });
}

void CVorelView::OnUpdateInsertTextBox(CCmdUI* pCmdUI) {
  CEditNode* caret = m_caret.m_pCaretNode;
  pCmdUI->Enable(caret && caret->FindAncestor(NTYPE_EDITSENTENCE, TRUE) != nullptr);
}

// The caret goes to the part after the box, or before it when the box is the last one; a
// box with no part beside it stays.
void CVorelView::OnDeleteTextBox() {
  CEditNode* caret = m_caret.m_pCaretNode;
  auto* box = caret ? dynamic_cast<CEditNode*>(caret->FindAncestor(NTYPE_EDITGAI, TRUE)) : nullptr;
  CQVXMLNode* root = box ? box->GetParent() : nullptr;
  if (!root) return;
  // The neighbour has to be found while the box is still in the tree, as a detached box has no
  // siblings.
  auto* beside = dynamic_cast<CEditNode*>(box->GetNextSibling() ? box->GetNextSibling() : box->GetPrevSibling());
  CEditNode* target = beside ? beside->GetFirstCaretChild() : nullptr;
  auto* rootNode = dynamic_cast<CEditNode*>(root);
  if (!target || !rootNode) return;
  // The selection and the caret leave the box before it is detached, so neither points into a
  // removed part.
  m_caret.ClearSelection();
  m_caret.m_pCaretNode = target;
  RunEdit([&](CUndoGroup* pUndo, BOOL*) {
    const int index = root->IndexOfChild(box);
    // The index is taken and recorded before Detach. The box is not deleted here, because the undo
    // action refers to it.
    pUndo->AddIndexAction(UNDO_REMOVE_AT, box, target, index, rootNode, 0, 0);
    box->Detach();
    return TRUE;
  });
}

void CVorelView::OnUpdateDeleteTextBox(CCmdUI* pCmdUI) {
  CEditNode* caret = m_caret.m_pCaretNode;
  pCmdUI->Enable(caret && caret->FindAncestor(NTYPE_EDITGAI, TRUE) != nullptr);
}
