/*
 * Implements the node handle over raw libxml2 nodes. Each non-null handle is registered with the
 * document's CDomOwner, and child nodes leave the tree through Detach rather than being freed,
 * since other handles may still point at them. Edits check first and change afterwards: Insert
 * validates, takes the node over or copies it from another document, links it and then settles its
 * namespaces. Queries return lists of handles built at the time of the call.
 */
#include "platform/DomNode.h"

#include <libxml/tree.h>

#include <cstring>
#include <new>
#include <utility>

#include "platform/DomEncoding.h"
#include "platform/DomException.h"
#include "platform/DomNamedNodeMap.h"
#include "platform/DomNodeList.h"
#include "platform/DomOwner.h"
#include "platform/DomSelect.h"
#include "platform/DomTransform.h"
#include "platform/DomTree.h"

namespace {

// The 1 makes libxml2 replace entity references by their text. The result is null for an attribute
// without children, which converts to an empty string.
std::u16string AttributeValue(xmlNode* attribute) {
  xmlChar* value = xmlNodeListGetString(attribute->doc, attribute->children, 1);
  std::u16string result = Utf8ToUtf16(value);
  xmlFree(value);
  return result;
}

// Attributes and entity references have a children pointer too, but it leads to the value's text
// or to the entity's declaration, so they are left out.
bool HoldsChildren(const xmlNode* node) {
  return node->type == XML_ELEMENT_NODE || node->type == XML_DOCUMENT_NODE || node->type == XML_DOCUMENT_FRAG_NODE;
}

// libxml2's document and DTD structures share only the leading fields of xmlNode, so content may
// be read only for types such as these.
bool HasContent(const xmlNode* node) {
  return node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE || node->type == XML_COMMENT_NODE ||
         node->type == XML_PI_NODE;
}

[[noreturn]] void ThrowInvalid(std::u16string description) {
  throw CDomException(DOM_E_INVALIDARG, std::move(description));
}

// Text that would not read back as the same node is refused rather than written.
void CheckContent(const xmlNode* node, std::u16string_view value) {
  if (!IsXmlText(value)) ThrowInvalid(u"The text holds a character that XML does not allow.");
  bool breaks = (node->type == XML_COMMENT_NODE && (value.find(u"--") != value.npos || value.ends_with(u'-'))) ||
                (node->type == XML_PI_NODE && value.find(u"?>") != value.npos);
  if (breaks) ThrowInvalid(u"The text would end the node early.");
}

// The value must have passed CheckContent, as U+0000 would cut c_str() short. The new text is made
// before the old is freed, so a failed allocation leaves the attribute as it was.
void SetAttributeValue(xmlNode* attribute, std::u16string_view value) {
  xmlNode* text = xmlNewDocText(attribute->doc, BAD_CAST Utf16ToUtf8(value).c_str());
  if (!text) throw std::bad_alloc();
  auto* attr = reinterpret_cast<xmlAttr*>(attribute);
  // xmlRemoveID finds its entry through the attribute's current value, so this comes before the
  // old children are freed.
  if (attr->atype == XML_ATTRIBUTE_ID) {
    // The ID table is keyed by the old value; leaving it would point at a stale value.
    xmlRemoveID(attr->doc, attr);
    attr->atype = XML_ATTRIBUTE_CDATA;
  }
  // The children of attributes are never handed out, so they can go at once.
  xmlFreeNodeList(attribute->children);
  attribute->children = attribute->last = text;
  text->parent = attribute;
}

DOMNodeType TypeOf(const xmlNode* node) {
  switch (node->type) {
    case XML_ELEMENT_NODE: return NODE_ELEMENT;
    case XML_ATTRIBUTE_NODE: return NODE_ATTRIBUTE;
    case XML_TEXT_NODE: return NODE_TEXT;
    case XML_CDATA_SECTION_NODE: return NODE_CDATA_SECTION;
    case XML_ENTITY_REF_NODE: return NODE_ENTITY_REFERENCE;
    case XML_ENTITY_NODE:
    case XML_ENTITY_DECL: return NODE_ENTITY;
    case XML_PI_NODE: return NODE_PROCESSING_INSTRUCTION;
    case XML_COMMENT_NODE: return NODE_COMMENT;
    case XML_DOCUMENT_NODE: return NODE_DOCUMENT;
    case XML_DOCUMENT_TYPE_NODE:
    case XML_DTD_NODE: return NODE_DOCUMENT_TYPE;
    case XML_DOCUMENT_FRAG_NODE: return NODE_DOCUMENT_FRAGMENT;
    case XML_NOTATION_NODE: return NODE_NOTATION;
    default: return NODE_INVALID;
  }
}

}  // namespace

CDomNode::CDomNode(std::shared_ptr<CDomOwner> owner, xmlNode* node) : m_owner(std::move(owner)), m_node(node) {
  if (m_node) m_owner->AddHandle(m_node);
}

