/*
 * Turns the XSL-FO document into an HTML page with a pictures folder beside it. Write resolves the
 * target and opens a staged folder, WritePage loads a skeleton and walks the source into it, and
 * page and pictures are committed together at the end. WriteElement reads an element's attributes,
 * WriteByCode picks the HTML for it, and WriteChildren leads back to WriteElement for the next
 * level. The walk shares the current part, from which question numbers are made, and the floats
 * held back until the numbered block after them is written.
 */
#include "convert/HtmlConverter.h"

#include <exception>

#include "elements/EditPrint.h"
#include "model/XmlElementTable.h"
#include "model/XslElements.h"
#include "platform/DomException.h"
#include "platform/DomNamedNodeMap.h"
#include "platform/SaveTarget.h"

namespace {

constexpr char16_t kHorizontalSkeleton[] = u"<?xml version='1.0' encoding='UTF-16'?><html/>";
// The vertical page is written inside the div, which carries the writing mode; WritePage looks it
// up by its element name.
constexpr char16_t kVerticalSkeleton[] =
    u"<?xml version='1.0' encoding='UTF-16'?><html><div style='writing-mode:tb-rl;'/></html>";
// The "@" in front picks the font's face for vertical text on Windows.
constexpr char16_t kMinchoStyle[] = u"font-family:@ＭＳ 明朝; font-size:10.5pt;";

enum BaselineShift { ShiftNone, ShiftSub, ShiftSuper };

bool Contains(const std::u16string& text, std::u16string_view part) { return text.find(part) != std::u16string::npos; }

// The first element child at index from or after it; an empty node when there is none.
CDomNode ElementFrom(const CDomNodeList& children, LONG* pIndex) {
  // Leaves *pIndex on the child found, or at the list's length when there is none;
  // PrecedesNumberedBlock and WriteBlock go on from it.
  for (; *pIndex < children.length(); ++*pIndex)
    if (children.item(*pIndex).nodeType() == NODE_ELEMENT) return children.item(*pIndex);
  return CDomNode();
}

bool OpensWithNumber(const CDomNode& block) {
  const CDomNodeList children = block.childNodes();
  LONG at = 0;
  const CDomNode first = ElementFrom(children, &at);
  if (!first || first.nodeName() != u"fo:instream-foreign-object") return false;
  const CDomNodeList inside = first.childNodes();
  at = 0;
  const CDomNode number = ElementFrom(inside, &at);
  // Only "dno" or "no" as the object's first element counts; a "hai" there does not hold floats
  // back.
  return number && (number.nodeName() == u"dno" || number.nodeName() == u"no");
}

// The sheet writes the floats of a line before its block; the question number opening the
// block comes first all the same.
bool PrecedesNumberedBlock(const CDomNodeList& children, LONG index) {
  CDomNode next;
  do {
    // Steps off the float asked about, then over the floats next to it: with floats at 0 and 1 and
    // the block at 2, both are held.
    ++index;
    next = ElementFrom(children, &index);
  } while (next && next.nodeName() == u"fo:float");
  return next && next.nodeName() == u"fo:block" && OpensWithNumber(next);
}

}  // namespace

CHtmlConverter::CHtmlConverter() {
  m_domHtml.put_async(false);
  m_mapper.SetFromDC(nullptr, 100);
  m_pPrint = std::make_unique<CEditPrint>();
}

CHtmlConverter::~CHtmlConverter() = default;

// Through a link the page goes where the link points, and its pictures folder beside it.
BOOL CHtmlConverter::Write(const std::string& target, BOOL bDelete) {
  m_nWriteError = 0;
  if (target.empty()) return FALSE;
  std::filesystem::path page;
  // A nonzero result is kept as the error. FALSE with m_nWriteError still 0 means an empty target
  // or a failure in the document.
  m_nWriteError = ResolveSaveTarget(target, &page);
  if (m_nWriteError) return FALSE;
  m_bDelete = bDelete;
  m_target = SplitConvertPath(page.string());
  // A page "/a/quiz.htm" gets the folder "/a/quiz.files".
  m_strPicturesFolder = m_target.drive + m_target.dir + m_target.fname + ".files";
  m_pPictures = std::make_unique<CStagedFolder>(m_strPicturesFolder);
  const BOOL ok = WritePage(page);
  // Pictures that were not put in place go with it.
  m_pPictures.reset();
  return ok;
}

