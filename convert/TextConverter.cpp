/*
 * Walks the document tree in m_domFo and gathers its text in m_text, which is encoded and written
 * to the target in one go. Write starts WriteElement at the root; that turns the element's name
 * into a code, WriteByCode chooses the treatment, and WriteChildren leads back to WriteElement for
 * nested elements. Formulas leave this cycle through WriteMathElement. Failures inside the tree
 * are mostly caught near where they arise, so the text gathered before them is kept.
 */
#include "convert/TextConverter.h"

#include <exception>

#include "convert/DomAttributes.h"
#include "elements/EditPrint.h"
#include "model/XmlElementTable.h"
#include "platform/AnsiCodePage.h"
#include "platform/DomException.h"
#include "platform/WholeFile.h"

namespace {

constexpr char16_t kGaijiSquare = u'■';

bool IsTextNode(const CDomNode& node) { return node.nodeType() == NODE_TEXT || node.nodeType() == NODE_CDATA_SECTION; }

}  // namespace

CTextConverter::CTextConverter() { m_pPrint = std::make_unique<CEditPrint>(); }

CTextConverter::~CTextConverter() = default;

// The file is written whole at the end, so a failed write leaves any old file as it was.
BOOL CTextConverter::Write(const std::string& target, BOOL bDelete) {
  // Cleared first, so that FALSE with a zero here means the file write was not what failed.
  m_nWriteError = 0;
  try {
    if (target.empty()) return FALSE;
    m_bDelete = bDelete;
    const CDomNode source = m_domFo.documentElement();
    if (!source) return FALSE;
    // A second Write on the same object must not append to the text of the first.
    m_text.clear();
    WriteElement(source);
    // A surrogate pair that CP932 lacks is one character, so one "?".
    const std::string bytes = WideToAnsi(ToAnsiSafe(m_text, u'?'));
    m_nWriteError = WriteWholeFile(target, bytes);
    return m_nWriteError == 0;
  } catch (const CDomException&) {
    return FALSE;
  }
}

BOOL CTextConverter::WriteElement(const CDomNode& element) {
  // Declared outside the try so that the handler still knows the element; it stays 0 when the name
  // lookup itself fails.
  int code = 0;
  try {
    code = ElementCodeFromName(CStringW(element.nodeName()));
    WriteByCode(code, element);
  } catch (const std::exception&) {
    // NextPart must follow each block container, failed or collapsed ones included, or later
    // containers would be matched with the wrong part. It comes after the content, since numbers
    // and points inside ask for CurrentPart.
    if (code == XE_FO_BLOCK_CONTAINER) NextPart();
    return FALSE;
  }
  if (code == XE_FO_BLOCK_CONTAINER) NextPart();
  DeleteSheetXmlIfAsked();
  return TRUE;
}

void CTextConverter::WriteByCode(int code, const CDomNode& element) {
  switch (code) {
    case XE_FO_BLOCK:
      // The line end follows the content of each block, so a block holding only another block with
      // "ab" gives "ab" and two line ends.
      WriteChildren(element);
      WriteText(u"\r\n");
      return;
    case XE_FO_BLOCK_CONTAINER:
      if (AttributeValue(element, u"visibility") != u"collapse") WriteChildren(element);
      return;
    case XE_FO_FLOW:
      ++m_nFlowDepth;
      WriteChildren(element);
      --m_nFlowDepth;
      return;
    case XE_FO_INLINE_CONTAINER:
      WriteInlineContainer(element, AttributeValue(element, u"id"));
      return;
    case XE_FO_INSTREAM_FOREIGN_OBJECT:
      WriteForeignObject(element);
      return;
    case XE_FO_EXTERNAL_GRAPHIC:
      return;
    default:
      WriteChildren(element);
  }
}

void CTextConverter::WriteInlineContainer(const CDomNode& element, const std::u16string& id) {
  const CDomNodeList children = element.childNodes();
  // The second child's text goes before the first's. Fewer than two children write nothing. An id
  // containing both "ruby" and "kan" is handled here.
  if (id.find(u"ruby") != std::u16string::npos) {
    if (children.length() < 2) return;
    if (children.item(1).nodeType() == NODE_ELEMENT) WriteChildren(children.item(1));
    if (children.item(0).nodeType() == NODE_ELEMENT) WriteChildren(children.item(0));
    return;
  }
  if (id.find(u"kan") != std::u16string::npos) {
    // Only the middle of the middle is written: child 1 of child 1, with at least three nodes
    // required at both levels. Otherwise the container yields no text.
    if (children.length() < 3) return;
    const CDomNodeList parts = children.item(1).childNodes();
    if (parts.length() >= 3 && parts.item(1).nodeType() == NODE_ELEMENT) WriteChildren(parts.item(1));
    return;
  }
  // Child elements are entered through WriteChildren, not WriteElement, so a block directly inside
  // adds no line end and the container stays within its line.
  for (LONG i = 0; i < children.length(); ++i) {
    const CDomNode child = children.item(i);
    if (child.nodeType() == NODE_ELEMENT)
      WriteChildren(child);
    else if (IsTextNode(child))
      WriteText(child.nodeValue());
  }
}

void CTextConverter::WriteForeignObject(const CDomNode& element) {
  const CXslApplyTemplates* part = CurrentPart();
  for (const CDomNode& child : ElementChildren(element)) {
    const std::u16string name = child.nodeName();
    if (name == u"dno")
      WriteText(MajorNumberText(part).str());
    else if (name == u"no")
      WriteText(MinorNumberText(part).str());
    else if (name == u"hai")
      WriteText(PointsText(child, part).str());
    else if (name == u"math")
      WriteMathElement(child);
  }
}

BOOL CTextConverter::WriteChildren(const CDomNode& element) {
  try {
    // Decided by this element for its direct text only; child elements decide for themselves. A
    // value of 3 UTF-16 units becomes 3 squares.
    const bool gaiji = IsGaijiText(element);
    const CDomNodeList children = element.childNodes();
    for (LONG i = 0; i < children.length(); ++i) {
      const CDomNode child = children.item(i);
      if (child.nodeType() == NODE_ELEMENT)
        WriteElement(child);
      else if (IsTextNode(child))
        WriteText(gaiji ? std::u16string(child.nodeValue().size(), kGaijiSquare) : child.nodeValue());
    }
    return TRUE;
  } catch (const CDomException&) {
    return FALSE;
  }
}
