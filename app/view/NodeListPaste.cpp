#include "app/view/NodeListPaste.h"

#include "app/commands/InsertPlace.h"
#include "app/doc/SheetSize.h"

#include "elements/EditKanChar.h"
#include "elements/EditPrint.h"
#include "elements/KasenSelection.h"
#include "math/EditMath.h"
#include "math/EditMathChar.h"
#include "math/MathMLExport.h"
#include "math/MathMLImport.h"
#include "model/DefaultFonts.h"
#include "model/EditCaret.h"
#include "model/EditChar.h"
#include "model/EditNode.h"
#include "model/GdiCache.h"
#include "model/KanbunParts.h"
#include "model/MathMLDomWriter.h"
#include "model/MathMLTokenElements.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"
#include "platform/DomDocument.h"
#include "xmlformat/PartFileNodes.h"

namespace {

// An in-text answer and either half of a ruby hold one line, as typing a new line there shows.
bool HoldsOneLine(const CEditNode* pCaretNode) {
  const DWORD parentType = pCaretNode->GetParent()->m_nType;
  return parentType == NTYPE_EDITRUBYBASE || parentType == NTYPE_EDITRUBYTEXT || CNodeListPaste::IsInAnswer(pCaretNode);
}

// A part's points node is made by the points command alone; reading a part refreshes only its
// first one, so a copy would come back with other values.
void RemovePointsNodes(CQVXMLNode* pNode) {
  for (int i = pNode->GetChildCount() - 1; i >= 0; --i) {
    CQVXMLNode* child = pNode->GetChildAt(i);
    if (child->m_nType != NTYPE_EDITHAITEN) {
      RemovePointsNodes(child);
      continue;
    }
    child->Detach();
    delete child;
  }
}

// A formula character keeps in the file what its token's attributes say; the rest (baseline
// shift, strike-through, pattern, frame) a copied character of text brings would not come back.
void TakeTokenFormatAsRead(CEditMathChar* glyph) {
  CMathMLOperator written;
  glyph->WriteTokenAttributes(&written);
  CDomDocument document;
  CDomNode element = document.appendChild(document.createElement(u"mo"));
  if (!WriteDomAttributes(&written, DOM_TARGET{document, element})) return;
  CMathMLOperator read;
  LoadXmlNodeTree(&read, element);
  CEditMathChar fresh;
  fresh.ReadTokenAttributes(&read);
  glyph->CopyProperties(fresh);
}

// A formula's characters take the format reading the sheet gives them, and the turn a new one
// has: the file keeps no turn for them, and a copied character of text or an older clipboard
// brings its own.
void TakeFormulaFormatAsRead(CQVXMLNode* pNode) {
  if (auto* glyph = dynamic_cast<CEditMathChar*>(pNode)) {
    TakeTokenFormatAsRead(glyph);
    LOGFONTA math;
    GetMathFont(&math);
    glyph->m_lf.Modify([&math](LOGFONTA& lf) {
      lf.lfEscapement = math.lfEscapement;
      lf.lfOrientation = math.lfOrientation;
    });
  }
  for (CQVXMLNode* child : pNode->m_arrChildren) TakeFormulaFormatAsRead(child);
}

// Text characters and line ends lie as the sheet lays text: the file keeps no turn of theirs,
// and a copy from a sheet of the other writing direction brings its own.
void TakeTurnAsRead(CQVXMLNode* pNode) {
  auto* node = dynamic_cast<CEditNode*>(pNode);
  if (!node || (node->m_nType & (NT_MATH | NT_KANBUN))) return;
  if (node->m_nType & NT_CHARACTER) node->m_lf.Modify([](LOGFONTA& lf) { LayAsText(&lf, g_bVerticalWriting); });
  for (CQVXMLNode* child : node->m_arrChildren) TakeTurnAsRead(child);
}

// Whether the formula holding the node reads back from its sheet: one nested deeper than reading
// converts could be saved but not opened again.
bool ReadsBackWithinDepth(CEditNode* pNode) {
  CEditMath* outermost = nullptr;
  for (CQVXMLNode* node = pNode; node; node = node->GetParent())
    if (node->m_nType == NTYPE_EDITFORMULA) outermost = dynamic_cast<CEditMath*>(node);
  if (!outermost) return true;
  CMathMLMath math;
  CEditMath read;
  try {
    ExportMathSlots(outermost, &math);
    ConvertMathMLFormula(&math, &read);
  } catch (const CMathMLTooDeep&) {
    return false;
  } catch (...) {
  }
  return true;
}

// The element of a question's running text that holds the caret, null where the caret stands
// in that text itself or in no question's text.
CEditNode* ElementInText(CEditNode* pCaretNode) {
  for (CQVXMLNode* node = pCaretNode->GetParent(); node && node->GetParent(); node = node->GetParent())
    if (node->GetParent()->m_nType == NTYPE_EDITSENTENCE) return dynamic_cast<CEditNode*>(node);
  return nullptr;
}

bool InText(const CEditNode* pCaretNode) { return pCaretNode->GetParent()->m_nType == NTYPE_EDITSENTENCE; }

bool IsOrHoldsFloating(CEditNode& node) {
  return node.FindDescendant(NTYPE_EDITFLOAT) || node.FindDescendant(NTYPE_EDITOBJECT) ||
         node.FindDescendant(NTYPE_EDITGRAPHIC);
}

bool HasAnnotation(CEditNode* pNode) { return pNode->FindDescendantByMask(NT_ANNOTATION) != nullptr; }

// A character of another kind takes the pasted one's text, hit side and format.
template <class T>
std::unique_ptr<CEditNode> Convert(const CEditNode& node) {
  const auto& source = dynamic_cast<const CEditChar&>(node);
  auto converted = std::make_unique<T>();
  converted->m_strText = source.m_strText;
  converted->m_nHitSide = source.m_nHitSide;
  converted->CopyProperties(source);
  converted->m_bNeedsMeasure = 1;
  TakeFormulaFormatAsRead(converted.get());
  return converted;
}

std::unique_ptr<CEditNode> PlainCopy(const CEditNode& node) {
  return CEditChar::PlainCopyOf(dynamic_cast<const CEditChar&>(node), g_bVerticalWriting);
}

}  // namespace

