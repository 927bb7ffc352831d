#include "platform/TemplateDispatch.h"

#include <libxslt/xsltInternals.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/DomException.h"

namespace {

bool IsXslt(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && node->ns && xmlStrEqual(node->ns->href, XSLT_NAMESPACE) &&
         xmlStrEqual(node->name, BAD_CAST name);
}

std::string AttributeOf(xmlNode* node, const char* name, bool* pPresent) {
  xmlChar* value = xmlGetNoNsProp(node, BAD_CAST name);
  *pPresent = value != nullptr;
  std::string text = value ? reinterpret_cast<const char*>(value) : "";
  xmlFree(value);
  return text;
}

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// An absolute path of named child steps, each with at most one position written without
// leading zeros: /print/dmon[3]/mon/dai. Its node set is the same read as an XPath expression
// and as a pattern. `names` gets the steps' names, `shape` which steps hold a position.
bool ParsePositionalPath(std::string_view path, std::string* pNames, std::string* pShape) {
  std::size_t i = 0;
  if (path.empty()) return false;
  while (i < path.size()) {
    if (path[i++] != '/' || i >= path.size() || !IsNameStart(path[i])) return false;
    const std::size_t start = i;
    while (i < path.size() && IsNameChar(path[i])) ++i;
    pNames->append("/").append(path.substr(start, i - start));
    const bool positioned = i < path.size() && path[i] == '[';
    pShape->push_back(positioned ? 'p' : '-');
    if (!positioned) continue;
    if (++i >= path.size() || path[i] < '1' || path[i] > '9') return false;
    while (i < path.size() && path[i] >= '0' && path[i] <= '9') ++i;
    if (i >= path.size() || path[i++] != ']') return false;
  }
  return true;
}

struct PATH_TEMPLATES {
  std::unordered_map<std::string, xmlNode*> byPath;
  std::unordered_map<std::string, std::string> shapeByNames;

  // Two paths of the same names and the same positioned steps that differ as text name
  // disjoint node sets; a path of another shape over the same names could overlap.
  bool Add(const std::string& path, xmlNode* templ) {
    std::string names;
    std::string shape;
    if (!ParsePositionalPath(path, &names, &shape)) return false;
    auto [known, added] = shapeByNames.emplace(names, shape);
    return (added || known->second == shape) && byPath.emplace(path, templ).second;
  }
};

// The top-level templates, when each has no mode and matches "/" (the document, which no child
// path selects), a positional path, or nothing (a named template).
bool CollectPathTemplates(xmlNode* stylesheet, PATH_TEMPLATES* pTemplates) {
  for (xmlNode* node = xmlFirstElementChild(stylesheet); node; node = xmlNextElementSibling(node)) {
    if (IsXslt(node, "import") || IsXslt(node, "include")) return false;
    if (!IsXslt(node, "template")) continue;
    bool hasMode = false;
    bool hasMatch = false;
    AttributeOf(node, "mode", &hasMode);
    const std::string match = AttributeOf(node, "match", &hasMatch);
    if (hasMode) return false;
    if (hasMatch && match != "/" && !pTemplates->Add(match, node)) return false;
  }
  return !pTemplates->byPath.empty();
}

using CALLS = std::vector<std::pair<xmlNode*, xmlNode*>>;

// Every call anywhere in the stylesheet with the template it names, when each names one
// template's path and no mode.
bool CollectCalls(xmlNode* stylesheet, const PATH_TEMPLATES& templates, CALLS* pCalls) {
  for (xmlNode* node = stylesheet; node;) {
    if (IsXslt(node, "apply-imports")) return false;
    if (IsXslt(node, "apply-templates")) {
      bool hasMode = false;
      bool hasSelect = false;
      AttributeOf(node, "mode", &hasMode);
      const std::string select = AttributeOf(node, "select", &hasSelect);
      const auto templ = templates.byPath.find(select);
      if (hasMode || !hasSelect || templ == templates.byPath.end()) return false;
      pCalls->emplace_back(node, templ->second);
    }
    if (xmlNode* child = xmlFirstElementChild(node)) {
      node = child;
      continue;
    }
    while (node != stylesheet && !xmlNextElementSibling(node)) node = node->parent;
    node = node == stylesheet ? nullptr : xmlNextElementSibling(node);
  }
  return true;
}

void SetAttribute(xmlNode* node, const char* name, const std::string& value) {
  if (!xmlSetProp(node, BAD_CAST name, BAD_CAST value.c_str())) throw CDomException(DOM_E_OUTOFMEMORY, u"Out of memory.");
}

std::string LastStepName(const std::string& path) {
  const std::string step = path.substr(path.rfind('/') + 1);
  return step.substr(0, step.find('['));
}

}  // namespace

bool DispatchPathTemplatesByMode(xmlDoc* style) {
  xmlNode* stylesheet = xmlDocGetRootElement(style);
  if (!stylesheet || !(IsXslt(stylesheet, "stylesheet") || IsXslt(stylesheet, "transform"))) return false;
  PATH_TEMPLATES templates;
  CALLS calls;
  if (!CollectPathTemplates(stylesheet, &templates) || !CollectCalls(stylesheet, templates, &calls)) return false;
  std::unordered_map<xmlNode*, std::string> modes;
  for (const auto& [path, templ] : templates.byPath) {
    const std::string mode = "part" + std::to_string(modes.size() + 1);
    SetAttribute(templ, "mode", mode);
    SetAttribute(templ, "match", LastStepName(path));
    modes.emplace(templ, mode);
  }
  for (const auto& [call, templ] : calls) SetAttribute(call, "mode", modes[templ]);
  return true;
}
