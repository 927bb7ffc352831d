#include <memory>

#include "model/EditCR.h"
#include "model/EditCaret.h"
#include "model/EditChar.h"
#include "model/EditContainer.h"
#include "model/EditNode.h"
#include "model/HiddenPointsNode.h"
#include "model/KanbunParts.h"
#include "model/UndoGroup.h"
#include "model/Units.h"
#include "platform/AnsiCodePage.h"

namespace {

// Formula and kanbun characters are created by class name: their classes belong to the
// formula and kanbun elements.
std::unique_ptr<CEditChar> CreateCharacterOfClass(const char* pszClass) {
  const CRuntimeClass* cls = CRuntimeClass::FromName(pszClass);
  std::unique_ptr<CObject> object(cls ? cls->CreateObject() : nullptr);
  if (!dynamic_cast<CEditChar*>(object.get())) return nullptr;
  return std::unique_ptr<CEditChar>(static_cast<CEditChar*>(object.release()));
}

// The class of typed text follows the container it enters.
std::unique_ptr<CEditChar> NewCharacterIn(const CQVXMLNode* pParent, const CStringW& text) {
  std::unique_ptr<CEditChar> node;
  if (pParent->m_nType & NT_MATH)
    node = CreateCharacterOfClass("CEditMathChar");
  else if (pParent->m_nType == NTYPE_EDITKUNTEN)
    node = CreateCharacterOfClass("CEditKanChar");
  else
    node = std::make_unique<CEditChar>();
  if (node) node->SetText(text);
  return node;
}

// A page break holds its mark line end alone: the writer keeps nothing else of it.
BOOL IsPageBreak(const CQVXMLNode* pParent) { return pParent->m_nType == NTYPE_EDITKAIPAGE; }

BOOL IsFullKuntenBox(const CQVXMLNode* pParent) {
  return pParent->m_nType == NTYPE_EDITKUNTEN && pParent->GetChildCount() >= GetKuntenBoxKind(pParent) + 1;
}

// Inserts the node before the caret node and records it; on failure nothing stays inserted.
BOOL InsertRecorded(std::unique_ptr<CEditNode> node, CEditNode* pBefore, CUndoGroup* pUndo) {
  pBefore->InsertBefore(node.get());
  if (!node->GetParent()) return FALSE;
  try {
    if (pUndo) pUndo->AddNodeAction(UNDO_INSERT_BEFORE, node.get(), pBefore, 0, 0);
  } catch (...) {
    node->Detach();
    return FALSE;
  }
  node.release();
  return TRUE;
}

// The kunten editor's kanbun sentence takes a whole kanbun block for each kanji.
BOOL InsertKanbunBlock(CEditCaret* pCaret, const CStringW& text, CUndoGroup* pUndo) {
  std::unique_ptr<CEditNode> block(CreateKanbunBlock(text, pCaret->m_lfNew));
  return block && InsertRecorded(std::move(block), pCaret->m_pCaretNode, pUndo);
}

// A caret left on a hidden points node stands after it.
CEditNode* CaretPastHiddenPoints(CEditCaret* pCaret) {
  if (CEditNode* past = PastHiddenPoints(pCaret->m_pCaretNode)) pCaret->m_pCaretNode = past;
  return pCaret->m_pCaretNode;
}

// A hidden points node stays last before its line end: text typed right after it goes before it.
CEditNode* InsertionPointAt(CEditNode* pCaretNode) {
  CQVXMLNode* before = pCaretNode;
  while (IsHiddenPointsNode(before->GetPrevSibling())) before = before->GetPrevSibling();
  return static_cast<CEditNode*>(before);
}

// The new character takes the caret's font. A formula's character keeps the turn its class
// gave it, as reading the sheet makes one: the file keeps no turn for it, and drawing turns it
// by the writing direction. Its size lies on the half-point grid its token keeps in the file,
// whatever size the caret took from a furigana reading.
void TakeCaretFont(CEditChar* pNode, const LOGFONTA& caretFont, const CQVXMLNode* pParent) {
  LOGFONTA lf = caretFont;
  if (pParent->m_nType & NT_MATH) {
    lf.lfEscapement = pNode->m_lf->lfEscapement;
    lf.lfOrientation = pNode->m_lf->lfOrientation;
    lf.lfHeight = HalfPointsHimetric(lf.lfHeight);
  }
  pNode->m_lf = lf;
}

BOOL InsertCharacter(CEditCaret* pCaret, const CStringW& text, CUndoGroup* pUndo) {
  CEditNode* caret = CaretPastHiddenPoints(pCaret);
  if (caret->GetParent()->m_nType == NTYPE_EDITKANSENTENCE) return InsertKanbunBlock(pCaret, text, pUndo);
  std::unique_ptr<CEditChar> node = NewCharacterIn(caret->GetParent(), text);
  if (!node) return FALSE;
  TakeCaretFont(node.get(), pCaret->m_lfNew, caret->GetParent());
  // A kanbun block's characters take the caret as its lock lets the box's nodes take it: none
  // in a block of the sheet, which reading locks.
  if (caret->GetParent()->m_nType & NT_KANBUN) node->m_bCaretStop = caret->m_bCaretStop;
  return InsertRecorded(std::move(node), InsertionPointAt(caret), pUndo);
}

BOOL RefusesLineBreak(CQVXMLNode* pParent) {
  const DWORD type = pParent->m_nType;
  if ((type & NT_MATH) || pParent->FindAncestor(NTYPE_EDITFORMULA, TRUE) ||
      pParent->FindAncestor(NTYPE_EDITCYUKAI, TRUE))
    return TRUE;
  if (IsPageBreak(pParent)) return TRUE;
  if (type == NTYPE_EDITRUBYTEXT || type == NTYPE_EDITRUBYBASE || type == NTYPE_EDITKUNTEN) return TRUE;
  auto* box = dynamic_cast<CEditNode*>(pParent);
  return type == NTYPE_EDITOKURIGANA && box && box->CountLineBreaks() >= 3;
}

// A container finds it from the line ends it keeps, not by walking the rest of the paragraph.
CEditNode* ParagraphEndOf(CEditNode* pCaretNode) {
  if (pCaretNode->m_nType & NT_LINEBREAK) return pCaretNode;
  if (auto* container = dynamic_cast<CEditContainer*>(pCaretNode->GetParent()))
    return container->FindLineBreakFrom(pCaretNode);
  return pCaretNode->GetNextLineBreak();
}

std::unique_ptr<CEditChar> NewLineEndFor(const CEditNode* pCaretNode) {
  switch (pCaretNode->m_nType) {
    case NTYPE_EDITMATHCHAR:
    case NTYPE_EDITMATHCR:
      return CreateCharacterOfClass("CEditMathCR");
    case NTYPE_EDITKANCHAR:
    case NTYPE_EDITKANCR:
      return CreateCharacterOfClass("CEditKanCR");
    default:
      return std::make_unique<CEditCR>();
  }
}

// The new line end takes the text, format and paragraph settings of the paragraph's own one.
void CopyLineEnd(CEditChar* pNew, CEditNode* pSource) {
  if (auto* source = dynamic_cast<CEditChar*>(pSource)) pNew->Copy(*source);
  auto* sourceLine = dynamic_cast<CBlockLineRelatedProperties*>(pSource);
  auto* newLine = dynamic_cast<CBlockLineRelatedProperties*>(pNew);
  if (sourceLine && newLine) newLine->Copy(*sourceLine);
}

}  // namespace

