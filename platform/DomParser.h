#pragma once
// Parsing of untrusted XML into libxml2 documents: no network, no external entities,
// no DTD loading, and whitespace-only text dropped as the DOM's users expect.

#include <libxml/tree.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/DomParseError.h"

struct DomParseResult {
  xmlDoc* doc = nullptr;  // the caller's on success, null on failure
  CDomParseError error;
  std::string encoding;   // as the XML declaration names it
  bool declared = false;  // the text begins with an XML declaration
};

// What a parsed tree may hold in libxml2's memory: a sheet of a million characters takes
// 140 to 200 MB, about eight times its file, while a file within the size bound could make one
// of gigabytes.
inline constexpr std::size_t kXmlMaxTreeBytes = std::size_t(320) << 20;

// The refusal of a file or a tree past its bound.
CDomParseError XmlTooLargeError();
bool IsXmlTooLargeError(const CDomParseError& error);

DomParseResult ParseXmlFile(std::u16string_view path);
// The text's own encoding declaration is ignored: it is UTF-16 already.
DomParseResult ParseXmlText(std::u16string_view text);
