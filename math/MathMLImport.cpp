/*
 * Builds editor formula nodes from MathML in two steps: LoadXmlNodeTree copies a DOM element into
 * a tree of XML nodes, and ConvertMathMLToNodes appends the matching editor nodes to a target.
 * ConvertMathMLToNodes makes a fresh CConverter for the node it is given, and the converter calls
 * it again for the children, so one converter holds the state of one element. The content of an
 * element is a run of slots, each ended by a CEditMathCR. The token a conversion answers carries
 * its font up to the slot end that follows. Slot ends left without such a token are sized last,
 * from their position.
 */
#include "math/MathMLImport.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "math/EditFenced.h"
#include "math/EditFrac.h"
#include "math/EditIntegral.h"
#include "math/EditIntegralSub.h"
#include "math/EditIntegralSubsup.h"
#include "math/EditLongdiv.h"
#include "math/EditMathCR.h"
#include "math/EditMathChar.h"
#include "math/EditMathCyukai.h"
#include "math/EditMatrix.h"
#include "math/EditMulti.h"
#include "math/EditOPresubSub.h"
#include "math/EditOUnderover.h"
#include "math/EditOver.h"
#include "math/EditOver2.h"
#include "math/EditPresub.h"
#include "math/EditPresubPresup.h"
#include "math/EditPresubSub.h"
#include "math/EditPresuper.h"
#include "math/EditRoot.h"
#include "math/EditSigma.h"
#include "math/EditSigmaSub.h"
#include "math/EditSigmaSubsup.h"
#include "math/EditSigmaUnder.h"
#include "math/EditSigmaUnderover.h"
#include "math/EditSqrt.h"
#include "math/EditSub.h"
#include "math/EditSubsup.h"
#include "math/EditSuper.h"
#include "math/EditUnder.h"
#include "math/EditUnder2.h"
#include "math/EditUnderover.h"
#include "math/EditUnderover2.h"
#include "model/AttributeReader.h"
#include "model/MathMLLayoutElements.h"
#include "model/MathMLTableElements.h"
#include "model/MathMLTokenElements.h"
#include "model/NodeFactory.h"
#include "model/Units.h"
#include "model/XmlElementTable.h"
#include "platform/DomNamedNodeMap.h"
#include "platform/DomNode.h"
#include "platform/DomNodeList.h"
#include "platform/Utf16.h"

namespace {

const CStringW kIntegralText(u"\u222B");
// This is the Greek capital letter U+03A3. The comparison is exact, so the summation sign U+2211,
// a different character, does not match and is read as an ordinary character.
const CStringW kSigmaText(u"\u03A3");

bool IsToken(const CQVXMLNode* n) {
  return n && (n->m_nType == XE_MI || n->m_nType == XE_MN || n->m_nType == XE_MO || n->m_nType == XE_MTEXT);
}

bool IsStretchableMark(char16_t c) {
  switch (c) {
    case 0xFFE3: case 0x2192: case 0x2190: case 0x2322: case 0xFE35: case 0x2194: case 0xFE37: case 0xFE38:
      return true;
    default:
      return false;
  }
}

// Accepts the stretchable marks as well, so a base that is such a mark also passes. UnderOver
// relies on its order of tests to tell the two uses apart.
bool IsOperatorWithTexts(char16_t c) {
  return IsStretchableMark(c) || c == 0x21C4 || c == 0xFE36 || c == 0xF576 || c == 0xF577 || c == 0xF578;
}

// The child itself when it has no children, else its first child.
CQVXMLNode* FirstToken(CQVXMLNode* pChild) {
  if (!pChild) return nullptr;
  return pChild->GetChildCount() == 0 ? pChild : pChild->GetFirstChild();
}

// Looks at most one level down: an operator alone or as the first child of a row is found, one
// inside a row within a row is not.
bool FirstTokenIs(CQVXMLNode* pChild, const CStringW& text) {
  CQVXMLNode* token = FirstToken(pChild);
  return IsToken(token) && token->m_strText == text;
}

// One character of the set, in a token.
template <class Set>
bool FirstTokenIsOneOf(CQVXMLNode* pChild, Set inSet) {
  CQVXMLNode* token = FirstToken(pChild);
  // The length is tested first, so that an empty token is never indexed.
  return IsToken(token) && token->m_strText.GetLength() == 1 && inSet(token->m_strText[0]);
}

// Hands the new node to the target. Until AppendChild accepts it the unique_ptr owns it, so a
// refusal, told by a negative answer, frees the node before bad_alloc leaves; after that the
// target owns it and the pointer answered is only borrowed.
template <class N>
N* Append(CEditNode* pTarget, N* pNode) {
  std::unique_ptr<N> owned(pNode);
  if (pTarget->AppendChild(pNode) < 0) throw std::bad_alloc();
  return owned.release();
}

void TakeToken(CEditMathChar& glyph, CQVXMLNode* pChild) {
  auto* token = dynamic_cast<CMathMLToken*>(FirstToken(pChild));
  // Without a token the glyph keeps the text and font it was constructed with.
  if (!token) return;
  glyph.SetText(token->m_strText);
  glyph.ReadTokenAttributes(token);
}

// Converts one MathML node. The element, its sizing glyph and its unsized slot ends belong
// together, which is why children go through ConvertMathMLToNodes and get a converter of their own
// instead of calling Convert on this one.
class CConverter {
 public:
  explicit CConverter(int nDepth) : m_nDepth(nDepth) {}