BOOL CHtmlConverter::WritePage(const std::filesystem::path& page) {
  try {
    if (!m_domHtml.loadXML(m_bVertical ? kVerticalSkeleton : kHorizontalSkeleton)) {
      ShowMessage(CStringW(m_domHtml.parseError().Message()));
      return FALSE;
    }
    m_domHtml.setProperty(u"SelectionLanguage", u"XPath");
    const CDomNode source = m_domFo.documentElement();
    CDomNode dest = m_bVertical ? m_domHtml.selectSingleNode(u"//div") : m_domHtml.documentElement();
    if (!source || !dest) return FALSE;
    m_nMathImageCount = 1;
    WriteElement(source, dest);
    // An error recorded during the walk is kept and prevents the commit, so that neither page nor
    // pictures are put in place.
    if (!m_nWriteError) m_nWriteError = m_pPictures->Commit(page, m_domHtml.xmlBytes());
    return m_nWriteError == 0;
  } catch (const CDomException&) {
    return FALSE;
  }
}

// A failure ends this element only: what it had already appended stays, and WriteChildren goes on
// with the next sibling, as it does not test the result.
BOOL CHtmlConverter::WriteElement(const CDomNode& element, CDomNode& dest) {
  bool hidden = false;
  int code = 0;
  try {
    std::u16string id;
    std::u16string style;
    int shift = ShiftNone;
    const CDomNamedNodeMap attributes = element.attributes();
    // Attributes other than id, visibility and baseline-shift become CSS as they stand:
    // font-size="12pt" gives "font-size:12pt; ".
    for (LONG i = 0; attributes && i < attributes.length(); ++i) {
      const CDomNode attribute = attributes.item(i);
      const std::u16string name = attribute.nodeName();
      const std::u16string value = attribute.nodeValue();
      if (name == u"id")
        id = value;
      else if (name == u"visibility")
        hidden = hidden || value == u"collapse";
      else if (name == u"baseline-shift")
        shift = value == u"sub" ? ShiftSub : value == u"super" ? ShiftSuper : shift;
      else
        style += name + u":" + value + u"; ";
    }
    code = ElementCodeFromName(CStringW(element.nodeName()));
    if (!hidden) WriteByCode(code, element, dest, id, style, shift);
  } catch (const std::exception&) {
    if (code == XE_FO_BLOCK_CONTAINER) NextPart();
    return FALSE;
  }
  // The part moves on after a block container even if that was hidden or, as above, failed;
  // otherwise the containers after it would show the wrong part's numbers.
  if (code == XE_FO_BLOCK_CONTAINER) NextPart();
  DeleteSheetXmlIfAsked();
  return TRUE;
}

void CHtmlConverter::WriteByCode(int code, const CDomNode& element, CDomNode& dest, const std::u16string& id,
                                 const std::u16string& style, int shift) {
  switch (code) {
    case XE_FO_BLOCK_CONTAINER: {
      CDomNode div = AppendElement(dest, u"div");
      WriteChildren(element, div);
      return;
    }
    case XE_FO_BLOCK:
      WriteBlock(element, dest);
      return;
    case XE_FO_FLOW:
      ++m_nFlowDepth;
      WriteChildren(element, dest);
      --m_nFlowDepth;
      return;
    case XE_FO_INLINE_CONTAINER:
      WriteInlineContainer(element, dest, id);
      return;
    case XE_FO_INLINE: {
      CDomNode inlineElement = AppendElement(dest, shift == ShiftSub ? u"sub" : shift == ShiftSuper ? u"sup" : u"span");
      if (!style.empty()) SetAttribute(inlineElement, u"style", style);
      WriteChildren(element, inlineElement);
      return;
    }
    case XE_FO_TABLE:
    case XE_FO_TABLE_ROW: {
      // Vertical pages use divs for the table and its rows; the cells get no element at all, see
      // WriteTableCell.
      const char16_t* name = m_bVertical ? u"div" : code == XE_FO_TABLE ? u"table" : u"tr";
      CDomNode table = AppendElement(dest, name);
      if (!m_bVertical && code == XE_FO_TABLE) SetAttribute(table, u"style", u"border-collapse:collapse;");
      WriteChildren(element, table);
      return;
    }
    case XE_FO_TABLE_CELL:
      WriteTableCell(element, dest, style);
      return;
    case XE_FO_FLOAT:
      WriteFloat(element, dest);
      return;
    case XE_FO_INSTREAM_FOREIGN_OBJECT:
      if (!WriteForeignObject(element, dest)) throw CDomException(DOM_E_FAIL, u"instream object");
      return;
    case XE_FO_EXTERNAL_GRAPHIC:
      WriteGraphic(element, dest);
      return;
    default:
      // An element without a case of its own adds no tag, but its content is still written.
      WriteChildren(element, dest);
  }
}

