/*
 * Records the ink rectangles of what shows in a rectangle of the sheet, and compares two such
 * records to find what has to be drawn again. Take walks the name fields and the parts in sight
 * down to their children, sorts the entries by node address and box number, and adds the
 * rectangles around the caret. Difference then walks two sorted records side by side. Node
 * addresses serve there as keys to compare and are not followed, so a node that has since gone can
 * still be matched by its entry.
 */
#include "app/view/ScreenInkRecord.h"

#include <algorithm>
#include <tuple>

#include "elements/EditKan.h"
#include "elements/EditKasen.h"
#include "elements/EditPrint.h"
#include "model/EditBox.h"
#include "model/EditContainer.h"
#include "model/EditSentence.h"
#include "model/NodeTypes.h"

namespace {

// Edges that merely touch do not overlap: 0..10 and 10..20 fail because 10 < 10 is false.
bool Overlaps(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Nodes whose coming or going changes nothing but their own place and what moves after them.
bool IsCharacterWord(DWORD type) {
  return type == NTYPE_EDITCHAR || type == NTYPE_EDITCR || type == NTYPE_EDITMATHCHAR || type == NTYPE_EDITMATHCR;
}

// What a container draws of its own besides its children: a part's kind label, a numbered
// underline's number, a hyphenated kanbun block's mark. It moves with the node.
const CEditNode* DrawnMember(const CEditNode& node) {
  if (const auto* sentence = dynamic_cast<const CEditSentence*>(&node)) return &sentence->m_label;
  if (const auto* kasen = dynamic_cast<const CEditKasen*>(&node)) return &kasen->m_Label;
  if (const auto* block = dynamic_cast<const CEditKan*>(&node)) return block->m_bHyphen ? &block->m_HyphenMark : nullptr;
  return nullptr;
}

}  // namespace

void CScreenInkRecord::Take(CEditPrint& root, const RECT& rcVisible, CEditNode* pCaretNode) {
  m_ink.clear();
  m_nPageCount = root.m_nPageCount;
  m_nPartCount = root.GetChildCount();
  m_rcVisible = rcVisible;
  m_nPlacings = root.m_nPlacings;
  m_nGeneration = root.m_nLayoutGeneration;
  for (int i = 0; i < root.m_nodePageKimeiran.GetChildCount(); ++i)
    if (CEditNode* field = root.m_nodePageKimeiran.GetEditChildAt(i)) AddPart(*field, rcVisible);
  int from = 0;
  int to = 0;
  root.ChildrenInRect(rcVisible, &from, &to);
  for (int i = from; i < to; ++i)
    if (CEditNode* part = root.GetEditChildAt(i)) AddPart(*part, rcVisible);
  // Difference merges two records in one pass, which works only when both are in KeyBefore order.
  std::sort(m_ink.begin(), m_ink.end(), KeyBefore);
  NoteCaret(pCaretNode);
  m_bTaken = true;
}

bool CScreenInkRecord::Shows(const CEditPrint& root, const RECT& rcVisible) const {
  // The caret is not compared, since a caret move alone leaves the ink as it was; NoteCaret
  // refreshes that part on its own.
  return m_bTaken && m_nPlacings == root.m_nPlacings && m_nGeneration == root.m_nLayoutGeneration &&
         m_nPageCount == root.m_nPageCount && m_nPartCount == root.GetChildCount() && CRect(m_rcVisible) == rcVisible;
}

void CScreenInkRecord::NoteCaret(CEditNode* pCaretNode) {
  m_atCaret.clear();
  if (!pCaretNode) return;
  m_atCaret.push_back(pCaretNode->m_rcInk);
  if (auto* previous = dynamic_cast<CEditNode*>(pCaretNode->GetPrevSibling())) m_atCaret.push_back(previous->m_rcInk);
  // The view frames the box the caret is in, unless it is a question sentence.
  auto* parent = dynamic_cast<CEditNode*>(pCaretNode->GetParent());
  if (parent && parent->m_nType != NTYPE_EDITSENTENCE) m_atCaret.push_back(parent->m_rcInk);
}

// A part of many boxes takes the children of the boxes that show, in time of what shows: the
// others have no ink there, and one that moves into sight is new ink.
void CScreenInkRecord::AddPart(CEditNode& part, const RECT& rcVisible) {
  auto* container = dynamic_cast<CEditContainer*>(&part);
  const int boxes = container ? container->GetBoxCount() : 0;
  // Called only for b below boxes, which is 0 when the part is no container, so the null pointer
  // is not reached.
  const auto shows = [&](int b) { return Overlaps(container->GetBox(b)->m_props.m_rcInk, rcVisible); };
  bool bShown = Overlaps(part.m_rcInk, rcVisible);
  for (int b = 0; !bShown && b < boxes; ++b) bShown = shows(b);
  if (!bShown) return;
  if (boxes <= 1 || !dynamic_cast<CEditSentence*>(&part)) return AddTree(part);
  AddNode(part);
  for (int b = 0; b < boxes; ++b) {
    if (!shows(b)) continue;
    // Relies on the children of a box standing in one run: the first child with another box number
    // ends it.
    for (int i = container->FirstChildOfBox(b); i < container->GetChildCount(); ++i) {
      CEditNode* child = container->GetEditChildAt(i);
      if (child && child->m_nBox != b) break;
      if (child) AddTree(*child);
    }
  }
}

void CScreenInkRecord::AddTree(CEditNode& node) {
  AddNode(node);
  for (int i = 0; i < node.GetChildCount(); ++i)
    if (CEditNode* child = node.GetEditChildAt(i)) AddTree(*child);
}

void CScreenInkRecord::AddNode(const CEditNode& node) {
  // Box number -1 sorts the node's own entry ahead of its boxes, which count from 0.
  m_ink.push_back(INK{&node, -1, node.m_rcInk, IsCharacterWord(node.m_nType)});
  if (!(node.m_nType & NT_CONTAINER)) return;
  // Marked as a character so that a label or hyphen mark that comes or goes adds its rectangle
  // instead of forcing a full redraw. The same holds for the boxes below, as when a container
  // grows from one box to two.
  if (const CEditNode* drawn = DrawnMember(node)) m_ink.push_back(INK{drawn, -1, drawn->m_rcInk, true});
  if (const auto* container = dynamic_cast<const CEditContainer*>(&node))
    for (int b = 0; b < container->GetBoxCount(); ++b)
      m_ink.push_back(INK{&node, b, container->GetBox(b)->m_props.m_rcInk, true});
}

bool CScreenInkRecord::KeyBefore(const INK& a, const INK& b) {
  return std::tie(a.key, a.nBox) < std::tie(b.key, b.nBox);
}

bool CScreenInkRecord::SameInk(const INK& a, const INK& b) {
  return a.rect.left == b.rect.left && a.rect.top == b.rect.top && a.rect.right == b.rect.right &&
         a.rect.bottom == b.rect.bottom;
}

bool CScreenInkRecord::Difference(const CScreenInkRecord& before, const CScreenInkRecord& after,
                                  std::vector<RECT>* pChanged) {
  if (before.m_nPageCount != after.m_nPageCount || before.m_nPartCount != after.m_nPartCount) return false;
  // The caret's rectangles go in even when no ink differs.
  pChanged->insert(pChanged->end(), before.m_atCaret.begin(), before.m_atCaret.end());
  pChanged->insert(pChanged->end(), after.m_atCaret.begin(), after.m_atCaret.end());
  auto old = before.m_ink.begin();
  auto now = after.m_ink.begin();
  while (old != before.m_ink.end() || now != after.m_ink.end()) {
    // With old keys A, B, D and new keys A, C, D, B is only old, C is only new, and A and D are
    // compared by rectangle. The loop condition rules out both lists being at their end, so the
    // two flags are not both set.
    const bool bOnlyOld = now == after.m_ink.end() || (old != before.m_ink.end() && KeyBefore(*old, *now));
    const bool bOnlyNew = old == before.m_ink.end() || (now != after.m_ink.end() && KeyBefore(*now, *old));
    if (bOnlyOld || bOnlyNew) {
      const INK& ink = bOnlyOld ? *old++ : *now++;
      // Rectangles gathered so far stay in pChanged, so on false its content is incomplete.
      if (!ink.bCharacter) return false;
      pChanged->push_back(ink.rect);
      continue;
    }
    if (!SameInk(*old, *now)) {
      // Both places are needed: the old one to be wiped, the new one to be drawn.
      pChanged->push_back(old->rect);
      pChanged->push_back(now->rect);
    }
    ++old;
    ++now;
  }
  return true;
}
