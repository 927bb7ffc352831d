#pragma once
// Small reads of the XSL-FO document that both walks make.

#include <string>
#include <string_view>
#include <vector>

#include "platform/DomNode.h"

// The value of the element's first attribute of that name; empty when there is none, and
// *pFound tells the two apart.
std::u16string AttributeValue(const CDomNode& element, std::u16string_view name, bool* pFound = nullptr);
// The value as a decimal integer ("-12", " 7"); 0 when missing or not a number.
int IntAttributeValue(const CDomNode& element, std::u16string_view name);
// The element children in order.
std::vector<CDomNode> ElementChildren(const CDomNode& element);
// The font-family names the gaiji font (also with "@" in front).
bool IsGaijiText(const CDomNode& element);
