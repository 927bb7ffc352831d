/*
 * Fills the block container of a small XSL-FO template from a tree of FO nodes and delivers the
 * document as a file or as bytes. The public functions differ in profile, template and output, and
 * all of them go through BuildFragment, which throws when it cannot finish. Their catch blocks
 * turn that into 0, while the message, declared outside the try, still reaches the caller.
 */
#include "xmlformat/FragmentWriter.h"

#include <string>

#include "model/FoBlockContainer.h"
#include "model/ShowCyukai.h"
#include "platform/DomEncoding.h"
#include "xmlformat/FoBlockWriters.h"
#include "xmlformat/FoWriterSupport.h"
#include "xmlformat/XmlResources.h"

namespace {

// The template's block container filled; throws when the fragment cannot be completed.
CDomDocument BuildFragment(CFoBlockContainer& root, FoProfile profile, std::u16string_view templ,
                          FO_ID_COUNTERS& counters, CStringW& message) {
  CDomDocument doc;
  doc.put_async(false);
  if (!doc.loadXML(templ)) {
    message = CStringW(doc.parseError().Message());
    throw CFoWriteError();
  }
  doc.setProperty(u"SelectionLanguage", u"XPath");
  // The fo prefix must be bound before the query below, because XPath does not take prefixes from
  // the document's own declarations.
  doc.setProperty(u"SelectionNamespaces", u"xmlns:fo='http://www.w3.org/1999/XSL/Format'");
  CDomNode container = doc.selectSingleNode(u"//fo:block-container");
  FoRequire(bool(container));
  FO_WRITE_CONTEXT c;
  // dataParent, path and pFailure keep their defaults: content goes into the formatting objects,
  // and a failing writer gives the caller 0 with an empty message.
  c.document = doc;
  c.profile = profile;
  c.node = &root;
  c.element = container;
  c.counters = &counters;
  FoRequire(FoWriteBlockContainer(c));
  return doc;
}

int WriteNamedFragment(CFoBlockContainer* pRoot, const char* pszPath, FoProfile profile, const char* pszTemplate,
                       CStringW* pUserMessage) {
  std::u16string templ;
  if (!LoadXmlResource(pszTemplate, templ)) {
    if (pUserMessage) *pUserMessage = CStringW();
    return 0;
  }
  return WriteFoFragment(pRoot, pszPath, profile, templ, pUserMessage);
}

}  // namespace

int WriteFoFragment(CFoBlockContainer* pRoot, const char* pszPath, FoProfile profile, std::u16string_view templ,
                    CStringW* pUserMessage) {
  CStringW message;
  int written = 0;
  try {
    if (pRoot && pszPath) {
      FO_ID_COUNTERS counters;
      CDomDocument doc = BuildFragment(*pRoot, profile, templ, counters, message);
      // Saving is the last step, so a failure in the template or in a writer comes before the file
      // is touched.
      doc.save(Utf8ToUtf16(std::string_view(pszPath)));
      written = 1;
    }
  } catch (...) {
    written = 0;
  }
  if (pUserMessage) *pUserMessage = message;
  return written;
}

int WriteKuntenText(CFoBlockContainer* pRoot, std::string* pBytes, CStringW* pUserMessage) {
  FO_ID_COUNTERS counters;
  return WriteKuntenText(pRoot, counters, pBytes, pUserMessage);
}

// The caller's counters are advanced in place, and nothing here puts them back when the write
// fails.
int WriteKuntenText(CFoBlockContainer* pRoot, FO_ID_COUNTERS& counters, std::string* pBytes, CStringW* pUserMessage) {
  CStringW message;
  int written = 0;
  try {
    std::u16string templ;
    if (pRoot && pBytes && LoadXmlResource(kFragmentTemplate, templ)) {
      pBytes->clear();
      *pBytes = BuildFragment(*pRoot, FoProfile::KuntenText, templ, counters, message).xmlBytes();
      written = 1;
    }
  } catch (...) {
    written = 0;
  }
  // Also covers a null pRoot and a template that did not load, where the bytes would otherwise
  // keep their earlier content.
  if (!written && pBytes) pBytes->clear();
  if (pUserMessage) *pUserMessage = message;
  return written;
}

int WriteKuntenFragment(CFoBlockContainer* pRoot, const char* pszPath, CStringW* pUserMessage) {
  return WriteNamedFragment(pRoot, pszPath, FoProfile::Kunten, kFragmentTemplate, pUserMessage);
}

int WriteMathFragment(CFoBlockContainer* pRoot, const char* pszPath, CStringW* pUserMessage) {
  // The choice is made at each call, so a change of the flag shows in the next formula written.
  const char* templ = g_bShowCyukai ? kFragmentTemplate : kFragmentTemplateHidden;
  return WriteNamedFragment(pRoot, pszPath, FoProfile::Formula, templ, pUserMessage);
}
