#pragma once
// The lines and files of the channel between a container and an object server (see
// OleServerLink.h): the server's first line names the protocol, a data line names the files
// it wrote into the session's folder with the extent between them. Names are bare file names
// in that folder; nothing else is accepted.

#include <string>
#include <string_view>

#include "platform/GdiTypes.h"

inline constexpr char kOleChannelHello[] = "QR-OLE 1";
inline constexpr size_t kOleMaxLineLength = 4096;
inline constexpr long long kOleMaxNativeBytes = 16LL << 20;
inline constexpr long long kOleMaxPictureBytes = 64LL << 20;
inline constexpr long long kOleMaxPicturePixels = 64LL << 20;
inline constexpr int kOleMaxExtent = 1000000;  // 10 m in 0.01 mm

struct OLE_DATA_EVENT {
  std::string nativeName;
  SIZE extent{};
  std::string pictureName;
};

// "data <native> <cx> <cy> <picture>".
std::string FormatOleDataEvent(const OLE_DATA_EVENT& event);
// FALSE for anything but a well-formed data line with bare names and an extent in range.
BOOL ParseOleDataEvent(std::string_view line, OLE_DATA_EVENT* pEvent);
// A name without folders, dots only as an extension's separator.
BOOL IsBareFileName(std::string_view name);
// Writes the bytes beside the path and renames them over it; FALSE on any failure.
BOOL WriteFileBeside(const std::string& path, std::string_view bytes);
