/*
 * Runs a sheet file through the stages of a read without keeping a sheet, and sorts the outcome
 * into one SheetReadBounds value. CheckSheetReadBounds parses the file, takes the stylesheet out,
 * transforms the rest with it and parses the result into the same document object, so the steps
 * cannot change places. CheckLayoutImport then tests the page setup first and the formulas and
 * tables after it. Both tests report a refusal by throwing CFoImportError, which becomes
 * Unimportable together with its text.
 */
#include "xmlformat/SheetReadBounds.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "elements/EditPrint.h"
#include "model/NodeFactory.h"
#include "model/XmlElementTable.h"
#include "platform/DomDocument.h"
#include "platform/DomEncoding.h"
#include "platform/DomException.h"
#include "platform/DomNodeList.h"
#include "platform/DomShapeCheck.h"
#include "xmlformat/FoDomReader.h"
#include "xmlformat/FoLayoutImport.h"

namespace {

constexpr char16_t kXslNamespace[] = u"xmlns:xsl='http://www.w3.org/1999/XSL/Transform'";

// The files checked are the writer's own: a parse can fail on its bounds only, which report
// libxml2's internal error as its own limits do.
SheetReadBounds ParseFailure(const CDomDocument& doc) {
  return doc.parseError().errorCode() == kXmlShapeErrorCode ? SheetReadBounds::TooLarge : SheetReadBounds::Refused;
}

int ElementCode(const CDomNode& element) { return ElementCodeFromName(CStringW(element.nodeName())); }

// The child elements the reader keeps: those the object model stands for.
std::vector<CDomNode> ModelledChildren(const CDomNode& element) {
  std::vector<CDomNode> children;
  CDomNodeList nodes = element.childNodes();
  for (LONG i = 0; i < nodes.length(); ++i) {
    CDomNode child = nodes.item(i);
    if (child.nodeType() != NODE_ELEMENT) continue;
    // The node is made just to learn whether its code has a class, and is freed at once; null
    // means that the element is passed over.
    if (std::unique_ptr<CQVXMLNode>(CreateNode(ElementCode(child)))) children.push_back(child);
  }
  return children;
}

bool IsOneOf(const CDomNode& element, std::initializer_list<int> codes) {
  const int code = ElementCode(element);
  for (int c : codes)
    if (c == code) return true;
  return false;
}

// The grid as the import counts it: rows of the first body, columns of its widest row.
void CheckTableGrid(const CDomNode& tableAndCaption) {
  const std::vector<CDomNode> tables = ModelledChildren(tableAndCaption);
  // The first modelled child stands for the table, and its own first modelled child for the body.
  // Another shape leaves here with no check of size.
  if (tables.empty() || !IsOneOf(tables[0], {XE_FO_TABLE_CAPTION, XE_FO_TABLE})) return;
  const std::vector<CDomNode> bodies = ModelledChildren(tables[0]);
  if (bodies.empty() || !IsOneOf(bodies[0], {XE_FO_TABLE_HEADER, XE_FO_TABLE_FOOTER, XE_FO_TABLE_BODY})) return;
  const std::vector<CDomNode> rows = ModelledChildren(bodies[0]);
  long long columns = 0;
  // Three rows with 2, 5 and 3 modelled cells are checked as 3 rows by 5 columns; a body without
  // rows as 0 by 0.
  for (const CDomNode& row : rows) columns = std::max<long long>(columns, ModelledChildren(row).size());
  CFoLayoutImport::CheckTableGrid((long long)rows.size(), columns);
}

void CheckFormula(const CDomNode& element) {
  std::unique_ptr<CQVXMLNode> math(CreateNode(XE_MATH));
  // CheckLayoutImport does not catch this one; it goes up to CheckSheetReadBounds and ends as
  // Refused.
  if (!math) throw std::bad_alloc();
  ReadFoNodeAttributes(math.get(), element);
  CFoLayoutImport::CheckFormula(math.get());
}

// Each formula and table of the layout, wherever it lies.
void CheckFormulasAndTables(const CDomNode& element) {
  const int code = ElementCode(element);
  // The walk ends at a formula but goes on below a table, so what lies in its cells is checked
  // too. It follows all child elements, not just the modelled ones, so an element without a class
  // does not hide its content.
  if (code == XE_MATH) return CheckFormula(element);
  if (code == XE_FO_TABLE_AND_CAPTION) CheckTableGrid(element);
  CDomNodeList children = element.childNodes();
  for (LONG i = 0; i < children.length(); ++i) {
    CDomNode child = children.item(i);
    if (child.nodeType() == NODE_ELEMENT) CheckFormulasAndTables(child);
  }
}

// The page setup, through the import itself.
void CheckPageSetup(const CDomNode& root) {
  if (ElementCode(root) != XE_FO_ROOT) return;
  for (const CDomNode& child : ModelledChildren(root)) {
    if (ElementCode(child) != XE_FO_LAYOUT_MASTER_SET) continue;
    std::unique_ptr<CQVXMLNode> masters(CreateFoNodeFromDom(child));
    if (!masters) throw CFoImportError("ページの設定を読み込めません");
    // The import needs a sheet to fill; this one goes away at the end of the loop pass, as its
    // success is all that counts.
    CEditPrint print;
    CFoLayoutImport import(&print, nullptr, FALSE);
    if (!import.Import(masters.get(), &print)) throw CFoImportError(Utf16ToUtf8(import.GetError().str()));
  }
}

// What the layout import refuses past the parse, with its reason.
SheetReadBounds CheckLayoutImport(const CDomNode& root, std::u16string* pWhy) {
  try {
    CheckPageSetup(root);
    CheckFormulasAndTables(root);
    return SheetReadBounds::Within;
  } catch (const CFoImportError& error) {
    // pWhy is set on this path alone; with other results it keeps what the caller had in it.
    if (pWhy) *pWhy = Utf8ToUtf16(error.what());
    return SheetReadBounds::Unimportable;
  }
}

}  // namespace

// The reader's steps, as it takes them.
SheetReadBounds CheckSheetReadBounds(const char* pszPath, std::u16string* pWhy) {
  try {
    CDomDocument doc;
    if (!doc.load(Utf8ToUtf16(std::string_view(pszPath ? pszPath : "")))) return ParseFailure(doc);
    doc.setProperty(u"SelectionLanguage", u"XPath");
    doc.setProperty(u"SelectionNamespaces", kXslNamespace);
    CDomNode stylesheet = doc.selectSingleNode(u"//xsl:stylesheet");
    CDomNode root = doc.documentElement();
    // A missing stylesheet or root leaves removed null, which ends as Refused before the
    // transformation is tried.
    CDomNode removed = stylesheet && root ? root.removeChild(stylesheet) : CDomNode();
    if (!removed) return SheetReadBounds::Refused;
    const std::u16string layout = doc.transformNode(removed);
    if (layout.empty()) return SheetReadBounds::Refused;
    // The result replaces the sheet in doc, so from here the root element and the parse error are
    // those of the layout.
    if (!doc.loadXML(layout)) return ParseFailure(doc);
    return CheckLayoutImport(doc.documentElement(), pWhy);
  } catch (const CDomException& error) {
    return error.Error() == DOM_E_OUTOFMEMORY ? SheetReadBounds::TooLarge : SheetReadBounds::Refused;
  } catch (...) {
    return SheetReadBounds::Refused;
  }
}
