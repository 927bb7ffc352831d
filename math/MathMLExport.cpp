/*
 * Turns a formula's node tree into a MathML tree. A formula element keeps its slots as one flat
 * child list, each closed by a slot end, and the export walks a slot, joins neighbouring
 * characters into tokens and hands other nodes to the element export. That one picks the MathML
 * element and exports its slots in MathML order, which leads back to the slot walk, so nesting is
 * handled by recursion. A missing slot cuts only its own element short, while a node without a
 * MathML form ends the export with an exception.
 */
#include "math/MathMLExport.h"

#include <memory>
#include <new>

#include "math/EditFenced.h"
#include "math/EditFrac.h"
#include "math/EditIntegralSub.h"
#include "math/EditIntegralSubsup.h"
#include "math/EditLongdiv.h"
#include "math/EditMath.h"
#include "math/EditMathCR.h"
#include "math/EditMathChar.h"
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
#include "model/MathMLLayoutElements.h"
#include "model/MathMLScriptElements.h"
#include "model/MathMLTableElements.h"
#include "model/MathMLTokenElements.h"

namespace {

const CStringW kIntegralText(u"\u222B");
const CStringW kSigmaText(u"\u03A3");

// A slot end that an element needs is missing: what was written so far stays.
struct SLOT_MISSING {};

enum class RunClass { Digits, Symbols, Other };

RunClass ClassOf(const CStringW& text) {
  if (text.IsAllDigits()) return RunClass::Digits;
  if (text.IsAllMathSymbols()) return RunClass::Symbols;
  return RunClass::Other;
}

struct MATH_RUN {
  CEditNode* pFirst = nullptr;
  int nFirstIndex = 0;
  CStringW text;
};

// A child joins when it has the format of the run's first character and the class of the text so
// far: 1 and 2 become one number 12, and a following x starts a new token. An integral or sigma
// character always starts its own run. A run whose first node is not a CEditChar takes no more
// children.
BOOL JoinsRun(const MATH_RUN& run, CEditNode& child) {
  if (!run.pFirst || child.m_strText == kIntegralText || child.m_strText == kSigmaText) return FALSE;
  auto* first = dynamic_cast<CEditChar*>(run.pFirst);
  return first && first->IsSameFormat(child) && ClassOf(run.text) == ClassOf(child.m_strText);
}

template <class N>
N* Append(CQVXMLNode* pParent, N* pNode) {
  // The pointer owns the node until the parent has accepted it, so a refused node is freed when
  // the exception leaves. After the release the parent's tree holds it, and the returned pointer
  // is only for filling it in.
  std::unique_ptr<N> owned(pNode);
  if (pParent->AppendChild(pNode) < 0) throw std::bad_alloc();
  return owned.release();
}

std::unique_ptr<CMathMLToken> MakeToken(RunClass kind) {
  switch (kind) {
    case RunClass::Digits:
      return std::make_unique<CMathMLToken>(XE_MN);
    case RunClass::Symbols:
      return std::make_unique<CMathMLOperator>();
    case RunClass::Other:
      break;
  }
  return std::make_unique<CMathMLToken>(XE_MI);
}

// Writes the gathered characters as one token with the attributes of the first, which stand for
// all because joining required the same format. The stretchy flag is set only on a one-character
// operator that opens the child list of an over element, since slot 0 there is the text above the
// base. An empty run writes nothing.
void WriteRun(MATH_RUN& run, CEditNode* pSource, CQVXMLNode* pTarget) {
  if (!run.pFirst) return;
  std::unique_ptr<CMathMLToken> token = MakeToken(ClassOf(run.text));
  token->SetText(run.text);
  if (auto* source = dynamic_cast<CEditMathChar*>(run.pFirst)) source->WriteTokenAttributes(token.get());
  // The over mark of an over element stretches when the element says so.
  if (auto* over = dynamic_cast<CEditOver*>(pSource); over && run.nFirstIndex == 0 && run.text.GetLength() == 1)
    if (auto* mark = dynamic_cast<CMathMLOperator*>(token.get())) mark->m_nStretchy = over->m_bMark;
  Append(pTarget, token.release());
  // Reset so that a second call, as at the end of a slot, does not write the same text again.
  run = MATH_RUN{};
}

// An empty slot keeps the font of its end in an empty token, which a reader gives back to the
// slot end it closes the slot with; an empty row alone would leave the size to the reader.
void AppendEmptySlotToken(CEditMathCR& end, CQVXMLNode* pTarget) {
  auto* token = Append(pTarget, new CMathMLToken(XE_MI));
  end.WriteTokenAttributes(token);
}

// The token a reader gives a slot end the font of: the last token of the row, rows within
// counted, other elements passed over.
CMathMLToken* LastTokenRead(CQVXMLNode* pRow) {
  for (int i = pRow->GetChildCount() - 1; i >= 0; --i) {
    CQVXMLNode* child = pRow->GetChildAt(i);
    if (auto* token = dynamic_cast<CMathMLToken*>(child)) return token;
    if (child && child->m_nType == XE_MROW)
      if (CMathMLToken* token = LastTokenRead(child)) return token;
  }
  return nullptr;
}

// A slot end formatted apart from the token it would be read with keeps its own font in an
// empty token after the slot's content.
void AppendEndTokenIfFormattedApart(CEditNode* pEnd, CQVXMLNode* pTarget) {
  auto* end = dynamic_cast<CEditMathCR*>(pEnd);
  CMathMLToken* last = end ? LastTokenRead(pTarget) : nullptr;
  if (!last) return;
  // The comparison uses the attributes read back from the token, since that is the format a reader
  // would give the slot end.
  CEditMathChar read;
  read.ReadTokenAttributes(last);
  if (!read.IsSameFormat(*end)) AppendEmptySlotToken(*end, pTarget);
}

void CopyBorderAfter(const CEditNode& source, CMathMLNode& target) {
  if (source.m_nBorderAfterStyle == LS_NONE) return;
  target.m_borderProps.m_nBorderAfterStyle = source.m_nBorderAfterStyle;
  target.m_borderProps.m_nBorderAfterWidth = source.m_nBorderAfterWidth;
  target.m_kasenProps.Copy(source);
}

// The index of the first child of slot n: slot n begins after the n-th slot end.
int SlotStart(CEditNode* pNode, int nSlot) {
  // For the children a, end, b, end, slot 1 starts at index 2. Slot 2 starts at 4, which equals
  // the child count and is no error: the slot walk then writes nothing. Slot 3 would need a third
  // end and throws.
  int index = 0;
  for (int passed = 0; passed < nSlot; ++index) {
    if (index >= pNode->GetChildCount()) throw SLOT_MISSING{};
    CEditNode* child = pNode->GetEditChildAt(index);
    if (child && child->m_nType == NTYPE_EDITMATHCR) ++passed;
  }
  return index;
}

// An mrow holding slot n.
void AppendSlot(CEditNode* pNode, int nSlot, CQVXMLNode* pParent) {
  // The row is attached before the slot is looked up, so a missing slot still leaves an empty row
  // in its position.
  auto* row = Append(pParent, new CMathMLRow(XE_MROW));
  ExportMathChildren(pNode, SlotStart(pNode, nSlot), row);
}

void AppendGlyph(CEditMathChar& glyph, CQVXMLNode* pParent, const CStringW* pText = nullptr) {
  auto* token = Append(pParent, new CMathMLOperator());
  // A caller's text replaces the glyph's own: the integral sign is held as a private font
  // character and has to be written as U+222B.
  token->SetText(pText ? *pText : glyph.m_strText);
  glyph.WriteTokenAttributes(token);
}

void AppendNone(CQVXMLNode* pParent) { Append(pParent, new CMathMLNone()); }

CMathMLPrescripts* AppendPrescripts(CQVXMLNode* pParent) { return Append(pParent, new CMathMLPrescripts()); }

// The element of one formula class with its slots and glyphs in MathML order.
CMathMLNode* ExportElement(CEditNode* n, CQVXMLNode* parent) {
  // The element joins the parent before its slots are filled, so whatever was written stays in the
  // tree when a later slot turns out to be missing. The tests below run from top to bottom and the
  // first match wins; a class derived from another one tested here has to stand before it.
  auto element = [&](CMathMLNode* e) {
    CopyBorderAfter(*n, *e);
    return Append(parent, e);
  };
  if (auto* frac = dynamic_cast<CEditFrac*>(n)) {
    auto* e = new CMathMLFrac();
    e->m_bBevelled = frac->m_bSideBySide;
    element(e);
    AppendSlot(n, 0, e);
    AppendSlot(n, 1, e);
    return e;
  }
  // The list gives formula slots in the order MathML wants them: base first, then the lower
  // script, then the upper one.
  auto scripted = [&](DWORD code, std::initializer_list<int> slots) {
    CMathMLNode* e = element(code == XE_MSQRT || code == XE_MROOT ? static_cast<CMathMLNode*>(new CMathMLRadical(code))
                             : code == XE_MSUB || code == XE_MSUP || code == XE_MSUBSUP
                                 ? static_cast<CMathMLNode*>(new CMathMLScript(code))
                                 : static_cast<CMathMLNode*>(new CMathMLUnderOver(code)));
    for (int slot : slots) AppendSlot(n, slot, e);
    return e;
  };
  if (dynamic_cast<CEditSqrt*>(n)) return scripted(XE_MSQRT, {0});
  // MathML puts the radicand before the index, while the formula keeps the index in slot 0.
  if (dynamic_cast<CEditRoot*>(n)) return scripted(XE_MROOT, {1, 0});
  if (dynamic_cast<CEditSubsup*>(n)) return scripted(XE_MSUBSUP, {0, 2, 1});
  if (dynamic_cast<CEditSub*>(n)) return scripted(XE_MSUB, {0, 1});
  if (dynamic_cast<CEditSuper*>(n)) return scripted(XE_MSUP, {0, 1});
  // The formula stores over, base, under; MathML wants base, under, over, hence 1, 2, 0.
  if (dynamic_cast<CEditUnderover*>(n)) return scripted(XE_MUNDEROVER, {1, 2, 0});
  if (dynamic_cast<CEditUnder*>(n)) return scripted(XE_MUNDER, {0, 1});
  if (dynamic_cast<CEditOver*>(n)) return scripted(XE_MOVER, {1, 0});
  // The first list is the base followed by pairs of lower and upper script, the second the same
  // pairs for the left side. A slot of -1 writes an empty placeholder, because a reader tells
  // lower from upper by position alone.
  auto multi = [&](std::initializer_list<int> after, std::initializer_list<int> pre) {
    CMathMLNode* e = element(new CMathMLMultiscripts());
    for (int slot : after) slot < 0 ? AppendNone(e) : AppendSlot(n, slot, e);
    CMathMLPrescripts* prescripts = AppendPrescripts(e);
    for (int slot : pre) slot < 0 ? AppendNone(prescripts) : AppendSlot(n, slot, prescripts);
    return e;
  };
  if (dynamic_cast<CEditPresubPresup*>(n)) return multi({2}, {1, 0});
  if (dynamic_cast<CEditPresub*>(n)) return multi({1}, {0, -1});
  if (dynamic_cast<CEditPresuper*>(n)) return multi({1}, {-1, 0});
  // Slot 2 is the base, 4 and 3 its right lower and upper scripts, 1 and 0 the left ones.
  if (dynamic_cast<CEditMulti*>(n)) return multi({2, 4, 3}, {1, 0});
  if (dynamic_cast<CEditPresubSub*>(n)) return multi({1, 2, -1}, {0, -1});
  if (auto* op = dynamic_cast<CEditOPresubSub*>(n)) {
    CMathMLNode* e = element(new CMathMLMultiscripts());
    // The operator is a member and not a slot, so it is written as a glyph in the base position
    // and the slot numbers count only the texts.
    AppendGlyph(op->m_operator, e);
    AppendSlot(n, 1, e);
    AppendNone(e);
    CMathMLPrescripts* prescripts = AppendPrescripts(e);
    AppendSlot(n, 0, prescripts);
    AppendNone(prescripts);
    return e;
  }
  if (auto* over = dynamic_cast<CEditOver2*>(n)) {
    CMathMLNode* e = element(new CMathMLUnderOver(XE_MOVER));
    AppendSlot(n, 0, e);
    AppendGlyph(over->m_over, e);
    return e;
  }
  if (auto* under = dynamic_cast<CEditUnder2*>(n)) {
    CMathMLNode* e = element(new CMathMLUnderOver(XE_MUNDER));
    AppendSlot(n, 0, e);
    AppendGlyph(under->m_under, e);
    return e;
  }
  if (auto* both = dynamic_cast<CEditUnderover2*>(n)) {
    CMathMLNode* e = element(new CMathMLUnderOver(XE_MUNDEROVER));
    AppendSlot(n, 0, e);
    // Under goes before over, the reverse of the order in which the element stores its marks.
    AppendGlyph(both->m_under, e);
    AppendGlyph(both->m_over, e);
    return e;
  }
  if (auto* op = dynamic_cast<CEditOUnderover*>(n)) {
    CMathMLNode* e = element(new CMathMLUnderOver(XE_MUNDEROVER));
    AppendGlyph(op->m_operator, e);
    AppendSlot(n, 1, e);
    AppendSlot(n, 0, e);
    return e;
  }
  if (dynamic_cast<CEditLongdiv*>(n)) {
    CMathMLNode* e = element(new CMathMLEnclose());
    AppendSlot(n, 0, e);
    return e;
  }
  if (auto* fenced = dynamic_cast<CEditFenced*>(n)) {
    auto* e = new CMathMLFenced();
    e->m_strOpen = fenced->m_open.m_strText;
    e->m_strClose = fenced->m_close.m_strText;
    element(e);
    AppendSlot(n, 0, e);
    return e;
  }
  if (auto* matrix = dynamic_cast<CEditMatrix*>(n)) {
    auto* e = new CMathMLTable();
    element(e);
    ExportMathMatrix(matrix, e);
    return e;
  }
  // Sums and integrals hold their sign as a member, so the sign takes the base position and the
  // slots are only limits. With two limits the upper one is slot 0 and the lower one slot 1, hence
  // the order 1, 0.
  auto limits = [&](DWORD code, CEditMathChar& glyph, const CStringW* pText, std::initializer_list<int> slots) {
    CMathMLNode* e = element(code == XE_MSUB || code == XE_MSUBSUP ? static_cast<CMathMLNode*>(new CMathMLScript(code))
                                                                   : static_cast<CMathMLNode*>(new CMathMLUnderOver(code)));
    AppendGlyph(glyph, e, pText);
    for (int slot : slots) AppendSlot(n, slot, e);
    return e;
  };
  if (auto* integral = dynamic_cast<CEditIntegralSubsup*>(n)) return limits(XE_MSUBSUP, integral->m_glyph, &kIntegralText, {1, 0});
  if (auto* integral = dynamic_cast<CEditIntegralSub*>(n)) return limits(XE_MSUB, integral->m_glyph, &kIntegralText, {0});
  if (auto* sigma = dynamic_cast<CEditSigmaSubsup*>(n)) return limits(XE_MSUBSUP, sigma->m_sign, nullptr, {1, 0});
  if (auto* sigma = dynamic_cast<CEditSigmaUnderover*>(n)) return limits(XE_MUNDEROVER, sigma->m_sign, nullptr, {1, 0});
  if (auto* sigma = dynamic_cast<CEditSigmaSub*>(n)) return limits(XE_MSUB, sigma->m_sign, nullptr, {0});
  if (auto* sigma = dynamic_cast<CEditSigmaUnder*>(n)) return limits(XE_MUNDER, sigma->m_sign, nullptr, {0});
  if ((n->m_nType & NT_ANNOTATION) || dynamic_cast<CEditMath*>(n)) {
    // An in-text answer keeps its context; a nested formula's content is written as a row.
    auto* row = new CMathMLRow(XE_MROW);
    if (n->m_nType & NT_ANNOTATION) row->m_nContext = 2;
    element(row);
    ExportMathChildren(n, 0, row);
    return row;
  }
  // Null tells the caller that no class matched, which it reports as unwritable.
  return nullptr;
}

[[noreturn]] void Unwritable(const CEditNode& node) {
  throw CMathMLUnwritable{CStringW(u"a formula holds a node that MathML cannot hold: ") +
                          CStringW(node.GetRuntimeClass()->m_lpszClassName)};
}

}  // namespace

