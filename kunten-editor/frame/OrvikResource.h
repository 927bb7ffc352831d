#pragma once
// The kunten editor's own resource ids; commands it shares with the main program keep the
// main program's names (resources/Resource.h).

#include "resources/Resource.h"

namespace orvik {

constexpr RESOURCE_ID IDR_SRVR_INPLACE = 4;
constexpr RESOURCE_ID IDR_SRVR_EMBEDDED = 5;
constexpr RESOURCE_ID IDR_ORVIK_TOOLBAR = 128;
constexpr RESOURCE_ID IDR_ORVIK_FORMATBAR = 131;
constexpr RESOURCE_ID IDR_ORVIK_IPFORMATBAR = 134;
constexpr RESOURCE_ID ID_CANCEL_EDIT_SRVR = 32769;
constexpr RESOURCE_ID ID_KUNTEN_FRAME_SETTINGS = 32771;
constexpr RESOURCE_ID ID_FONT_NAME = 32777;
constexpr RESOURCE_ID ID_FONT_SIZE = 32779;
constexpr RESOURCE_ID ID_KASEN_RENBAN_SETTINGS = 32993;
constexpr RESOURCE_ID ID_FILE_UPDATE = 57610;
constexpr RESOURCE_ID ID_FILE_SAVE_COPY_AS = 57611;
constexpr RESOURCE_ID ID_RESIZE_BAR = 59395;

}  // namespace orvik
