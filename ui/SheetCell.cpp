/*
 * Holds a cell's value and format, with m_mask deciding which fields count. Setters write a field
 * and raise its bit; the getters that test the bit fall back to a default. Copying and merging
 * both end in CopyProperties and differ in how they set the receiver's mask first. Numbers live as
 * text: SetNumber formats into m_text, and GetNumber and GetBool parse it back.
 */
#include "ui/SheetCell.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <locale.h>

#include "platform/Pen.h"
#include "ui/SystemMetrics.h"

IMPLEMENT_DYNAMIC(CSheetCell, CObject)

namespace {

// The text getters return references, so an unset property needs an object that outlives the call.
const std::u16string kEmpty;

// The C locale, so that values read and write the same whatever the process locale is.
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
  return c;
}

// The ASCII the C library reads a value from; other characters end the reading.
std::string AsciiOf(const std::u16string& text) {
  std::string ascii;
  ascii.reserve(text.size());
  // 0x7F is neither a digit nor white space, so parsing stops there: "12é5" reads as 12.
  for (char16_t c : text) ascii.push_back(c < 0x80 ? char(c) : '\x7F');
  return ascii;
}

std::u16string FixedText(double value, int decimals) {
  // Enough for the widest double with 15 decimals.
  char buffer[400];
  // Clamping keeps that bound: 20 decimals act as 15, so the longest result is 309 digits, a sign,
  // a point and 15 decimals, 326 characters.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                    std::clamp(decimals, 0, 15));
  return std::u16string(buffer, result.ptr);
}

}  // namespace

// The other fields keep their old values, hidden from the getters that test the mask.
void CSheetCell::ClearAll() {
  m_mask = 0;
  m_text.clear();
}

void CSheetCell::CopyTo(CSheetCell* pDest) const {
  pDest->m_mask = m_mask;
  pDest->CopyProperties(*this, m_mask);
}

void CSheetCell::CopyFrom(const CSheetCell* pSource) { pSource->CopyTo(this); }

void CSheetCell::MergeTo(CSheetCell* pDest) const {
  // A receiver with 0x0081 and a sender with 0x0101 end at 0x0181, and the sender's text replaces
  // the receiver's.
  pDest->m_mask |= m_mask;
  pDest->CopyProperties(*this, m_mask);
}

void CSheetCell::MergeFrom(const CSheetCell* pSource) { pSource->MergeTo(this); }

// Copies the fields named in bits and leaves the mask to the caller. Font, bitmap and source are
// copied as pointers, so both cells then refer to the same objects. A new property needs a line
// here, or its bit would travel without its value.
void CSheetCell::CopyProperties(const CSheetCell& from, DWORD bits) {
  if (bits & SC_TEXT) m_text = from.m_text;
  if (bits & SC_TEXT2) m_text2 = from.m_text2;
  if (bits & SC_LABEL) m_label = from.m_label;
  if (bits & SC_DATATYPE) m_nDataType = from.m_nDataType;
  if (bits & SC_CELLTYPE) m_nCellType = from.m_nCellType;
  if (bits & SC_CELLTYPEEX) m_nCellTypeEx = from.m_nCellTypeEx;
  if (bits & SC_TEXTCOLOR) m_textColor = from.m_textColor;
  if (bits & SC_BACKCOLOR) m_backColor = from.m_backColor;
  if (bits & SC_HITEXTCOLOR) m_hiTextColor = from.m_hiTextColor;
  if (bits & SC_HIBACKCOLOR) m_hiBackColor = from.m_hiBackColor;
  if (bits & SC_BORDER) m_wBorder = from.m_wBorder;
  if (bits & SC_FONT) m_pFont = from.m_pFont;
  if (bits & SC_BITMAP) m_pBitmap = from.m_pBitmap;
  if (bits & SC_ALIGNMENT) m_wAlignment = from.m_wAlignment;
  if (bits & SC_PROPSOURCE) m_pSource = from.m_pSource;
  if (bits & SC_DECIMALS) m_nDecimals = from.m_nDecimals;
}

void CSheetCell::SetText(const std::u16string& text) {
  m_text = text;
  m_nDataType = SC_DATA_TEXT;
  m_mask |= SC_TEXT | SC_DATATYPE;
}

void CSheetCell::SetNumber(double value) {
  // The text is formatted now, so SetDecimals must come first; it does not reformat a stored
  // number. With 2 decimals 2.5 becomes 2.50, without the property 2.500000.
  m_text = FixedText(value, IsSet(SC_DECIMALS) ? m_nDecimals : 6);
  m_nDataType = SC_DATA_NUMBER;
  m_mask |= SC_TEXT | SC_DATATYPE;
}