// Exports one slot, from child nFirst up to the next slot end, into pTarget. A start outside the
// child list writes nothing, which covers a slot start that lies just past the last child.
void ExportMathChildren(CEditNode* pSource, int nFirst, CQVXMLNode* pTarget) {
  if (!pSource || !pTarget || nFirst < 0 || nFirst >= pSource->GetChildCount()) return;
  try {
    if (auto* target = dynamic_cast<CMathMLNode*>(pTarget)) CopyBorderAfter(*pSource, *target);
    // A slot end in first place means an empty slot; only its font is written.
    if (auto* end = dynamic_cast<CEditMathCR*>(pSource->GetEditChildAt(nFirst))) {
      AppendEmptySlotToken(*end, pTarget);
      return;
    }
    MATH_RUN run;
    CEditNode* end = nullptr;
    for (int i = nFirst; i < pSource->GetChildCount(); ++i) {
      CEditNode* child = pSource->GetEditChildAt(i);
      // The end is remembered before the loop stops, since its format is compared with the last
      // token afterwards. It stays null when the children run out first.
      if (child && child->m_nType == NTYPE_EDITMATHCR) end = child;
      if (!child || child->m_nType == NTYPE_EDITMATHCR) break;
      if (!(child->m_nType & NT_CHARACTER)) {
        // The pending characters have to be written before the element, or they would land behind
        // it and change the reading order.
        WriteRun(run, pSource, pTarget);
        ExportMathNode(child, pTarget);
        continue;
      }
      if (JoinsRun(run, *child)) {
        run.text += child->m_strText;
        continue;
      }
      WriteRun(run, pSource, pTarget);
      run.pFirst = child;
      run.nFirstIndex = i;
      run.text = child->m_strText;
    }
    // The last run is still pending here, and it has to be in the tree before the end's format is
    // compared with the last token.
    WriteRun(run, pSource, pTarget);
    // The formula's own line ends are read apart from slot ends.
    if (pSource->m_nType != NTYPE_EDITFORMULA) AppendEndTokenIfFormattedApart(end, pTarget);
  } catch (const SLOT_MISSING&) {
  }
}

