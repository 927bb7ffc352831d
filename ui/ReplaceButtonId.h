#pragma once
// Gives a toolbar button another command, keeping its image and style.

#include "platform/WinTypes.h"

class CCommandToolBar;

// Nothing happens when the bar has no button with oldId.
void ReplaceButtonId(CCommandToolBar* pBar, UINT oldId, UINT newId);
