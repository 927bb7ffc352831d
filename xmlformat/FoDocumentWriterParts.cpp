/*
 * Writes what repeats with the questions and pages: the empty data elements, the page references,
 * the flow, and an xsl:template for each part that is not a page break, its content made by
 * FoWriteBlockContainer. The path held in a CXslApplyTemplates ties these together, as it becomes
 * the select in the flow, the match of the template and the key to the data element.
 * WriteDataSkeleton needs m_arrMinorCounts filled, and WritePartTemplates needs the finished
 * skeleton.
 */
#include <unordered_map>
#include <utility>
#include <vector>

#include "elements/EditPrint.h"
#include "model/FoBlockContainer.h"
#include "model/FoPageElements.h"
#include "model/XslElements.h"
#include "xmlformat/FoBlockWriters.h"
#include "xmlformat/FoDocumentWriter.h"
#include "xmlformat/FoValueForms.h"
#include "xmlformat/FoWriterSupport.h"

namespace {

// Every question gets all four, whether or not the sheet has such a part. These names are the last
// step of a part's path, as in /print/dmon[1]/mon/dai.
const char16_t* const kPartElements[] = {u"dai", u"ran", u"kai", u"setsu"};
constexpr char16_t kUnwritableChild[] = u"シートに書き出せない要素があります";

// The reference must be a child of the root element. Repeated calls with the same reference leave
// the new elements in the order of the calls, which the positions in the paths rely on.
CDomNode InsertBefore(CDomDocument& doc, const CDomNode& reference, const char16_t* name) {
  CDomNode parent = doc.documentElement();
  return parent.insertBefore(doc.createElement(name), reference);
}

void AppendParts(CDomDocument& doc, const CDomNode& question) {
  for (const char16_t* part : kPartElements) FoAppendDomElement(doc, question, part);
}

// The element children of node by name, in document order.
std::vector<std::pair<std::u16string, CDomNode>> ElementChildren(const CDomNode& node) {
  std::vector<std::pair<std::u16string, CDomNode>> elements;
  CDomNodeList children = node.childNodes();
  for (LONG i = 0; i < children.length(); ++i)
    if (CDomNode child = children.item(i); child.nodeType() == NODE_ELEMENT) elements.emplace_back(child.nodeName(), child);
  return elements;
}

// Each part element of a question under the path that names it: the first in document order
// wins, as a selection of that path finds it.
void IndexParts(const CDomNode& question, const CStringW& prefix, std::unordered_map<std::u16string, CDomNode>* pIndex) {
  // With the prefix /print/dmon[2]/smon[1], the part kai is stored under
  // /print/dmon[2]/smon[1]/kai. emplace leaves an existing entry alone, which is what lets the
  // first one win.
  for (const auto& [name, part] : ElementChildren(question))
    pIndex->emplace((prefix + u"/" + name.c_str()).str(), part);
}

}  // namespace

void CFoDocumentWriter::WriteDataSkeleton() {
  CDomNode stylesheet = SelectRequired(u"//xsl:stylesheet");
  // Inserted before the loop, so the name field's element comes ahead of the questions and notes.
  if (HasNameField()) InsertBefore(m_doc, stylesheet, u"kim");
  for (CQVXMLNode* node : m_print.m_pBodyFlow->m_arrChildren) {
    Require(node != nullptr, kUnwritableChild);
    // Nodes of other classes add no data here; WriteFlow checks that they are block containers.
    if (auto* part = dynamic_cast<CXslApplyTemplates*>(node)) WriteQuestionSkeleton(stylesheet, *part);
  }
}

// A major's question part stands for the whole question: its own parts and its minors'.
void CFoDocumentWriter::WriteQuestionSkeleton(const CDomNode& stylesheet, const CXslApplyTemplates& node) {
  switch (DWORD(node.m_nPartType)) {
    case NTYPE_EDITSENTENCE: {
      // The other parts of a question return here, since the major's own part has already made the
      // elements for all of them; without this test a question would get several dmon elements and
      // the later positions would shift.
      if (node.m_nMinor != 0 || node.m_nPartKind != CXslApplyTemplates::PartDai) return;
      // Guards the index into m_arrMinorCounts below; a major of 0 would otherwise read the unused
      // entry.
      Require(node.m_nMajor >= 1 && size_t(node.m_nMajor) < m_arrMinorCounts.size(),
              CStringW(u"大問の番号 ") + DecimalText(node.m_nMajor) + u" が大問の数に合いません");
      CDomNode dmon = InsertBefore(m_doc, stylesheet, u"dmon");
      AppendParts(m_doc, FoAppendDomElement(m_doc, dmon, u"mon"));
      // A major with two minors gets one mon and two smon, each with four parts: twelve part
      // elements in all.
      for (int minor = 1; minor <= m_arrMinorCounts[size_t(node.m_nMajor)]; ++minor)
        AppendParts(m_doc, FoAppendDomElement(m_doc, dmon, u"smon"));
      return;
    }
    case NTYPE_EDITGAI:
      // One element per note in flow order, so the second note is found as /print/gai[2].
      InsertBefore(m_doc, stylesheet, u"gai");
      return;
    case NTYPE_EDITKAIPAGE:
      return;
    default:
      Require(false, kUnwritableChild);
  }
}

void CFoDocumentWriter::WritePageReferences() {
  CDomNode master = SelectRequired(u"//fo:page-sequence-master");
  // Pages count from 1 and the references are used in order, one page each, so the number of
  // references must equal the number of pages.
  for (int page = 1; page <= m_print.m_nPageCount; ++page) {
    CDomNode reference = FoAppendDomElement(m_doc, master, u"fo:single-page-master-reference");
    FoSetDomAttribute(m_doc, reference, u"master-reference",
                      m_print.IsNameFieldPage(page) ? u"KimeiBodyPage" : u"BodyPage");
  }
}