BOOL CEditNode::InsertTextA(CEditCaret* pCaret, const char* pszText, CUndoGroup* pUndo) {
  try {
    return InsertNode(pCaret, CStringW(AnsiToWide(pszText ? pszText : "")), pUndo);
  } catch (...) {
    return FALSE;
  }
}

BOOL CEditNode::InsertNode(CEditCaret* pCaret, const CStringW& text, CUndoGroup* pUndo) {
  CEditNode* caret = GetCaretNodeInTree(pCaret);
  if (!caret) return FALSE;
  try {
    pCaret->m_bKeepX = 0;
    if (IsPageBreak(caret->GetParent())) return FALSE;
    if (IsFullKuntenBox(caret->GetParent())) return TRUE;
    return InsertCharacter(pCaret, text, pUndo);
  } catch (...) {
    return FALSE;
  }
}

BOOL CEditNode::InsertText(CEditCaret* pCaret, const CStringW& text, CUndoGroup* pUndo) {
  CEditNode* caret = GetCaretNodeInTree(pCaret);
  if (!caret) return FALSE;
  try {
    pCaret->m_bKeepX = 0;
    CQVXMLNode* parent = caret->GetParent();
    if (IsPageBreak(parent)) return FALSE;
    for (int i = 0; i < text.GetLength(); ++i) {
      // An empty kunten box takes one unit per call.
      if (parent->m_nType == NTYPE_EDITKUNTEN && parent->GetChildCount() > 1) continue;
      InsertCharacter(pCaret, CStringW(text[i]), pUndo);
    }
    return TRUE;
  } catch (...) {
    return FALSE;
  }
}

BOOL CEditNode::InsertLineBreak(CEditCaret* pCaret, CUndoGroup* pUndo) {
  CEditNode* caret = GetCaretNodeInTree(pCaret);
  if (!caret) return FALSE;
  try {
    if (RefusesLineBreak(caret->GetParent())) return FALSE;
    caret = CaretPastHiddenPoints(pCaret);
    CEditNode* paragraphEnd = ParagraphEndOf(caret);
    if (!paragraphEnd) return FALSE;
    std::unique_ptr<CEditChar> lineEnd = NewLineEndFor(caret);
    if (!lineEnd) return FALSE;
    CopyLineEnd(lineEnd.get(), paragraphEnd);
    if (!InsertRecorded(std::move(lineEnd), caret, pUndo)) return FALSE;
    KeepHiddenPointsBeforeFirstLineEnd(caret->GetParent(), caret, pUndo);
    pCaret->m_bKeepX = 0;
    pCaret->ClearSelection();
    return TRUE;
  } catch (...) {
    return FALSE;
  }
}
