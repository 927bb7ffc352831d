/*
 * Fills the members of Mondai nodes and of the one XSL node type that has rules. The two entry
 * functions choose a table by the node's type and pass it to ApplyAttributeRule. Types and names
 * without a rule change no member, and SetAttribute has already kept their text.
 */
#include "model/Units.h"
#include "model/AttributeRules.h"
#include "model/AttributeValues.h"
#include "model/MondaiElements.h"
#include "model/XslElements.h"

namespace {

// Index of the first character in the alphabet; -1 for an empty value or another letter.
int NumberFormatOf(const CStringW& value) {
  char16_t first = value[0];
  // "c" gives 2, whereas "C" and "3" lie outside a to z and give -1.
  return first >= u'a' && first <= u'z' ? first - u'a' : -1;
}

// One rule serves both XE_DNO and XE_NO, whose classes each have an m_nNumberFormat.
template <class Number>
void SetNumberFormat(Number& node, const CStringW& value) {
  node.m_nNumberFormat = NumberFormatOf(value);
}

// The form is matched as a word, not parsed as a number, so a value such as 5 has no entry.
const KEYWORD_VALUE kHaitenForms[] = {{u"1", 1}, {u"2", 2}, {u"3", 3}, {u"4", 4}};
const KEYWORD_VALUE kHaitenVisibility[] = {{u"visible", 1}, {u"collapse", 0}};

const ATTRIBUTE_RULE<CMondaiImg> kImgRules[] = {
    {u"src", [](CMondaiImg& n, const CStringW& v) { n.m_strSource = AnsiText(v); }},
};

const ATTRIBUTE_RULE<CMondaiObject> kObjectRules[] = {
    {u"data", [](CMondaiObject& n, const CStringW& v) { n.m_strData = AnsiText(v); }},
    {u"width", [](CMondaiObject& n, const CStringW& v) { n.m_nWidth = ParseLength(v); }},
    {u"height", [](CMondaiObject& n, const CStringW& v) { n.m_nHeight = ParseLength(v); }},
};

const ATTRIBUTE_RULE<CMondaiDno> kDnoRules[] = {{u"type", SetNumberFormat<CMondaiDno>}};
const ATTRIBUTE_RULE<CMondaiNo> kNoRules[] = {{u"type", SetNumberFormat<CMondaiNo>}};

// p1, p2 and p3 are stored independently; nothing here multiplies the first two or compares the
// third with them.
const ATTRIBUTE_RULE<CMondaiHai> kHaiRules[] = {
    {u"type", [](CMondaiHai& n, const CStringW& v) { ApplyKeyword(kHaitenForms, v, n.m_haiten.m_nForm); }},
    {u"p1", [](CMondaiHai& n, const CStringW& v) { n.m_haiten.m_nEach = LeadingDecimal(v); }},
    {u"p2", [](CMondaiHai& n, const CStringW& v) { n.m_haiten.m_nCount = LeadingDecimal(v); }},
    {u"p3", [](CMondaiHai& n, const CStringW& v) { n.m_haiten.m_nTotal = LeadingDecimal(v); }},
    {u"fence", [](CMondaiHai& n, const CStringW& v) { n.m_haiten.m_strFence = v; }},
    {u"visibility",
     [](CMondaiHai& n, const CStringW& v) { ApplyKeyword(kHaitenVisibility, v, n.m_haiten.m_bVisible); }},
};

const ATTRIBUTE_RULE<CXslApplyTemplates> kApplyTemplatesRules[] = {
    {u"select", [](CXslApplyTemplates& n, const CStringW& v) { n.m_strSelect = v; }},
};

}  // namespace

void ApplyMondaiAttribute(CQVXMLNode* node, const CStringW& name, const CStringW& value) {
  switch (node->m_nType) {
    case XE_IMG: ApplyAttributeRule(kImgRules, node, name, value); break;
    case XE_OBJECT: ApplyAttributeRule(kObjectRules, node, name, value); break;
    case XE_DNO: ApplyAttributeRule(kDnoRules, node, name, value); break;
    case XE_NO: ApplyAttributeRule(kNoRules, node, name, value); break;
    case XE_HAI: ApplyAttributeRule(kHaiRules, node, name, value); break;
    default: break;
  }
}

// Called for all types of the 0x400 family, so the test lets only the one with a table through.
void ApplyXslAttribute(CQVXMLNode* node, const CStringW& name, const CStringW& value) {
  if (node->m_nType == XE_XSL_APPLY_TEMPLATES) ApplyAttributeRule(kApplyTemplatesRules, node, name, value);
}