const std::u16string& CSheetCell::GetText() const { return IsSet(SC_TEXT) ? m_text : kEmpty; }

BOOL CSheetCell::GetBool() const {
  const std::u16string& text = GetText();
  if (text.empty()) return FALSE;
  if (text[0] == u'T' || text[0] == u't') return TRUE;
  // Reads just the leading integer: 1.000000 gives 1 and TRUE, 0.000000 gives 0 and FALSE.
  return strtol_l(AsciiOf(text).c_str(), nullptr, 10, CLocale()) != 0;
}

double CSheetCell::GetNumber() const {
  if (!IsSet(SC_TEXT)) return 0;
  return strtod_l(AsciiOf(m_text).c_str(), nullptr, CLocale());
}

void CSheetCell::SetText2(const std::u16string& text) {
  m_text2 = text;
  m_mask |= SC_TEXT2;
}

const std::u16string& CSheetCell::GetText2() const { return IsSet(SC_TEXT2) ? m_text2 : kEmpty; }

void CSheetCell::SetLabel(const std::u16string& label) {
  m_label = label;
  m_mask |= SC_LABEL;
}

const std::u16string& CSheetCell::GetLabel() const { return IsSet(SC_LABEL) ? m_label : kEmpty; }

void CSheetCell::SetDecimals(int decimals) {
  m_nDecimals = decimals;
  m_mask |= SC_DECIMALS;
}

void CSheetCell::SetCellType(int index) {
  m_nCellType = index;
  m_mask |= SC_CELLTYPE;
  // The check-box type starts as a sunken box with a tick.
  if (index == 1) SetCellTypeEx(0x1100);
  // This overwrites background and border whatever the index, so a caller's own choices must be
  // set afterwards.
  SetButtonLook();
}

void CSheetCell::SetCellTypeEx(int style) {
  m_nCellTypeEx = style;
  m_mask |= SC_CELLTYPEEX;
}

void CSheetCell::SetTextColor(COLORREF color) {
  m_textColor = color;
  m_mask |= SC_TEXTCOLOR;
}

COLORREF CSheetCell::GetTextColor() const {
  return IsSet(SC_TEXTCOLOR) ? m_textColor : GetSysColor(COLOR_WINDOWTEXT);
}

void CSheetCell::SetBackColor(COLORREF color) {
  m_backColor = color;
  m_mask |= SC_BACKCOLOR;
}

COLORREF CSheetCell::GetBackColor() const {
  return IsSet(SC_BACKCOLOR) ? m_backColor : GetSysColor(COLOR_WINDOW);
}

void CSheetCell::SetHighlightTextColor(COLORREF color) {
  m_hiTextColor = color;
  m_mask |= SC_HITEXTCOLOR;
}

COLORREF CSheetCell::GetHighlightTextColor() const {
  return IsSet(SC_HITEXTCOLOR) ? m_hiTextColor : GetSysColor(COLOR_HIGHLIGHTTEXT);
}

void CSheetCell::SetHighlightBackColor(COLORREF color) {
  m_hiBackColor = color;
  m_mask |= SC_HIBACKCOLOR;
}

COLORREF CSheetCell::GetHighlightBackColor() const {
  return IsSet(SC_HIBACKCOLOR) ? m_hiBackColor : GetSysColor(COLOR_HIGHLIGHT);
}

void CSheetCell::SetBorder(WORD style) {
  m_wBorder = style;
  m_mask |= SC_BORDER;
}

CPen* CSheetCell::GetBorderPen() {
  static CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
  return &pen;
}

void CSheetCell::SetAlignment(WORD alignment) {
  m_wAlignment = alignment;
  m_mask |= SC_ALIGNMENT;
}

void CSheetCell::SetFont(CFont* pFont) {
  m_pFont = pFont;
  m_mask |= SC_FONT;
}

void CSheetCell::SetBitmap(CBitmap* pBitmap) {
  m_pBitmap = pBitmap;
  // A null picture counts as unset, so merging this cell later leaves the receiver's picture
  // alone. The button look is applied either way.
  if (pBitmap)
    m_mask |= SC_BITMAP;
  else
    m_mask &= ~SC_BITMAP;
  SetButtonLook();
}

void CSheetCell::SetPropertySource(CSheetCell* pSource) {
  m_pSource = pSource;
  m_mask |= SC_PROPSOURCE;
}

// Picture and check cells sit on button face with lines on their right and bottom.
void CSheetCell::SetButtonLook() {
  SetBackColor(GetSysColor(COLOR_BTNFACE));
  SetBorder(SC_BORDER_RIGHT | SC_BORDER_BOTTOM);
}