CDomNode::CDomNode(const CDomNode& other) : m_owner(other.m_owner), m_node(other.m_node) {
  if (m_node) m_owner->AddHandle(m_node);
}

// The registration moves along with the pointer; the emptied source then releases nothing.
CDomNode::CDomNode(CDomNode&& other) noexcept
    : m_owner(std::move(other.m_owner)), m_node(std::exchange(other.m_node, nullptr)) {}

// The parameter is a handle of its own, so self-assignment works, and the old node is released
// when the parameter goes.
CDomNode& CDomNode::operator=(CDomNode other) noexcept {
  std::swap(m_owner, other.m_owner);
  std::swap(m_node, other.m_node);
  return *this;
}

CDomNode::~CDomNode() {
  // The body runs before m_owner is destroyed, so the owner still exists here.
  if (m_node) m_owner->ReleaseHandle(m_node);
}

xmlNode* CDomNode::Raw() const {
  if (!m_node) throw CDomException(DOM_E_POINTER, u"The node is null.");
  return m_node;
}

DOMNodeType CDomNode::nodeType() const { return TypeOf(Raw()); }

std::u16string CDomNode::nodeName() const {
  xmlNode* node = Raw();
  switch (node->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE: return Utf8ToUtf16(QualifiedName(node));
    case XML_TEXT_NODE: return u"#text";
    case XML_CDATA_SECTION_NODE: return u"#cdata-section";
    case XML_COMMENT_NODE: return u"#comment";
    case XML_DOCUMENT_NODE: return u"#document";
    case XML_DOCUMENT_FRAG_NODE: return u"#document-fragment";
    default: return Utf8ToUtf16(node->name);
  }
}

std::u16string CDomNode::nodeValue() const {
  xmlNode* node = Raw();
  if (node->type == XML_ATTRIBUTE_NODE) return AttributeValue(node);
  return HasContent(node) ? Utf8ToUtf16(node->content) : std::u16string();
}

void CDomNode::put_nodeValue(std::u16string_view value) {
  xmlNode* node = Raw();
  if (node->type != XML_ATTRIBUTE_NODE && !HasContent(node))
    ThrowInvalid(u"This kind of node has no value: " + nodeName());
  ReplaceContent(value);
}

std::u16string CDomNode::text() const {
  xmlNode* node = Raw();
  if (node->type == XML_ATTRIBUTE_NODE) return AttributeValue(node);
  if (HasContent(node)) return Utf8ToUtf16(node->content);
  return Utf8ToUtf16(CollectText(node));
}

void CDomNode::put_text(std::u16string_view text) {
  xmlNode* node = Raw();
  if (node->type != XML_ELEMENT_NODE) return put_nodeValue(text);
  CheckContent(node, text);
  // The check and this allocation come before any child is detached, so a failure of either
  // changes nothing. Empty text leaves the element without children.
  xmlNode* replacement = text.empty() ? nullptr : xmlNewDocText(node->doc, BAD_CAST Utf16ToUtf8(text).c_str());
  if (!text.empty() && !replacement) throw std::bad_alloc();
  while (node->children) m_owner->Detach(node->children);
  if (replacement) LinkChild(node, replacement, nullptr);
}

void CDomNode::ReplaceContent(std::u16string_view value) {
  xmlNode* node = Raw();
  CheckContent(node, value);
  if (node->type == XML_ATTRIBUTE_NODE) return SetAttributeValue(node, value);
  // For text, CDATA, comments and processing instructions the value is stored literally. On an
  // element this call would parse entity references, so put_text builds a text node instead.
  xmlNodeSetContent(node, BAD_CAST Utf16ToUtf8(value).c_str());
}

CDomNodeList CDomNode::childNodes() const {
  xmlNode* node = Raw();
  // A snapshot: later changes to the tree do not alter the list, and its handles keep the nodes
  // alive.
  std::vector<CDomNode> children;
  if (HoldsChildren(node))
    for (xmlNode* child = node->children; child; child = child->next) children.emplace_back(CDomNode(m_owner, child));
  return CDomNodeList(std::move(children));
}

CDomNamedNodeMap CDomNode::attributes() const {
  return Raw()->type == XML_ELEMENT_NODE ? CDomNamedNodeMap(*this) : CDomNamedNodeMap();
}

// An element with one attribute, one namespace declaration and one bare child element counts as 4.
// A left-out element adds nothing itself, but its children are still visited.
long CDomNode::CountElementsAndAttributes(const char* pszLeftOutNamespace) const {
  long count = 0;
  xmlNode* top = Raw();
  for (xmlNode* node = top; node;) {
    const bool bLeftOut = pszLeftOutNamespace && node->ns && node->ns->href &&
                          std::strcmp(reinterpret_cast<const char*>(node->ns->href), pszLeftOutNamespace) == 0;
    if (node->type == XML_ELEMENT_NODE && !bLeftOut) {
      ++count;
      for (xmlAttr* attribute = node->properties; attribute; attribute = attribute->next) ++count;
      // libxml2 keeps namespace declarations here, not among the properties.
      for (xmlNs* ns = node->nsDef; ns; ns = ns->next) ++count;
    }
    // Depth first, without recursion: the next node is the first child, else the next sibling
    // of the node or of its nearest ancestor below the top that has one.
    if (node->type == XML_ELEMENT_NODE && node->children) {
      node = node->children;
      continue;
    }
    while (node != top && !node->next) node = node->parent;
    // Arriving back at the top ends the walk, so its own siblings are not counted.
    node = node == top ? nullptr : node->next;
  }
  return count;
}

