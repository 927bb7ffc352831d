#pragma once
// What an owner-drawn menu item or list item is asked to measure or draw. Menus keep their
// texts in their actions, so a request carries the text the item shows.

#include <QString>

#include "platform/DC.h"
#include "platform/WinTypes.h"

constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_GRAYED = 0x0002;
constexpr UINT ODS_DISABLED = 0x0004;
constexpr UINT ODS_CHECKED = 0x0008;
constexpr UINT ODS_FOCUS = 0x0010;
constexpr UINT ODS_COMBOBOXEDIT = 0x1000;

struct MEASUREITEMSTRUCT {
  UINT itemID = 0;     // the command id of a menu item (0 for a separator), the index of a list item
  UINT itemWidth = 0;
  UINT itemHeight = 0;
  QString itemText;
};

struct DRAWITEMSTRUCT {
  UINT itemID = 0;     // as in MEASUREITEMSTRUCT; -1 for the empty selection field of a list
  UINT itemState = 0;
  CDC* pDC = nullptr;
  CRect rcItem;
  uintptr_t itemData = 0;  // a list item's data
  QString itemText;
};

using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;
