#pragma once
// The glyph window of a character palette: pages of cells loaded from TEXT resources, ten
// columns by eight rows over the whole window. A click on a pickable cell hands its characters,
// with the font they are shown in, to the target.

#include <QByteArray>
#include <QWidget>

#include <array>
#include <optional>
#include <string>

#include "platform/Brush.h"
#include "platform/Font.h"
#include "platform/GdiTypes.h"
#include "platform/WinTypes.h"

class CDC;
class CPaletteTarget;

// One cell of a page as its record holds it.
struct PALETTE_CELL {
  BOOL bPickable;
  int nFontCode;        // 1 gaiji, 2 Times New Roman, 3 ＭＳ 明朝, 0 ＭＳ Ｐ明朝
  std::u16string text;  // one or two characters
};

class CCharPaletteWnd : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxPages = 32;
  static constexpr int kColumns = 10;
  static constexpr int kRows = 8;
  static constexpr int kRecordBytes = 28;

  explicit CCharPaletteWnd(QWidget* pParent = nullptr);
  ~CCharPaletteWnd() override;

  // Null: the nearest enclosing window that takes palette characters (the main frame for the
  // frame's bar).
  void SetTarget(CPaletteTarget* pTarget) { m_pTarget = pTarget; }
  CPaletteTarget* GetTarget() const;
  // Vertical writing sends the "@" face turned by 2700.
  void SetVertical(BOOL bVertical) { m_bVertical = bVertical; }
  BOOL IsVertical() const { return m_bVertical; }

  // Appends the TEXT resource as the next page; FALSE when it is missing or all pages are used.
  BOOL AddPage(UINT nID);
  void SetPage(int nIndex);
  int GetPage() const { return m_nPage; }
  int GetPageCount() const { return m_nPages; }
  int GetRecordCount(int nPage) const;
  // Record nRecord (from 0) of a page; pickable nothing beyond its records.
  PALETTE_CELL GetCell(int nPage, int nRecord) const;

  // The record number (from 1) of the cell under pt in client pixels, or -1.
  int HitTest(POINT pt) const;
  // Sends the characters of the cell under pt when it can be picked.
  void PickAt(POINT pt);
  // The LOGFONT sent with a font code's characters, before vertical writing turns it.
  const LOGFONTA& GetFontTemplate(int nFontCode) const { return m_lfTemplates[size_t(FontSlot(nFontCode))]; }

  // The cells of the current page on a white client area of the window's size.
  void OnDraw(CDC* pDC);
  // Moves the grey frame to the cell under pt, or takes it away.
  void TrackHighlight(POINT pt);
  const CRect& GetHighlightRect() const { return m_rcHighlight; }

 protected:
  // The bytes of a TEXT resource; tests put damaged pages in.
  virtual std::optional<QByteArray> LoadPageResource(UINT nID);

  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  static int FontSlot(int nFontCode);
  char16_t Unit(int nPage, int nRecord, int nUnit) const;
  void InitFonts();
  void DrawCell(CDC* pDC, int nRecord, const TEXTMETRICA& tm);
  CRect CellRect(int nRecord) const;

  CPaletteTarget* m_pTarget = nullptr;
  BOOL m_bVertical = FALSE;
  // By slot: ＭＳ 明朝, ＭＳ Ｐ明朝, the gaiji face, Times New Roman.
  std::array<LOGFONTA, 4> m_lfTemplates{};
  std::array<CFont, 4> m_fonts;
  int m_nPage = 0;
  CRect m_rcHighlight;
  CBrush m_brushWhite;
  CBrush m_brushGrey;
  std::array<QByteArray, kMaxPages> m_pages;
  std::array<int, kMaxPages> m_nRecords{};
  int m_nPages = 0;
};
