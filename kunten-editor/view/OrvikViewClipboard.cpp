/*
 * Moves parts of the passage to and from the clipboard and selects the whole sentence. Copy offers
 * the selected siblings only as a serialized node list, and cut is a copy followed by a deletion.
 * Paste prefers that node list and otherwise takes plain text, inserting node by node or character
 * by character at the caret. Cut and both pastes collect their changes in one undo group, call
 * CompleteEdit, and then hand the group to PushOrDelete. Exceptions end the operation quietly,
 * keeping what was recorded so far.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>
#include <vector>

#include "elements/EditKan.h"
#include "elements/EditKanChar.h"
#include "elements/KanbunPlace.h"
#include "kunten-editor/doc/OrvikDoc.h"
#include "kunten-editor/view/OrvikView.h"
#include "model/EditChar.h"
#include "model/EditNode.h"
#include "model/NodeListArchive.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"
#include "platform/ClipboardFormats.h"
#include "platform/Utf16.h"

namespace {

using NODE_LIST = std::vector<std::unique_ptr<CEditNode>>;

bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F; }

bool InAnnotation(const CQVXMLNode* pNode) {
  for (; pNode; pNode = pNode->GetParent())
    if (pNode->m_nType & NT_ANNOTATION) return true;
  return false;
}

// Catches an annotation at any depth below the node, so one wrapped in another node is not carried
// in.
bool HoldsAnnotation(CEditNode* pNode) { return pNode->FindDescendantByMask(NT_ANNOTATION) != nullptr; }

// Inside an annotation no annotation and no line end is pasted; an annotation gives its
// children instead.
NODE_LIST FilterForAnnotation(NODE_LIST nodes) {
  NODE_LIST kept;
  for (auto& node : nodes) {
    if (!(node->m_nType & NT_ANNOTATION)) {
      if (!HoldsAnnotation(node.get())) kept.push_back(std::move(node));
      continue;
    }
    // Detach moves the next child to index 0, which is what advances the loop and keeps the order.
    // It also takes the child out of the tree before the unique pointer owns it, so a rejected
    // child is freed on its own.
    while (auto* child = dynamic_cast<CEditNode*>(node->GetChildAt(0))) {
      child->Detach();
      std::unique_ptr<CEditNode> owned(child);
      if (!HoldsAnnotation(child) && !(child->m_nType & NT_LINEBREAK)) kept.push_back(std::move(owned));
    }
  }
  return kept;
}

}  // namespace

void COrvikView::OnEditCopy() {
  CEditNode* caret = m_caret.m_pCaretNode;
  int first = 0;
  // The range is inclusive, so 0 to -1 is empty.
  int last = -1;
  if (!m_caret.m_pAnchor || !caret || !caret->GetSelectionRange(&m_caret, &first, &last)) return;
  std::vector<CEditNode*> nodes;
  for (int i = first; i <= last; ++i)
    if (auto* node = dynamic_cast<CEditNode*>(caret->GetParent()->GetChildAt(i))) nodes.push_back(node);
  try {
    const std::vector<BYTE> bytes = CNodeListArchive::Store(nodes);
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(kClipboardNodeListFormat),
                  QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    // The clipboard takes ownership of the data, hence the release.
    QGuiApplication::clipboard()->setMimeData(data.release());
  } catch (...) {
  }
}

void COrvikView::OnEditCut() {
  if (!m_caret.m_pAnchor || !m_caret.m_pCaretNode || !m_pDoc) return;
  // Must run before the deletion, while the selected nodes are still in place.
  OnEditCopy();
  auto group = std::make_unique<CUndoGroup>();
  BOOL deleted = FALSE;
  try {
    deleted = m_caret.m_pCaretNode->DeleteSelection(&m_caret, group.get());
  } catch (...) {
  }
  m_caret.ClearSelection();
  // A deletion that throws midway leaves the flag FALSE though steps were recorded; the count
  // makes sure the edit is still completed.
  if (deleted || group->GetCount() > 0) CompleteEdit(TRUE);
  PushOrDelete(std::move(group));
}

void COrvikView::OnEditPaste() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !m_caret.m_pCaretNode || !m_pDoc) return;
  const QString listFormat = QString::fromLatin1(kClipboardNodeListFormat);
  if (data->hasFormat(listFormat)) {
    // A node list that fails to load does not fall back to the text format.
    PasteNodeList(data->data(listFormat));
    return;
  }
  if (!data->hasText()) return;
  std::u16string text = data->text().toStdU16String();
  // Text ends at its first NUL: "ab", NUL, "cd" pastes as "ab".
  const size_t nul = text.find(u'\0');
  if (nul != std::u16string::npos) text.resize(nul);
  PasteText(text);
}

// Damaged bytes paste nothing and leave the passage as it was. Whatever was placed before a
// failure stays recorded.
BOOL COrvikView::PasteNodeList(const QByteArray& bytes) {
  NODE_LIST nodes;
  // Loading comes before the selection is deleted, so a failure here has changed nothing.
  if (bytes.isEmpty() || !CNodeListArchive::Load(std::vector<BYTE>(bytes.begin(), bytes.end()), &nodes)) return FALSE;
  auto group = std::make_unique<CUndoGroup>();
  try {
    DeleteSelectionInto(group.get());
    // The caret is read after the deletion, so the filter goes by the place where the nodes will
    // land.
    if (InAnnotation(m_caret.m_pCaretNode)) nodes = FilterForAnnotation(std::move(nodes));
    for (auto& node : nodes)
      if (m_caret.m_pCaretNode) PlaceKanbunNode(std::move(node), m_caret.m_pCaretNode, m_caret.m_lfNew, group.get());
  } catch (...) {
  }
  CompleteEdit(TRUE);
  PushOrDelete(std::move(group));
  return TRUE;
}


// One node per character (a surrogate pair is one) in the face of its class; a line break
// (CR LF, CR or LF) gives a line end, other control characters are dropped.
BOOL COrvikView::PasteText(const std::u16string& text) {
  if (text.empty() || !m_caret.m_pCaretNode) return FALSE;
  auto group = std::make_unique<CUndoGroup>();
  BOOL changed = FALSE;
  try {
    DeleteSelectionInto(group.get());
    for (size_t i = 0; i < text.size() && m_caret.m_pCaretNode;) {
      size_t length = 1;
      const char32_t c = CodePointAt(text, i, &length);
      const CStringW one(text.substr(i, length));
      i += length;
      if (c == u'\r' || c == u'\n') {
        // Takes the LF of a pair as well: "a", CR, LF, "b" gives one line end, not two.
        if (c == u'\r' && i < text.size() && text[i] == u'\n') ++i;
        changed |= m_caret.m_pCaretNode->InsertLineBreak(&m_caret, group.get());
        continue;
      }
      // A surrogate still seen here has no partner, since a valid pair was already joined into one
      // code point. A tab is dropped as a control.
      if (IsControl(c) || IsHighSurrogate(c) || IsLowSurrogate(c)) continue;
      const LOGFONTA saved = m_caret.m_lfNew;
      BOOL ok = FALSE;
      try {
        ChooseInputFont(one[0]);
        ok = m_caret.m_pCaretNode->InsertNode(&m_caret, one, group.get());
      } catch (...) {
        // The font chosen for one character must not stay the caret's format, so it is put back on
        // failure as on success. The outer handler then ends the paste.
        m_caret.m_lfNew = saved;
        throw;
      }
      m_caret.m_lfNew = saved;
      changed |= ok;
    }
  } catch (...) {
  }
  // Text holding just a tab inserts nothing but may have replaced a selection; the recorded steps
  // show that, even though the result is FALSE.
  if (changed || group->GetCount() > 0) CompleteEdit(TRUE);
  PushOrDelete(std::move(group));
  return changed;
}

void COrvikView::OnEditSelectAll() {
  CQVXMLNode* node = m_caret.m_pCaretNode;
  while (node && node->m_nType != NTYPE_EDITKANSENTENCE) node = node->GetParent();
  auto* sentence = dynamic_cast<CEditNode*>(node);
  if (!sentence) return;
  CEditNode* first = sentence->GetFirstCaretChild();
  CEditNode* last = sentence->GetLastCaretChild();
  if (!first || !last) return;
  m_caret.m_pCaretNode = last;
  m_caret.m_nCaretAfter = 0;
  // Anchor at the first caret child and caret at the last make the whole sentence the selection.
  m_caret.m_pAnchor = first;
  m_caret.m_nAnchorAfter = 0;
  Invalidate();
}
