/*
 * Translates between the dialog's members and the two records it edits. TakeRecords loads the
 * members before the dialog runs, and GiveRecords writes them back after OK. Both map the line
 * through kLineItems and shift the number style by one, as the record counts from 1 and the dialog
 * from 0.
 */
#include <iterator>

#include "model/CharacterProperties.h"
#include "model/FontProperties.h"
#include "model/KasenRenbanProperties.h"
#include "platform/AnsiCodePage.h"
#include "ui/KasenRenbanDlg.h"

namespace {

// The line styles in list order, with the underline (style, width) each stands for.
constexpr std::pair<int, int> kLineItems[] = {{1, 1}, {2, 1}, {1, 3}, {4, 1}, {3, 1}, {5, 1}, {6, 1}, {7, 1}};
constexpr int kThickItem = 2;
constexpr int kOwnTextStyle = CKasenRenbanProperties::NumberString;

}  // namespace

// Styles 2 to 7 pick their own item; any other style is solid, or thick at width 3.
int CKasenRenbanDlg::LineItemOf(int nStyle, int nWidth) {
  // Width plays no part for styles 2 to 7: (4, 1) and (4, 3) both give item 3. For style 1, width
  // 3 gives item 2 and other widths item 0.
  if (nStyle >= 2 && nStyle <= 7)
    for (int i = 0; i < int(std::size(kLineItems)); ++i)
      if (i != kThickItem && kLineItems[i].first == nStyle) return i;
  return nWidth == 3 ? kThickItem : 0;
}

std::pair<int, int> CKasenRenbanDlg::LineOfItem(int nItem) {
  // An index outside the table, such as -1 for no selection, gives the first entry, (1, 1).
  return nItem >= 0 && nItem < int(std::size(kLineItems)) ? kLineItems[nItem] : kLineItems[0];
}

void CKasenRenbanDlg::TakeRecords(const CKasenRenbanProperties& style, const CCharacterProperties& line) {
  const KASEN_RENBAN_FIELDS& kasen = *style.m_kasen;
  m_nLineStyle = LineItemOf(int(line.m_nUnderlineStyle), int(line.m_nUnderlineWidth));
  // A style outside the known range opens as StyleCircled; a stored 3 becomes 2, StyleKana.
  const bool bKnown = kasen.nNumberStyle >= 1 && kasen.nNumberStyle <= kOwnTextStyle;
  m_nStyle = bKnown ? int(kasen.nNumberStyle) - 1 : StyleCircled;
  if (kasen.nNumberStyle == kOwnTextStyle) m_strOwn = style.m_strKasenString;
  m_nStart = kasen.nForcedNumber > 0 ? int(kasen.nForcedNumber) : 0;
  m_strFace = CStringW(AnsiToWide(kasen.szNumberFace));
  m_nSize = int(kasen.nNumberSize);
}

void CKasenRenbanDlg::GiveRecords(CKasenRenbanProperties& style, CCharacterProperties& line) const {
  const auto [nStyle, nWidth] = LineOfItem(m_nLineStyle);
  line.m_nUnderlineStyle = nStyle;
  line.m_nUnderlineWidth = nWidth;
  style.m_kasen.Modify([&](KASEN_RENBAN_FIELDS& kasen) {
    kasen.nNumberStyle = m_nStyle + 1;
    // Automatic is 0 in the dialog but -1 in the record; TakeRecords turns any value that is not
    // positive back into 0.
    kasen.nForcedNumber = m_nStart > 0 ? m_nStart : -1;
    CopyFaceName(kasen.szNumberFace, WideToAnsi(m_strFace.str()).c_str());
    kasen.nNumberSize = m_nSize;
  });
  // This reads the style just written by Modify. With any other style the record's own text stays
  // as it was.
  if (style.m_kasen->nNumberStyle == kOwnTextStyle) style.m_strKasenString = m_strOwn;
}