void CHtmlConverter::WriteInlineContainer(const CDomNode& element, CDomNode& dest, const std::u16string& id) {
  const CDomNodeList children = element.childNodes();
  if (Contains(id, u"ruby")) {
    CDomNode ruby = AppendElement(dest, u"ruby");
    if (children.length() < 2) return;
    // The source holds the ruby text first and its base second, while the page needs the base
    // first, so the children are taken in reverse.
    CDomNode rb = AppendElement(ruby, u"rb");
    if (children.item(1).nodeType() == NODE_ELEMENT) WriteChildren(children.item(1), rb);
    CDomNode rt = AppendElement(ruby, u"rt");
    if (children.item(0).nodeType() == NODE_ELEMENT) WriteChildren(children.item(0), rt);
    return;
  }
  if (Contains(id, u"kan")) {
    if (children.length() < 3) return;
    const CDomNodeList parts = children.item(1).childNodes();
    // Only the middle part of the middle child is written; the parts around it do not reach the
    // page.
    if (parts.length() >= 3 && parts.item(1).nodeType() == NODE_ELEMENT) WriteElement(parts.item(1), dest);
    return;
  }
  CDomNode span = AppendElement(dest, u"span");
  WriteChildren(element, span);
}

void CHtmlConverter::WriteTableCell(const CDomNode& element, CDomNode& dest, const std::u16string& style) {
  if (!m_bVertical) {
    CDomNode td = AppendElement(dest, u"td");
    if (!style.empty()) SetAttribute(td, u"style", style);
    WriteChildren(element, td);
    return;
  }
  // The cell's element children are unwrapped and their content runs straight into the row's div;
  // the cell's style is not used.
  const CDomNodeList children = element.childNodes();
  for (LONG i = 0; i < children.length(); ++i)
    if (children.item(i).nodeType() == NODE_ELEMENT) WriteChildren(children.item(i), dest);
}

void CHtmlConverter::WriteBlock(const CDomNode& element, CDomNode& dest) {
  CDomNode div = AppendElement(dest, u"div");
  std::vector<CDomNode> floats;
  // Swapped out before anything is written, so that a block nested in this one finds the list
  // empty and does not write the floats again.
  floats.swap(m_heldFloats);
  if (floats.empty()) {
    WriteChildren(element, div);
    return;
  }
  const CDomNodeList children = element.childNodes();
  LONG at = 0;
  // A browser moves floats to the start of their line, before any text of it: the number
  // floats too, ahead of them, to open its question as on paper.
  m_bFloatingNumber = true;
  // The index is left on the number object, and the last call resumes after it: with the number at
  // 0, the rest starts at 1.
  WriteElement(ElementFrom(children, &at), div);
  m_bFloatingNumber = false;
  // Written straight by WriteElement, as WriteChildren is where floats are held back.
  for (const CDomNode& held : floats) WriteElement(held, div);
  WriteChildren(children, at + 1, div);
}

void CHtmlConverter::WriteFloat(const CDomNode& element, CDomNode& dest) {
  CDomNode div = AppendElement(dest, u"div");
  std::u16string style;
  const CDomNamedNodeMap attributes = element.attributes();
  for (LONG i = 0; attributes && i < attributes.length(); ++i) {
    const CDomNode attribute = attributes.item(i);
    style += attribute.nodeName() + u":" + attribute.nodeValue() + u"; ";
    // A float="right" thus appears twice, as "float:right; " in the style and as align="right".
    if (attribute.nodeName() == u"float") SetAttribute(div, u"align", attribute.nodeValue());
  }
  if (!style.empty()) SetAttribute(div, u"style", style);
  WriteChildren(element, div);
}

