/*
 * Writes a document to a byte string through libxml2's saver, in the encoding asked for. CDATA
 * sections that would not survive are first turned into text in a deep copy, so the caller's tree
 * is never changed; without such sections the original is saved directly. A failed lookup, copy or
 * save throws CDomException.
 */
#include "platform/DomSerializer.h"

#include <libxml/encoding.h>
#include <libxml/xmlsave.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/DomEncoding.h"
#include "platform/DomErrorTrap.h"
#include "platform/DomException.h"
#include "platform/DomTree.h"

namespace {

struct DocDeleter {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct HandlerDeleter {
  void operator()(xmlCharEncodingHandler* handler) const { xmlCharEncCloseFunc(handler); }
};

bool Encodes(xmlCharEncodingHandler* handler, const xmlChar* text) {
  // A handler without an output function is taken to encode everything.
  if (!handler || !handler->output) return true;
  int left = int(std::strlen(reinterpret_cast<const char*>(text)));
  std::vector<unsigned char> out(4096);
  while (left > 0) {
    int inlen = left, outlen = int(out.size());
    // The call changes inlen to the bytes consumed and outlen to those produced. The output is
    // discarded, as only success matters; -2 means that a character could not be converted.
    if (handler->output(out.data(), &outlen, text, &inlen) == -2) return false;
    // No progress would repeat this loop forever, so it counts as failure.
    if (inlen == 0) return false;
    text += inlen;
    left -= inlen;
  }
  return true;
}

bool NeedsText(xmlNode* cdata, xmlCharEncodingHandler* handler) {
  // An empty section may have null content, which strstr must not get.
  const xmlChar* content = cdata->content ? cdata->content : BAD_CAST "";
  return std::strstr(reinterpret_cast<const char*>(content), "]]>") || !Encodes(handler, content);
}

std::vector<xmlNode*> CdataToRewrite(xmlDoc* doc, xmlCharEncodingHandler* handler) {
  // Collected first and replaced later, because unlinking a node during the walk would lose its
  // way onward.
  std::vector<xmlNode*> found;
  xmlNode* root = reinterpret_cast<xmlNode*>(doc);
  for (xmlNode* n = root; n; n = NextInTree(n, root))
    if (n->type == XML_CDATA_SECTION_NODE && NeedsText(n, handler)) found.push_back(n);
  return found;
}

// A copy of the document in which those CDATA sections are text; null when none needs it.
std::unique_ptr<xmlDoc, DocDeleter> WithCdataAsText(xmlDoc* doc, xmlCharEncodingHandler* handler) {
  if (CdataToRewrite(doc, handler).empty()) return nullptr;
  std::unique_ptr<xmlDoc, DocDeleter> copy(xmlCopyDoc(doc, 1));
  if (!copy) throw CDomException(DOM_E_OUTOFMEMORY, u"Out of memory.");
  // Searched again in the copy, as nodes found in the original do not belong to it.
  for (xmlNode* cdata : CdataToRewrite(copy.get(), handler)) {
    xmlNode* text = xmlNewDocText(copy.get(), cdata->content);
    if (!text) throw CDomException(DOM_E_OUTOFMEMORY, u"Out of memory.");
    // Only unlinks the old node, which must then be freed; the text node has its own copy of the
    // content.
    xmlReplaceNode(cdata, text);
    xmlFreeNode(cdata);
  }
  return copy;
}

std::unique_ptr<xmlCharEncodingHandler, HandlerDeleter> HandlerFor(const std::string& encoding) {
  xmlCharEncodingHandler* handler = xmlFindCharEncodingHandler(encoding.c_str());
  if (!handler) throw CDomException(DOM_E_FAIL, u"Unsupported encoding: " + Utf8ToUtf16(encoding));
  return std::unique_ptr<xmlCharEncodingHandler, HandlerDeleter>(handler);
}

// The saver's chunks go to a string, which grows geometrically: the library's own buffer grows
// by each chunk exactly, copying all it holds again for every chunk of a large sheet.
int AppendChunk(void* context, const char* chunk, int length) {
  // An exception must not pass through libxml2's C code, so a failed allocation becomes -1, which
  // the saver treats as a write error.
  try {
    static_cast<std::string*>(context)->append(chunk, size_t(length));
    return length;
  } catch (...) {
    return -1;
  }
}

}  // namespace

std::string SerializeDom(xmlDoc* doc, const std::string& encoding, bool withDeclaration) {
  CDomErrorTrap trap;
  // The temporary handler lives until the end of this statement, long enough for both searches.
  auto rewritten = WithCdataAsText(doc, HandlerFor(encoding).get());
  std::string bytes;
  // There is no close callback, as a string needs none. It must outlive the saver, which writes
  // into it.
  xmlSaveCtxt* save =
      xmlSaveToIO(AppendChunk, nullptr, &bytes, encoding.c_str(), withDeclaration ? 0 : XML_SAVE_NO_DECL);
  if (!save) throw CDomException(DOM_E_FAIL, u"Unsupported encoding: " + Utf8ToUtf16(encoding));
  long written = xmlSaveDoc(save, rewritten ? rewritten.get() : doc);
  // Closing flushes what is still buffered, so the bytes are complete only after it and its result
  // counts as well.
  int closed = xmlSaveClose(save);
  if (written < 0 || closed < 0 || trap.HasError())
    throw CDomException(DOM_E_FAIL, u"The document cannot be written: " + Utf8ToUtf16(trap.FirstMessage()));
  return bytes;
}
