#include <cstdlib>

#include "app/VorelView.h"
#include "model/EditNode.h"
#include "resources/Resource.h"
#include "ui/FormatToolBar.h"
#include "ui/MainFrame.h"
#include "ui/StandardToolBar.h"
#include "ui/ToolBarNotify.h"

CFormatToolBar* CVorelView::GetFormatToolBar() const {
  CMainFrame* frame = GetParentFrame();
  return frame ? frame->GetFormatToolBar() : nullptr;
}

// What the toolbars report of their boxes, as their owner's notifications reach the view.
void CVorelView::OnToolBarNotify(int nCode, UINT nIDFrom) {
  LRESULT result = 0;
  if (nCode == TBN_ZOOM_ENTER && nIDFrom == ID_ZOOM_COMBO) OnZoomComboNotify(&result);
  if (nCode == TBN_FONT_ENTER && nIDFrom == ID_FONT_SIZE_COMBO) OnFontSizeComboNotify(&result);
  if (nCode == TBN_FONT_REFRESH && nIDFrom == ID_FONT_SIZE_COMBO) OnFontRefreshNotify(&result);
}

void CVorelView::OnFontRefreshNotify(LRESULT* pResult) {
  if (pResult) *pResult = 1;
  CFormatToolBar* bar = GetFormatToolBar();
  if (!bar) return;
  bar->SetFontName(m_caret.m_lfNew.lfFaceName);
  bar->SetFontSize(std::abs(m_caret.m_lfNew.lfHeight));
}

void CVorelView::OnFontSizeComboNotify(LRESULT* pResult) {
  if (pResult) *pResult = 1;
  OnFontSizeCombo();
}

// The chosen face goes to the typing font and the selection.
void CVorelView::OnFontNameCombo() {
  CFormatToolBar* bar = GetFormatToolBar();
  LOGFONTA lf{};
  if (bar && bar->GetSelectedFont(&lf) >= 0) {
    TakeCaretFace(lf);
    ApplyToSelection([&lf](CEditNode* node, CUndoGroup* pUndo) {
      node->SetFontFaceRecursive(lf.lfFaceName, TRUE, FALSE, pUndo);
    });
  }
  setFocus();
}

void CVorelView::OnFontSizeCombo() {
  CFormatToolBar* bar = GetFormatToolBar();
  int height = 0;
  if (bar && bar->GetFontSize(&height)) {
    m_caret.m_lfNew.lfHeight = -height;
    m_caret.m_lfNew.lfWidth = 0;
    ApplyToSelection([height](CEditNode* node, CUndoGroup* pUndo) {
      node->SetFontHeightRecursive(CSize(0, -height), TRUE, pUndo);
    });
  }
  setFocus();
}

// One undo group over the selected nodes of the caret's parent; nothing without a selection.
void CVorelView::ApplyToSelection(const std::function<void(CEditNode*, CUndoGroup*)>& apply) {
  if (!m_caret.m_pAnchor || !m_caret.m_pCaretNode) return;
  RunEdit([&](CUndoGroup* pUndo, BOOL* pbPickFont) {
    *pbPickFont = FALSE;
    int first = 0;
    int last = 0;
    if (!m_caret.m_pCaretNode->GetSelectionRange(&m_caret, &first, &last)) return FALSE;
    CQVXMLNode* parent = m_caret.m_pCaretNode->GetParent();
    for (int i = first; i <= last; ++i) {
      if (auto* node = dynamic_cast<CEditNode*>(parent->GetChildAt(i))) apply(node, pUndo);
    }
    return TRUE;
  });
}