// TRUE also covers an object that was left out; FALSE comes only from a child that is not an
// element, and WriteByCode then raises.
BOOL CHtmlConverter::WriteForeignObject(const CDomNode& element, CDomNode& dest) {
  const CXslApplyTemplates* part = CurrentPart();
  const CDomNodeList children = element.childNodes();
  for (LONG i = 0; i < children.length(); ++i) {
    const CDomNode child = children.item(i);
    if (child.nodeType() != NODE_ELEMENT) return FALSE;
    const CDomNamedNodeMap attributes = child.attributes();
    for (LONG a = 0; attributes && a < attributes.length(); ++a) {
      const CDomNode attribute = attributes.item(a);
      if (attribute.nodeName() != u"visibility") continue;
      // A collapsed child ends the whole object, so the children after it are not written either.
      if (attribute.nodeValue() == u"collapse") return TRUE;
      break;
    }
    const std::u16string name = child.nodeName();
    // Without a part there is no number to show.
    const bool numbered = name == u"dno" || name == u"no" || name == u"hai";
    // The loop goes on, since an object or formula after it does not depend on a number.
    if (numbered && !part) continue;
    if (name == u"dno")
      AppendNumberSpan(dest, MajorNumberText(part), m_bVertical);
    else if (name == u"no")
      AppendNumberSpan(dest, MinorNumberText(part), m_bVertical);
    else if (name == u"hai")
      AppendNumberSpan(dest, PointsText(child, part), FALSE);
    else if (name == u"object" && !WriteObject(child, dest))
      return TRUE;
    else if (name == u"math")
      WriteMath(child, dest);
  }
  return TRUE;
}

BOOL CHtmlConverter::WriteChildren(const CDomNode& source, CDomNode& dest) {
  try {
    // The other overload catches DOM failures of its own; the handler here is for reading
    // childNodes.
    return WriteChildren(source.childNodes(), 0, dest);
  } catch (const CDomException&) {
    return FALSE;
  }
}

BOOL CHtmlConverter::WriteChildren(const CDomNodeList& children, LONG nFrom, CDomNode& dest) {
  try {
    for (LONG i = nFrom; i < children.length(); ++i) {
      const CDomNode child = children.item(i);
      switch (child.nodeType()) {
        case NODE_ELEMENT:
          // The float waits in m_heldFloats until WriteBlock, called for the numbered block
          // further along these siblings, takes it out.
          if (child.nodeName() == u"fo:float" && PrecedesNumberedBlock(children, i))
            m_heldFloats.push_back(child);
          else
            WriteElement(child, dest);
          break;
        case NODE_TEXT:
          dest.appendChild(m_domHtml.createTextNode(child.nodeValue()));
          break;
        case NODE_CDATA_SECTION:
          dest.appendChild(m_domHtml.createCDATASection(child.nodeValue()));
          break;
        // Comments and processing instructions do not reach the page.
        default:
          break;
      }
    }
    return TRUE;
  } catch (const CDomException&) {
    return FALSE;
  }
}

CDomNode CHtmlConverter::AppendElement(CDomNode& dest, const char16_t* name) {
  return dest.appendChild(m_domHtml.createElement(name));
}

CDomNode CHtmlConverter::AppendNumberSpan(CDomNode& dest, const CStringW& text, BOOL bMincho) {
  CDomNode span = AppendElement(dest, u"span");
  std::u16string style = bMincho ? kMinchoStyle : u"";
  // The Mincho style already ends in ";", so a space is enough to join them: "font-size:10.5pt;
  // float:left;".
  if (m_bFloatingNumber) style += style.empty() ? u"float:left;" : u" float:left;";
  if (!style.empty()) SetAttribute(span, u"style", style);
  if (!text.IsEmpty()) span.appendChild(m_domHtml.createTextNode(text.str()));
  return span;
}

void CHtmlConverter::SetAttribute(CDomNode& element, const char16_t* name, const std::u16string& value) {
  CDomNode attribute = m_domHtml.createAttribute(name);
  // setNamedItem replaces an attribute of the same name, so a later value wins over an earlier
  // one.
  attribute.put_nodeValue(value);
  element.attributes().setNamedItem(attribute);
}
