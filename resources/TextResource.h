#pragma once
// The program's TEXT resources (the palette pages), as raw bytes.

#include <QByteArray>

#include <optional>

#include "resources/Resource.h"

// Empty when there is no TEXT resource of that id.
std::optional<QByteArray> FindTextResource(RESOURCE_ID nID);
