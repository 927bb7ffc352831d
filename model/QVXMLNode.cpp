/*
 * Keeps the document tree: nodes own their children and point back to their parent. Every
 * structural edit updates both the child array and the parent pointer, and reports itself through
 * NoteChildrenReplaced, which tells this node's hook and then walks to the root stamping a new
 * generation. Removing hands the nodes back to the caller, while deleting destroys them. Serialize
 * writes a subtree recursively, and CopyInto uses it to clone through memory.
 */
#include "model/QVXMLNode.h"

#include <algorithm>
#include <atomic>

#include "model/LayoutOnlyChange.h"
#include "platform/Archive.h"
#include "platform/File.h"

IMPLEMENT_SERIAL(CQVXMLNode, CObject, 1)

CQVXMLNode::CQVXMLNode() { Init(); }

CQVXMLNode::CQVXMLNode(DWORD nType) {
  Init();
  m_nType = nType;
}

// Nothing above a dying node is told: its parent, if any, may already be gone.
CQVXMLNode::~CQVXMLNode() {
  // With no parent the note sent by DeleteAllChildren stops at this node. Virtual hooks called
  // from here reach this class's empty versions, since the derived part is already gone.
  m_pParent = nullptr;
  DeleteAllChildren();
}

// Resets the plain fields only; text, attributes, children and the layout generation stay as they
// are.
void CQVXMLNode::Init() {
  m_nType = 0;
  m_pParent = nullptr;
  m_nReserved = 1;
  m_bSpaceOnly = 0;
  m_nBlockKind = 0;
  m_nContext = 0;
}

void CQVXMLNode::NoteLayoutChange() {
  OwnLayoutChanged();
  NoteChangeUpward();
}

// One counter for every tree: a generation once given is never met again on another node.
void CQVXMLNode::NoteChangeUpward() {
  static std::atomic<DWORD> s_nGenerations{0};
  // Only distinct numbers matter, not ordering with other memory, so relaxed is enough. The first
  // generation is 1, while a new node starts at 0.
  const DWORD generation = s_nGenerations.fetch_add(1, std::memory_order_relaxed) + 1;
  // Read once, so the whole path to the root gets the same answer.
  const bool content = !CLayoutOnlyChange::IsActive();
  for (CQVXMLNode* node = this; node; node = node->m_pParent) {
    node->m_nLayoutGeneration = generation;
    if (content) node->ContentChanged(generation);
    // The parent hears which child changed before its own generation moves on in the next round.
    if (node->m_pParent) node->m_pParent->ChildLayoutChanged(node);
  }
}

void CQVXMLNode::NoteChildrenReplaced(int nIndex, int nRemoved, int nAdded) {
  ChildrenReplaced(nIndex, nRemoved, nAdded);
  NoteChangeUpward();
}

void CQVXMLNode::SetText(const CStringW& text) {
  // The note comes before the write: a hook that measured the node here would still measure the
  // old text.
  NoteLayoutChange();
  m_strText = text;
  m_bSpaceOnly = m_strText.IsAllSpaces();
}

BOOL CQVXMLNode::SetText(const char16_t* psz) {
  NoteLayoutChange();
  m_strText = psz;
  m_bSpaceOnly = m_strText.IsAllSpaces();
  return m_bSpaceOnly;
}

void CQVXMLNode::SetText(char16_t ch) {
  NoteLayoutChange();
  m_strText = ch;
  m_bSpaceOnly = m_strText.IsAllSpaces();
}

// Own text comes first, then the children in order: "ab" with a line-end child and a child "c"
// gives "ab\r\nc".
void CQVXMLNode::GetText(CStringW& out) const {
  out.Empty();
  if (m_nType == NTYPE_EDITCR) {
    out += u"\r\n";
  } else {
    out += m_strText;
  }
  for (const CQVXMLNode* child : m_arrChildren) {
    if (child->m_nType == NTYPE_EDITCR) {
      out += u"\r\n";
    } else {
      CStringW sub;
      child->GetText(sub);
      out += sub;
    }
  }
}

CQVXMLNode* CQVXMLNode::GetChildAt(int index) const {
  return (index >= 0 && index < GetChildCount()) ? m_arrChildren[size_t(index)] : nullptr;
}

// A root answers 0, the same as a first child; -1 means the parent does not list this node.
// Callers that care test m_pParent first.
int CQVXMLNode::GetIndex() const { return m_pParent ? m_pParent->IndexOfChild(this) : 0; }

CQVXMLNode* CQVXMLNode::GetRoot() {
  CQVXMLNode* node = this;
  while (node->m_pParent) node = node->m_pParent;
  return node;
}

int CQVXMLNode::IndexOfChild(const CQVXMLNode* p) const {
  for (size_t i = 0; i < m_arrChildren.size(); ++i)
    if (m_arrChildren[i] == p) return int(i);
  return -1;
}