  CMathMLToken* Convert(CQVXMLNode* n, CEditNode* target);
  void SizeSlotsByPosition();

 private:
  template <class E>
  E* New(CQVXMLNode* n, CEditNode* target) {
    E* element = Append(target, new E());
    if (auto* ml = dynamic_cast<CMathMLNode*>(n); ml && ml->m_borderProps.m_nBorderAfterStyle != LS_NONE) {
      element->m_nBorderAfterStyle = ml->m_borderProps.m_nBorderAfterStyle;
      element->m_nBorderAfterWidth = ml->m_borderProps.m_nBorderAfterWidth;
    }
    CopyMathStyle(element, n);
    // Only a CEditMathElement can be asked which of its slots are script slots. For other classes
    // m_pElement stays null and SizeSlotsByPosition does nothing.
    if constexpr (std::is_base_of_v<CEditMathElement, E>) m_pElement = element;
    return element;
  }
  // Converts the node into the element and closes the slot with a slot end.
  void Slot(CQVXMLNode* n, CEditNode* element) {
    // A null node still closes a slot, so that the slots after it keep their index. The depth
    // grows by one here and wherever a child is converted, which is what makes the limit count
    // nesting.
    CMathMLToken* last = n ? ConvertMathMLToNodes(n, element, m_nDepth + 1) : nullptr;
    CloseSlot(element, last);
  }
  // The slot end takes the font of the slot's last token; without one its size is left to
  // its position in the element.
  void CloseSlot(CEditNode* element, CMathMLToken* last) {
    auto* end = Append(element, new CEditMathCR());
    if (last)
      end->ReadTokenAttributes(last);
    else
      m_unsizedEnds.push_back(end);
  }
  // The element's glyph from its token; a glyph drawn at nScale times the element's size also
  // tells that size when no full-size slot holds something.
  void Glyph(CEditMathChar& glyph, CQVXMLNode* pChild, int nScale) {
    TakeToken(glyph, pChild);
    m_pSizingGlyph = &glyph;
    m_nGlyphScale = nScale;
  }
  CMathMLToken* Row(CQVXMLNode* n, CEditNode* target);
  CMathMLToken* Token(CQVXMLNode* n, CEditNode* target);
  void Scripts(CQVXMLNode* n, CEditNode* target);
  void UnderOver(CQVXMLNode* n, CEditNode* target);
  void Multiscripts(CQVXMLNode* n, CEditNode* target);
  void Table(CQVXMLNode* n, CEditNode* target);