void CFoDocumentWriter::WriteNameFieldReference() {
  CDomNode call = FoAppendDomElement(m_doc, SelectRequired(u"//fo:static-content"), u"xsl:apply-templates");
  FoSetDomAttribute(m_doc, call, u"select", u"/print/kim");
}

// Page breaks stand in the flow as block containers numbered from 1.
void CFoDocumentWriter::WriteFlow() {
  CDomNode flow = SelectRequired(u"//fo:flow");
  FO_ID_COUNTERS pageBreaks;
  for (CQVXMLNode* node : m_print.m_pBodyFlow->m_arrChildren) {
    if (auto* part = dynamic_cast<CXslApplyTemplates*>(node)) {
      FoSetDomAttribute(m_doc, FoAppendDomElement(m_doc, flow, u"xsl:apply-templates"), u"select", part->m_strSelect);
    } else {
      // The cast gives null for a null node as well as for one of another class, so both end in
      // this failure.
      Require(dynamic_cast<CFoBlockContainer*>(node) != nullptr, kUnwritableChild);
      CDomNode pageBreak = FoAppendDomElement(m_doc, flow, u"fo:block-container");
      FoSetDomAttribute(m_doc, pageBreak, u"id", pageBreaks.NextId(BK_KAIPAGE));
      FoSetDomAttribute(m_doc, pageBreak, u"break-after", u"page");
    }
  }
}

// The part index holds no entry for this path, so WritePartTemplate finds the kim element by
// selection. A null m_pNameField fails there.
void CFoDocumentWriter::WriteNameFieldTemplate(const CDomNode& stylesheet) {
  WritePartTemplate(stylesheet, u"/print/kim", m_pNameField);
}

// The paths of the skeleton's parts, /print/dmon[n]/mon/dai and the like, with their elements:
// one walk, in place of a selection from the root for every part.
void CFoDocumentWriter::IndexPartData() {
  m_partData.clear();
  CDomNode root = m_doc.documentElement();
  // With another root the index stays empty, and each lookup falls back to a selection.
  if (!root || root.nodeName() != u"print") return;
  // Positions count from 1 and separately for each element name, as XPath does; minors start again
  // in each dmon.
  int majors = 0;
  int notes = 0;
  for (const auto& [name, element] : ElementChildren(root)) {
    CStringW path;
    if (name == u"gai") {
      path.Format(u"/print/gai[%d]", ++notes);
      m_partData.emplace(path.str(), element);
    }
    if (name != u"dmon") continue;
    ++majors;
    int minors = 0;
    for (const auto& [childName, question] : ElementChildren(element)) {
      if (childName == u"mon") path.Format(u"/print/dmon[%d]/mon", majors);
      else if (childName == u"smon") path.Format(u"/print/dmon[%d]/smon[%d]", majors, ++minors);
      else continue;
      IndexParts(question, path, &m_partData);
    }
  }
}

// Top-level parts, body-template nodes and body FO children advance together.
void CFoDocumentWriter::WritePartTemplates(const CDomNode& stylesheet) {
  // The index is a snapshot of the skeleton, so data elements for parts must not be added or moved
  // after this.
  IndexPartData();
  const CNodeArray& paths = m_print.m_pBodyFlow->m_arrChildren;
  int nParts = m_print.GetChildCount();
  Require(nParts >= 1, u"書き出す部分がありません");
  for (int i = 0; i < nParts && size_t(i) < paths.size(); ++i) {
    CQVXMLNode* part = m_print.GetChildAt(i);
    // A page break takes up a place in all three lists, so skipping it by the shared index keeps
    // them in step.
    if (part && part->m_nType == NTYPE_EDITKAIPAGE) continue;
    auto* call = dynamic_cast<CXslApplyTemplates*>(paths[size_t(i)]);
    Require(call != nullptr, kUnwritableChild);
    WritePartTemplate(stylesheet, call->m_strSelect, m_body.GetChildAt(i));
  }
}

void CFoDocumentWriter::WritePartTemplate(const CDomNode& stylesheet, const CStringW& path, CQVXMLNode* pFoPart) {
  CDomNode templ = FoAppendDomElement(m_doc, stylesheet, u"xsl:template");
  FoSetDomAttribute(m_doc, templ, u"match", path);
  CDomNode container = FoAppendDomElement(m_doc, templ, u"fo:block-container");
  const auto indexed = m_partData.find(path.str());
  // The index answers for question parts and notes; a path it lacks is selected from the document.
  CDomNode data = indexed != m_partData.end() ? indexed->second : m_doc.selectSingleNode(path.str());
  // A part whose numbers name no question of the skeleton has nowhere to go.
  Require(bool(data), CStringW(u"部分 ") + path + u" の番号に当たる問題がありません");
  Require(dynamic_cast<CFoBlockContainer*>(pFoPart) != nullptr, kUnwritableChild);
  // New counters for each part, because the numbered data records go under that part's own data
  // element and their numbering starts again there.
  FO_ID_COUNTERS counters;
  FO_WRITE_CONTEXT c;
  c.document = m_doc;
  c.bVertical = m_bVertical;
  c.node = pFoPart;
  c.dataParent = data;
  c.element = container;
  c.counters = &counters;
  // A cause the element writers leave here is kept, since the general message of the Require below
  // is noted only when the text is still empty.
  c.pFailure = &m_strFailure;
  Require(FoWriteBlockContainer(c), CStringW(u"部分 ") + path + u" を書き出せません");
}
