/*
 * Turns one node's format into a series of macro commands that set what Ichitaro gives the text
 * typed next. SetTaroFont is the guarded entry: it skips a null node and swallows a failure, so a
 * caller can go on to insert its text. The sending step takes line codes from TaroDecorationCode
 * and the colour name from TaroColorName. No state is kept between calls, so each one starts over
 * with the whole format.
 */
#include "convert/TaroFont.h"

#include <cstdlib>
#include <vector>

#include "convert/WriterRun.h"
#include "model/EditNode.h"
#include "platform/OleDispatchDriver.h"

namespace {

constexpr char kBlack[] = "R0G0B0";

constexpr COLORREF kNamedColors[] = {0x000000, 0x000080, 0x0000FF, 0x008000, 0x008080, 0x00FF00,
                                     0x00FFFF, 0x800000, 0x800080, 0x808000, 0x808080, 0xC0C0C0,
                                     0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

void SendFont(COleDispatchDriver& lib, const CEditNode& node, const TARO_WRITE_CONTEXT* pContext, BOOL bBlack) {
  lib.InvokeMethod("InputBold", {COleVariant(LONG(node.m_lf->lfWeight == 700 ? 1 : 0))});
  lib.InvokeMethod("InputItalic", {COleVariant(LONG(node.m_lf->lfItalic ? 1 : 0))});
  const LONG nUnderline = TaroDecorationCode(node.m_nUnderlineStyle, node.m_nUnderlineWidth);
  const LONG nLineThrough = TaroDecorationCode(node.m_nLineThroughStyle, node.m_nLineThroughWidth);
  std::string color = kBlack;
  if (!bBlack) TaroColorName(node.m_crColor, color);
  const COleVariant box = pContext && pContext->bInTable ? COleVariant::Missing()
                                                         : COleVariant(LONG(node.m_nBorderStyle == 1 ? 1 : 0));
  lib.InvokeMethod("InputDecoration", {COleVariant::FromUtf8(color), COleVariant::Missing(), COleVariant(nUnderline),
                                       COleVariant(nLineThrough), COleVariant::Missing(), box, COleVariant::Missing()});
  lib.InvokeMethod("InputFont", {COleVariant(WriterFaceName(node.m_lf->lfFaceName)), COleVariant::Missing()});
  // A LOGFONT height may be negative, so the sign is dropped before the conversion to points.
  lib.InvokeMethod("InputSizePoint", {COleVariant(std::abs(double(node.m_lf->lfHeight)) * kWriterPointsPerHimetric)});
}

}  // namespace

void SetTaroFont(COleDispatchDriver& lib, const CEditNode* pNode, const TARO_WRITE_CONTEXT* pContext, BOOL bBlack) {
  if (!pNode) return;
  try {
    SendFont(lib, *pNode, pContext, bBlack);
  } catch (...) {
    // The text still goes in, in whatever format Ichitaro holds.
  }
}

int TaroDecorationCode(int nStyle, int nWidth) {
  // Width 1 alone counts as thin: style 4 gives 4 at width 1 and 5 at width 3.
  const bool bThin = nWidth == 1;
  switch (nStyle) {
    case 1: return bThin ? 1 : 2;
    case 2: return 7;
    case 3:
    case 4: return bThin ? 4 : 5;
    case 5: return bThin ? 8 : 9;
    case 6: return bThin ? 10 : 11;
    case 7: return bThin ? 12 : 13;
    default: return 0;
  }
}

void TaroColorName(COLORREF color, std::string& out) {
  out = kBlack;
  // The match must be exact. The low byte of a COLORREF is red, so 0x0000FF gives R255G0B0, while
  // 0x0000FE stays black.
  for (COLORREF named : kNamedColors) {
    if (color != named) continue;
    out = "R" + std::to_string(GetRValue(color)) + "G" + std::to_string(GetGValue(color)) + "B" +
          std::to_string(GetBValue(color));
    return;
  }
}
