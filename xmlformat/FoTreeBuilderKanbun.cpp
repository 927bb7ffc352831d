/*
 * Converts a kanbun block into three blocks inside its inline container: right kana, marks, left
 * kana. The kana boxes go through ConvertChildren like other text, while AppendMarkInline makes a
 * single inline of each mark box. Missing or empty boxes still get their block or inline, so the
 * order of children is fixed for each of the two layouts that m_bHyphen selects.
 */
#include "elements/EditKan.h"
#include "elements/EditKunten.h"
#include "elements/EditOkurigana.h"
#include "model/FoFlowElements.h"
#include "xmlformat/FoBuildFailure.h"
#include "xmlformat/FoTreeBuilder.h"

namespace {

// The file keeps a box of a kanbun block as the text of its characters alone.
const CEditNode* CharactersOnly(const CEditNode* pBox) {
  // A null box skips the loop and is returned as null, which the callers test.
  for (int i = 0; pBox && i < pBox->GetChildCount(); ++i) {
    CQVXMLNode* child = pBox->GetChildAt(i);
    if (!child) FailBuild(u"a container holds a null child");
    if (!(child->m_nType & NT_CHARACTER)) FailBuild(u"a node of another class where a kanbun character belongs");
  }
  return pBox;
}

// The inline of one mark box: the format of its first child and its text up to its line end.
CFoInline* AppendMarkInline(CFoBlock* pBlock, const CEditNode* pBox) {
  auto* run = AppendNew<CFoInline>(pBlock);
  if (!CharactersOnly(pBox) || pBox->GetChildCount() == 0) return run;
  CStringW text;
  for (int i = 0; i < pBox->GetChildCount(); ++i) {
    CQVXMLNode* child = pBox->GetChildAt(i);
    if (!child) FailBuild(u"a container holds a null child");
    if (child->m_nType & NT_LINEBREAK) break;
    text += child->m_strText;
  }
  run->SetText(text);
  // The first child gives the format even when it is the line end, so a box with nothing else
  // yields an empty inline in that format.
  CastOrFail<CEditChar>(pBox->GetChildAt(0), u"a kanbun character")->CopyPropsToFo(run);
  return run;
}

}  // namespace

BOOL CFoTreeBuilder::BuildFoKan(CEditKan* pKan, CFoInlineContainer* pContainer) {
  return Guard([&] { ConvertKan(pKan, pContainer); });
}

void CFoTreeBuilder::ConvertKan(CEditKan* pKan, CFoInlineContainer* pContainer) {
  if (!pKan || !pContainer) FailBuild(u"nothing to convert");
  pContainer->m_borderProps.Copy(*pKan);
  pContainer->m_kasenProps.Copy(*pKan);
  pContainer->m_nBlockKind = pKan->m_bHyphen ? BK_KANB : BK_KANA;
  // A kana box's line end reads back with the font of the box's text.
  const BOOL bLineEndRuns = m_bLineEndRuns;
  // EndLine reads this flag during ConvertChildren; while it is FALSE, a line end never starts a
  // run of its own after text. The former value returns after the left kana.
  m_bLineEndRuns = FALSE;
  auto* rightKana = AppendNew<CFoBlock>(pContainer);
  if (CEditOkurigana* box = pKan->GetRightKanaBox(); CharactersOnly(box)) ConvertChildren(box, rightKana);
  auto* marks = AppendNew<CFoBlock>(pContainer);
  AppendMarkInline(marks, pKan->GetOpenBracketBox());
  AppendMarkInline(marks, pKan->GetKanjiBox());
  if (pKan->m_bHyphen) {
    auto* hyphen = AppendNew<CFoInline>(marks);
    hyphen->SetText(pKan->m_HyphenMark.m_strText);
    pKan->m_HyphenMark.CopyPropsToFo(hyphen);
    // The shift is set after CopyPropsToFo so that the copy cannot replace it.
    hyphen->m_alignmentProps.m_nBaselineShift = CAreaAlignmentProperties::ShiftSuper;
  } else {
    AppendMarkInline(marks, pKan->GetPunctuationBox());
  }
  CEditKunten* kaeritenBox = pKan->GetKaeritenBox();
  CFoInline* kaeriten = AppendMarkInline(marks, kaeritenBox);
  if (kaeritenBox) {
    kaeriten->m_alignmentProps.m_nBaselineShift = CAreaAlignmentProperties::ShiftSub;
    // A box 12 wide gives a spacing of -12, set last for the same reason.
    kaeriten->m_charProps.m_nLetterSpacing = -kaeritenBox->m_nWidth;
  }
  // The marks thus number four inlines with a hyphen and five without.
  if (!pKan->m_bHyphen) AppendMarkInline(marks, pKan->GetCloseBracketBox());
  auto* leftKana = AppendNew<CFoBlock>(pContainer);
  if (CEditOkurigana* box = pKan->GetLeftKanaBox(); CharactersOnly(box)) ConvertChildren(box, leftKana);
  m_bLineEndRuns = bLineEndRuns;
}
