/*
 * Stores MathML attributes in the members of their nodes in up to three tries.
 * ApplyMathMLAttribute asks the table of the element itself, then the style tables, then the
 * side-line table, and stops at the first that reports a match. math, mrow, mfrac and mfenced have
 * tables of their own and are left out of the style step, whereas the side line is open to
 * whatever reaches the last step.
 */
#include "model/Units.h"
#include "model/AttributeRules.h"
#include "model/AttributeValues.h"
#include "model/ColorNames.h"
#include "model/MathMLLayoutElements.h"
#include "model/MathMLTableElements.h"
#include "model/MathMLTokenElements.h"
#include "platform/FontMetrics.h"

namespace {

using Value = const CStringW&;

constexpr int kContextCyukai = 2;

const KEYWORD_VALUE kQvType[] = {{u"cyukai", kContextCyukai}};
const KEYWORD_VALUE kTrue[] = {{u"true", 1}};
const KEYWORD_VALUE kColumnAlign[] = {{u"left", 0}, {u"center", 1}, {u"right", 2}};

// bold-italic meets both tests. Nothing is reset here: normal matches neither, and bold followed
// by italic leaves both set.
void SetVariant(CFontProperties& font, Value v) {
  if (v == u"bold" || v == u"bold-italic") font.m_nFontWeight = FW_BOLD;
  if (v == u"italic" || v == u"bold-italic") font.m_nFontItalic = 1;
}

const ATTRIBUTE_RULE<CMathMLNode> kContextRules[] = {
    {u"qvtype", [](CMathMLNode& n, Value v) { ApplyKeyword(kQvType, v, n.m_nContext); }},
};

const ATTRIBUTE_RULE<CMathMLFrac> kFracRules[] = {
    {u"bevelled", [](CMathMLFrac& n, Value v) { ApplyKeyword(kTrue, v, n.m_bBevelled); }},
};

const ATTRIBUTE_RULE<CMathMLFenced> kFencedRules[] = {
    {u"open", [](CMathMLFenced& n, Value v) { n.m_strOpen = v; }},
    {u"close", [](CMathMLFenced& n, Value v) { n.m_strClose = v; }},
};

const ATTRIBUTE_RULE<CMathMLNode> kStyleRules[] = {
    {u"mathfamily", [](CMathMLNode& n, Value v) { n.m_fontProps.m_szFontFamily = AnsiText(v).c_str(); }},
    {u"mathvariant", [](CMathMLNode& n, Value v) { SetVariant(n.m_fontProps, v); }},
    {u"mathsize", [](CMathMLNode& n, Value v) { n.m_fontProps.m_nFontSize = ParseLength(v); }},
    {u"mathcolor", [](CMathMLNode& n, Value v) { n.m_colorProps.m_crColor = ColorFromName(v); }},
    {u"mathbackground", [](CMathMLNode& n, Value v) { n.m_borderProps.m_crBackground = ColorFromName(v); }},
    {u"mathunderlinestyle",
     [](CMathMLNode& n, Value v) {
       ApplyKeyword(g_LineStyleKeywords, v, n.m_charProps.m_nUnderlineStyle);
       // Set whatever the style word was, so mathunderlinewidth has to arrive after
       // mathunderlinestyle for its own width to last.
       n.m_charProps.m_nUnderlineWidth = 1;
     }},
    {u"mathunderlinewidth", [](CMathMLNode& n, Value v) { n.m_charProps.m_nUnderlineWidth = LineWidthValue(v); }},
};

const ATTRIBUTE_RULE<CMathMLOperator> kOperatorStyleRules[] = {
    {u"stretchy", [](CMathMLOperator& n, Value) { n.m_nStretchy = 1; }},
};

const ATTRIBUTE_RULE<CMathMLTable> kTableStyleRules[] = {
    {u"frame",
     [](CMathMLTable& n, Value v) {
       // Style and width are set together for solid alone; with any other word both stay as they
       // were.
       if (v != u"solid") return;
       n.m_borderProps.m_nBorderStyle = LS_SOLID;
       n.m_borderProps.m_nBorderWidth = 1;
     }},
    {u"columnalign", [](CMathMLTable& n, Value v) { ApplyKeyword(kColumnAlign, v, n.m_lineProps.m_nTextAlign); }},
};

// The running-number side line that any MathML element may carry.
const ATTRIBUTE_RULE<CMathMLNode> kSideLineRules[] = {
    {u"border-after-style",
     [](CMathMLNode& n, Value v) { ApplyKeyword(g_LineStyleKeywords, v, n.m_borderProps.m_nBorderAfterStyle); }},
    {u"border-after-width", [](CMathMLNode& n, Value v) { n.m_borderProps.m_nBorderAfterWidth = LineWidthValue(v); }},
    {u"bango-type",
     [](CMathMLNode& n, Value v) {
       n.m_kasenProps.m_kasen.Modify([&](KASEN_RENBAN_FIELDS& k) { k.nNumberStyle = NumberStyleValue(v); });
     }},
    {u"bango-string", [](CMathMLNode& n, Value v) { n.m_kasenProps.m_strKasenString = v; }},
    {u"bango-force",
     [](CMathMLNode& n, Value v) {
       n.m_kasenProps.m_kasen.Modify([&](KASEN_RENBAN_FIELDS& k) { k.nForcedNumber = LeadingDecimal(v); });
     }},
    {u"bango-font-family",
     [](CMathMLNode& n, Value v) {
       n.m_kasenProps.m_kasen.Modify([&](KASEN_RENBAN_FIELDS& k) { CopyAnsiFace(k.szNumberFace, v); });
     }},
    {u"bango-font-size",
     [](CMathMLNode& n, Value v) {
       // ClampFontExtent bounds the parsed size before it enters the record.
       n.m_kasenProps.m_kasen.Modify([&](KASEN_RENBAN_FIELDS& k) { k.nNumberSize = ClampFontExtent(ParseLength(v)); });
     }},
};

// An element without a table of its own answers FALSE, which sends the attribute on to the style
// rules.
BOOL ApplyElementRule(CQVXMLNode* node, Value name, Value value) {
  switch (node->m_nType) {
    case XE_MATH:
    case XE_MROW: return ApplyAttributeRule(kContextRules, node, name, value);
    case XE_MFRAC: return ApplyAttributeRule(kFracRules, node, name, value);
    case XE_MFENCED: return ApplyAttributeRule(kFencedRules, node, name, value);
    default: return FALSE;
  }
}

// Names the same four types as the cases of ApplyElementRule, and the two lists must agree.
// mathcolor on an mrow therefore finds no rule and stays as raw text in the attribute map.
BOOL TakesStyle(DWORD code) { return code != XE_MATH && code != XE_MROW && code != XE_MFRAC && code != XE_MFENCED; }

BOOL ApplyStyleRule(CQVXMLNode* node, Value name, Value value) {
  if (!TakesStyle(node->m_nType)) return FALSE;
  // The shared rows come first; frame on an mtable is reached only because none of them took the
  // name.
  if (ApplyAttributeRule(kStyleRules, node, name, value)) return TRUE;
  if (node->m_nType == XE_MO) return ApplyAttributeRule(kOperatorStyleRules, node, name, value);
  if (node->m_nType == XE_MTABLE) return ApplyAttributeRule(kTableStyleRules, node, name, value);
  return FALSE;
}

}  // namespace

void ApplyMathMLAttribute(CQVXMLNode* node, const CStringW& name, const CStringW& value) {
  // The || stops at the first match. bango-type on an mfrac fails in kFracRules, skips the style
  // step and is stored by kSideLineRules.
  if (ApplyElementRule(node, name, value) || ApplyStyleRule(node, name, value)) return;
  ApplyAttributeRule(kSideLineRules, node, name, value);
}