// The first line goes straight into the target, and each further line into a row of its own.
void ExportMathSlots(CEditNode* pFormula, CQVXMLNode* pTarget) {
  if (!pFormula || !pTarget) return;
  ExportMathChildren(pFormula, 0, pTarget);
  // The last child is left out, so a closing line end does not open another row: a, end, b, end
  // gives one extra row, for b.
  const int last = pFormula->GetChildCount() - 1;
  for (int i = 0; i < last; ++i) {
    CEditNode* child = pFormula->GetEditChildAt(i);
    if (!child || child->m_nType != NTYPE_EDITMATHCR) continue;
    auto* row = new CMathMLRow(XE_MROW);
    if (pTarget->AppendChild(row) < 0) {
      delete row;
      return;
    }
    ExportMathChildren(pFormula, i + 1, row);
  }
}

void ExportMathNode(CEditNode* pNode, CQVXMLNode* pParent) {
  if (!pNode || !pParent) return;
  // The type is tested before the child count, so a node of a foreign type is reported even when
  // it is empty, while an empty formula element is skipped.
  if (!(pNode->m_nType & (NT_MATH | NT_ANNOTATION))) Unwritable(*pNode);
  if (pNode->GetChildCount() == 0) return;
  // Catching here confines a missing slot to this element; the siblings after it are still
  // exported.
  try {
    if (!ExportElement(pNode, pParent)) Unwritable(*pNode);
  } catch (const SLOT_MISSING&) {
  }
}

