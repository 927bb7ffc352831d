#include "xmlformat/SheetReadBounds.h"

#include <string>
#include <string_view>

#include "platform/DomDocument.h"
#include "platform/DomEncoding.h"
#include "platform/DomException.h"
#include "platform/DomShapeCheck.h"

namespace {

constexpr char16_t kXslNamespace[] = u"xmlns:xsl='http://www.w3.org/1999/XSL/Transform'";

// The files checked are the writer's own: a parse can fail on its bounds only, which report
// libxml2's internal error as its own limits do.
SheetReadBounds ParseFailure(const CDomDocument& doc) {
  return doc.parseError().errorCode() == kXmlShapeErrorCode ? SheetReadBounds::TooLarge : SheetReadBounds::Refused;
}

}  // namespace

// The reader's steps to the page layout, as it takes them.
SheetReadBounds CheckSheetReadBounds(const char* pszPath) {
  try {
    CDomDocument doc;
    if (!doc.load(Utf8ToUtf16(std::string_view(pszPath ? pszPath : "")))) return ParseFailure(doc);
    doc.setProperty(u"SelectionLanguage", u"XPath");
    doc.setProperty(u"SelectionNamespaces", kXslNamespace);
    CDomNode stylesheet = doc.selectSingleNode(u"//xsl:stylesheet");
    CDomNode root = doc.documentElement();
    CDomNode removed = stylesheet && root ? root.removeChild(stylesheet) : CDomNode();
    if (!removed) return SheetReadBounds::Refused;
    const std::u16string layout = doc.transformNode(removed);
    if (layout.empty()) return SheetReadBounds::Refused;
    return doc.loadXML(layout) ? SheetReadBounds::Within : ParseFailure(doc);
  } catch (const CDomException& error) {
    return error.Error() == DOM_E_OUTOFMEMORY ? SheetReadBounds::TooLarge : SheetReadBounds::Refused;
  } catch (...) {
    return SheetReadBounds::Refused;
  }
}