CNodeListPaste::CNodeListPaste(CEditCaret* pCaret, CUndoGroup* pGroup, std::function<bool()> floatAtCaret)
    : m_pCaret(pCaret), m_pGroup(pGroup), m_floatAtCaret(std::move(floatAtCaret)) {}

bool CNodeListPaste::IsInAnswer(const CEditNode* pCaretNode) {
  for (const CQVXMLNode* node = pCaretNode; node; node = node->GetParent())
    if (node->m_nType & NT_ANNOTATION) return true;
  return false;
}

void CNodeListPaste::FilterForAnswer(std::vector<std::unique_ptr<CEditNode>>* pNodes) {
  std::vector<std::unique_ptr<CEditNode>> keep;
  std::vector<std::unique_ptr<CEditNode>> drop;
  for (auto& node : *pNodes) {
    if (node->m_nType & NT_ANNOTATION) {
      while (node->GetChildCount() > 0) {
        std::unique_ptr<CQVXMLNode> detached(node->GetChildAt(0));
        detached->Detach();
        auto* child = dynamic_cast<CEditNode*>(detached.get());
        if (!child) continue;
        detached.release();
        std::unique_ptr<CEditNode> owned(child);
        const bool bDrop = HasAnnotation(child) || (child->m_nType & NT_LINEBREAK);
        (bDrop ? drop : keep).push_back(std::move(owned));
      }
      drop.push_back(std::move(node));
    } else {
      (HasAnnotation(node.get()) ? drop : keep).push_back(std::move(node));
    }
  }
  *pNodes = std::move(keep);
}

CSheetFileBound::SIZE_BOUND CNodeListPaste::LeastAdded(const std::vector<std::unique_ptr<CEditNode>>& nodes,
                                                       const CEditNode* pCaretNode) {
  CSheetFileBound::SIZE_BOUND least{0, 0, 0};
  const CQVXMLNode* parent = pCaretNode ? pCaretNode->GetParent() : nullptr;
  if (!parent || parent->m_nType != NTYPE_EDITSENTENCE) return least;
  for (const auto& node : nodes) {
    const DWORD type = node->m_nType;
    // An object or picture takes the caret into a float of its own, where blocks do not go.
    if (type == NTYPE_EDITOBJECT || type == NTYPE_EDITGRAPHIC) break;
    if (type != NTYPE_EDITCHAR && type != NTYPE_EDITKANCHAR && type != NTYPE_EDITKAN && type != NTYPE_EDITCR) continue;
    const PART_FILE_NODES added = LeastAddedToText(*node);
    least.nFileNodes += added.nFile;
    least.nLayoutNodes += added.nLayout;
    least.nCharacters += CountSheetCharacters(*node);
  }
  return least;
}

