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
// Shared by both sides: a server draws a larger object smaller, whole, to stay within it.
inline constexpr long long kOleMaxPicturePixels = 16LL << 20;
inline constexpr int kOleMaxExtent = 1000000;  // 10 m in 0.01 mm

struct OLE_DATA_EVENT {
  std::string nativeName;
  SIZE extent{};
  std::string pictureName;
};

// An interactive session's further lines. The container sends "rect" (the item's rectangle in
// screen pixels), "show" (bring the window forward) and "deactivate" (end the activation); the
// server sends "position" (asks for a rectangle) and, last, "closed <0|1>" (whether it saved).
inline constexpr char kOleRectEvent[] = "rect";
inline constexpr char kOlePositionEvent[] = "position";
inline constexpr char kOleShowEvent[] = "show";
inline constexpr char kOleDeactivateEvent[] = "deactivate";
inline constexpr char kOleClosedEvent[] = "closed";
inline constexpr int kOleMaxCoordinate = 1 << 20;
// The environment variable in which an interactive server finds the folder of the document that
// holds the object, where the user keeps his files; unset for a document never saved.
inline constexpr char kOleDocumentFolderVariable[] = "QR_DOCUMENT_FOLDER";

// "<word> <left> <top> <width> <height>".
std::string FormatOleRectEvent(const char* word, const RECT& rect);
// FALSE unless the line is the word and a rectangle with a size, within the coordinate limit.
BOOL ParseOleRectEvent(std::string_view line, const char* word, RECT* pRect);

// "data <native> <cx> <cy> <picture>".
std::string FormatOleDataEvent(const OLE_DATA_EVENT& event);
// FALSE for anything but a well-formed data line with bare names and an extent in range.
BOOL ParseOleDataEvent(std::string_view line, OLE_DATA_EVENT* pEvent);
// A name without folders, dots only as an extension's separator.
BOOL IsBareFileName(std::string_view name);
