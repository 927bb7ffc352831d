#pragma once
// Toolbar resources: the command ids of the buttons in order, 0 for a separator.

#include <span>

#include "resources/Resource.h"

// Empty when there is no such toolbar.
std::span<const RESOURCE_ID> FindToolBar(RESOURCE_ID nIDToolBar);