int CQVXMLNode::IndexOfChildNear(const CQVXMLNode* p, int nNear) const {
  const int count = GetChildCount();
  // std::clamp needs its lower bound not above the upper one, which an empty array would break.
  if (count == 0) return -1;
  nNear = std::clamp(nNear, 0, count - 1);
  // With five children and nNear 3 the order is 3, 4, 2, 1, 0.
  for (int d = 0; nNear + d < count || nNear - d >= 0; ++d) {
    if (nNear + d < count && m_arrChildren[size_t(nNear + d)] == p) return nNear + d;
    if (d > 0 && nNear - d >= 0 && m_arrChildren[size_t(nNear - d)] == p) return nNear - d;
  }
  return -1;
}

BOOL CQVXMLNode::IsChild(const CQVXMLNode* p) const { return IndexOfChild(p) >= 0; }

BOOL CQVXMLNode::IsDescendant(const CQVXMLNode* p) const {
  // Climbs from p, so the cost is its depth and not the size of this subtree.
  if (!p || p == this) return FALSE;
  for (const CQVXMLNode* up = p->m_pParent; up; up = up->m_pParent)
    if (up == this) return TRUE;
  return FALSE;
}

CQVXMLNode* CQVXMLNode::GetFirstChild() const { return m_arrChildren.empty() ? nullptr : m_arrChildren.front(); }

CQVXMLNode* CQVXMLNode::GetLastChild() const { return m_arrChildren.empty() ? nullptr : m_arrChildren.back(); }

// Takes ownership of p and returns its index, or -1 for null or a failed insertion, when p still
// belongs to the caller. A node that has a parent must be detached first, or two arrays would hold
// it and both would delete it.
int CQVXMLNode::AppendChild(CQVXMLNode* p) {
  if (!p) return -1;
  try {
    m_arrChildren.push_back(p);
  } catch (...) {
    return -1;
  }
  p->m_pParent = this;
  // Noted after linking, so that the hook finds the new child at its index.
  NoteChildrenReplaced(GetChildCount() - 1, 0, 1);
  return GetChildCount() - 1;
}

void CQVXMLNode::InsertChild(int index, CQVXMLNode* p) {
  // An index equal to the count appends. A refusal is silent and leaves p with the caller.
  if (!p || index < 0 || index > GetChildCount()) return;
  try {
    m_arrChildren.insert(m_arrChildren.begin() + index, p);
  } catch (...) {
    return;
  }
  p->m_pParent = this;
  NoteChildrenReplaced(index, 0, 1);
}

void CQVXMLNode::InsertBefore(CQVXMLNode* pNew) {
  if (!m_pParent) return;
  int index = GetIndex();
  m_pParent->InsertChild(index < 0 ? 0 : index, pNew);
}

void CQVXMLNode::RemoveChildren(int index, int count) {
  int n = GetChildCount();
  // Written as n - index so that a large count cannot overflow. A run reaching past the end is
  // refused whole, not shortened: with 5 children, index 3 and count 3 remove nothing.
  if (n == 0 || index < 0 || count <= 0 || index >= n || count > n - index) return;
  // Noted before the erase, while the hook can still look at the children that leave. They are not
  // deleted, so the caller must hold pointers to them.
  NoteChildrenReplaced(index, count, 0);
  for (int i = index; i < index + count; ++i) m_arrChildren[size_t(i)]->m_pParent = nullptr;
  m_arrChildren.erase(m_arrChildren.begin() + index, m_arrChildren.begin() + index + count);
}

void CQVXMLNode::RemoveChild(CQVXMLNode* p) {
  int index = IndexOfChild(p);
  if (index >= 0) RemoveChildren(index, 1);
}

void CQVXMLNode::RemoveAllChildren() {
  NoteChildrenReplaced(0, GetChildCount(), 0);
  for (CQVXMLNode* child : m_arrChildren) child->m_pParent = nullptr;
  m_arrChildren.clear();
}

void CQVXMLNode::Detach() {
  if (!m_pParent) return;
  m_pParent->RemoveChild(this);
  // RemoveChild clears this only when the parent lists the node.
  m_pParent = nullptr;
}

// For nodes made with new only. Detaching comes first because the destructor does not tell the
// parent.
void CQVXMLNode::Delete() {
  Detach();
  delete this;
}

void CQVXMLNode::DeleteAllChildren() {
  NoteChildrenReplaced(0, GetChildCount(), 0);
  CNodeArray children;
  // The member array is already empty while the children are destroyed.
  children.swap(m_arrChildren);
  for (CQVXMLNode* child : children) {
    if (!child) continue;
    child->m_pParent = nullptr;
    delete child;
  }
}

void CQVXMLNode::DeleteChildAt(int index) {
  if (index < 0 || index >= GetChildCount()) return;
  NoteChildrenReplaced(index, 1, 0);
  // Fetched before the erase, after which the index names the next sibling.
  CQVXMLNode* child = m_arrChildren[size_t(index)];
  m_arrChildren.erase(m_arrChildren.begin() + index);
  if (child) {
    child->m_pParent = nullptr;
    delete child;
  }
}

CQVXMLNode* CQVXMLNode::GetNextSibling() const {
  if (!m_pParent) return nullptr;
  int index = GetIndex();
  return index < 0 ? nullptr : m_pParent->GetChildAt(index + 1);
}

