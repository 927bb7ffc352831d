#include <cstdlib>
#include <cstring>
#include <memory>

#include "elements/FormatWalker.h"
#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "elements/EditKan.h"
#include "elements/EditPrint.h"
#include "model/DefaultFonts.h"
#include "model/EditNode.h"
#include "model/NodeTypes.h"
#include "resources/Resource.h"
#include "ui/FormatToolBar.h"
#include "ui/MainFrame.h"
#include "ui/MessageService.h"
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
  if (nCode == TBN_FONT_ENTER && nIDFrom == ID_FONT_SIZE_COMBO) OnNotifyApplyFontSize(&result);
  if (nCode == TBN_FONT_REFRESH && nIDFrom == ID_FONT_SIZE_COMBO) OnNotifySyncFormatBar(&result);
}

int CVorelView::GetFormatBarFont(LOGFONTA* pLogFont) const {
  CFormatToolBar* bar = GetFormatToolBar();
  return bar ? bar->GetSelectedFont(pLogFont) : -1;
}

void CVorelView::SetFormatBarFontName(const char* pszFace) {
  if (CFormatToolBar* bar = GetFormatToolBar()) bar->SetFontName(pszFace);
}

// The size as a LOGFONT height (negative); FALSE when the box holds no number.
BOOL CVorelView::GetFormatBarFontSize(int* pnHeight) const {
  CFormatToolBar* bar = GetFormatToolBar();
  int height = 0;
  if (!bar || !bar->GetFontSize(&height)) return FALSE;
  *pnHeight = -std::abs(height);
  return TRUE;
}

void CVorelView::SetFormatBarFontSize(int nHeight) {
  if (CFormatToolBar* bar = GetFormatToolBar()) bar->SetFontSize(std::abs(nHeight));
}

void CVorelView::SyncFormatBar() {
  if (!m_caret.m_pCaretNode) return;
  SetFormatBarFontName(m_caret.m_lfNew.lfFaceName);
  SetFormatBarFontSize(m_caret.m_lfNew.lfHeight);
}

void CVorelView::OnNotifySyncFormatBar(LRESULT* pResult) {
  if (pResult) *pResult = 1;
  SyncFormatBar();
}

void CVorelView::SetFrameWritingMode(BOOL bVertical) {
  if (CMainFrame* frame = GetParentFrame()) frame->SetWritingMode(bVertical);
}

void CVorelView::ShowFormatMessage(const char16_t* pszText) {
  if (!m_pDoc || !m_pDoc->GetMessageService()) return;
  m_pDoc->GetMessageService()->ShowMessage(CStringW(pszText), CStringW(kMessageCaption), MB_BUTTONS_OK,
                                           MB_ICON_INFORMATION);
}

namespace {

// What the face passes over in a selection, inside an answer or a kanbun block as everywhere
// else: the file keeps no face of a formula, picture, table, object, question number or points
// node; reading gives a formula's parts theirs, numbers and points the font a new one has, and
// the others the font of any new node.
bool SparedByFace(const CEditNode& node) {
  return (node.m_nType & (NT_MATH | NT_QUESTIONNUMBER)) || node.m_nType == NTYPE_EDITGRAPHIC ||
         node.m_nType == NTYPE_EDITTABLE || node.m_nType == NTYPE_EDITOBJECT || node.m_nType == NTYPE_EDITHAITEN;
}

void SetFaceOfText(CEditNode& node, const char* pszFace, CUndoGroup* pUndo) {
  if (SparedByFace(node)) return;
  if (!std::strstr(node.m_lf->lfFaceName, "Halvern Gaiji")) node.SetFontFace(pszFace, pUndo);
  for (int i = 0; i < node.GetChildCount(); ++i)
    if (CEditNode* child = node.GetEditChildAt(i)) SetFaceOfText(*child, pszFace, pUndo);
}

}  // namespace

void CVorelView::OnSelChangeFontName() {
  ApplyFontName();
  setFocus();
}

