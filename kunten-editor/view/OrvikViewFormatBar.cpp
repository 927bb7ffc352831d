// The format bar's face and size lists and their synchronisation with the caret.
#include <cstdlib>
#include <cstring>
#include <memory>

#include "elements/EditKan.h"
#include "elements/FormatWalker.h"
#include "kunten-editor/doc/EditKanSentence.h"
#include "kunten-editor/doc/OrvikDoc.h"
#include "kunten-editor/view/OrvikView.h"
#include "kunten-editor/view/OrvikViewHost.h"
#include "model/DefaultFonts.h"
#include "model/EditNode.h"
#include "model/FontProperties.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"
#include "ui/MessageService.h"
#include "ui/ToolBarNotify.h"

namespace {

// The one control whose notifications OnFormatBarNotify answers; the rest go back to the caller as
// not handled.
constexpr UINT kFontSizeList = 32779;

}  // namespace

void COrvikView::ShowInformation(const char16_t* pszText) {
  // Without a message service nothing is shown, and the commands that call this still stop after
  // it.
  if (m_pMessages)
    m_pMessages->ShowMessage(CStringW(pszText), CStringW(GetHost().GetProductName().toStdU16String()), MB_BUTTONS_OK,
                             MB_ICON_INFORMATION);
}

void COrvikView::OnSelChangeFontName() {
  ApplyFontName();
  // The keyboard goes back to the passage even when ApplyFontName changed nothing.
  setFocus();
}

// The face goes to the input format; with a selection, to the selected characters and
// blocks too, never the gaiji face.
void COrvikView::ApplyFontName() {
  LOGFONTA lf{};
  // A negative index means no face is selected, as with the base host, and the input format stays
  // untouched.
  if (GetHost().GetSelectedFont(&lf) < 0) return;
  LOGFONTA& input = m_caret.m_lfNew;
  // The fields are copied one at a time so that the caret's height, weight and slant survive a
  // change of face.
  input.lfCharSet = lf.lfCharSet;
  input.lfOutPrecision = lf.lfOutPrecision;
  input.lfClipPrecision = lf.lfClipPrecision;
  input.lfQuality = lf.lfQuality;
  input.lfPitchAndFamily = lf.lfPitchAndFamily;
  CopyFaceName(input.lfFaceName, lf.lfFaceName);
  if (!m_caret.m_pAnchor) return;
  if (std::strstr(lf.lfFaceName, "Halvern Gaiji")) {
    ShowInformation(u"外字を入力する際は、外字パレットを使用して下さい。");
    return;
  }
  const std::string face = lf.lfFaceName;
  CFormatWalker::ACTIONS actions;
  actions.set = [face](CEditNode* node, CUndoGroup* pUndo) { node->SetFontFace(face.c_str(), pUndo); };
  actions.block = [face](CEditNode* node, CUndoGroup* pUndo) {
    node->SetFontFaceRecursive(face.c_str(), TRUE, TRUE, pUndo);
  };
  // Characters get the face one by one through set, blocks as a whole through block; TRUE leaves
  // out the in-text answers among the selected siblings.
  RunFormatWalk(CFormatWalker(FormatWalk::FontFace, std::move(actions)), TRUE);
}

namespace {

// Only the size: the caret's weight, slant and face are its characters' own.
void TakeDefaultSize(int size) {
  LOGFONTA lf{};
  GetDefaultFont(&lf, TRUE);
  // A negative lfHeight asks for the character height, not the cell height, and width 0 lets the
  // font keep its own proportions.
  lf.lfHeight = -size;
  lf.lfWidth = 0;
  SetDefaultFont(&lf, TRUE);
}

}  // namespace

void COrvikView::OnSelChangeFontSize() {
  ApplyFontSize();
  setFocus();
}

BOOL COrvikView::OnNotifyApplyFontSize() {
  OnSelChangeFontSize();
  // TRUE says the notification was handled, also when the size was refused with a message.
  return TRUE;
}

// A selection over the whole passage (all but at most its last line end) also makes the size
// the vertical Default format, and the passage's last line end takes the input format.
void COrvikView::ApplyFontSize() {
  int size = 0;
  if (!GetHost().GetFontSize(&size)) {
    ShowInformation(u"数値が正しくありません。");
    return;
  }
  // The sign is dropped first, so 423 and -423 both store lfHeight -423.
  size = std::abs(size);
  m_caret.m_lfNew.lfHeight = -size;
  m_caret.m_lfNew.lfWidth = 0;
  int first = 0;
  int last = 0;
  CEditNode* caret = m_caret.m_pCaretNode;
  if (!caret || !m_caret.m_pAnchor || !caret->GetSelectionRange(&m_caret, &first, &last)) return;
  CQVXMLNode* parent = caret->GetParent();
  // With 10 children a selection from 0 to 8 or 9 counts as whole, since 8 + 2 >= 10, while one
  // ending at 7 does not.
  const bool bWhole = dynamic_cast<CEditKanSentence*>(parent) && first == 0 &&
                      last + 2 >= parent->GetChildCount() && !std::strstr(m_caret.m_lfNew.lfFaceName, "Halvern");
  if (bWhole) TakeDefaultSize(size);
  const LOGFONTA input = m_caret.m_lfNew;
  CFormatWalker::ACTIONS actions;
  actions.set = [size](CEditNode* node, CUndoGroup* pUndo) { node->SetFontSize(CSize(0, -size), pUndo); };
  actions.block = [](CEditNode* node, CUndoGroup* pUndo) {
    if (auto* block = dynamic_cast<CEditKan*>(node)) block->UpdatePartFonts(pUndo);
  };
  const CFormatWalker walker(FormatWalk::FontSize, std::move(actions));
  // Runs after the walk in the same undo group, so one undo also restores the line end, which may
  // lie just past the selection. If the walk throws, this step is skipped.
  auto lineEnd = [bWhole, parent, input](CUndoGroup* pUndo) {
    auto* last = dynamic_cast<CEditNode*>(parent->GetChildAt(parent->GetChildCount() - 1));
    if (bWhole && last && (last->m_nType & NT_LINEBREAK)) last->SetLogFont(input, pUndo);
  };
  // Called directly because RunFormatWalk has no finishing step; in-text answers are therefore
  // resized too.
  RunRangeCommand(
      first, last, [&walker](CEditNode* node, CUndoGroup* pUndo) { walker.WalkNode(node, pUndo); }, lineEnd);
}

BOOL COrvikView::OnFormatBarNotify(int nCode, UINT nIDFrom) {
  if (nIDFrom != kFontSizeList) return FALSE;
  if (nCode == TBN_FONT_ENTER) return OnNotifyApplyFontSize();
  if (nCode == TBN_FONT_REFRESH) return OnNotifySyncFormatBar();
  return FALSE;
}

BOOL COrvikView::OnNotifySyncFormatBar() {
  SyncFormatBar();
  return TRUE;
}

void COrvikView::SyncFormatBar() {
  // Without a caret node the bar keeps what it shows.
  if (!m_caret.m_pCaretNode) return;
  GetHost().SetFontName(m_caret.m_lfNew.lfFaceName);
  GetHost().SetFontSize(std::abs(int(m_caret.m_lfNew.lfHeight)));
}
