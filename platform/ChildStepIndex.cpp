/*
 * Turns selects made of positional child steps into calls of an XPath extension function and
 * answers those calls from an index. RewriteSelects edits the stylesheet tree, so it has to run
 * before libxslt compiles that tree. An index object then registers the function on one transform
 * context and leaves its own address in the context's _private field, from where ChildAtPositions
 * takes it back. Each step of a call goes through Find, which lists a source parent's children on
 * the first visit and later answers with a hash lookup and an array access.
 */
#include "platform/ChildStepIndex.h"

#include <libxml/xpathInternals.h>
#include <libxslt/extensions.h>

#include <cmath>
#include <string_view>
#include <utility>

#include "platform/DomException.h"

namespace {

constexpr char kFunctionUri[] = "urn:x-qr70:child-steps";
constexpr char kFunctionPrefix[] = "qr70-steps";
constexpr char kFunctionName[] = "child";

bool IsXslt(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && node->ns && xmlStrEqual(node->ns->href, XSLT_NAMESPACE) &&
         xmlStrEqual(node->name, BAD_CAST name);
}

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// "kasen[3]/sp[2]" as the call child('kasen', 3, 'sp', 2); empty for any other select.
std::string CallFor(std::string_view select) {
  std::string arguments;
  std::size_t i = 0;
  while (i < select.size()) {
    // The arguments are empty just before the first step, so each later step must begin with a
    // slash. A trailing slash, as in "sp[2]/", fails on the next test because no name follows.
    if (!arguments.empty() && select[i++] != '/') return {};
    if (i >= select.size() || !IsNameStart(select[i])) return {};
    const std::size_t name = i;
    while (i < select.size() && IsNameChar(select[i])) ++i;
    const std::size_t nameEnd = i;
    // The first digit must be 1 to 9, which turns away "sp[0]" and "sp[012]".
    if (i >= select.size() || select[i++] != '[' || i >= select.size() || select[i] < '1' || select[i] > '9') return {};
    const std::size_t position = i;
    while (i < select.size() && select[i] >= '0' && select[i] <= '9') ++i;
    if (i >= select.size() || select[i] != ']') return {};
    if (!arguments.empty()) arguments += ", ";
    // The name can go between quotes as it is, because IsNameChar lets no quote through.
    arguments.append("'").append(select.substr(name, nameEnd - name)).append("', ");
    arguments.append(select.substr(position, i++ - position));
  }
  if (arguments.empty()) return {};
  return std::string(kFunctionPrefix) + ":" + kFunctionName + "(" + arguments + ")";
}

void Rewrite(xmlNode* node) {
  xmlChar* select = xmlGetNoNsProp(node, BAD_CAST "select");
  const std::string call = select ? CallFor(reinterpret_cast<const char*>(select)) : std::string();
  xmlFree(select);
  // A prefix the element declares itself is left alone.
  if (call.empty() || !xmlNewNs(node, BAD_CAST kFunctionUri, BAD_CAST kFunctionPrefix)) return;
  // The namespace was declared first, so the prefix in the new call resolves on this very element.
  if (!xmlSetProp(node, BAD_CAST "select", BAD_CAST call.c_str())) throw CDomException(DOM_E_OUTOFMEMORY, u"Out of memory.");
}

// child(name, position, ...): the node the steps reach from the context node, or none.
void ChildAtPositions(xmlXPathParserContext* ctxt, int nargs) {
  xsltTransformContext* transform = xsltXPathGetTransformContext(ctxt);
  auto* index = transform ? static_cast<CChildStepIndex*>(transform->_private) : nullptr;
  // XP_ERROR records the error and returns from the function. A context without an index ends here
  // too, with the same error code.
  if (!index || nargs < 2 || nargs % 2) XP_ERROR(XPATH_INVALID_ARITY);
  std::vector<std::pair<std::string, double>> steps(std::size_t(nargs / 2));
  // Arguments come off the XPath stack last first, so the steps are filled from the back and each
  // position is popped before its name. For child('kasen', 3, 'sp', 2) the pops give 2, 'sp', 3,
  // 'kasen'.
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
    step->second = xmlXPathPopNumber(ctxt);
    xmlChar* name = ctxt->error ? nullptr : xmlXPathPopString(ctxt);
    if (ctxt->error) {
      xmlFree(name);
      return;
    }
    step->first = name ? reinterpret_cast<const char*>(name) : "";
    xmlFree(name);
  }
  xmlNode* node = ctxt->context->node;
  // A step that finds nothing leaves null, the later steps pass it on, and the result is an empty
  // node set rather than an error.
  for (const auto& [name, position] : steps) node = node ? index->Find(node, name, position) : nullptr;
  xmlXPathObject* result = xmlXPathNewNodeSet(node);
  if (!result) XP_ERROR(XPATH_MEMORY_ERROR);
  valuePush(ctxt, result);
}

}  // namespace

void CChildStepIndex::RewriteSelects(xmlDoc* style) {
  xmlNode* root = xmlDocGetRootElement(style);
  // A pre-order walk without recursion: first child, else next sibling, else the sibling of the
  // nearest ancestor that has one. It ends on coming back to the root.
  for (xmlNode* node = root; node;) {
    if (IsXslt(node, "value-of") || IsXslt(node, "copy-of")) Rewrite(node);
    if (xmlNode* child = xmlFirstElementChild(node)) {
      node = child;
      continue;
    }
    while (node != root && !xmlNextElementSibling(node)) node = node->parent;
    node = node == root ? nullptr : xmlNextElementSibling(node);
  }
}

CChildStepIndex::CChildStepIndex(xsltTransformContext* context, xmlDoc* source)
    : m_pContext(context), m_pSource(source) {
  m_pContext->_private = this;
  xsltRegisterExtFunction(m_pContext, BAD_CAST kFunctionName, BAD_CAST kFunctionUri, ChildAtPositions);
}

// The context must still be alive here. Clearing the field makes a later call fail with an XPath
// error instead of following a dangling pointer.
CChildStepIndex::~CChildStepIndex() { m_pContext->_private = nullptr; }

// Only the source's nodes are indexed: it stays as it is while the transformation runs, where
// a result tree fragment goes and another may take its addresses.
xmlNode* CChildStepIndex::Find(xmlNode* parent, const std::string& name, double position) {
  // Written as a negated comparison so that NaN fails too; 0 and 2.5 match no child either.
  if (!(position >= 1) || position != std::floor(position)) return nullptr;
  // A namespace node is an xmlNs with another layout, so its children field must not be read.
  if (parent->type != XML_ELEMENT_NODE && parent->type != XML_DOCUMENT_NODE) return nullptr;
  const bool indexed = parent->doc == m_pSource;
  BY_NAME walked;
  BY_NAME* children = &walked;
  bool added = true;
  if (indexed) {
    // try_emplace tells a first visit from a later one, so a parent without matching children
    // keeps an empty entry and is not walked again.
    auto entry = m_children.try_emplace(parent);
    children = &entry.first->second;
    added = entry.second;
  }
  if (added) {
    for (xmlNode* child = parent->children; child; child = child->next)
      if (child->type == XML_ELEMENT_NODE && !child->ns) (*children)[reinterpret_cast<const char*>(child->name)].push_back(child);
  }
  const auto named = children->find(name);
  // The range is tested as a double before the cast below, because converting a double too large
  // for size_t is undefined; infinity ends here as well.
  if (named == children->end() || position > double(named->second.size())) return nullptr;
  return named->second[std::size_t(position) - 1];
}