CDomNode CDomNode::appendChild(const CDomNode& newChild) { return Insert(newChild, nullptr); }

CDomNode CDomNode::insertBefore(const CDomNode& newChild, const CDomNode& refChild) {
  xmlNode* before = refChild ? refChild.Raw() : nullptr;
  // An attribute's parent is its element as well, though it is not in the child list, so the type
  // must be tested too.
  if (before && (before->parent != Raw() || before->type == XML_ATTRIBUTE_NODE))
    ThrowInvalid(u"The reference node is not a child of this node.");
  return Insert(newChild, before);
}

CDomNode CDomNode::removeChild(const CDomNode& child) {
  xmlNode* node = child.Raw();
  if (node->parent != Raw() || node->type == XML_ATTRIBUTE_NODE) ThrowInvalid(u"The node is not a child of this node.");
  m_owner->Detach(node);
  return child;
}

void CDomNode::CheckCanHoldChild(xmlNode* child) const {
  xmlNode* parent = Raw();
  bool movable = child->type == XML_ELEMENT_NODE || child->type == XML_TEXT_NODE ||
                 child->type == XML_CDATA_SECTION_NODE || child->type == XML_COMMENT_NODE ||
                 child->type == XML_PI_NODE || child->type == XML_ENTITY_REF_NODE;
  if (!HoldsChildren(parent) || !movable) ThrowInvalid(u"This node cannot be inserted here.");
  if (parent->type != XML_DOCUMENT_NODE) return;
  if (child->type != XML_ELEMENT_NODE && child->type != XML_COMMENT_NODE && child->type != XML_PI_NODE)
    ThrowInvalid(u"A document holds no text.");
  xmlNode* root = xmlDocGetRootElement(parent->doc);
  // The comparison with child lets the root element itself be moved within its document.
  if (child->type == XML_ELEMENT_NODE && root && root != child) ThrowInvalid(u"A document holds one element only.");
}

// Returns an unlinked node that belongs to this document. After a copy, newChild still refers to
// the original, so the caller must go on with the result.
xmlNode* CDomNode::TakeForInsertion(const CDomNode& newChild) {
  xmlNode* source = newChild.Raw();
  xmlDoc* doc = Raw()->doc;
  if (source->doc == doc) {
    if (source->parent) m_owner->Detach(source);
    m_owner->Adopt(source);
    return source;
  }
  xmlNode* copy = xmlDocCopyNode(source, doc, 1);
  if (!copy) throw std::bad_alloc();
  // The original is detached only now, so that a failed copy leaves its tree intact.
  if (source->parent) newChild.m_owner->Detach(source);
  return copy;
}

CDomNode CDomNode::Insert(const CDomNode& newChild, xmlNode* before) {
  xmlNode* parent = Raw();
  xmlNode* source = newChild.Raw();
  CheckCanHoldChild(source);
  // Appending an element to its own descendant would close a loop in the tree.
  if (IsAncestorOrSelf(source, parent)) ThrowInvalid(u"A node cannot be inserted below itself.");
  // The node is already in place, and detaching it would take the reference point out of the child
  // list.
  if (source == before) return newChild;
  xmlNode* child = TakeForInsertion(newChild);
  LinkChild(parent, child, before);
  // This waits until the node is linked, because namespace lookups go up through the ancestors.
  // xmlReconciliateNs then redeclares what the subtree uses but no longer has in scope.
  if (child->type == XML_ELEMENT_NODE) {
    ResolvePrefixes(child);
    xmlReconciliateNs(parent->doc, child);
  }
  return CDomNode(m_owner, child);
}

CDomNodeList CDomNode::selectNodes(std::u16string_view expression) const {
  xmlNode* context = Raw();
  std::vector<CDomNode> nodes;
  for (xmlNode* node : SelectDomNodes(context, expression, m_owner->SelectionNamespaces()))
    nodes.emplace_back(CDomNode(m_owner, node));
  return CDomNodeList(std::move(nodes));
}

// The whole expression is evaluated, and the rest of the list is dropped.
CDomNode CDomNode::selectSingleNode(std::u16string_view expression) const { return selectNodes(expression).item(0); }

std::u16string CDomNode::transformNode(const CDomNode& stylesheet) const {
  return TransformDom(Raw(), stylesheet.Raw());
}
