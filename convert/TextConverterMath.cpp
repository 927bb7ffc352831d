/*
 * Flattens a formula's element tree into one run of characters appended to m_text.
 * WriteMathElement chooses the notation by element code, and WriteMathChildren handles plain
 * containers, sending child elements back to it until only text is left. No brackets are added
 * around operands: a fraction of a+b over c comes out as a+b/c unless the source has its own
 * fences.
 */
#include <vector>

#include "convert/DomAttributes.h"
#include "convert/TextConverter.h"
#include "model/XmlElementTable.h"
#include "platform/DomException.h"

// A DOM failure ends only the innermost list of children being written. Callers here ignore the
// result, so the outer levels go on.
BOOL CTextConverter::WriteMathChildren(const CDomNode& element) {
  try {
    const CDomNodeList children = element.childNodes();
    const bool gaiji = IsGaijiText(element);
    for (LONG i = 0; i < children.length(); ++i) {
      const CDomNode child = children.item(i);
      if (child.nodeType() == NODE_ELEMENT)
        WriteMathElement(child);
      else if (child.nodeType() == NODE_TEXT || child.nodeType() == NODE_CDATA_SECTION)
        WriteText(gaiji ? std::u16string(child.nodeValue().size(), u'■') : child.nodeValue());
    }
    return TRUE;
  } catch (const CDomException&) {
    return FALSE;
  }
}

// Operands are written as elements, so that a fraction inside a fraction keeps its "/".
void CTextConverter::WriteMathElement(const CDomNode& element) {
  const int code = ElementCodeFromName(CStringW(element.nodeName()));
  switch (code) {
    case XE_MFRAC:
    case XE_MSUP: {
      // The first and last element children are the operands, so with three the middle one is
      // dropped. A single operand still gets its sign: "a/" or "a^".
      const std::vector<CDomNode> operands = ElementChildren(element);
      if (!operands.empty()) WriteMathElement(operands.front());
      WriteText(code == XE_MFRAC ? u"/" : u"^");
      if (operands.size() > 1) WriteMathElement(operands.back());
      return;
    }
    case XE_MROOT: {
      const std::vector<CDomNode> operands = ElementChildren(element);
      // The index is the last child but is written first: x with index 3 gives "3√x". A lone child
      // is taken as the radicand, giving "√x".
      if (operands.size() > 1) WriteMathElement(operands.back());
      WriteText(u"√");
      if (!operands.empty()) WriteMathElement(operands.front());
      return;
    }
    case XE_MSQRT:
      WriteText(u"√");
      WriteMathChildren(element);
      return;
    case XE_MFENCED:
      WriteText(AttributeValue(element, u"open"));
      WriteMathChildren(element);
      WriteText(AttributeValue(element, u"close"));
      return;
    case XE_MMULTISCRIPTS:
      WriteMultiscripts(element);
      return;
    case XE_MNONE:
      return;
    default:
      WriteMathChildren(element);
  }
}

// A, B, C, D are the first four element children (with fewer than three the second is D);
// E and F the first two of D. Written: F, E, A, C, B.
void CTextConverter::WriteMultiscripts(const CDomNode& element) {
  const std::vector<CDomNode> children = ElementChildren(element);
  CDomNode a, b, c, d;
  if (!children.empty()) a = children[0];
  // Two children mean A and D, not A and B, so the second is opened for E and F.
  if (children.size() < 3) {
    if (children.size() > 1) d = children[1];
  } else {
    b = children[1];
    c = children[2];
    if (children.size() > 3) d = children[3];
  }
  CDomNode e, f;
  if (d) {
    const std::vector<CDomNode> scripts = ElementChildren(d);
    if (!scripts.empty()) e = scripts[0];
    if (scripts.size() > 1) f = scripts[1];
  }
  // Slots left null are skipped. With A = X, B = 1, C = 2 and D holding 3 and 4, the result is
  // "43X21".
  for (const CDomNode* node : {&f, &e, &a, &c, &b})
    if (*node) WriteMathElement(*node);
}
