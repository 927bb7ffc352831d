/*
 * Reads attributes and element children from a DOM node, so that the walks need not deal with
 * absent attributes, number syntax or non-element nodes.
 */
#include "convert/DomAttributes.h"

#include "platform/DomNamedNodeMap.h"
#include "platform/DomNodeList.h"

std::u16string AttributeValue(const CDomNode& element, std::u16string_view name, bool* pFound) {
  const CDomNamedNodeMap attributes = element.attributes();
  for (LONG i = 0; attributes && i < attributes.length(); ++i) {
    const CDomNode attribute = attributes.item(i);
    if (attribute.nodeName() != name) continue;
    // *pFound is set to true but never to false, so the caller must start it at false, as
    // IsGaijiText does.
    if (pFound) *pFound = true;
    return attribute.nodeValue();
  }
  return std::u16string();
}

// Takes blanks, one sign, then digits up to the first other character: " 12px" gives 12, "-7.5"
// gives -7 and "x3" gives 0.
int IntAttributeValue(const CDomNode& element, std::u16string_view name) {
  const std::u16string value = AttributeValue(element, name);
  size_t pos = 0;
  while (pos < value.size() && (value[pos] == u' ' || value[pos] == u'\t')) ++pos;
  const bool negative = pos < value.size() && value[pos] == u'-';
  if (pos < value.size() && (value[pos] == u'-' || value[pos] == u'+')) ++pos;
  long long n = 0;
  for (; pos < value.size() && value[pos] >= u'0' && value[pos] <= u'9' && n < 1000000000; ++pos)
    n = n * 10 + (value[pos] - u'0');
  return int(negative ? -n : n);
}

std::vector<CDomNode> ElementChildren(const CDomNode& element) {
  std::vector<CDomNode> elements;
  const CDomNodeList children = element.childNodes();
  for (LONG i = 0; i < children.length(); ++i)
    if (children.item(i).nodeType() == NODE_ELEMENT) elements.push_back(children.item(i));
  return elements;
}

bool IsGaijiText(const CDomNode& element) {
  bool found = false;
  const std::u16string face = AttributeValue(element, u"font-family", &found);
  // Searched anywhere in the value, so a list of several faces counts too.
  return found && face.find(u"Halvern") != std::u16string::npos;
}
