#pragma once
// Ichitaro's input format (what the next typed text takes) from the format of one node.

#include <string>

#include "convert/TaroWriteContext.h"
#include "platform/WinTypes.h"

class CEditNode;
class COleDispatchDriver;

// Bold, italic, decoration with colour and box, face and size, in that order. The first
// failing command ends it; nothing escapes. bBlack sends black whatever the node's colour.
void SetTaroFont(COleDispatchDriver& lib, const CEditNode* pNode, const TARO_WRITE_CONTEXT* pContext, BOOL bBlack);
// The decoration code of an underline or line-through style and width.
int TaroDecorationCode(int nStyle, int nWidth);
// "R<r>G<g>B<b>" of the sixteen standard colours; any other colour is "R0G0B0".
void TaroColorName(COLORREF color, std::string& out);
