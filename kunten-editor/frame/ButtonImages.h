#pragma once
// The kunten editor's buttons show the main program's images, found by command id in the main
// program's toolbar strips.

#include <QImage>

#include "platform/WinTypes.h"

namespace orvik {

// The image of the command's button in the main program; null when no bar there has it.
QImage ButtonImage(UINT nID);

}  // namespace orvik