  int m_nDepth;
  CEditMathElement* m_pElement = nullptr;
  const CEditNode* m_pSizingGlyph = nullptr;
  int m_nGlyphScale = 1;
  std::vector<const CEditNode*> m_unsizedEnds;
};

// Inside an in-text answer every element carries the answer's mark: only the outermost one
// opens an answer, so that reading and saving again never nests answers deeper.
bool LiesInAnswer(const CQVXMLNode* node) {
  for (; node; node = node->GetParent())
    if (node->m_nType & NT_ANNOTATION) return true;
  return false;
}

// A row of context 2 outside an answer becomes an answer node with its children and its own slot
// end. Other rows add their children straight to the target and leave the slot end to the caller.
CMathMLToken* CConverter::Row(CQVXMLNode* n, CEditNode* target) {
  if (n->m_nContext == 2 && !LiesInAnswer(target)) {
    auto* answer = Append(target, new CEditMathCyukai());
    CMathMLToken* last = nullptr;
    for (CQVXMLNode* child : n->m_arrChildren)
      if (CMathMLToken* token = ConvertMathMLToNodes(child, answer, m_nDepth + 1)) last = token;
    // An answer without children gets no slot end.
    if (n->GetChildCount() > 0) {
      auto* end = Append(answer, new CEditMathCR());
      if (last) end->ReadTokenAttributes(last);
    }
    return last;
  }
  CMathMLToken* last = nullptr;
  // A child that answers null leaves the earlier token standing: a row of x and then a fraction
  // answers x, while a row of a fraction alone answers null and its slot end is sized by position.
  for (CQVXMLNode* child : n->m_arrChildren)
    if (CMathMLToken* token = ConvertMathMLToNodes(child, target, m_nDepth + 1)) last = token;
  return last;
}

// A token that is exactly an integral or sigma sign becomes a sign node and answers null, so the
// slot end does not take its font from the sign. A token with empty text appends nothing but is
// still answered, which is how an empty slot keeps its size.
CMathMLToken* CConverter::Token(CQVXMLNode* n, CEditNode* target) {
  auto* token = dynamic_cast<CMathMLToken*>(n);
  if (!token) return nullptr;
  if (token->m_strText == kIntegralText) {
    Append(target, new CEditIntegral())->ReadTokenAttributes(token);
    return nullptr;
  }
  if (token->m_strText == kSigmaText) {
    Append(target, new CEditSigma())->ReadTokenAttributes(token);
    return nullptr;
  }
  // One character a node, a pair of surrogates being one, as typing makes them.
  const std::u16string& text = token->m_strText.str();
  // With "a" followed by U+1D465 the text has three units: i runs 0, 1, 3 and two nodes are made.
  for (size_t i = 0, units = 1; i < text.size(); i += units) {
    CodePointAt(text, i, &units);
    Append(target, new CEditMathChar(CStringW(text.substr(i, units))))->ReadTokenAttributes(token);
  }
  return token;
}

// MathML lists base, subscript, superscript, while the elements here take the superscript slot
// before the subscript slot. With too few children the method returns before New, so no
// half-filled element is left in the target.
void CConverter::Scripts(CQVXMLNode* n, CEditNode* target) {
  CQVXMLNode* c0 = n->GetChildAt(0);
  CQVXMLNode* c1 = n->GetChildAt(1);
  CQVXMLNode* c2 = n->GetChildAt(2);
  if (n->m_nType == XE_MSUP) {
    if (!c1) return;
    auto* e = New<CEditSuper>(n, target);
    Slot(c0, e);
    Slot(c1, e);
  } else if (n->m_nType == XE_MSUB) {
    if (!c1) return;
    // An integral or sigma base is not a slot: its token goes into the element's own glyph and
    // only the scripts become slots. The scale 2 says that the sign is drawn at twice the
    // element's size.
    if (FirstTokenIs(c0, kIntegralText)) {
      auto* e = New<CEditIntegralSub>(n, target);
      Glyph(e->m_glyph, c0, 2);
      Slot(c1, e);
    } else if (FirstTokenIs(c0, kSigmaText)) {
      auto* e = New<CEditSigmaSub>(n, target);
      Glyph(e->m_sign, c0, 2);
      Slot(c1, e);
    } else {
      auto* e = New<CEditSub>(n, target);
      Slot(c0, e);
      Slot(c1, e);
    }
  } else {
    if (!c2) return;
    if (FirstTokenIs(c0, kIntegralText)) {
      auto* e = New<CEditIntegralSubsup>(n, target);
      Glyph(e->m_glyph, c0, 2);
      Slot(c2, e);
      Slot(c1, e);
    } else if (FirstTokenIs(c0, kSigmaText)) {
      auto* e = New<CEditSigmaSubsup>(n, target);
      Glyph(e->m_sign, c0, 2);
      Slot(c2, e);
      Slot(c1, e);
    } else {
      auto* e = New<CEditSubsup>(n, target);
      // For x with subscript 1 and superscript 2 the slots become x, 2, 1.
      Slot(c0, e);
      Slot(c2, e);
      Slot(c1, e);
    }
  }
}

// Slots run from top to bottom: over, base, under. MathML lists the base first, then under, then
// over, so the children are taken out of order. A stretchable mark goes into a glyph of the
// element and makes no slot.
void CConverter::UnderOver(CQVXMLNode* n, CEditNode* target) {
  CQVXMLNode* c0 = n->GetChildAt(0);
  CQVXMLNode* c1 = n->GetChildAt(1);
  CQVXMLNode* c2 = n->GetChildAt(2);
  if (n->m_nType == XE_MUNDER) {
    if (!c1) return;
    if (FirstTokenIs(c0, kSigmaText)) {
      auto* e = New<CEditSigmaUnder>(n, target);
      Glyph(e->m_sign, c0, 2);
      Slot(c1, e);
    } else if (FirstTokenIsOneOf(c1, IsStretchableMark)) {
      auto* e = New<CEditUnder2>(n, target);
      Slot(c0, e);
      TakeToken(e->m_under, c1);
    } else {
      auto* e = New<CEditUnder>(n, target);
      Slot(c0, e);
      Slot(c1, e);
    }
  } else if (n->m_nType == XE_MOVER) {
    if (!c1) return;
    if (FirstTokenIsOneOf(c1, IsStretchableMark)) {
      auto* e = New<CEditOver2>(n, target);
      TakeToken(e->m_over, c1);
      Slot(c0, e);
    } else {
      auto* e = New<CEditOver>(n, target);
      Slot(c1, e);
      Slot(c0, e);
    }
  } else {
    if (!c2) return;
    if (FirstTokenIs(c0, kSigmaText)) {
      auto* e = New<CEditSigmaUnderover>(n, target);
      Slot(c2, e);
      Glyph(e->m_sign, c0, 2);
      Slot(c1, e);
    } else if (FirstTokenIsOneOf(c0, IsOperatorWithTexts)) {
      // Tested before the pair of marks below, so an arrow base with marks on both sides is taken
      // here, and the marks become ordinary slot content.
      auto* e = New<CEditOUnderover>(n, target);
      Slot(c2, e);
      Glyph(e->m_operator, c0, 1);
      Slot(c1, e);
    } else if (FirstTokenIsOneOf(c2, IsStretchableMark) && FirstTokenIsOneOf(c1, IsStretchableMark)) {
      // Both scripts have to be marks. With a single mark the plain element below is used and the
      // mark is read as a character in its slot.
      auto* e = New<CEditUnderover2>(n, target);
      TakeToken(e->m_over, c2);
      Slot(c0, e);
      TakeToken(e->m_under, c1);
    } else {
      auto* e = New<CEditUnderover>(n, target);
      Slot(c2, e);
      Slot(c0, e);
      Slot(c1, e);
    }
  }
}

// The scripts around a base; null where a script is absent (none or not written).
struct MULTISCRIPTS {
  CQVXMLNode* base = nullptr;
  CQVXMLNode* sub = nullptr;
  CQVXMLNode* sup = nullptr;
  CQVXMLNode* presub = nullptr;
  CQVXMLNode* presup = nullptr;
};

CQVXMLNode* UnlessNone(CQVXMLNode* n) { return n && n->m_nType == XE_MNONE ? nullptr : n; }

// The standard form lists base, post-script pairs, an empty <mprescripts/> and prescript pairs;
// the nested form holds its prescripts inside <mprescripts> as the last child. At most one pair
// on either side can be held; FALSE for any other shape.
bool ReadMultiscripts(CQVXMLNode* n, MULTISCRIPTS& out) {
  // The children x, 1, 2, mprescripts, 3, 4 give post = 1, 2 and pre = 3, 4. The nested form gives
  // the same lists, since the children of mprescripts are put into pre at once.
  std::vector<CQVXMLNode*> post, pre;
  bool bPre = false;
  for (int i = 1; i < n->GetChildCount(); ++i) {
    CQVXMLNode* child = n->GetChildAt(i);
    if (!child) return false;
    if (child->m_nType != XE_MPRESCRIPTS) {
      (bPre ? pre : post).push_back(child);
    } else if (bPre) {
      // A second mprescripts is refused.
      return false;
    } else {
      bPre = true;
      // Nested: the prescripts inside, and nothing after them.
      if (child->GetChildCount() > 0 && i + 1 != n->GetChildCount()) return false;
      pre.insert(pre.end(), child->m_arrChildren.begin(), child->m_arrChildren.end());
    }
  }
  // The prescript pair is required and the post-script pair may be missing. A list without
  // mprescripts is therefore refused, even with a valid base and post-scripts.
  if (n->GetChildCount() < 1 || !bPre || (post.size() != 0 && post.size() != 2) || pre.size() != 2) return false;
  out.base = n->GetChildAt(0);
  if (!post.empty()) {
    out.sub = UnlessNone(post[0]);
    out.sup = UnlessNone(post[1]);
  }
  out.presub = UnlessNone(pre[0]);
  out.presup = UnlessNone(pre[1]);
  // A prescript pair of two none elements counts as no prescripts and is refused too.
  return out.presub || out.presup;
}

void CConverter::Multiscripts(CQVXMLNode* n, CEditNode* target) {
  MULTISCRIPTS m;
  // The shape is checked before New, so a refused node has added nothing to the target.
  if (!ReadMultiscripts(n, m)) throw CMathMLUnreadable{};
  if (!m.sub && !m.sup) {
    if (m.presub && m.presup) {
      auto* e = New<CEditPresubPresup>(n, target);
      Slot(m.presup, e);
      Slot(m.presub, e);
      Slot(m.base, e);
    } else if (m.presub) {
      auto* e = New<CEditPresub>(n, target);
      Slot(m.presub, e);
      Slot(m.base, e);
    } else {
      auto* e = New<CEditPresuper>(n, target);
      Slot(m.presup, e);
      Slot(m.base, e);
    }
  } else if (m.sub && m.presub && !m.sup && !m.presup) {
    // In a combination such as 5 C 2 the letter becomes the element's operator glyph, at the
    // element's own size, and the slots are 5 and 2. With any other base the base is a slot
    // between the two scripts.
    if (FirstTokenIs(m.base, CStringW(u"C")) || FirstTokenIs(m.base, CStringW(u"P"))) {
      auto* e = New<CEditOPresubSub>(n, target);
      Slot(m.presub, e);
      Glyph(e->m_operator, m.base, 1);
      Slot(m.sub, e);
    } else {
      auto* e = New<CEditPresubSub>(n, target);
      Slot(m.presub, e);
      Slot(m.base, e);
      Slot(m.sub, e);
    }
  } else if (m.sub && m.sup && m.presub && m.presup) {
    auto* e = New<CEditMulti>(n, target);
    Slot(m.presup, e);
    Slot(m.presub, e);
    Slot(m.base, e);
    Slot(m.sup, e);
    Slot(m.sub, e);
  } else {
    throw CMathMLUnreadable{};
  }
}

void CConverter::Table(CQVXMLNode* n, CEditNode* target) {
  if (n->GetChildCount() < 1) return;
  auto* e = New<CEditMatrix>(n, target);
  e->m_nRows = n->GetChildCount();
  if (auto* table = dynamic_cast<CMathMLTable*>(n)) {
    if (table->m_borderProps.m_nBorderStyle == 1) {
      e->m_nBorderStyle = 1;
      e->m_nBorderWidth = table->m_borderProps.m_nBorderWidth;
    }
    e->m_nTextAlign = table->m_lineProps.m_nTextAlign;
  }
  // Cells become slots row by row: in a table whose rows have 3 cells each, row 1, column 2,
  // counted from 0, is slot 5.
  for (CQVXMLNode* row : n->m_arrChildren) {
    for (CQVXMLNode* cell : row->m_arrChildren) Slot(cell, e);
    e->m_nColumns = row->GetChildCount();
  }
}

// Only rows and tokens can answer a token; elements answer null after closing their slots
// themselves. A type not listed appends nothing, and its children are not visited.
CMathMLToken* CConverter::Convert(CQVXMLNode* n, CEditNode* target) {
  switch (n->m_nType) {
    case XE_MATH:
    case XE_MTD:
    case XE_MROW:
      return Row(n, target);
    case XE_MI:
    case XE_MN:
    case XE_MO:
    case XE_MTEXT:
      return Token(n, target);
    case XE_MFRAC:
      if (n->GetChildCount() >= 2) {
        auto* e = New<CEditFrac>(n, target);
        if (auto* frac = dynamic_cast<CMathMLFrac*>(n)) e->m_bSideBySide = frac->m_bBevelled;
        Slot(n->GetChildAt(0), e);
        Slot(n->GetChildAt(1), e);
      }
      return nullptr;
    case XE_MSQRT:
      if (n->GetChildCount() >= 1) Slot(n->GetChildAt(0), New<CEditSqrt>(n, target));
      return nullptr;
    case XE_MROOT:
      if (n->GetChildCount() >= 2) {
        auto* e = New<CEditRoot>(n, target);
        // MathML puts the radicand first and the index second, and the element wants the index
        // first: a cube root of x gets the slots 3, x.
        Slot(n->GetChildAt(1), e);
        Slot(n->GetChildAt(0), e);
      }
      return nullptr;
    case XE_MFENCED: {
      auto* e = New<CEditFenced>(n, target);
      if (auto* fenced = dynamic_cast<CMathMLFenced*>(n)) {
        e->m_open.SetText(fenced->m_strOpen);
        e->m_close.SetText(fenced->m_strClose);
      }
      // All children share one slot, with a single slot end after the last. Fences around nothing
      // have no slot end.
      if (n->GetChildCount() > 0) {
        CMathMLToken* last = nullptr;
        for (CQVXMLNode* child : n->m_arrChildren)
          if (CMathMLToken* token = ConvertMathMLToNodes(child, e, m_nDepth + 1)) last = token;
        CloseSlot(e, last);
      }
      return nullptr;
    }
    case XE_MENCLOSE:
      if (n->GetChildCount() >= 1) Slot(n->GetChildAt(0), New<CEditLongdiv>(n, target));
      return nullptr;
    case XE_MSUB:
    case XE_MSUP:
    case XE_MSUBSUP:
      Scripts(n, target);
      return nullptr;
    case XE_MUNDER:
    case XE_MOVER:
    case XE_MUNDEROVER:
      UnderOver(n, target);
      return nullptr;
    case XE_MMULTISCRIPTS:
      Multiscripts(n, target);
      return nullptr;
    case XE_MTABLE:
      Table(n, target);
      return nullptr;
    default:
      return nullptr;
  }
}

// Heights are compared without their sign, because a LOGFONT height may be negative.
bool SameHalfPoints(LONG a, LONG b) {
  int aPoints = 0, aTenths = 0, bPoints = 0, bTenths = 0;
  HimetricToHalfPoints(std::abs(a), &aPoints, &aTenths);
  HimetricToHalfPoints(std::abs(b), &bPoints, &bTenths);
  return aPoints == bPoints && aTenths == bTenths;
}

// A slot's size follows from its position, as the slots of a new element do: from the first
// full-size slot that holds something, else from the element. A slot end without a token of its
// own (a row written without one, or a slot that ends in an element) takes that size; an empty
// slot whose row kept its size in an empty token takes the token's, which is rounded to half
// points: the exact size of its position where that rounds the same. The element is as large
// as its first full-size slot, as the size command leaves it; without one, as its glyph tells.
void CConverter::SizeSlotsByPosition() {
  if (!m_pElement) return;
  struct SLOT_END {
    CEditNode* end;
    bool bEmpty;
    bool bSized;
  };
  std::vector<SLOT_END> ends;
  // A slot end met at the start of a slot closes an empty one: the children x, end, end give a
  // filled slot 0 and an empty slot 1. Only direct children are looked at, so the slot ends of
  // nested elements do not count.
  bool atSlotStart = true;
  for (int i = 0; i < m_pElement->GetChildCount(); ++i) {
    CEditNode* child = m_pElement->GetEditChildAt(i);
    const bool isEnd = child && (child->m_nType & NT_LINEBREAK);
    if (isEnd)
      ends.push_back({child, atSlotStart, std::find(m_unsizedEnds.begin(), m_unsizedEnds.end(), child) == m_unsizedEnds.end()});
    atSlotStart = isEnd;
  }
  auto fullSlot = [&](bool bEmptyToo) -> const SLOT_END* {
    for (size_t slot = 0; slot < ends.size(); ++slot)
      if (ends[slot].bSized && (bEmptyToo || !ends[slot].bEmpty) && !m_pElement->IsScriptSlot(int(slot))) return &ends[slot];
    return nullptr;
  };
  // A filled slot is preferred over an empty one, whose size was rounded. The pointer into ends
  // stays valid because nothing is added to ends from here on.
  const SLOT_END* full = fullSlot(false);
  if (!full) full = fullSlot(true);
  if (full)
    m_pElement->SetLogFontHeight(full->end->m_lf->lfHeight);
  else if (m_pSizingGlyph)
    m_pElement->SetLogFontHeight(HalfPointsHimetric(m_pSizingGlyph->m_lf->lfHeight / m_nGlyphScale));
  // Read only after the element has its final height, since the slots below are derived from it.
  const LONG lfFullHeight = m_pElement->m_lf->lfHeight;
  for (size_t slot = 0; slot < ends.size(); ++slot) {
    const SLOT_END& e = ends[slot];
    // A filled slot keeps the font of its own last token.
    if (e.bSized && !e.bEmpty) continue;
    const LONG height = m_pElement->IsScriptSlot(int(slot)) ? CEditMathContainer::ScriptHeight(lfFullHeight) : lfFullHeight;
    // An unsized end takes the height of its position outright. An empty slot with a token's size
    // takes it only when both round to the same half points; otherwise its own size was a real
    // difference and stays.
    if (!e.bSized || SameHalfPoints(height, e.end->m_lf->lfHeight)) e.end->SetLogFontHeight(height);
  }
}

}  // namespace

