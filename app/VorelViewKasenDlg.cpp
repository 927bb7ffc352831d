// The numbering dialog: the selection's numbering or, without one, the application's defaults.
#include <iterator>

#include "app/KasenSelection.h"
#include "app/VorelAppSettings.h"
#include "app/VorelDoc.h"
#include "app/VorelView.h"
#include "model/EditNode.h"
#include "model/FontProperties.h"
#include "platform/AnsiCodePage.h"
#include "ui/KasenRenbanDlg.h"

namespace {

// The dialog's line styles in list order, with the underline (style, width) each stands for.
struct LINE_ITEM {
  int nStyle;
  int nWidth;
};
constexpr LINE_ITEM kLineItems[] = {{1, 1}, {2, 1}, {1, 3}, {4, 1}, {3, 1}, {5, 1}, {6, 1}, {7, 1}};
constexpr int kThickItem = 2;
constexpr int kOwnTextStyle = CKasenRenbanProperties::NumberString;

// Styles 2 to 7 pick their own item; any other style is solid, or thick at width 3.
int LineItemOf(int nStyle, int nWidth) {
  if (nStyle >= 2 && nStyle <= 7)
    for (int i = 0; i < int(std::size(kLineItems)); ++i)
      if (i != kThickItem && kLineItems[i].nStyle == nStyle) return i;
  return nWidth == 3 ? kThickItem : 0;
}

LINE_ITEM LineOfItem(int nItem) {
  return nItem >= 0 && nItem < int(std::size(kLineItems)) ? kLineItems[nItem] : kLineItems[0];
}

void ToDialog(const CKasenRenbanProperties& style, const CCharacterProperties& line, CKasenRenbanDlg& dialog) {
  const KASEN_RENBAN_FIELDS& kasen = style.m_kasen;
  dialog.m_nLineStyle = LineItemOf(int(line.m_nUnderlineStyle), int(line.m_nUnderlineWidth));
  const bool bKnown = kasen.nNumberStyle >= 1 && kasen.nNumberStyle <= kOwnTextStyle;
  dialog.m_nStyle = bKnown ? int(kasen.nNumberStyle) - 1 : CKasenRenbanDlg::StyleCircled;
  if (kasen.nNumberStyle == kOwnTextStyle) dialog.m_strOwn = style.m_strKasenString;
  dialog.m_nStart = kasen.nForcedNumber > 0 ? int(kasen.nForcedNumber) : 0;
  dialog.m_strFace = CStringW(AnsiToWide(kasen.szNumberFace));
  dialog.m_nSize = int(kasen.nNumberSize);
}

void FromDialog(const CKasenRenbanDlg& dialog, CKasenRenbanProperties& style, CCharacterProperties& line) {
  const LINE_ITEM item = LineOfItem(dialog.m_nLineStyle);
  line.m_nUnderlineStyle = item.nStyle;
  line.m_nUnderlineWidth = item.nWidth;
  KASEN_RENBAN_FIELDS& kasen = style.m_kasen;
  kasen.nNumberStyle = dialog.m_nStyle + 1;
  if (kasen.nNumberStyle == kOwnTextStyle) style.m_strKasenString = dialog.m_strOwn;
  kasen.nForcedNumber = dialog.m_nStart > 0 ? dialog.m_nStart : -1;
  CopyFaceName(kasen.szNumberFace, WideToAnsi(dialog.m_strFace.str()).c_str());
  kasen.nNumberSize = dialog.m_nSize;
}

}  // namespace

int CVorelView::RunKasenRenbanDlg(int bDefaultOnly, CKasenRenbanProperties* pStyle, CCharacterProperties* pUnderline) {
  CKasenRenbanDlg dialog(this, m_pDoc ? m_pDoc->GetMessageService() : nullptr);
  dialog.m_bDisable = bDefaultOnly;
  ToDialog(*pStyle, *pUnderline, dialog);
  const int result = dialog.DoModal();
  if (result == IDOK) FromDialog(dialog, *pStyle, *pUnderline);
  return result;
}

// Opens on the selection's numbering when it has some, else on the defaults; a confirmed
// style also becomes the default, unless it is a text of the user's own.
void CVorelView::OnKasenRenbanSettings() {
  if (m_caret.m_pCaretNode && m_caret.m_pAnchor && !m_caret.m_pCaretNode->GetParent()) return;
  CKasenSelection selection;
  CEditNode* sample = nullptr;
  if (selection.Find(m_caret)) sample = selection.Sample();
  CKasenRenbanProperties style;
  CCharacterProperties line;
  style.Copy(m_pSettings->m_DefaultBango);
  line.Copy(m_pSettings->m_DefaultUnderline);
  if (sample && sample->m_kasen.nNumberStyle > 0) {
    style.Copy(*sample);
    const auto [nStyle, nWidth] = CKasenSelection::SideLineOf(*sample);
    line.m_nUnderlineStyle = nStyle;
    line.m_nUnderlineWidth = nWidth;
  }
  if (RunKasenRenbanDlg(sample == nullptr, &style, &line) != IDOK) return;
  InsertKasenRenban(&style, &line);
  if (style.m_kasen.nNumberStyle == kOwnTextStyle) return;
  m_pSettings->m_DefaultBango.Copy(style);
  m_pSettings->m_DefaultBango.m_kasen.nForcedNumber = -1;
  m_pSettings->m_DefaultBango.m_strKasenString = CStringW();
  m_pSettings->m_DefaultUnderline.Copy(line);
}
