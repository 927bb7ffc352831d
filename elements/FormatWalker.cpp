#include "elements/FormatWalker.h"

#include <array>

#include "elements/EditKan.h"
#include "elements/EditKunten.h"
#include "model/EditNode.h"
#include "model/NodeTypes.h"

namespace {

enum Treatment : int {
  Skip,
  Set,
  SetUnlessMath,
  SetToTextUnlessMath,  // not to line ends: the sheet keeps these only on runs of text
  RubyChars,            // the ruby's characters, formulas included
  RubyCharsUnlessMath,
  RubyTextUnlessMath,   // the ruby's characters but its line end, formulas left out
  KanjiChildren,
  KanjiChildrenThenBlock,
  EveryChild,            // every character child
  BorderBefore,
  BorderAfterOfBoxes,   // containers but floats and answers in formulas, and formulas
  Block,
  Other,
};

// Columns: character, ruby, kanbun block, in-text answer, any other node.
enum Column { ColChar, ColRuby, ColKanbun, ColCyukai, ColOther, ColumnCount };
using Row = std::array<Treatment, ColumnCount>;

constexpr Row kRows[] = {
    /* Emphasis    */ {Set, RubyCharsUnlessMath, KanjiChildren, EveryChild, Skip},
    // A ruby's own underline is not kept by the sheet: its characters take the line.
    /* Underline   */ {Set, RubyChars, BorderBefore, BorderAfterOfBoxes, BorderAfterOfBoxes},
    /* LineThrough */ {SetUnlessMath, RubyChars, Skip, Skip, Skip},
    /* TextColor   */ {Set, RubyChars, Skip, Skip, Skip},
    /* BackColor   */ {Set, RubyChars, Skip, Skip, Skip},
    /* Shape       */ {SetToTextUnlessMath, RubyTextUnlessMath, Skip, Skip, Skip},
    /* FrameLine   */ {SetUnlessMath, Skip, Skip, Skip, Skip},
    /* FontFace    */ {Set, RubyCharsUnlessMath, Block, Block, Skip},
    /* FontSize    */ {Set, RubyCharsUnlessMath, KanjiChildrenThenBlock, Other, Other},
};

Column ColumnOf(const CEditNode& node) {
  if (node.m_nType & NT_CHARACTER) return ColChar;
  switch (node.m_nType) {
    case NTYPE_EDITRUBY: return ColRuby;
    case NTYPE_EDITKAN: return ColKanbun;
    case NTYPE_EDITCYUKAI: return ColCyukai;
    default: return ColOther;
  }
}

bool IsMath(const CEditNode& node) { return (node.m_nType & NT_MATH) != 0; }

}  // namespace

void CFormatWalker::Walk(CQVXMLNode* pParent, int nFirst, int nLast, CUndoGroup* pUndo) const {
  if (!pParent) return;
  for (int i = nFirst; i <= nLast; ++i) {
    if (auto* node = dynamic_cast<CEditNode*>(pParent->GetChildAt(i))) WalkNode(node, pUndo);
  }
}

// A page break's mark is built by the break itself: the sheet keeps no format of it.
void CFormatWalker::WalkNode(CEditNode* pNode, CUndoGroup* pUndo) const {
  if (pNode->m_nType == NTYPE_EDITKAIPAGE) return;
  Treat(kRows[int(m_walk)][ColumnOf(*pNode)], pNode, pUndo);
}

void CFormatWalker::Treat(int nTreatment, CEditNode* pNode, CUndoGroup* pUndo) const {
  switch (Treatment(nTreatment)) {
    case Skip: return;
    case Set: return Call(m_actions.set, pNode, pUndo);
    case SetUnlessMath:
      if (!IsMath(*pNode)) Call(m_actions.set, pNode, pUndo);
      return;
    case SetToTextUnlessMath:
      if (!IsMath(*pNode) && !(pNode->m_nType & NT_LINEBREAK)) Call(m_actions.set, pNode, pUndo);
      return;
    case RubyChars: return EachRubyChar(pNode, true, pUndo);
    case RubyCharsUnlessMath: return EachRubyChar(pNode, false, pUndo);
    case RubyTextUnlessMath: return EachRubyChar(pNode, false, pUndo, false);
    case KanjiChildren: EachKanjiChild(pNode, pUndo); return;
    case KanjiChildrenThenBlock:
      if (EachKanjiChild(pNode, pUndo)) Call(m_actions.block, pNode, pUndo);
      return;
    case EveryChild:
      // The sheet keeps the emphasis of characters only, not of pictures or question numbers.
      for (int i = 0; i < pNode->GetChildCount(); ++i)
        if (CEditNode* child = pNode->GetEditChildAt(i); child && (child->m_nType & NT_CHARACTER))
          Call(m_actions.set, child, pUndo);
      return;
    case BorderBefore: return Call(m_actions.borderBefore, pNode, pUndo);
    case BorderAfterOfBoxes:
      // A float keeps no line after it in the sheet, nor does an answer inside a formula.
      if ((pNode->m_nType & (NT_CONTAINER | NT_MATH)) && pNode->m_nType != NTYPE_EDITFLOAT &&
          pNode->m_nType != NTYPE_EDITMATHCYUKAI)
        Call(m_actions.borderAfter, pNode, pUndo);
      return;
    case Block: return Call(m_actions.block, pNode, pUndo);
    case Other: return Call(m_actions.other, pNode, pUndo);
  }
}

// A ruby's characters are those of its base, when its first child is the base.
void CFormatWalker::EachRubyChar(CEditNode* pRuby, bool bWithMath, CUndoGroup* pUndo, bool bLineEnds) const {
  CEditNode* base = pRuby->GetEditChildAt(0);
  if (!base || base->m_nType != NTYPE_EDITRUBYBASE) return;
  for (int i = 0; i < base->GetChildCount(); ++i) {
    CEditNode* child = base->GetEditChildAt(i);
    if (child && (child->m_nType & NT_CHARACTER) && (bWithMath || !IsMath(*child)) &&
        (bLineEnds || !(child->m_nType & NT_LINEBREAK)))
      Call(m_actions.set, child, pUndo);
  }
}

// A block without its kanji part is passed over.
bool CFormatWalker::EachKanjiChild(CEditNode* pBlock, CUndoGroup* pUndo) const {
  auto* block = dynamic_cast<CEditKan*>(pBlock);
  CEditNode* kanji = block ? block->GetKanjiBox() : nullptr;
  if (!kanji) return false;
  for (int i = 0; i < kanji->GetChildCount(); ++i) Call(m_actions.set, kanji->GetEditChildAt(i), pUndo);
  return true;
}

void CFormatWalker::Call(const Apply& apply, CEditNode* pNode, CUndoGroup* pUndo) {
  if (apply && pNode) apply(pNode, pUndo);
}
