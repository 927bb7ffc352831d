/*
 * Keeps the items' texts and face names in two parallel vectors, while the combo itself holds only
 * empty strings, so what the user sees comes from DrawItem. AddItem grows the vectors and the
 * combo together, which makes a combo index valid in both. The constructor looks up the two faces,
 * and CreateFonts must run before drawing to make the fonts from them.
 */
#include "ui/GlyphCombo.h"

#include "model/FontList.h"
#include "platform/AnsiCodePage.h"
#include "ui/SystemMetrics.h"

namespace {

constexpr int kItemHeight = 24;
constexpr int kFieldHeight = 26;
constexpr int kGlyphStep = 12;
constexpr int kGlyphInset = 24;
constexpr int kDownward = 2700;

}  // namespace

const char* CGlyphCombo::GaijiFaceName() { return "@Halvern Gaiji"; }

CGlyphCombo::CGlyphCombo(QWidget* pParent) : COwnerDrawCombo(pParent) {
  FindFontByFaceName(WideToAnsi(u"@ＭＳ 明朝").c_str(), &m_lfMincho);
  FindFontByFaceName(GaijiFaceName(), &m_lfGaiji);
  setMinimumHeight(kFieldHeight + 2 * style()->pixelMetric(QStyle::PM_ComboBoxFrameWidth));
}

BOOL CGlyphCombo::CreateFonts(int nHeight) {
  // The negative height asks for the character height rather than the cell height. Angles are in
  // tenths of a degree, so 2700 turns the baseline 270 degrees and the text runs down.
  for (LOGFONTA* lf : {&m_lfMincho, &m_lfGaiji}) {
    lf->lfHeight = -nHeight;
    lf->lfWidth = 0;
    lf->lfEscapement = kDownward;
    lf->lfOrientation = kDownward;
  }
  m_fontMincho.DeleteObject();
  m_fontGaiji.DeleteObject();
  m_fontMincho.CreateFontIndirect(&m_lfMincho);
  update();
  return m_fontGaiji.CreateFontIndirect(&m_lfGaiji);
}

void CGlyphCombo::AddItem(const char16_t* text, LPCSTR faceName) {
  addItem(QString());
  m_texts.emplace_back(text);
  m_faceNames.emplace_back(faceName ? faceName : "");
}

std::string CGlyphCombo::GetItem(int nIndex, CStringW& text) const {
  if (nIndex < 0 || size_t(nIndex) >= m_texts.size()) {
    text = CStringW();
    return std::string();
  }
  text = m_texts[size_t(nIndex)];
  return m_faceNames[size_t(nIndex)];
}

int CGlyphCombo::FindItem(const CStringW& text, BOOL bGaiji) const {
  for (size_t i = 0; i < m_texts.size(); ++i) {
    if (m_texts[i] != text) continue;
    // The part without "@" is enough here, so the horizontal and the vertical face name both
    // match.
    if (bGaiji && m_faceNames[i].find("Halvern Gaiji") == std::string::npos) continue;
    return int(i);
  }
  return -1;
}

int CGlyphCombo::GetItemHeight() const { return kItemHeight; }

void CGlyphCombo::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  CDC* pDC = lpDrawItemStruct->pDC;
  const CRect& rc = lpDrawItemStruct->rcItem;
  pDC->SetBkMode(TRANSPARENT);
  const bool bSelected = lpDrawItemStruct->itemState & ODS_SELECTED;
  pDC->FillSolidRect(&rc, bSelected ? GetSysColor(COLOR_HIGHLIGHT) : RGB(255, 255, 255));
  pDC->SetTextColor(bSelected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : RGB(0, 0, 0));
  const int nIndex = int(lpDrawItemStruct->itemID);
  // An index outside the list, such as -1 with nothing selected, gets the background only.
  if (nIndex < 0 || size_t(nIndex) >= m_texts.size()) return;
  const CStringW& text = m_texts[size_t(nIndex)];
  // Only the exact name with its "@" picks the gaiji font; an empty or other face name is drawn in
  // Mincho.
  CFont* pFont = m_faceNames[size_t(nIndex)] == GaijiFaceName() ? &m_fontGaiji : &m_fontMincho;
  // One character per step, 12 pixels apart: the third starts 24 pixels below the top.
  for (int k = 0; k < text.GetLength(); ++k) {
    CFont* old = pDC->SelectObject(pFont);
    pDC->TextOutW(rc.right - kGlyphInset, rc.top + kGlyphStep * k, text.GetString() + k, 1);
    pDC->SelectObject(old);
  }
}
