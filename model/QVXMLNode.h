#pragma once
// The one tree type: a typed node with text, attributes and owned children.

#include "model/AttributeMap.h"
#include "model/NodeArray.h"
#include "model/NodeTypes.h"
#include "model/StringW.h"

// Type words that the tree operations compare.

class CEditNode;

class CQVXMLNode : public CObject {
  DECLARE_SERIAL(CQVXMLNode)

 public:
  CQVXMLNode();
  explicit CQVXMLNode(DWORD nType);
  ~CQVXMLNode() override;
  CQVXMLNode(const CQVXMLNode&) = delete;
  CQVXMLNode& operator=(const CQVXMLNode&) = delete;

  void Init();

  // The node as an editor node, null for any other: cheaper than a cast on hot paths.
  virtual CEditNode* ToEditNode() { return nullptr; }
  virtual const CEditNode* ToEditNode() const { return nullptr; }

  void SetText(const CStringW& text);
  BOOL SetText(const char16_t* psz);
  void SetText(char16_t ch);
  // The text of the subtree; line ends of running text give "\r\n".
  void GetText(CStringW& out) const;

  int GetChildCount() const { return int(m_arrChildren.size()); }
  // The child at the index; null outside the array.
  CQVXMLNode* GetChildAt(int index) const;
  CQVXMLNode* GetParent() const { return m_pParent; }

  int GetIndex() const;
  CQVXMLNode* GetRoot();
  int IndexOfChild(const CQVXMLNode* p) const;
  // The same, searched outward from nNear: in time of the distance from there.
  int IndexOfChildNear(const CQVXMLNode* p, int nNear) const;
  BOOL IsChild(const CQVXMLNode* p) const;
  BOOL IsDescendant(const CQVXMLNode* p) const;
  CQVXMLNode* GetFirstChild() const;
  CQVXMLNode* GetLastChild() const;

  int AppendChild(CQVXMLNode* p);
  void InsertChild(int index, CQVXMLNode* p);
  void InsertBefore(CQVXMLNode* pNew);
  void RemoveChildren(int index, int count);
  void RemoveChild(CQVXMLNode* p);
  void RemoveAllChildren();
  void Detach();
  void Delete();
  void DeleteAllChildren();
  void DeleteChildAt(int index);

  CQVXMLNode* GetNextSibling() const;
  CQVXMLNode* GetPrevSibling() const;
  CQVXMLNode* GetNextAtLevel() const;
  CQVXMLNode* GetPrevAtLevel() const;

  CQVXMLNode* FindAncestor(DWORD nType, BOOL bIncludeSelf);
  CQVXMLNode* FindAncestorByMask(DWORD dwMask, BOOL bIncludeSelf);
  CQVXMLNode* FindDescendant(DWORD nType);
  CQVXMLNode* FindDescendantByMask(DWORD dwMask);

  void SetContextRecursive();

  // Every write that can change how the subtree lays out calls this: the generation of the node
  // and of each ancestor moves on, so that a measurement kept above sees the change without
  // visiting the nodes.
  void NoteLayoutChange();
  // The generation of the last change in the subtree that can change what a file of it holds;
  // a node that keeps no such record answers its layout generation.
  virtual DWORD GetContentGeneration() const { return m_nLayoutGeneration; }

  // Deep copy through the archive into a fresh object of the same class; its children are
  // appended to those it has. FALSE when the copy failed; the target then keeps only what
  // it had before.
  BOOL CopyInto(CQVXMLNode* pTarget);

  void Serialize(CArchive& ar) override;

  // The type word beside the ints, so that no padding follows it.
  CQVXMLNode* m_pParent = nullptr;
  DWORD m_nType = 0;
  int m_nReserved = 1;
  int m_bSpaceOnly = 0;
  int m_nBlockKind = 0;
  int m_nContext = 0;
  DWORD m_nLayoutGeneration = 0;  // moves on with each layout change in the subtree
  CStringW m_strText;
  CAttributeMap m_mapAttributes;
  CNodeArray m_arrChildren;

 protected:
  // Told of each layout change in the subtree, so that a node that keeps its layout between
  // passes can tell what changed: its own record, a child's subtree, or a run of children
  // replaced at nIndex (told while removed children are still there, after added ones are).
  virtual void OwnLayoutChanged() {}
  virtual void ChildLayoutChanged(const CQVXMLNode* /*pChild*/) {}
  virtual void ChildrenReplaced(int /*nIndex*/, int /*nRemoved*/, int /*nAdded*/) {}
  // Told the generation of each change in the subtree but those of the layout only.
  virtual void ContentChanged(DWORD /*nGeneration*/) {}

 private:
  void NoteChangeUpward();
  void NoteChildrenReplaced(int nIndex, int nRemoved, int nAdded);
};
