/*
 * Turns a file or a UTF-16 string into a libxml2 tree, or into an error that says why not. Both
 * entry points bring their input to bytes and hand them to ParseBytes, which checks size and
 * shape, parses under a memory budget, refuses anything not well-formed and drops blank text. The
 * budget reaches the SAX callbacks through a thread-local pointer, because libxml2 passes them
 * only its parser context. The entry points then add what the XML declaration said.
 */
#include "platform/DomParser.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>

#include <QFile>
#include <QString>
#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/DomEncoding.h"
#include "platform/DomErrorTrap.h"
#include "platform/DomLibrary.h"
#include "platform/DomMemoryBudget.h"
#include "platform/DomShapeCheck.h"
#include "platform/DomTree.h"
#include "platform/RegularFile.h"

namespace {

// Without XML_PARSE_HUGE libxml2 keeps its own limits, and without XML_PARSE_NOENT entity
// references are not replaced by their content.
constexpr int kParseOptions = XML_PARSE_NONET;

// The budget of the parse under way on this thread, checked as each node is added.
thread_local CDomMemoryBudget* t_pParseBudget = nullptr;

// Does nothing outside a CParseBudgetScope. The context is the parser itself, which libxml2 passes
// to its SAX2 callbacks by default.
void StopOverBudget(void* context) {
  if (!t_pParseBudget || !t_pParseBudget->Exceeded()) return;
  t_pParseBudget->WindDown();
  xmlStopParser(static_cast<xmlParserCtxt*>(context));
}

void StartElementWithin(void* context, const xmlChar* name, const xmlChar* prefix, const xmlChar* uri,
                        int nNamespaces, const xmlChar** namespaces, int nAttributes, int nDefaulted,
                        const xmlChar** attributes) {
  // The standard handler builds the node first, so the one that crosses the bound is already part
  // of the tree and is freed with it. The wrappers below keep the same order.
  xmlSAX2StartElementNs(context, name, prefix, uri, nNamespaces, namespaces, nAttributes, nDefaulted, attributes);
  StopOverBudget(context);
}

void CharactersWithin(void* context, const xmlChar* text, int length) {
  xmlSAX2Characters(context, text, length);
  StopOverBudget(context);
}

void CDataWithin(void* context, const xmlChar* text, int length) {
  xmlSAX2CDataBlock(context, text, length);
  StopOverBudget(context);
}

void CommentWithin(void* context, const xmlChar* text) {
  xmlSAX2Comment(context, text);
  StopOverBudget(context);
}

void InstructionWithin(void* context, const xmlChar* target, const xmlChar* data) {
  xmlSAX2ProcessingInstruction(context, target, data);
  StopOverBudget(context);
}

// Every kind of node the tree grows by stops the parse once the budget is spent.
void WatchBudget(xmlParserCtxt* context) {
  // The handler table belongs to this context, so other parses keep their own callbacks.
  xmlSAXHandler* sax = context->sax;
  sax->startElementNs = &StartElementWithin;
  sax->characters = &CharactersWithin;
  // Replaced only where whitespace would become text nodes; a different handler stays as it is.
  if (sax->ignorableWhitespace == &xmlSAX2Characters) sax->ignorableWhitespace = &CharactersWithin;
  sax->cdataBlock = &CDataWithin;
  sax->comment = &CommentWithin;
  sax->processingInstruction = &InstructionWithin;
}

// Parses under the tree's memory bound; a document past it is refused as too large.
class CParseBudgetScope {
 public:
  // The previous pointer is saved and restored, so a parse started inside another on the same
  // thread has its own budget and the outer one resumes afterwards.
  explicit CParseBudgetScope(xmlParserCtxt* context) : m_budget(kXmlMaxTreeBytes), m_pSaved(t_pParseBudget) {
    WatchBudget(context);
    t_pParseBudget = &m_budget;
  }
  ~CParseBudgetScope() { t_pParseBudget = m_pSaved; }
  CParseBudgetScope(const CParseBudgetScope&) = delete;
  CParseBudgetScope& operator=(const CParseBudgetScope&) = delete;

  bool Exceeded() const { return m_budget.Exceeded(); }

