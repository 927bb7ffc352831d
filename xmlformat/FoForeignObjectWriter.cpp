/*
 * Writes the content of an instream foreign object, judged by its first child.
 * FoWriteForeignObject picks a writer by the child's type, which puts a numbered record under
 * c.dataParent and an xsl:copy-of that selects it under c.element. FoWriteMath puts the formula
 * straight under c.element instead, with no counter and no data record.
 */
#include "xmlformat/FoForeignObjectWriter.h"

#include "model/MathMLDomWriter.h"
#include "model/MondaiElements.h"
#include "xmlformat/FoValueForms.h"
#include "xmlformat/FoWriterSupport.h"

namespace {

// Default number formats of major and minor numbers: horizontal, vertical.
constexpr int kDnoDefaults[2] = {0, 2};
constexpr int kNoDefaults[2] = {1, 3};

// The data element numbered by its counter, and the copy that refers to it.
CDomNode AppendData(const FO_WRITE_CONTEXT& c, FO_ID_COUNTERS::Counter counter, const char16_t* name) {
  // Each call draws one number and appends one data element, which keeps the numbers in step with
  // the elements; the same number goes into the copy's select.
  int n = c.counters->Next(counter);
  CDomNode data = FoAppendElement(c, c.dataParent, name);
  CDomNode copyOf = FoAppendElement(c, c.element, u"xsl:copy-of");
  FoSetAttribute(c, copyOf, u"select", FoComposePath(c.path, name, n));
  return data;
}

void WriteMath(const FO_WRITE_CONTEXT& c, CQVXMLNode& math) {
  CDomNode data = AppendData(c, FO_ID_COUNTERS::CounterMath, u"math");
  FoRequire(WriteDomAttributes(&math, DOM_TARGET{c.document, data}));
}

// The three attributes are written whatever their values, so a width of 0 is written too.
void WriteObject(const FO_WRITE_CONTEXT& c, const CMondaiObject& object) {
  CDomNode data = AppendData(c, FO_ID_COUNTERS::CounterObject, u"object");
  FoSetAttribute(c, data, u"data", AnsiNameText(object.m_strData.c_str()));
  FoSetAttribute(c, data, u"width", MillimetreText(object.m_nWidth));
  FoSetAttribute(c, data, u"height", MillimetreText(object.m_nHeight));
}

void WriteNumber(const FO_WRITE_CONTEXT& c, FO_ID_COUNTERS::Counter counter, const char16_t* name, int nFormat,
                 const int (&defaults)[2]) {
  CDomNode data = AppendData(c, counter, name);
  // In vertical writing the second default is taken, 2 for dno and 3 for no. When no letter comes
  // back, the type attribute is left out.
  CStringW letter = NumberFormatLetter(nFormat, defaults[c.bVertical ? 1 : 0]);
  if (!letter.IsEmpty()) FoSetAttribute(c, data, u"type", letter);
}

// Each points field has its own number, so that each copy takes only its own record.
void WritePoints(const FO_WRITE_CONTEXT& c, const HAITEN_INFO& info) {
  CDomNode data = AppendData(c, FO_ID_COUNTERS::CounterHai, u"hai");
  FoSetAttribute(c, data, u"type", DecimalText(info.m_nForm));
  // The full-width left parenthesis is the default fence and is expressed by a missing attribute.
  if (info.m_strFence != u"\uFF08") FoSetAttribute(c, data, u"fence", info.m_strFence);
  FoSetAttribute(c, data, u"visibility", info.m_bVisible ? u"visible" : u"collapse");
  // p1, p2 and p3 are written independently, so a missing one means a value that is not kept, not
  // a value of 0.
  if (info.KeepsEach()) FoSetAttribute(c, data, u"p1", DecimalText(info.m_nEach));
  if (info.KeepsCount()) FoSetAttribute(c, data, u"p2", DecimalText(info.m_nCount));
  if (info.KeepsTotal()) FoSetAttribute(c, data, u"p3", DecimalText(info.m_nTotal));
}

// The type code must agree with the node's class: the casts are to references, so a mismatch
// throws. A type without a case writes nothing and is no failure.
void WriteContent(const FO_WRITE_CONTEXT& c, CQVXMLNode& content) {
  switch (content.m_nType) {
    case XE_MATH:
      WriteMath(c, content);
      break;
    case XE_OBJECT:
      WriteObject(c, dynamic_cast<CMondaiObject&>(content));
      break;
    case XE_DNO:
      WriteNumber(c, FO_ID_COUNTERS::CounterDno, u"dno", dynamic_cast<CMondaiDno&>(content).m_nNumberFormat,
                  kDnoDefaults);
      break;
    case XE_NO:
      WriteNumber(c, FO_ID_COUNTERS::CounterNo, u"no", dynamic_cast<CMondaiNo&>(content).m_nNumberFormat, kNoDefaults);
      break;
    case XE_HAI:
      WritePoints(c, dynamic_cast<CMondaiHai&>(content).m_haiten);
      break;
    default:
      break;
  }
}

}  // namespace

BOOL FoWriteForeignObject(const FO_WRITE_CONTEXT& c) {
  return FoGuarded(c, [&] {
    // An empty foreign object writes nothing and is not a failure.
    if (CQVXMLNode* content = c.node->GetFirstChild()) WriteContent(c, *content);
  });
}

BOOL FoWriteMath(const FO_WRITE_CONTEXT& c) {
  return FoGuarded(c, [&] {
    CQVXMLNode* content = c.node->GetFirstChild();
    // Content other than a formula is passed over without a failure, before any element is made
    // for it.
    if (!content || content->m_nType != XE_MATH) return;
    CDomNode math = FoAppendElement(c, c.element, u"math");
    FoRequire(WriteDomAttributes(content, DOM_TARGET{c.document, math}));
  });
}
