/*
 * Translates one node's format into property settings on the Font object of a Word selection.
 * SetWordFont fetches that object, SendFont sets the properties in a fixed order, and a final
 * Flush brings out failures of settings sent without waiting. WordColorIndex and WordUnderline are
 * pure lookups that turn the sheet's values into Word's numbers.
 */
#include "convert/WordFont.h"

#include <cstdlib>
#include <string>

#include "convert/WriterRun.h"
#include "model/BorderPaddingBackgroundProperties.h"
#include "model/EditNode.h"
#include "platform/OleDispatchDriver.h"

namespace {

// In the order of Word's colour indices 1 to 16.
constexpr COLORREF kIndexedColors[] = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0xFF00FF, 0x0000FF,
                                       0x00FFFF, 0xFFFFFF, 0x800000, 0x808000, 0x008000, 0x800080,
                                       0x000080, 0x008080, 0x808080, 0xC0C0C0};

COleVariant Long(LONG value) { return COleVariant(value); }

// A node without a background has no shading in Word: white shading would cover the lines
// that meet the text, such as a table's borders.
int BackgroundIndex(COLORREF background) { return background == kNoBackground ? 0 : WordColorIndex(background); }

void SendFont(COleDispatchDriver& font, const CEditNode& node, const WORD_WRITE_CONTEXT* pContext, BOOL bBlack) {
  font.SetProperty("Name", COleVariant(WriterFaceName(node.m_lf->lfFaceName)));
  // The sign of a LOGFONT height does not matter here, only its size: 353 or -353 (3.53 mm) both
  // give about 10 points.
  font.SetProperty("Size", COleVariant(float(std::abs(double(node.m_lf->lfHeight)) * kWriterPointsPerHimetric)));
  font.SetProperty("ColorIndex", Long(bBlack ? 1 : WordColorIndex(node.m_crColor)));
  // 400 is the regular weight, so only heavier faces count as bold.
  font.SetProperty("Bold", Long(node.m_lf->lfWeight > 400 ? 1 : 0));
  font.SetProperty("Italic", Long(node.m_lf->lfItalic ? 1 : 0));
  const int nUnderline = WordUnderline(node.m_nUnderlineStyle, node.m_nUnderlineWidth);
  // The node's own underline wins; the context's gives a plain single one only where the node has
  // none.
  font.SetProperty("Underline", Long(nUnderline == 0 && pContext && pContext->bUnderline ? 1 : nUnderline));
  font.SetProperty("StrikeThrough", Long(node.m_nLineThroughStyle > 0 ? 1 : 0));
  font.SetProperty("Scaling", Long(node.m_nFontStretch == 1 ? 50 : node.m_nFontStretch == 2 ? 200 : 100));
  // Word clears one of the two when the other is set, so a shifted node sends just its own.
  // Without a shift both are reset, or the previous text's shift would carry on.
  if (node.m_nBaselineShift == 1) {
    font.SetProperty("Subscript", Long(1));
  } else if (node.m_nBaselineShift == 2) {
    font.SetProperty("Superscript", Long(1));
  } else {
    font.SetProperty("Subscript", Long(0));
    font.SetProperty("Superscript", Long(0));
  }
  COleDispatchDriver shading = font.GetDispatch("Shading");
  shading.SetProperty("BackgroundPatternColorIndex", Long(BackgroundIndex(node.m_crBackground)));
  // Patterns 1 to 6 all become the same texture; other values remove it.
  shading.SetProperty("Texture", Long(node.m_nBackgroundPattern >= 1 && node.m_nBackgroundPattern <= 6 ? -12 : 0));
  // The border is then left as it is, not switched off.
  if (pContext && pContext->bNoBorder) return;
  COleDispatchDriver borders = font.GetDispatch("Borders");
  COleDispatchDriver border(borders.GetProperty("Item", {Long(1)}).ToDispatch());
  border.SetProperty("LineStyle", Long(node.m_nBorderStyle == 1 ? 1 : 0));
}

}  // namespace

float WordPoints(int nHimetric) { return float(nHimetric * kWriterPointsPerHimetric); }

void SetWordFont(COleDispatchDriver& selection, const CEditNode* pNode, const WORD_WRITE_CONTEXT* pContext,
                 BOOL bBlack) {
  if (!pNode) return;
  try {
    COleDispatchDriver font = selection.GetDispatch("Font");
    SendFont(font, *pNode, pContext, bBlack);
    // A property Word did not take ends the format here, not at a later call.
    font.Flush();
  } catch (...) {
    // The text still goes in, in whatever format Word holds.
  }
}

// COLORREF keeps red in the low byte, so 0x0000FF is red; it stands sixth in the table and gives
// 6. Only exact matches count.
int WordColorIndex(COLORREF color) {
  for (int i = 0; i < 16; ++i)
    if (kIndexedColors[i] == color) return i + 1;
  return 0;
}

int WordUnderline(int nStyle, int nWidth) {
  static constexpr int kThin[] = {1, 3, 4, 7, 9, 10, 11};
  static constexpr int kThick[] = {6, 3, 20, 23, 25, 26, 27};
  // The check keeps the table index within 0 to 6. Style 3 gives 4 at width 1 and 20 at any other
  // width, 0 included; style 2 gives 3 either way.
  if (nStyle < 1 || nStyle > 7) return 0;
  return nWidth == 1 ? kThin[nStyle - 1] : kThick[nStyle - 1];
}