 private:
  CDomMemoryBudget m_budget;
  CDomMemoryBudget* m_pSaved;
};

DomParseResult Failure(int code, std::u16string reason, int line = 0, int column = 0) {
  DomParseResult result;
  result.error = CDomParseError(code, line, column, std::move(reason));
  return result;
}

DomParseResult TooLarge() {
  const CDomParseError error = XmlTooLargeError();
  return Failure(error.errorCode(), error.reason());
}

bool StartsWith(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}

bool HasDeclaration(std::string_view bytes) {
  using namespace std::string_view_literals;
  // The sv suffix keeps the zero bytes: as a plain C string, "\0<\0?" would end at once and the
  // empty prefix would match every input. The pairs cover UTF-8 and both UTF-16 orders, each with
  // and without a byte order mark.
  return StartsWith(bytes, "<?xml"sv) || StartsWith(bytes, "\xEF\xBB\xBF<?xml"sv) ||
         StartsWith(bytes, "\xFF\xFE<\0?\0x\0m\0l\0"sv) || StartsWith(bytes, "<\0?\0x\0m\0l\0"sv) ||
         StartsWith(bytes, "\xFE\xFF\0<\0?\0x\0m\0l"sv) || StartsWith(bytes, "\0<\0?\0x\0m\0l"sv);
}

// The encoding pseudo-attribute of a declaration at the start of UTF-8 text.
std::string DeclaredEncoding(std::string_view text) {
  // The search stays before "?>", so an "encoding" later in the document is not taken for the
  // declaration's.
  size_t end = text.find("?>");
  if (!StartsWith(text, "<?xml") || end == std::string_view::npos) return {};
  std::string_view declaration = text.substr(0, end);
  size_t at = declaration.find("encoding");
  if (at == std::string_view::npos) return {};
  at = declaration.find_first_not_of(" \t\r\n", at + std::strlen("encoding"));
  if (at == std::string_view::npos || declaration[at] != '=') return {};
  at = declaration.find_first_not_of(" \t\r\n", at + 1);
  if (at == std::string_view::npos || (declaration[at] != '"' && declaration[at] != '\'')) return {};
  // The closing quote must be the same character as the opening one. In encoding='UTF-8', counted
  // from its "e", the quotes are at 9 and 15, so 15 - 9 - 1 = 5 characters are taken.
  size_t close = declaration.find(declaration[at], at + 1);
  if (close == std::string_view::npos) return {};
  return std::string(declaration.substr(at + 1, close - at - 1));
}

DomParseResult ParseBytes(std::string_view bytes, const char* url, const char* encoding, int options) {
  InitDomLibrary();
  // xmlCtxtReadMemory takes its length as an int, so a larger size must be refused before the
  // cast.
  if (bytes.size() > size_t(INT_MAX)) return Failure(XML_ERR_INTERNAL_ERROR, u"The document is too large.");
  DOM_SHAPE_ERROR shape = CheckXmlShape(bytes);
  if (!shape.reason.empty())
    return Failure(kXmlShapeErrorCode, std::move(shape.reason), shape.nLine, shape.nColumn);
  // Set up before the parser exists, as the failure report below is read from it.
  CDomErrorTrap trap;
  xmlParserCtxt* context = xmlNewParserCtxt();
  if (!context) return Failure(XML_ERR_NO_MEMORY, u"Out of memory.");
  bool tooLarge = false;
  xmlDoc* doc = nullptr;
  {
    CParseBudgetScope budget(context);
    doc = xmlCtxtReadMemory(context, bytes.data(), int(bytes.size()), url, encoding, options);
    // Copied out because the budget ends with this block.
    tooLarge = budget.Exceeded();
  }
  // Read before the context is freed. An unbound prefix clears only nsWellFormed, so both flags
  // are needed; the root check refuses a document without an element.
  bool wellFormed = doc && context->wellFormed && context->nsWellFormed && xmlDocGetRootElement(doc);
  xmlFreeParserCtxt(context);
  // Tested before well-formedness, since a parse stopped halfway also looks malformed and would
  // get a misleading message. xmlFreeDoc accepts null.
  if (tooLarge) {
    xmlFreeDoc(doc);
    return TooLarge();
  }
  if (!wellFormed) {
    xmlFreeDoc(doc);
    if (!trap.HasError()) return Failure(XML_ERR_DOCUMENT_EMPTY, u"The document has no root element.");
    return Failure(trap.Code(), Utf8ToUtf16(trap.FirstMessage()), trap.Line(), trap.Column());
  }
  DropBlankText(doc);
  DomParseResult result;
  result.doc = doc;
  return result;
}

}  // namespace

CDomParseError XmlTooLargeError() { return CDomParseError(kXmlShapeErrorCode, 0, 0, u"The document is too large."); }

bool IsXmlTooLargeError(const CDomParseError& error) {
  const CDomParseError tooLarge = XmlTooLargeError();
  // The code alone is not enough: a document nested too deeply is refused with the same code and
  // another reason.
  return error.errorCode() == tooLarge.errorCode() && error.reason() == tooLarge.reason();
}

DomParseResult ParseXmlFile(std::u16string_view path) {
  const QByteArray local = QFile::encodeName(QString::fromUtf16(path.data(), qsizetype(path.size())));
  std::string bytes;
  const int error = ReadRegularFile(local.toStdString(), kXmlMaxFileBytes, &bytes);
  // A file past kXmlMaxFileBytes gives the same error as a tree past its budget, so
  // IsXmlTooLargeError recognises both.
  if (error == EFBIG) return TooLarge();
  if (error != 0)
    return Failure(XML_IO_LOAD_ERROR, u"Cannot open the file: " + Utf8ToUtf16(RegularFileErrorText(error)));
  std::string_view view(bytes);
  // The null encoding leaves detection to libxml2, from the byte order mark or the declaration.
  DomParseResult result = ParseBytes(view, Utf16ToUtf8(path).c_str(), nullptr, kParseOptions);
  if (!result.doc) return result;
  result.declared = HasDeclaration(view);
  result.encoding = result.doc->encoding ? reinterpret_cast<const char*>(result.doc->encoding) : "";
  return result;
}

DomParseResult ParseXmlText(std::u16string_view text) {
  bool valid = true;
  std::string utf8 = Utf16ToUtf8(text, &valid);
  if (!valid) return Failure(XML_ERR_INVALID_CHAR, u"The text holds a lone surrogate.");
  // The bytes are UTF-8 by now, whatever the declaration says. Without XML_PARSE_IGNORE_ENC, a
  // text declaring encoding="UTF-16" could be decoded wrongly or refused; its declared name is
  // still reported below.
  DomParseResult result = ParseBytes(utf8, nullptr, "UTF-8", kParseOptions | XML_PARSE_IGNORE_ENC);
  if (!result.doc) return result;
  result.declared = StartsWith(utf8, "<?xml");
  result.encoding = DeclaredEncoding(utf8);
  return result;
}
