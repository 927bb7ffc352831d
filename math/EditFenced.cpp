/*
 * Lays out and draws math content between an opening and a closing fence. The fences are members
 * rather than children, so this class measures, places, draws and stores them itself. Measuring
 * starts with the content line, whose height sets the size of the fences, and the three widths add
 * up to the element's width. Placing relies on those measures, and drawing on the fences' placed
 * boxes, so the order is measure, place, draw.
 */
#include "math/EditFenced.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "math/StrokePainters.h"
#include "model/CoordMapper.h"
#include "model/EditBox.h"
#include "platform/AnsiCodePage.h"
#include "model/PropertyBlock.h"
#include "platform/Archive.h"

IMPLEMENT_SERIAL(CEditFenced, CEditMathContainer, 1)

namespace {

constexpr int kBarFenceWidth = 185;  // half of 10.5 pt
constexpr BYTE kShiftJisCharset = 128;

using FencePainter = void (*)(CDC*, int, const RECT*, int, COLORREF, BOOL);

// The painter of a bracket on its own side, or null for text drawn as a glyph.
FencePainter PainterFor(const CStringW& text, int side) {
  struct SHAPE {
    char16_t open, close;
    FencePainter painter;
  };
  static const SHAPE shapes[] = {{u'(', u')', DrawParenthesis},
                                 {u'{', u'}', DrawCurlyBracket},
                                 {u'[', u']', DrawSquareBracket},
                                 {u'\u3008', u'\u3009', DrawAngleBracket},
                                 {u'\u3014', u'\u3015', DrawTortoiseShellBracket}};
  // Only single characters have a painter, and each must stand on its own side: a closing
  // parenthesis used as the opening fence finds none and is drawn as text.
  if (text.GetLength() != 1) return nullptr;
  for (const SHAPE& s : shapes)
    if (text[0] == (side == 1 ? s.open : s.close)) return s.painter;
  return nullptr;
}

BOOL IsBar(const CStringW& text) { return text.GetLength() == 1 && text[0] == u'|'; }

}  // namespace

CEditFenced::CEditFenced() : CEditMathElement(NTYPE_EDITFENCED) {
  m_open.SetText(CStringW(u"("));
  m_close.SetText(CStringW(u")"));
}

CEditFenced::~CEditFenced() = default;

void CEditFenced::Serialize(CArchive& ar) {
  // This order is the stored format; changing it would make existing data unreadable.
  SerializeInt(ar, m_nExtraHeight);
  m_open.Serialize(ar);
  m_close.Serialize(ar);
  CEditMathContainer::Serialize(ar);
}

// Every layout of the slots within one Measure grows the content by the extra height.
void CEditFenced::Measure(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) {
  // The extra height must last through the whole base call, which may lay out the slots more than
  // once. Cleared afterwards, it does not enlarge the next measuring.
  CEditMathElement::Measure(pDC, pMapper, pParam);
  m_nExtraHeight = 0;
}

void CEditFenced::MeasureShape(CDC* pDC, CCoordMapper* pMapper) {
  // A stored extra height comes from anywhere: bounded like a font extent.
  const int extra = ClampFontExtent(m_nExtraHeight);
  SlotLine(0);
  if (extra > 0) GrowContentLine(extra);
  // Read after the growth, so that the fences take the enlarged height.
  const CEditProperties content = SlotLine(0).props;
  MeasureFence(m_open, pDC, pMapper, content.m_nHeight);
  MeasureFence(m_close, pDC, pMapper, content.m_nHeight);
  m_nWidth = m_open.m_nWidth + content.m_nWidth + m_close.m_nWidth;
  m_nHeight = content.m_nHeight;
  m_nAscent = 0;
  // The element is aligned by its middle: PlaceSlots subtracts this value to find the top.
  m_nCenter = content.m_nHeight / 2;
}

void CEditFenced::GrowContentLine(int extra) {
  // A copy is changed and then written back with SetLine. An extra of 101 adds 101 to the height
  // but 50 to the ascent and centre, so the odd unit falls below the centre.
  EDIT_LINE_INFO line = SlotLine(0);
  const int half = extra / 2;
  line.props.m_nHeight += extra;
  line.props.m_nAscent += half;
  line.props.m_nCenter += half;
  line.nMaxAboveCenter += half;
  line.nMaxLower += half;
  line.nMaxDescent += half;
  GetBox(0)->SetLine(0, line);
}

