#pragma once
// The system colours and metrics that owner-drawn items read: from the application's palette
// and style, and fixed values under the offscreen platform, so that drawings there repeat.

#include "platform/GdiTypes.h"
#include "platform/WinTypes.h"

enum SystemColorIndex : int {
  COLOR_MENU,
  COLOR_MENUTEXT,
  COLOR_HIGHLIGHT,
  COLOR_HIGHLIGHTTEXT,
  COLOR_GRAYTEXT,
  COLOR_BTNFACE,
  COLOR_BTNSHADOW,
  COLOR_BTNHIGHLIGHT,
  COLOR_3DDKSHADOW,
  COLOR_WINDOW,
  COLOR_WINDOWTEXT,
};

enum SystemMetricIndex : int {
  SM_CXBORDER,
  SM_CXEDGE,
  SM_CXVSCROLL,
  SM_CYVSCROLL,
  SM_CYMENU,
  SM_CYHSCROLL,
};

// Black for an index outside the list.
COLORREF GetSysColor(int nIndex);
// 0 for an index outside the list.
int GetSystemMetrics(int nIndex);
// The font menus draw their items in.
void GetMenuLogFont(LOGFONTA* pLogFont);