CMathMLToken* ConvertMathMLToNodes(CQVXMLNode* pMathML, CEditNode* pTarget, int nDepth) {
  if (!pMathML || !pTarget) return nullptr;
  if (nDepth > kMaxMathMLDepth) throw CMathMLTooDeep{};
  // If the conversion raises, nodes already appended stay in the target, so the caller has to
  // discard them.
  CConverter converter(nDepth);
  CMathMLToken* last = converter.Convert(pMathML, pTarget);
  // Sizing needs all slot ends of the element in place, so it follows the whole conversion.
  converter.SizeSlotsByPosition();
  return last;
}

// A size given to the whole formula leaves the formula and its line end as large as its text,
// or, when the line ends in an element, as that element.
void ConvertMathMLFormula(CQVXMLNode* pMath, CEditNode* pFormula) {
  CMathMLToken* last = ConvertMathMLToNodes(pMath, pFormula);
  const int count = pFormula->GetChildCount();
  // Fetched before the slot end is appended, which would otherwise be the last child itself. Its
  // height counts only when the line answered no token; an empty formula keeps its size.
  CEditNode* before = count > 0 ? pFormula->GetEditChildAt(count - 1) : nullptr;
  auto* end = Append(pFormula, new CEditMathCR());
  if (last)
    end->ReadTokenAttributes(last);
  else if (before)
    end->SetLogFontHeight(before->m_lf->lfHeight);
  else
    return;
  pFormula->SetLogFontHeight(end->m_lf->lfHeight);
}