void ExportMathMatrix(CEditMatrix* pMatrix, CQVXMLNode* pTable) {
  auto* table = dynamic_cast<CMathMLTable*>(pTable);
  if (!pMatrix || !table || pMatrix->GetChildCount() == 0) return;
  if (pMatrix->m_nBorderStyle != LS_NONE) {
    table->m_borderProps.m_nBorderStyle = pMatrix->m_nBorderStyle;
    table->m_borderProps.m_nBorderWidth = pMatrix->m_nBorderWidth;
  }
  table->m_lineProps.m_nTextAlign = pMatrix->m_nTextAlign;
  // Slots are numbered row by row through the whole matrix: with 3 columns, row 1 column 2 is slot
  // 5.
  int slot = 0;
  bool bSlotsLeft = true;
  for (int row = 0; row < pMatrix->m_nRows; ++row) {
    auto* tr = Append(table, new CMathMLTr());
    for (int column = 0; column < pMatrix->m_nColumns; ++column) {
      auto* td = Append(tr, new CMathMLTd());
      auto* cell = Append(td, new CMathMLRow(XE_MROW));
      // Once the slots have run out, a further row still gets its tr with one empty cell and then
      // stops, so the row count is kept.
      if (!bSlotsLeft) break;
      try {
        ExportMathChildren(pMatrix, SlotStart(pMatrix, slot++), cell);
      } catch (const SLOT_MISSING&) {
        bSlotsLeft = false;
        break;
      }
    }
  }
}
