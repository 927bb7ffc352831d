#pragma once
// The kunten editor's menus, accelerator tables and toolbars by resource id, and the tips of
// its buttons. Its ids overlap the main program's, so the tables are its own.

#include <QString>

#include <span>

#include "resources/MenuTable.h"

namespace orvik {

// Empty when there is no such menu, table or toolbar.
std::span<const MENU_ITEM> FindMenu(RESOURCE_ID nIDMenu);
std::span<const ACCEL_ENTRY> FindAccelerators(RESOURCE_ID nIDTable);
// The command ids of the buttons in order, 0 for a separator.
std::span<const RESOURCE_ID> FindToolBar(RESOURCE_ID nIDToolBar);
// The tip of a button; empty for a button without one.
QString ToolTip(RESOURCE_ID nID);

}  // namespace orvik
