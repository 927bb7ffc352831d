/*
 * Finds the last empty float under a sheet root by remembering which float each question part
 * held. Find searches all children the first time or after Forget, otherwise only the noted ones;
 * both ways go through Keep, which updates the map LastHeld reads. The notes are raw pointers, so
 * NoteLeaving must come before a child is deleted.
 */
#include "model/EmptyFloatMemo.h"

#include "model/EditNode.h"
#include "model/NodeTypes.h"

namespace {

bool IsQuestionPartOf(const CQVXMLNode& node, const CQVXMLNode& root) {
  return node.m_pParent == &root && node.m_nType == NTYPE_EDITSENTENCE;
}

}  // namespace

CEditNode* CEmptyFloatMemo::Find(const CQVXMLNode& root) {
  m_nPartsSearched = 0;
  if (m_bKnown)
    SearchChanged(root);
  else
    SearchAll(root);
  return LastHeld(root);
}

void CEmptyFloatMemo::NoteChanged(const CQVXMLNode* pChild) {
  // Notes before the first full search are dropped, since that search looks at every child anyway.
  if (m_bKnown && pChild) m_changed.insert(pChild);
}

void CEmptyFloatMemo::NoteLeaving(const CQVXMLNode* pChild) {
  m_changed.erase(pChild);
  m_held.erase(pChild);
}

void CEmptyFloatMemo::Forget() {
  m_bKnown = false;
  m_changed.clear();
  m_held.clear();
}

void CEmptyFloatMemo::SearchAll(const CQVXMLNode& root) {
  Forget();
  for (const CQVXMLNode* part : root.m_arrChildren)
    if (part && part->m_nType == NTYPE_EDITSENTENCE) Keep(*part);
  m_bKnown = true;
}

// A node noted is still a child of the root: one that left was taken out of the notes.
void CEmptyFloatMemo::SearchChanged(const CQVXMLNode& root) {
  for (const CQVXMLNode* node : m_changed)
    if (IsQuestionPartOf(*node, root))
      Keep(*node);
    else
      m_held.erase(node);
  m_changed.clear();
}

void CEmptyFloatMemo::Keep(const CQVXMLNode& part) {
  ++m_nPartsSearched;
  if (CEditNode* frame = FirstEmptyFloatOf(part))
    m_held[&part] = frame;
  else
    m_held.erase(&part);
}

// The float of the last part that holds one.
CEditNode* CEmptyFloatMemo::LastHeld(const CQVXMLNode& root) const {
  if (m_held.empty()) return nullptr;
  if (m_held.size() == 1) return m_held.begin()->second;
  // The map has no order, so the children are walked backwards: with parts 2 and 5 held, part 5
  // wins.
  for (int i = root.GetChildCount() - 1; i >= 0; --i)
    if (const auto held = m_held.find(root.GetChildAt(i)); held != m_held.end()) return held->second;
  return nullptr;
}
