/*
 * Fills a base XML template with one sheet's data and stylesheet parts and saves the result.
 * WriteFoDocument runs Build and then Save on one CFoDocumentWriter and turns an exception from
 * either into 0 plus the texts the writer has gathered. Build's steps share m_doc and depend on
 * their order: the template must be loaded first, CountQuestions must fill m_arrMinorCounts and
 * call WritePartPaths before the skeleton and the flow are written, and the skeleton must stand
 * before the part templates look up their data elements.
 */
#include "xmlformat/FoDocumentWriter.h"

#include "elements/EditPrint.h"
#include "elements/QuestionPartIndex.h"
#include "model/FoBlockContainer.h"
#include "model/FoPageElements.h"
#include "xmlformat/FoValueForms.h"
#include "xmlformat/FoWriterSupport.h"
#include "xmlformat/XmlResources.h"

namespace {

constexpr char16_t kNamespaces[] =
    u"xmlns:xsl='http://www.w3.org/1999/XSL/Transform' xmlns:fo='http://www.w3.org/1999/XSL/Format'";

// The first value of the sheet root's layout state is its writing direction.
BOOL IsVerticalSheet(const CEditPrint& print) { return print.m_nReserved0 != 0; }

// Sets an attribute that the element has; one it lacks is not added.
void SetExistingAttribute(const CDomNode& element, const char16_t* name, const CStringW& value) {
  CDomNamedNodeMap attributes = element.attributes();
  for (LONG i = 0; i < attributes.length(); ++i) {
    CDomNode attribute = attributes.item(i);
    if (attribute.nodeType() == NODE_ATTRIBUTE && attribute.nodeName() == name) attribute.put_nodeValue(value.str());
  }
}

// PageGeometry fills this by position in both of its returns, so a change in the order of the
// fields must be made there too.
struct PAGE_GEOMETRY {
  LONG nWidth, nHeight, nLeft, nTop, nRight, nBottom;
};

// In vertical writing the page is written turned a quarter: the file's left margin is the
// sheet's top margin, its top the right, its right the bottom and its bottom the left.
PAGE_GEOMETRY PageGeometry(const CEditPrint& print, BOOL bVertical) {
  SIZE size;
  RECT margins;
  print.GetPageSize(&size);
  print.GetMargins(&margins);
  if (!bVertical) return {size.cx, size.cy, margins.left, margins.top, margins.right, margins.bottom};
  // A sheet of 2100 by 2970 with margins left 10, top 20, right 30 and bottom 40 gives width 2970,
  // height 2100, left 20, top 30, right 40 and bottom 10.
  return {size.cy, size.cx, margins.top, margins.right, margins.bottom, margins.left};
}

// Adds two comma-ended fields per record, with id and subId joined without a separator: two
// records give "id1sub1,changed1,id2sub2,changed2,". An empty list gives an empty text.
CStringW ShortQuestionInfos(const CEditPrint& print) {
  CStringW text;
  for (const auto& info : print.m_listMondaiInfo) {
    CStringW id, subId, changed;
    info->FormatIds(id, subId, changed);
    text += id + subId + u"," + changed + u",";
  }
  return text;
}

// Adds nine fields per record in array order. An empty value still gets its comma, so the later
// fields keep their places.
CStringW FullQuestionInfos(const CEditPrint& print) {
  CStringW text;
  for (const auto& info : print.m_listMondaiInfo) {
    CStringW values[9];
    info->FormatAll(values, values[6], values[7], values[8]);
    for (const CStringW& value : values) text += value + u",";
  }
  return text;
}

}  // namespace

int WriteFoDocument(CEditPrint* pPrint, CFoFlow* pBody, const CStringW& path, CFoBlockContainer* pNameField,
                    CStringW* pParseMessage, CStringW* pReason) {
  // This early return leaves both output texts untouched; they are set further down, on the
  // failure path, and not on success.
  if (!pPrint || !pBody) return 0;
  CFoDocumentWriter writer(*pPrint, *pBody, pNameField);
  try {
    writer.Build();
    writer.Save(path);
    return 1;
  } catch (const CDomException& failure) {
    // A DOM error has its text noted here. A failure raised by Require has already stored its
    // reason in the writer, so the catch-all below has nothing to add.
    writer.NoteFailure(CStringW(failure.Description()));
  } catch (...) {
  }
  if (pParseMessage) *pParseMessage = writer.ParseMessage();
  if (pReason) *pReason = writer.Failure();
  return 0;
}

// The first cause wins. A general message from an outer step therefore doesn't replace the precise
// one that an inner step has left.
void CFoDocumentWriter::NoteFailure(const CStringW& failure) {
  if (m_strFailure.IsEmpty()) m_strFailure = failure;
}

// The exception itself is thrown without the reason; that travels in m_strFailure, so it must be
// noted before the throw.
void CFoDocumentWriter::Require(bool ok, const CStringW& reason) {
  if (ok) return;
  NoteFailure(reason);
  throw CFoWriteError();
}

// The sheet and the body are held by reference and must outlive the writer. The writing direction
// is read once here and then decides the template, the page geometry and the number formats.
CFoDocumentWriter::CFoDocumentWriter(CEditPrint& print, CFoFlow& body, CFoBlockContainer* pNameField)
    : m_print(print), m_body(body), m_pNameField(pNameField), m_bVertical(IsVerticalSheet(print)) {}