CQVXMLNode* CQVXMLNode::GetPrevSibling() const {
  if (!m_pParent) return nullptr;
  int index = GetIndex();
  // Covers both a first child and a node its parent does not list.
  return index <= 0 ? nullptr : m_pParent->GetChildAt(index - 1);
}

// Crosses to the next parent only one level up: under A(a1, a2) and B(b1), b1 follows a2. If B has
// no children the answer is null, and later parents are not tried.
CQVXMLNode* CQVXMLNode::GetNextAtLevel() const {
  if (CQVXMLNode* next = GetNextSibling()) return next;
  if (!m_pParent) return nullptr;
  CQVXMLNode* uncle = m_pParent->GetNextSibling();
  return uncle ? uncle->GetFirstChild() : nullptr;
}

CQVXMLNode* CQVXMLNode::GetPrevAtLevel() const {
  if (CQVXMLNode* prev = GetPrevSibling()) return prev;
  if (!m_pParent) return nullptr;
  CQVXMLNode* uncle = m_pParent->GetPrevSibling();
  return uncle ? uncle->GetLastChild() : nullptr;
}

CQVXMLNode* CQVXMLNode::FindAncestor(DWORD nType, BOOL bIncludeSelf) {
  for (CQVXMLNode* node = bIncludeSelf ? this : m_pParent; node; node = node->m_pParent)
    if (node->m_nType == nType) return node;
  return nullptr;
}

// One shared bit is enough: mask 6 matches types 2 and 4. A zero mask matches nothing.
CQVXMLNode* CQVXMLNode::FindAncestorByMask(DWORD dwMask, BOOL bIncludeSelf) {
  for (CQVXMLNode* node = bIncludeSelf ? this : m_pParent; node; node = node->m_pParent)
    if (node->m_nType & dwMask) return node;
  return nullptr;
}

// Searches depth first with the node itself first, so the hit is the earliest in document order.
CQVXMLNode* CQVXMLNode::FindDescendant(DWORD nType) {
  if (m_nType == nType) return this;
  for (CQVXMLNode* child : m_arrChildren)
    if (CQVXMLNode* hit = child->FindDescendant(nType)) return hit;
  return nullptr;
}

CQVXMLNode* CQVXMLNode::FindDescendantByMask(DWORD dwMask) {
  if (m_nType & dwMask) return this;
  for (CQVXMLNode* child : m_arrChildren)
    if (CQVXMLNode* hit = child->FindDescendantByMask(dwMask)) return hit;
  return nullptr;
}

// Overwrites the context of the whole subtree with this node's, without moving any generation.
void CQVXMLNode::SetContextRecursive() {
  for (CQVXMLNode* child : m_arrChildren) {
    child->m_nContext = m_nContext;
    child->SetContextRecursive();
  }
}

BOOL CQVXMLNode::CopyInto(CQVXMLNode* pTarget) {
  if (!pTarget || pTarget == this || pTarget->GetRuntimeClass() != GetRuntimeClass()) return FALSE;
  // Loading appends, so this count tells the rollback which children came from the copy: with 2
  // before and 3 added, indexes 4, 3 and 2 are deleted.
  int childrenBefore = pTarget->GetChildCount();
  try {
    CMemFile file(4096);
    {
      // The inner scope closes the storing archive, which flushes its buffer into the file before
      // the rewind.
      CArchive store(&file, CArchive::store);
      Serialize(store);
    }
    file.SeekToBegin();
    CArchive load(&file, CArchive::load);
    pTarget->Serialize(load);
    return TRUE;
  } catch (...) {
    while (pTarget->GetChildCount() > childrenBefore) pTarget->DeleteChildAt(pTarget->GetChildCount() - 1);
    return FALSE;
  }
}

// The load must read in exactly the order of the store: text, five ints, child count, then the
// child objects. The attributes and the layout generation are not in this record.
void CQVXMLNode::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    m_strText.Serialize(ar);
    ar << LONG(m_nType) << LONG(m_nReserved) << LONG(m_bSpaceOnly) << LONG(m_nBlockKind)
       << LONG(m_nContext) << LONG(GetChildCount());
    for (CQVXMLNode* child : m_arrChildren) ar.WriteObject(child);
    return;
  }
  m_strText.Serialize(ar);
  LONG type, reserved, spaceOnly, blockKind, context, count;
  ar >> type >> reserved >> spaceOnly >> blockKind >> context >> count;
  if (count < 0) throw CArchiveException(CArchiveException::badIndex);
  m_nType = DWORD(type);
  m_nReserved = reserved;
  m_bSpaceOnly = spaceOnly;
  m_nBlockKind = blockKind;
  m_nContext = context;
  for (LONG i = 0; i < count; ++i) {
    // Each child record takes at least two bytes.
    ar.EnsureAvailable(2);
    auto* child = static_cast<CQVXMLNode*>(ar.ReadNewObject(RUNTIME_CLASS(CQVXMLNode)));
    // A null child also gives -1 and ends the load; deleting null does nothing. Children appended
    // earlier already belong to this node.
    if (AppendChild(child) < 0) {
      delete child;
      throw CArchiveException(CArchiveException::genericException);
    }
  }
}