// A fence is a Mincho character as high as the content's line.
void CEditFenced::MeasureFence(CEditMathChar& fence, CDC* pDC, CCoordMapper* pMapper, int height) {
  const std::string face = WideToAnsi(u"ＭＳ Ｐ明朝");
  fence.m_lf.Modify([&](LOGFONTA& lf) {
    // A negative lfHeight asks for the height of the characters rather than of the font's cell.
    lf.lfHeight = -height;
    lf.lfWidth = 0;
    lf.lfItalic = 0;
    lf.lfCharSet = kShiftJisCharset;
    // Clearing the field and copying at most LF_FACESIZE - 1 bytes keeps the name terminated.
    std::memset(lf.lfFaceName, 0, LF_FACESIZE);
    std::strncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  });
  // The font has just changed, so earlier measurements of the fence no longer hold.
  fence.m_bNeedsMeasure = 1;
  EDIT_LAYOUT_PARAM param{};
  fence.Measure(pDC, pMapper, &param);
  // Set after Measure, which works out the width from the glyph and would overwrite it.
  if (IsBar(fence.m_strText)) fence.m_nWidth = kBarFenceWidth;
  // A drawn bracket keeps to its box: a tall one grows only in height.
  if (PainterFor(fence.m_strText, &fence == &m_open ? 1 : 2))
    fence.m_nWidth = std::min(fence.m_nWidth, MarkWidthLimit());
}

void CEditFenced::PlaceSlots(const EDIT_LAYOUT_PARAM& param, int bVertical) {
  // The content line is read next, so an element without a slot is refused first.
  if (GetChildCount() == 0) throw kMissingPiece;
  const CEditProperties content = SlotLine(0).props;
  const int x = param.nX;
  // Puts the middle of the element on the middle of the line: nY 1000, nLineHalf 300 and a centre
  // of 200 give a top of 1100.
  const int top = param.nY + param.nLineHalf - m_nCenter;
  m_rcInk = RECT{x, top, x + m_nWidth, top + m_nHeight};
  PlaceLine(0, x + m_open.m_nWidth, top, bVertical);
  EDIT_LAYOUT_PARAM open{};
  open.nX = x;
  open.nY = top;
  // The fence's own ascent and centre stand in for the line's, so it is lined up with itself at
  // the common top. The closing fence is treated alike.
  open.nLineAscent = m_open.m_nAscent;
  open.nLineHalf = m_open.m_nCenter;
  m_open.Arrange(&open, bVertical);
  EDIT_LAYOUT_PARAM close{};
  // With x at 0, an opening fence 100 wide and content 500 wide, the content starts at 100 and the
  // closing fence at 600.
  close.nX = x + m_open.m_nWidth + content.m_nWidth;
  close.nY = top;
  close.nLineAscent = m_close.m_nAscent;
  close.nLineHalf = m_close.m_nCenter;
  m_close.Arrange(&close, bVertical);
}

// The fences are black strokes whatever the characters' colour, in-text answer or not.
void CEditFenced::DrawStrokes(CDC* pDC, CCoordMapper* pMapper, BOOL) {
  DrawFence(m_open, 1, pDC, pMapper);
  DrawFence(m_close, 2, pDC, pMapper);
}

void CEditFenced::DrawFence(CEditMathChar& fence, int side, CDC* pDC, CCoordMapper* pMapper) {
  const RECT& box = fence.m_rcInk;
  if (IsBar(fence.m_strText)) {
    // The bar runs down the middle of its fixed width: 185 / 2 puts it 92 from the left edge.
    const int x = box.left + fence.m_nWidth / 2;
    DrawBar(pDC, pMapper, POINT{x, box.top}, POINT{x, box.bottom});
    return;
  }
  FencePainter painter = PainterFor(fence.m_strText, side);
  if (!painter) {
    EDIT_LAYOUT_PARAM param{};
    fence.Draw(pDC, pMapper, &param);
    return;
  }
  // The conversion changes the rectangle in place, so it works on a copy and the fence's box stays
  // in logical units. The painters take no mapper and need converted values, unlike DrawBar and
  // Draw above. Without a mapper the logical values are used as they are.
  RECT rc = box;
  SIZE width{kStrokeWidth, kStrokeWidth};
  if (pMapper) {
    pMapper->LPtoDPRect(&rc);
    pMapper->LPtoDPSize(&width);
  }
  painter(pDC, width.cx, &rc, side, RGB(0, 0, 0), pMapper && pMapper->m_bVertical);
}
