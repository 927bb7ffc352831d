/*
 * Builds a model tree from a DOM element by recursion. ReadFoNodeAttributes takes over the
 * attributes, joins the text and passes each child element to ReadChildElement, which creates the
 * child's node and calls back one level deeper. CreateFoNodeFromDom starts this at depth 0 and
 * turns an exception into null, while a direct caller of ReadFoNodeAttributes gets the exception.
 */
#include "xmlformat/FoDomReader.h"

#include <memory>

#include "model/AttributeReader.h"
#include "model/NodeFactory.h"
#include "model/XmlElementTable.h"
#include "platform/DomException.h"
#include "platform/DomNamedNodeMap.h"
#include "platform/DomNodeList.h"

namespace {

constexpr int kXslOrFoBit = 0x400;

// This product neither writes nor reads the horizontal hatch as a background image.
bool IsSkippedAttribute(const std::u16string& name, const std::u16string& value) {
  return name == u"background-image" && value == u"horizontal";
}

void ReadAttributes(CQVXMLNode* node, const CDomNode& element, bool bAllAttributes) {
  CDomNamedNodeMap attributes = element.attributes();
  if (!attributes) return;
  for (LONG i = 0; i < attributes.length(); ++i) {
    CDomNode attribute = attributes.item(i);
    if (attribute.nodeType() != NODE_ATTRIBUTE) continue;
    std::u16string name = attribute.nodeName();
    std::u16string value = attribute.nodeValue();
    if (!bAllAttributes && IsSkippedAttribute(name, value)) continue;
    SetAttribute(node, CStringW(name), CStringW(value));
  }
}

void ReadChildElement(CQVXMLNode* node, const CDomNode& child, int depth, bool bAllAttributes) {
  // Held by the smart pointer until its subtree is read, so an exception on the way frees it;
  // release then hands it to the parent.
  std::unique_ptr<CQVXMLNode> created(CreateNode(ElementCodeFromName(CStringW(child.nodeName()))));
  if (!created) return;  // not modelled: dropped with its subtree
  ReadFoNodeAttributes(created.get(), child, depth + 1, bAllAttributes);
  node->AppendChild(created.release());
}

}  // namespace

void ReadFoNodeAttributes(CQVXMLNode* node, const CDomNode& element, int depth, bool bAllAttributes) {
  // The root has depth 0, so depths 0 to 256 are read and an element at 257 ends the whole read.
  if (depth >= kMaxFoNodeDepth) throw CDomException(DOM_E_INVALIDARG, u"The elements are nested too deep.");
  ReadAttributes(node, element, bAllAttributes);
  CDomNodeList children = element.childNodes();
  // Text around child elements is joined as well: "ab", an element and "cd" give "abcd", and the
  // element's place within the text is not kept.
  std::u16string text;
  bool hasText = false;
  for (LONG i = 0; i < children.length(); ++i) {
    CDomNode child = children.item(i);
    switch (child.nodeType()) {
      case NODE_ELEMENT:
        ReadChildElement(node, child, depth, bAllAttributes);
        break;
      case NODE_TEXT:
      case NODE_CDATA_SECTION:
        // Text split into several sections is kept whole, in order.
        text += child.nodeValue();
        hasText = true;
        break;
      default:
        break;
    }
  }
  // An element without text sections gets no SetText call, but one with an empty CDATA section
  // does.
  if (hasText) node->SetText(CStringW(text));
}

CQVXMLNode* CreateFoNodeFromDom(const CDomNode& element, bool bAllAttributes) {
  try {
    int code = ElementCodeFromName(CStringW(element.nodeName()));
    // Tested for the root alone; a child element needs no more than a node that CreateNode can
    // make.
    if (!(code & kXslOrFoBit)) return nullptr;
    std::unique_ptr<CQVXMLNode> node(CreateNode(code));
    if (!node) return nullptr;
    ReadFoNodeAttributes(node.get(), element, 0, bAllAttributes);
    return node.release();
  } catch (...) {
    return nullptr;
  }
}