// The chosen face goes to the typing font and the selection; the gaiji face is refused for
// a selection.
void CVorelView::ApplyFontName() {
  LOGFONTA lf{};
  if (GetFormatBarFont(&lf) < 0) return;
  TakeCaretFace(lf);
  int first = 0;
  int last = 0;
  if (!m_caret.m_pAnchor || !m_caret.m_pCaretNode || !m_caret.m_pCaretNode->GetSelectionRange(&m_caret, &first, &last))
    return;
  if (std::strstr(lf.lfFaceName, "Halvern Gaiji")) {
    ShowFormatMessage(u"外字を入力する際は、外字パレットを使用して下さい。");
    return;
  }
  auto face = [&lf](CEditNode* node, CUndoGroup* pUndo) {
    node->SetFontFaceRecursive(lf.lfFaceName, TRUE, TRUE, pUndo);
  };
  CFormatWalker::ACTIONS actions;
  actions.set = face;
  actions.block = [&lf](CEditNode* node, CUndoGroup* pUndo) { SetFaceOfText(*node, lf.lfFaceName, pUndo); };
  RunFormatWalk(CFormatWalker(FormatWalk::FontFace, std::move(actions)));
}

void CVorelView::OnSelChangeFontSize() {
  ApplyFontSize();
  setFocus();
}

void CVorelView::OnNotifyApplyFontSize(LRESULT* pResult) {
  if (pResult) *pResult = 1;
  OnSelChangeFontSize();
}

namespace {

CFormatWalker SizeWalker(CSize size) {
  CFormatWalker::ACTIONS actions;
  actions.set = [size](CEditNode* node, CUndoGroup* pUndo) { node->SetFontSize(size, pUndo); };
  actions.block = [](CEditNode* node, CUndoGroup* pUndo) {
    if (auto* block = dynamic_cast<CEditKan*>(node)) block->UpdatePartFonts(pUndo);
  };
  actions.other = [size](CEditNode* node, CUndoGroup* pUndo) {
    if (IsFormulaContainer(node->m_nType)) {
      node->SetFontSize(size, pUndo);
      node->ApplyFontSize(pUndo);
    } else {
      node->SetFontHeightRecursiveMath(size, TRUE, pUndo);
    }
  };
  return CFormatWalker(FormatWalk::FontSize, std::move(actions));
}

// Only the size: the caret's weight, slant and face are its characters' own, which the file
// keeps with them, and reading gives the default font to what it makes anew.
void TakeDefaultSize(int height, BOOL bVertical) {
  LOGFONTA lf;
  GetDefaultFont(&lf, bVertical);
  lf.lfHeight = height;
  lf.lfWidth = 0;
  SetDefaultFont(&lf, bVertical);
  SetDefaultHeight(std::abs(height));
}

}  // namespace

// A whole question sentence also makes the size the default of the writing direction, and its
// closing line end takes the whole typing font. The default height is kept positive, as the
// settings and the font-default dialog hold it.
void CVorelView::ApplyFontSize() {
  int height = 0;
  if (!GetFormatBarFontSize(&height)) {
    ShowFormatMessage(u"数値が正しくありません。");
    return;
  }
  m_caret.m_lfNew.lfHeight = height;
  m_caret.m_lfNew.lfWidth = 0;
  const CFormatWalker walker = SizeWalker(CSize(0, height));
  // The default text and the line end lie as the writing direction lays text.
  LOGFONTA lf = m_caret.m_lfNew;
  LayAsText(&lf, m_mapper.m_bVertical);
  RunFormat([&](CQVXMLNode* parent, int first, int last, CUndoGroup* pUndo) {
    const bool bWhole = IsWholeSentence(parent, first, last, m_caret.m_lfNew.lfFaceName);
    if (bWhole) {
      TakeDefaultSize(height, m_mapper.m_bVertical);
      // The parts' own fonts are not kept: reading gives them the defaults.
      if (CEditPrint* root = GetSheetRoot()) root->TakeDefaultFonts();
    }
    walker.Walk(parent, first, last, pUndo);
    if (!bWhole) return;
    auto* lineEnd = dynamic_cast<CEditNode*>(parent->GetChildAt(parent->GetChildCount() - 1));
    if (lineEnd && (lineEnd->m_nType & NT_LINEBREAK)) lineEnd->SetLogFont(lf, pUndo);
  });
}
