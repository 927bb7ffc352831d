#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include <cstring>

#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "elements/EditPrint.h"
#include "math/EditMath.h"
#include "model/DefaultFonts.h"
#include "model/GdiCache.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"
#include "resources/Resource.h"
#include "ui/CmdUI.h"
#include "ui/FontDefaultSheet.h"

namespace {

// The text formats go into the first three entries in either direction: those are the ones
// the nodes take their fonts from.
DEFAULT_FONTS FontsFromSheet(const CFontDefaultSheet& sheet) {
  DEFAULT_FONTS fonts = g_DefaultFonts;
  for (int i = 0; i < CFontDefaultSheet::RowCount; ++i) {
    const FONT_DEFAULT_ROW& text = sheet.m_text[size_t(i)];
    const FONT_DEFAULT_ROW& math = sheet.m_math[size_t(i)];
    fonts.entries[DEFAULT_FONTS::Default + i] = DEFAULT_FONT{text.lf, text.bItalic, text.nHeight};
    fonts.entries[DEFAULT_FONTS::MathDefault + i] = DEFAULT_FONT{math.lf, math.bItalic, math.nHeight};
  }
  return fonts;
}

}  // namespace

void CVorelView::OnViewLineEnds() {
  g_bShowLineEnds = !g_bShowLineEnds;
  Invalidate();
}

void CVorelView::OnUpdateViewLineEnds(CCmdUI* pCmdUI) {
  pCmdUI->Enable();
  pCmdUI->SetCheck(g_bShowLineEnds ? 1 : 0);
}

void CVorelView::OnUpdateNeedSelection(CCmdUI* pCmdUI) { pCmdUI->Enable(m_caret.m_pAnchor != nullptr); }

// The chosen formats go to the selection. A selection of a whole question sentence also makes
// them the program's defaults, and its line end takes the new typing font; the gaiji face
// never becomes a default.
// A selection over a whole question sentence (all but at most its closing line end) sets
// the program's defaults; a gaiji face never becomes one.
bool CVorelView::IsWholeSentence(const CQVXMLNode* pParent, int nFirst, int nLast, const char* pszFace) {
  return pParent && pParent->m_nType == NTYPE_EDITSENTENCE && nFirst == 0 && nLast + 2 >= pParent->GetChildCount() &&
         !std::strstr(pszFace, "Halvern");
}

// A page break's mark takes no font: the sheet keeps none of it.
void CVorelView::OnFormatFont() {
  if (!m_caret.m_pAnchor || !m_caret.m_pCaretNode || !m_pDoc || CaretInPageBreak()) return;
  const BOOL bVertical = m_mapper.m_bVertical;
  CFontDefaultSheet sheet(this, IDS_FONT, 0);
  FillSheet(sheet, bVertical);
  if (sheet.DoModal() != IDOK) return;
  auto group = std::make_unique<CUndoGroup>();
  try {
    const DEFAULT_FONTS fonts = FontsFromSheet(sheet);
    const FONT_DEFAULT_ROW& chosen = sheet.m_text[CFontDefaultSheet::RowDefault];
    TakeCaretFace(chosen.lf);
    m_caret.m_lfNew.lfHeight = -std::abs(chosen.nHeight);
    m_caret.m_lfNew.lfWidth = 0;
    int first = 0;
    int last = 0;
    if (!m_caret.m_pCaretNode->GetSelectionRange(&m_caret, &first, &last)) return;
    CQVXMLNode* parent = m_caret.m_pCaretNode->GetParent();
    const bool bWhole = IsWholeSentence(parent, first, last, chosen.lf.lfFaceName);
    for (int i = first; i <= last; ++i) {
      if (auto* node = dynamic_cast<CEditNode*>(parent->GetChildAt(i)); node && node->m_nType != NTYPE_EDITKAIPAGE) {
        node->ApplyDefaultFonts(fonts, group.get());
        node->ApplyDefaultFontHeight(fonts, group.get());
      }
    }
    auto* lineEnd = dynamic_cast<CEditNode*>(parent->GetChildAt(parent->GetChildCount() - 1));
    if (bWhole && lineEnd && (lineEnd->m_nType & NT_LINEBREAK)) {
      LOGFONTA lf = m_caret.m_lfNew;
      LayAsText(&lf, bVertical);
      lineEnd->SetLogFont(lf, group.get());
    }
    CEditMath::TakeLineEndsAsReadAround(parent, group.get());
    if (group->GetCount() > 0 && !PushWithinFileBound(std::move(group), nullptr)) return;
    if (bWhole) {
      StoreProgramDefaults(sheet, bVertical);
      // The parts' own fonts are not kept: reading gives them the defaults.
      if (CEditPrint* root = GetSheetRoot()) root->TakeDefaultFonts();
    }
  } catch (...) {
    if (group && group->GetCount() > 0 && !PushWithinFileBound(std::move(group), nullptr)) return;
  }
  m_pDoc->SetModifiedFlag();
  m_caret.m_pCaretNode->SetSentenceModified(1);
  OnUpdate(nullptr, 0, nullptr);
}

// Nothing the file keeps changes: the sheet is not marked modified.
void CVorelView::TakeDefaultFonts() {
  CEditPrint* root = GetSheetRoot();
  if (!root) return;
  root->TakeDefaultFonts();
  OnUpdate(nullptr, 0, nullptr);
}

void CVorelView::showEvent(QShowEvent* event) {
  QAbstractScrollArea::showEvent(event);
  if (QWindow* window = windowHandle())
    connect(window, &QWindow::screenChanged, this, &CVorelView::OnDisplayChange, Qt::UniqueConnection);
}

// Another screen: the buffer is made again for its pixel ratio, and the mapper takes its
// resolution. The layout does not depend on either.
void CVorelView::OnDisplayChange() {
  m_buffer = QImage();
  m_bBufferFailed = false;
  m_mapper.SetResolution(logicalDpiX(), logicalDpiY(), 0);
  UpdateScrollSizes();
  Invalidate();
}
