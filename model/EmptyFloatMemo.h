#pragma once
// The search for an empty float under a sheet root. After a first search through every question
// part, the root tells which children changed, came or left, and a search looks again only
// through the parts changed since: the others hold the empty float they held, or none.

#include <unordered_map>
#include <unordered_set>

class CEditNode;
class CQVXMLNode;

class CEmptyFloatMemo {
 public:
  // As FindEmptyFloat(&root).
  CEditNode* Find(const CQVXMLNode& root);
  // A child of the root changed, or was put in.
  void NoteChanged(const CQVXMLNode* pChild);
  // A child is about to leave the root.
  void NoteLeaving(const CQVXMLNode* pChild);
  // The children were replaced other than through the notes: the next search looks through all.
  void Forget();
  // How many parts the last search looked through.
  int PartsSearched() const { return m_nPartsSearched; }

 private:
  void SearchAll(const CQVXMLNode& root);
  void SearchChanged(const CQVXMLNode& root);
  void Keep(const CQVXMLNode& part);
  CEditNode* LastHeld(const CQVXMLNode& root) const;

  bool m_bKnown = false;
  std::unordered_set<const CQVXMLNode*> m_changed;
  std::unordered_map<const CQVXMLNode*, CEditNode*> m_held;  // the parts that hold an empty float
  int m_nPartsSearched = 0;
};