void CFoDocumentWriter::Build() {
  LoadTemplate();
  // Selections with the fo: and xsl: prefixes resolve through these bindings, so they must be set
  // before the first step that uses such a prefix, WritePageGeometry.
  m_doc.setProperty(u"SelectionLanguage", u"XPath");
  m_doc.setProperty(u"SelectionNamespaces", kNamespaces);
  WriteSearchTexts();
  WriteQuestionInfos();
  WritePageGeometry();
  WriteColumnCount();
  CountQuestions();
  WriteFieldSequence();
  WriteDataSkeleton();
  WritePageReferences();
  if (HasNameField()) WriteNameFieldReference();
  WriteFlow();
  CDomNode stylesheet = SelectRequired(u"//xsl:stylesheet");
  if (HasNameField()) WriteNameFieldTemplate(stylesheet);
  WritePartTemplates(stylesheet);
}

void CFoDocumentWriter::LoadTemplate() {
  std::u16string text;
  Require(LoadXmlResource(m_bVertical ? IDR_XML_BASE_VERTICAL : IDR_XML_BASE_HORIZONTAL, text),
          u"書き出しのテンプレートがありません");
  if (m_doc.loadXML(text)) return;
  // Stored before Require throws, because WriteFoDocument fetches it after the exception.
  m_strParseMessage = CStringW(m_doc.parseError().Message());
  Require(false, u"書き出しのテンプレートを読めません");
}

// For nodes the document can't do without. Optional ones are selected directly and skipped when
// the template lacks them.
CDomNode CFoDocumentWriter::SelectRequired(const char16_t* expression) {
  CDomNode node = m_doc.selectSingleNode(expression);
  Require(bool(node), CStringW(u"書き出しのテンプレートに ") + expression + u" がありません");
  return node;
}

void CFoDocumentWriter::WriteSearchTexts() {
  if (CDomNode node = m_doc.selectSingleNode(u"//SearchProgID")) node.put_text(m_print.m_strSearchProgID.str());
  if (CDomNode node = m_doc.selectSingleNode(u"//SearchInfo")) node.put_text(m_print.m_strSearchInfo.str());
}

void CFoDocumentWriter::WriteQuestionInfos() {
  if (CDomNode node = m_doc.selectSingleNode(u"//MondaiID")) {
    // Must run before the short text reads m_listMondaiInfo; the full text below goes through the
    // same list afterwards, so keep the two blocks in this order.
    m_print.CollectQuestionInfos();
    node.put_text(ShortQuestionInfos(m_print).str());
  }
  if (CDomNode node = m_doc.selectSingleNode(u"//MondaiID2")) node.put_text(FullQuestionInfos(m_print).str());
}

void CFoDocumentWriter::WritePageGeometry() {
  PAGE_GEOMETRY g = PageGeometry(m_print, m_bVertical);
  const struct {
    const char16_t* name;
    LONG value;
  } values[] = {{u"page-width", g.nWidth}, {u"page-height", g.nHeight}, {u"margin-left", g.nLeft},
                {u"margin-top", g.nTop},   {u"margin-right", g.nRight}, {u"margin-bottom", g.nBottom}};
  // Each page master gets the same six values, but a master that lacks one of these attributes
  // stays without it.
  CDomNodeList masters = m_doc.selectNodes(u"//fo:simple-page-master");
  for (LONG i = 0; i < masters.length(); ++i) {
    for (const auto& value : values) SetExistingAttribute(masters.item(i), value.name, MillimetreText(value.value));
  }
}

void CFoDocumentWriter::WriteColumnCount() {
  LONG columns = m_print.m_page.m_nColumnCount;
  // Zero or one column keeps whatever the template says.
  if (columns < 2) return;
  CDomNodeList bodies = m_doc.selectNodes(u"//fo:region-body");
  for (LONG i = 0; i < bodies.length(); ++i) SetExistingAttribute(bodies.item(i), u"column-count", DecimalText(columns));
}

void CFoDocumentWriter::CountQuestions() {
  const CQuestionPartIndex index(m_print);
  int nMajors = index.MajorCount();
  Require(nMajors >= 1, u"大問がひとつもありません");
  // One entry more than there are majors, so that a major's number is its index: three majors give
  // entries 0 to 3, with entry 0 left at 0.
  m_arrMinorCounts.assign(size_t(nMajors) + 1, 0);
  for (int major = 1; major <= nMajors; ++major) m_arrMinorCounts[size_t(major)] = index.MinorCount(major);
  // The order of the conditions matters: WritePartPaths runs first and the body flow is looked at
  // after it. The later steps use m_pBodyFlow without a null check and rely on this one.
  Require(m_print.WritePartPaths() && m_print.m_pBodyFlow && m_print.m_pBodyFlow->GetChildCount() > 0,
          u"種類か番号の正しくない部分があります");
}

void CFoDocumentWriter::WriteFieldSequence() {
  // A sequence of 0 is expressed by leaving the attribute out.
  if (m_print.m_nFieldSequence == 0) return;
  FoSetDomAttribute(m_doc, m_doc.documentElement(), u"field-sequence", DecimalText(m_print.m_nFieldSequence));
}

// Decides the kim data element, the call in the static content and the template that matches it.
// The three belong together, so they must all ask this same question.
BOOL CFoDocumentWriter::HasNameField() const { return m_print.m_nodePageKimeiran.GetChildCount() > 0; }