bool CNodeListPaste::FramesFindAPlace(const std::vector<std::unique_ptr<CEditNode>>& nodes, CEditNode* pCaretNode) {
  if (!pCaretNode || !pCaretNode->GetParent()) return true;
  const DWORD parentType = pCaretNode->GetParent()->m_nType;
  const bool bPlaceless = (parentType & (NT_MATH | NT_KANBUN)) != 0;
  const bool bFrameless = !InText(pCaretNode) && !ElementInText(pCaretNode);
  for (const auto& node : nodes) {
    if (bPlaceless && IsOrHoldsFloating(*node)) return false;
    if (bFrameless && node->FindDescendant(NTYPE_EDITFLOAT)) return false;
  }
  return true;
}

void CNodeListPaste::Place(std::unique_ptr<CEditNode> node) {
  CEditNode* caret = m_pCaret->m_pCaretNode;
  if (!node || !caret || !caret->GetParent() || node->m_nType == NTYPE_EDITHAITEN) return;
  RemovePointsNodes(node.get());
  TakeFormulaFormatAsRead(node.get());
  TakeTurnAsRead(node.get());
  // Pictures, formula elements, numbers and the like take the fonts reading gives them, which
  // follow the defaults of now, not of the copy.
  CEditPrint::TakeFontsAsReadBelow(*node);
  const DWORD parentType = caret->GetParent()->m_nType;
  if (parentType == NTYPE_EDITKAIPAGE)
    return;  // a page break holds its mark line end alone
  else if (parentType & NT_MATH)
    PlaceInFormula(std::move(node));
  else if (parentType & NT_KANBUN)
    PlaceInKanbun(std::move(node));
  else if ((node->m_nType & NT_LINEBREAK) && HoldsOneLine(caret))
    return;
  else
    PlaceInText(std::move(node));
}

// Line ends of either kind are dropped: a slot holds exactly one slot end.
void CNodeListPaste::PlaceInFormula(std::unique_ptr<CEditNode> node) {
  const DWORD type = node->m_nType;
  if (type & NT_LINEBREAK) return;
  if (type == NTYPE_EDITFORMULA) {
    while (node->GetChildCount() > 0) {
      std::unique_ptr<CQVXMLNode> owned(node->GetChildAt(0));
      owned->Detach();
      auto* child = dynamic_cast<CEditNode*>(owned.get());
      if (!child || child->m_nType == NTYPE_EDITMATHCR) continue;
      owned.release();
      InsertElement(std::unique_ptr<CEditNode>(child));
    }
  } else if (type & NT_MATH) {
    InsertElement(std::move(node));
  } else if ((type & NT_CHARACTER) && dynamic_cast<CEditChar*>(node.get())) {
    Insert(Convert<CEditMathChar>(*node));
  }
}

// A kunten box holds no more characters than its kind, as when typing.
void CNodeListPaste::PlaceInKanbun(std::unique_ptr<CEditNode> node) {
  const DWORD type = node->m_nType;
  if (!(type & NT_CHARACTER) || (type & NT_LINEBREAK) || !dynamic_cast<CEditChar*>(node.get())) return;
  const CQVXMLNode* box = m_pCaret->m_pCaretNode->GetParent();
  if (box->m_nType == NTYPE_EDITKUNTEN && box->GetChildCount() >= GetKuntenBoxKind(box) + 1) return;
  // Reading locks every block's parts: a pasted character is no caret stop either. It lies as
  // reading lays the block's text, whatever the turn of a formula's character it was.
  std::unique_ptr<CEditNode> placed = type == NTYPE_EDITKANCHAR ? std::move(node) : Convert<CEditKanChar>(*node);
  placed->m_bCaretStop = 0;
  placed->m_lf.Modify([](LOGFONTA& lf) { LayAsText(&lf, g_bVerticalWriting); });
  Insert(std::move(placed));
}