void CopyMathStyle(CEditNode* pElement, const CQVXMLNode* pMathML) {
  // A node that is not a CMathMLNode has no style groups, and the element is left as it is.
  auto* source = dynamic_cast<const CMathMLNode*>(pMathML);
  if (!pElement || !source) return;
  pElement->CFontProperties::Copy(source->m_fontProps);
  pElement->CColorRelatedProperties::Copy(source->m_colorProps);
  pElement->CBorderPaddingBackgroundProperties::Copy(source->m_borderProps);
  pElement->CCharacterProperties::Copy(source->m_charProps);
  pElement->CKasenRenbanProperties::Copy(source->m_kasenProps);
}

// Copies attributes first, then children in document order. A null target or element raises
// invalid_argument, and the depth is checked on entry, before anything is copied.
void LoadXmlNodeTree(CQVXMLNode* pTarget, const CDomNode& element, int nDepth) {
  if (!pTarget || !element) throw std::invalid_argument("no element");
  if (nDepth > kMaxMathMLDepth) throw CMathMLTooDeep{};
  CDomNamedNodeMap attributes = element.attributes();
  for (LONG i = 0; attributes && i < attributes.length(); ++i) {
    CDomNode attribute = attributes.item(i);
    if (attribute.nodeType() == NODE_ATTRIBUTE)
      SetAttribute(pTarget, CStringW(attribute.nodeName()), CStringW(attribute.nodeValue()));
  }
  CDomNodeList children = element.childNodes();
  std::u16string text;
  bool hasText = false;
  for (LONG i = 0; i < children.length(); ++i) {
    CDomNode child = children.item(i);
    if (child.nodeType() == NODE_ELEMENT) {
      std::unique_ptr<CQVXMLNode> node(CreateNode(ElementCodeFromName(CStringW(child.nodeName()))));
      // An element for which no node can be created is skipped with everything below it.
      if (!node) continue;
      // The subtree is filled before it is attached, so that an exception from deeper down frees
      // it through the unique_ptr.
      LoadXmlNodeTree(node.get(), child, nDepth + 1);
      if (pTarget->AppendChild(node.get()) < 0) throw std::bad_alloc();
      node.release();
    } else if (child.nodeType() == NODE_TEXT || child.nodeType() == NODE_CDATA_SECTION) {
      // Split text is kept whole, in order.
      text += child.nodeValue();
      hasText = true;
    }
  }
  // Text is set once, after the loop: "ab", an element and "cd" give "abcd". Without a text node
  // SetText is not called.
  if (hasText) pTarget->SetText(CStringW(text));
}
