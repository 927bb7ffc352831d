#pragma once
// The value and format of one grid cell: a property mask and the properties it covers. A
// property counts only while its bit is set; getters of unset properties answer defaults.

#include <string>

#include "platform/Object.h"
#include "platform/WinTypes.h"

class CBitmap;
class CFont;
class CPen;

constexpr DWORD SC_TEXT = 0x0001;
constexpr DWORD SC_TEXT2 = 0x0002;
constexpr DWORD SC_LABEL = 0x0004;
constexpr DWORD SC_DATATYPE = 0x0008;
constexpr DWORD SC_SPARE1 = 0x0010;
constexpr DWORD SC_CELLTYPE = 0x0020;
constexpr DWORD SC_CELLTYPEEX = 0x0040;
constexpr DWORD SC_TEXTCOLOR = 0x0080;
constexpr DWORD SC_BACKCOLOR = 0x0100;
constexpr DWORD SC_HITEXTCOLOR = 0x0200;
constexpr DWORD SC_HIBACKCOLOR = 0x0400;
constexpr DWORD SC_BORDER = 0x0800;
constexpr DWORD SC_SPARE2 = 0x1000;
constexpr DWORD SC_FONT = 0x2000;
constexpr DWORD SC_BITMAP = 0x4000;
constexpr DWORD SC_ALIGNMENT = 0x8000;
constexpr DWORD SC_PROPSOURCE = 1u << 23;
constexpr DWORD SC_DECIMALS = 1u << 25;

constexpr int SC_DATA_TEXT = 1;
constexpr int SC_DATA_NUMBER = 2;

// Border style: one-, two- and three-pixel lines (left, top, right, bottom) and the bevels.
constexpr WORD SC_BORDER_LEFT = 0x0001;
constexpr WORD SC_BORDER_TOP = 0x0002;
constexpr WORD SC_BORDER_RIGHT = 0x0004;
constexpr WORD SC_BORDER_BOTTOM = 0x0008;
constexpr WORD SC_BORDER_SUNKEN = 0x1000;
constexpr WORD SC_BORDER_RAISED = 0x2000;

constexpr WORD SC_ALIGN_LEFT = 0x0001;
constexpr WORD SC_ALIGN_RIGHT = 0x0002;
constexpr WORD SC_ALIGN_CENTER = 0x0004;
constexpr WORD SC_ALIGN_BOTTOM = 0x0010;
constexpr WORD SC_ALIGN_VCENTER = 0x0020;

// Extended style, low byte: how the text is drawn.
constexpr int SC_EX_WORDWRAP = 0x02;
constexpr int SC_EX_ELLIPSIS = 0x04;
constexpr int SC_EX_LABEL = 0x08;

class CSheetCell : public CObject {
  DECLARE_DYNAMIC(CSheetCell)

 public:
  CSheetCell() = default;

  void ClearAll();
  // The receiver's mask becomes the sender's; every property set in the sender is copied.
  void CopyTo(CSheetCell* pDest) const;
  void CopyFrom(const CSheetCell* pSource);
  // The receiver's mask gains the sender's bits; properties set only in the receiver stay.
  void MergeTo(CSheetCell* pDest) const;
  void MergeFrom(const CSheetCell* pSource);

  BOOL IsSet(DWORD bits) const { return (m_mask & bits) != 0; }
  DWORD GetMask() const { return m_mask; }
  void SetMask(DWORD mask) { m_mask = mask; }

  void SetText(const std::u16string& text);
  void SetNumber(double value);
  const std::u16string& GetText() const;
  int GetTextLength() const { return int(GetText().size()); }
  BOOL GetBool() const;
  double GetNumber() const;
  void SetText2(const std::u16string& text);
  const std::u16string& GetText2() const;
  void SetLabel(const std::u16string& label);
  const std::u16string& GetLabel() const;
  int GetDataType() const { return m_nDataType; }
  void SetDecimals(int decimals);
  int GetDecimals() const { return m_nDecimals; }

  void SetCellType(int index);
  int GetCellType() const { return IsSet(SC_CELLTYPE) ? m_nCellType : 0; }
  void SetCellTypeEx(int style);
  int GetCellTypeEx() const { return IsSet(SC_CELLTYPEEX) ? m_nCellTypeEx : 0; }

  void SetTextColor(COLORREF color);
  COLORREF GetTextColor() const;
  void SetBackColor(COLORREF color);
  COLORREF GetBackColor() const;
  void SetHighlightTextColor(COLORREF color);
  COLORREF GetHighlightTextColor() const;
  void SetHighlightBackColor(COLORREF color);
  COLORREF GetHighlightBackColor() const;

  void SetBorder(WORD style);
  WORD GetBorder() const { return IsSet(SC_BORDER) ? m_wBorder : 0; }
  // The black solid one-pixel pen that every grid shares.
  static CPen* GetBorderPen();
  void SetAlignment(WORD alignment);
  WORD GetAlignment() const { return IsSet(SC_ALIGNMENT) ? m_wAlignment : 0; }

  // Fonts, pictures and source cells stay their owner's.
  void SetFont(CFont* pFont);
  CFont* GetFont() const { return IsSet(SC_FONT) ? m_pFont : nullptr; }
  void SetBitmap(CBitmap* pBitmap);
  CBitmap* GetBitmap() const { return IsSet(SC_BITMAP) ? m_pBitmap : nullptr; }
  void SetPropertySource(CSheetCell* pSource);
  CSheetCell* GetPropertySource() const { return IsSet(SC_PROPSOURCE) ? m_pSource : nullptr; }

 private:
  void CopyProperties(const CSheetCell& from, DWORD bits);
  void SetButtonLook();

  DWORD m_mask = 0;
  std::u16string m_text;
  std::u16string m_text2;
  std::u16string m_label;
  int m_nDataType = 0;
  int m_nCellType = 0;
  int m_nCellTypeEx = 0;
  COLORREF m_textColor = 0;
  COLORREF m_backColor = 0;
  COLORREF m_hiTextColor = 0;
  COLORREF m_hiBackColor = 0;
  WORD m_wBorder = 0;
  WORD m_wAlignment = 0;
  int m_nDecimals = 0;
  CFont* m_pFont = nullptr;
  CBitmap* m_pBitmap = nullptr;
  CSheetCell* m_pSource = nullptr;
};