void CNodeListPaste::PlaceInText(std::unique_ptr<CEditNode> node) {
  const DWORD type = node->m_nType;
  const DWORD parentType = m_pCaret->m_pCaretNode->GetParent()->m_nType;
  const bool bCharacter = (type & NT_CHARACTER) && dynamic_cast<CEditChar*>(node.get());
  if (type & NT_MATH) {
    if (type & NT_LINEBREAK) return;  // a slot end has no place outside its formula
    if (bCharacter) {
      Insert(PlainCopy(*node));
    } else if (type == NTYPE_EDITFORMULA) {
      Insert(std::move(node));
    } else {
      auto formula = std::make_unique<CEditMath>();
      formula->InitMath(TRUE);
      CQVXMLNode* slotEnd = formula->GetLastChild();
      if (!slotEnd) return;
      slotEnd->InsertBefore(node.get());
      if (node->GetParent()) node.release();
      Insert(std::move(formula));
    }
  } else if (type == NTYPE_EDITKANCHAR && bCharacter) {
    Insert(PlainCopy(*node));
  } else if (type & NT_KANBUN) {
    if (type == NTYPE_EDITKAN && parentType == NTYPE_EDITSENTENCE) Insert(std::move(node));
  } else if (type == NTYPE_EDITOBJECT || type == NTYPE_EDITGRAPHIC) {
    if (m_floatAtCaret() || CInsertPlace::BeforeNode(m_pCaret->m_pCaretNode).CanHold(INSERTED::Picture))
      Insert(std::move(node));
  } else if (type == NTYPE_EDITFLOAT) {
    PlaceFrame(std::move(node));
  } else if (type == NTYPE_EDITKASEN && CKasenSelection::IsExcludedAt(m_pCaret->m_pCaretNode)) {
    PlaceContentOf(std::move(node));  // where the numbering command numbers nothing
  } else {
    // A page break's mark stays with its break: a line end pasted into text is a plain one.
    if (type & NT_LINEBREAK) node->m_strText.Empty();
    Insert(std::move(node));
  }
}

// A frame stands in a question's text, as a float is inserted; one pasted inside an element of
// that text stands after that element, the frames pasted there in their order.
void CNodeListPaste::PlaceFrame(std::unique_ptr<CEditNode> node) {
  CEditNode* caret = m_pCaret->m_pCaretNode;
  if (InText(caret)) return Insert(std::move(node));
  CEditNode* holder = ElementInText(caret);
  if (!holder) return;
  if (holder != m_pFramesHolder) {
    m_pFramesHolder = holder;
    m_pFramesBefore = dynamic_cast<CEditNode*>(holder->GetNextSibling());
  }
  if (m_pFramesBefore) InsertBefore(std::move(node), m_pFramesBefore);
}

// A frame the place refuses gives up its content, without its line ends, as a nested answer
// does: a numbered underline holds one line.
void CNodeListPaste::PlaceContentOf(std::unique_ptr<CEditNode> node) {
  while (node->GetChildCount() > 0) {
    std::unique_ptr<CQVXMLNode> owned(node->GetChildAt(0));
    owned->Detach();
    auto* child = dynamic_cast<CEditNode*>(owned.get());
    if (!child || (child->m_nType & NT_LINEBREAK)) continue;
    owned.release();
    Place(std::unique_ptr<CEditNode>(child));
  }
}

// An element that would nest its formula deeper than reading takes is dropped.
void CNodeListPaste::InsertElement(std::unique_ptr<CEditNode> node) {
  if (node->m_nType & NT_CHARACTER) return Insert(std::move(node));
  m_pCaret->m_pCaretNode->InsertBefore(node.get());
  if (!node->GetParent()) return;
  const bool bReadsBack = ReadsBackWithinDepth(node.get());
  node->Detach();
  if (bReadsBack) Insert(std::move(node));
}

void CNodeListPaste::Insert(std::unique_ptr<CEditNode> node) { InsertBefore(std::move(node), m_pCaret->m_pCaretNode); }

void CNodeListPaste::InsertBefore(std::unique_ptr<CEditNode> node, CEditNode* pBefore) {
  // A whole formula pasted, or an element wrapped into a new one, closes with the line end
  // reading gives it; one pasted into a formula is the edit's formula, which the edit takes.
  if (auto* formula = dynamic_cast<CEditMath*>(node.get()); formula && node->m_nType == NTYPE_EDITFORMULA)
    formula->TakeLineEndAsRead(nullptr);
  else
    CEditMath::TakeLineEndsAsRead(node.get(), nullptr);
  pBefore->InsertBefore(node.get());
  if (!node->GetParent()) return;
  CEditNode* placed = node.release();
  try {
    m_pGroup->AddNodeAction(UNDO_INSERT_BEFORE, placed, pBefore, 0, 0);
  } catch (...) {
    placed->Detach();
    delete placed;
    throw;
  }
}
