// The numbering dialog: the selection's numbering or, without one, the application's defaults.
#include "elements/KasenSelection.h"
#include "app/desktop/VorelAppSettings.h"
#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "model/EditNode.h"
#include "ui/KasenRenbanDlg.h"

namespace {

constexpr int kOwnTextStyle = CKasenRenbanProperties::NumberString;

}  // namespace

int CVorelView::RunKasenRenbanDlg(int bDefaultOnly, CKasenRenbanProperties* pStyle, CCharacterProperties* pUnderline) {
  CKasenRenbanDlg dialog(this, m_pDoc ? m_pDoc->GetMessageService() : nullptr);
  dialog.m_bDisable = bDefaultOnly;
  dialog.TakeRecords(*pStyle, *pUnderline);
  const int result = dialog.DoModal();
  if (result == IDOK) dialog.GiveRecords(*pStyle, *pUnderline);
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
  if (sample && sample->m_kasen->nNumberStyle > 0) {
    style.Copy(*sample);
    const auto [nStyle, nWidth] = CKasenSelection::SideLineOf(*sample);
    line.m_nUnderlineStyle = nStyle;
    line.m_nUnderlineWidth = nWidth;
  }
  if (RunKasenRenbanDlg(sample == nullptr, &style, &line) != IDOK) return;
  InsertKasenRenban(&style, &line);
  if (style.m_kasen->nNumberStyle == kOwnTextStyle) return;
  m_pSettings->m_DefaultBango.Copy(style);
  m_pSettings->m_DefaultBango.m_kasen.Modify([](KASEN_RENBAN_FIELDS& k) { k.nForcedNumber = -1; });
  m_pSettings->m_DefaultBango.m_strKasenString = CStringW();
  m_pSettings->m_DefaultUnderline.Copy(line);
}
