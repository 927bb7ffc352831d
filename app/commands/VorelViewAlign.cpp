/*
 * Sets paragraph alignment and shows the state of the formatting commands. A paragraph's alignment
 * lives on the line end that closes it, so the align commands all pass through ApplyTextAlign,
 * which finds those line ends and records the changes in one undo group. CheckTextAlign reads the
 * same field back for the check marks. Character marks come from the caret's input format instead,
 * except underline and strikeout, which look at a node beside the caret.
 */
#include <memory>

#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "model/EditCR.h"
#include "model/EditContainer.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"
#include "resources/Resource.h"
#include "ui/CmdUI.h"

namespace {

// These values are stored in the line end's m_nTextAlign and compared with it again. Bullet is one
// of them, so a paragraph cannot be both bulleted and, say, centred.
enum TextAlign { AlignLeft = 0, AlignCenter = 1, AlignRight = 2, AlignJustify = 3, AlignDistribute = 4, AlignBullet = 5 };

// The line end that ends the child's paragraph, when the parent is a container.
CEditCR* ParagraphEndOf(CEditNode* pChild) {
  // Every miss gives null: no child, a parent that is no container, or a closing break that is not
  // a CEditCR. Callers rely on that instead of checking first.
  auto* container = pChild ? dynamic_cast<CEditContainer*>(pChild->GetParent()) : nullptr;
  if (!container || !(container->m_nType & NT_CONTAINER)) return nullptr;
  return dynamic_cast<CEditCR*>(container->FindLineBreakFrom(pChild));
}

}  // namespace

// Left and top share one value, as do right and bottom: it names the start or end of the line,
// whichever way the text runs.
void CVorelView::OnAlignLeft() { ApplyTextAlign(AlignLeft); }
void CVorelView::OnAlignTop() { ApplyTextAlign(AlignLeft); }
void CVorelView::OnAlignRight() { ApplyTextAlign(AlignRight); }
void CVorelView::OnAlignBottom() { ApplyTextAlign(AlignRight); }
void CVorelView::OnAlignCenter() { ApplyTextAlign(AlignCenter); }
void CVorelView::OnAlignJustify() { ApplyTextAlign(AlignJustify); }
void CVorelView::OnAlignDistribute() { ApplyTextAlign(AlignDistribute); }
void CVorelView::OnFormatBullet() { ApplyTextAlign(AlignBullet); }

// Each paragraph touched by the selection, or the caret's one, takes the alignment on its
// closing line end; one action per paragraph that changes, in one step within the file's bound.
void CVorelView::ApplyTextAlign(int nAlign) {
  CEditNode* caretNode = m_caret.m_pCaretNode;
  if (!m_pDoc || !caretNode || !caretNode->FindAncestor(NTYPE_EDITSENTENCE, TRUE)) return;
  auto group = std::make_unique<CUndoGroup>();
  CEditCR* previous = nullptr;
  auto align = [&](CEditNode* child) {
    CEditCR* lineEnd = ParagraphEndOf(child);
    if (!lineEnd || lineEnd == previous) return;
    // Children come in order, so remembering the last line end is enough to handle each paragraph
    // once. Five selected characters in one paragraph and three in the next make eight calls but
    // at most two actions.
    previous = lineEnd;
    // A paragraph that already has the alignment adds no action, so an empty group later means
    // that nothing changed.
    if (lineEnd->m_nTextAlign == nAlign) return;
    lineEnd->SetTextAlign(nAlign, group.get());
  };
  try {
    int first = 0;
    int last = 0;
    if (m_caret.m_pAnchor && caretNode->GetSelectionRange(&m_caret, &first, &last)) {
      CQVXMLNode* parent = caretNode->GetParent();
      // The range includes its last index. Without a selection, or when no range can be had, the
      // caret's paragraph alone is aligned.
      for (int i = first; parent && i <= last; ++i) {
        auto* child = dynamic_cast<CEditNode*>(parent->GetChildAt(i));
        if (child && (child->m_nType & NT_CHARACTER)) align(child);
      }
    } else {
      align(caretNode);
    }
  } catch (...) {
  }
  // The count is read before the group is moved away. After an exception, the actions recorded so
  // far are still pushed here. When the push is refused, the document is not marked modified.
  if (group->GetCount() == 0 || !PushWithinFileBound(std::move(group), nullptr)) return;
  m_pDoc->SetModifiedFlag(TRUE);
  caretNode->SetSentenceModified(1);
  OnUpdate(nullptr, 0, nullptr);
}

void CVorelView::CheckTextAlign(CCmdUI* pCmdUI, int nAlign) {
  // Only the caret's own paragraph counts, even when a selection spans several with different
  // alignments.
  const CEditCR* lineEnd = ParagraphEndOf(m_caret.m_pCaretNode);
  pCmdUI->SetCheck(lineEnd && lineEnd->m_nTextAlign == nAlign);
}

void CVorelView::OnUpdateAlignLeft(CCmdUI* pCmdUI) {
  // Only the label follows the writing direction, "top" or "left"; the alignment checked is the
  // same.
  pCmdUI->SetText(m_mapper.m_bVertical ? QString::fromUtf16(u"上寄せ") : QString::fromUtf16(u"左寄せ"));
  CheckTextAlign(pCmdUI, AlignLeft);
}

void CVorelView::OnUpdateAlignRight(CCmdUI* pCmdUI) {
  pCmdUI->SetText(m_mapper.m_bVertical ? QString::fromUtf16(u"下寄せ") : QString::fromUtf16(u"右寄せ"));
  CheckTextAlign(pCmdUI, AlignRight);
}

void CVorelView::OnUpdateAlignCenter(CCmdUI* pCmdUI) { CheckTextAlign(pCmdUI, AlignCenter); }
void CVorelView::OnUpdateAlignJustify(CCmdUI* pCmdUI) { CheckTextAlign(pCmdUI, AlignJustify); }
void CVorelView::OnUpdateAlignDistribute(CCmdUI* pCmdUI) { CheckTextAlign(pCmdUI, AlignDistribute); }
void CVorelView::OnUpdateFormatBullet(CCmdUI* pCmdUI) { CheckTextAlign(pCmdUI, AlignBullet); }

// Check marks of the character commands follow the input format.
void CVorelView::OnUpdateFormatBold(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_caret.m_lfNew.lfWeight > FW_NORMAL); }
void CVorelView::OnUpdateFormatItalic(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_caret.m_lfNew.lfItalic != 0); }
// Condensed and expanded are values 1 and 2 of one field, so at most one of them is checked;
// subscript and superscript share a field in the same way.
void CVorelView::OnUpdateFormatCondensed(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_caret.m_nFontStretch == 1); }
void CVorelView::OnUpdateFormatExpanded(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_caret.m_nFontStretch == 2); }
void CVorelView::OnUpdateFormatSubscript(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_caret.m_nBaselineShift == 1); }
void CVorelView::OnUpdateFormatSuperscript(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_caret.m_nBaselineShift == 2); }
void CVorelView::OnUpdateFormatBorder(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_caret.m_nBorderStyle != 0); }

// The lines are those of the character before the caret, or of the caret node at the start.
CEditNode* CVorelView::CaretLineSource() const {
  CEditNode* node = m_caret.m_pCaretNode;
  if (!node) return nullptr;
  auto* previous = dynamic_cast<CEditNode*>(node->GetPrevSibling());
  // With the caret between an underlined A and a plain B, the caret node is B but A is returned,
  // so the underline command shows as checked.
  return previous ? previous : node;
}

void CVorelView::OnUpdateFormatUnderline(CCmdUI* pCmdUI) {
  const CEditNode* node = CaretLineSource();
  pCmdUI->SetCheck(node && node->m_nUnderlineStyle != 0);
}

void CVorelView::OnUpdateFormatStrikeOut(CCmdUI* pCmdUI) {
  const CEditNode* node = CaretLineSource();
  pCmdUI->SetCheck(node && node->m_nLineThroughStyle != 0);
}
