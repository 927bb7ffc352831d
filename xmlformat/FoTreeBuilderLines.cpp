#include <algorithm>
#include <iterator>

#include "elements/EditDmonno.h"
#include "elements/EditFloat.h"
#include "elements/EditHaiten.h"
#include "elements/EditKan.h"
#include "elements/EditMonno.h"
#include "elements/EditRuby.h"
#include "elements/EditTable.h"
#include "math/MathMLExport.h"
#include "model/EditCR.h"
#include "model/FoFlowElements.h"
#include "model/FoTableElements.h"
#include "model/MathMLTokenElements.h"
#include "model/MondaiElements.h"
#include "xmlformat/FoBuildFailure.h"
#include "xmlformat/FoTreeBuilder.h"

namespace {

// The context code of a formula inside an in-text answer.
constexpr int kAnswerContext = 2;

template <class N>
N* AppendInstream(CQVXMLNode* pBlock) {
  return AppendNew<N>(AppendNew<CFoInstreamForeignObject>(pBlock));
}

// Points are written only with a value that their form writes, so that a file read back
// writes them again.
bool HasPointsToWrite(CEditNode* pPoints) {
  return CastOrFail<CEditHaiten>(pPoints, u"a points text")->m_haiten.IsWritten();
}

// Reading drops a float that holds nothing but its closing line end: it is not written either,
// so that the sheet read back writes the same file.
bool HoldsOnlyItsLineEnd(const CEditNode& frame) {
  const CQVXMLNode* first = frame.GetFirstChild();
  return frame.GetChildCount() == 0 || (frame.GetChildCount() == 1 && (first->m_nType & NT_LINEBREAK));
}

int NumberFormatOf(CEditNode* pNumber) {
  return CastOrFail<CEditQuestionNumber>(pNumber, u"a question number")->m_nFormat;
}

}  // namespace

void CFoTreeBuilder::ConvertChildren(CEditNode* pContainer, CQVXMLNode* pParent) {
  ConvertChildren(pContainer, 0, pContainer->GetChildCount(), pParent);
}

void CFoTreeBuilder::ConvertChildren(CEditNode* pContainer, int nFirst, int nEnd, CQVXMLNode* pParent) {
  LINE_STATE state;
  for (int i = std::max(nFirst, 0); i < std::min(nEnd, pContainer->GetChildCount()); ++i) {
    CEditNode* child = pContainer->GetEditChildAt(i);
    if (!child) FailBuild(u"a container holds a null child");
    if (child->m_nType == NTYPE_EDITFLOAT) {
      // Text on either side of a float stays in one block and one run. A float after the
      // numbers opening its line is at the line's start, as reading puts it back.
      if (state.bNeedBlock)
        ConvertFloat(child, pParent);
      else if (state.bOnlyNumbers)
        ConvertFloatBeforeBlock(child, state.pBlock, pParent);
      else
        state.floats.push_back(child);
      continue;
    }
    if (state.bNeedBlock) {
      state.pBlock = AppendNew<CFoBlock>(pParent);
      state.bNeedBlock = FALSE;
      state.bOnlyNumbers = TRUE;
    }
    if (!(child->m_nType & NT_QUESTIONNUMBER)) state.bOnlyNumbers = FALSE;
    // Points without a value write nothing, so they must not split the run around them either:
    // reading places the hidden points node before the line end, wherever it stood.
    if (child->m_nType == NTYPE_EDITHAITEN && !HasPointsToWrite(child)) continue;
    if (!(child->m_nType & NT_CHARACTER)) {
      CloseRun(state);
      ConvertInline(child, state.pBlock);
    } else if (child->m_nType & NT_LINEBREAK) {
      EndLine(state, CastOrFail<CEditChar>(child, u"a character"));
      ConvertLineFloats(state, pParent);
    } else {
      AddCharacter(state, CastOrFail<CEditChar>(child, u"a character"));
    }
  }
  // A container that lacks its closing line end keeps its last run.
  CloseRun(state);
  ConvertLineFloats(state, pParent);
}

// The floats of a line follow its block in the file, and are converted there so that their
// pictures take the numbers of their places in the file: read back, they stand after the line.
void CFoTreeBuilder::ConvertLineFloats(LINE_STATE& state, CQVXMLNode* pParent) {
  for (CEditNode* pFloat : state.floats) ConvertFloat(pFloat, pParent);
  state.floats.clear();
}

void CFoTreeBuilder::ConvertFloat(CEditNode* pFloat, CQVXMLNode* pParent) {
  auto* source = CastOrFail<CEditFloat>(pFloat, u"a float");
  if (HoldsOnlyItsLineEnd(*source)) return;
  auto* fo = AppendNew<CFoFloat>(pParent);
  source->CopyToFoFloat(fo);
  ConvertTree(pFloat, fo);
}

void CFoTreeBuilder::ConvertFloatBeforeBlock(CEditNode* pFloat, CFoBlock* pBlock, CQVXMLNode* pParent) {
  const int count = pParent->GetChildCount();
  ConvertFloat(pFloat, pParent);
  if (pParent->GetChildCount() == count) return;
  CNodeArray& children = pParent->m_arrChildren;
  const auto block = std::find(children.begin(), children.end(), pBlock);
  if (block != children.end()) std::rotate(block, std::prev(children.end()), children.end());
}

void CFoTreeBuilder::AddCharacter(LINE_STATE& state, CEditChar* pChar) {
  if (state.run.pFirst && state.run.pFirst->IsSameFormat(*pChar)) {
    state.run.text += pChar->m_strText;
    return;
  }
  CloseRun(state);
  state.run.pFirst = pChar;
  state.run.text = pChar->m_strText;
}

void CFoTreeBuilder::CloseRun(LINE_STATE& state) {
  if (!state.run.pFirst) return;
  auto* run = AppendNew<CFoInline>(state.pBlock);
  run->SetText(state.run.text);
  state.run.pFirst->CopyPropsToFo(run);
  state.run = RUN{};
}

// Reading gives a line end after a run of text the font of a new line end, and one that begins
// a run the font of that run: a line end of another font than a new one's begins its own run,
// empty, so that the sheet reopens with the font the session shows.
void CFoTreeBuilder::EndLine(LINE_STATE& state, CEditChar* pLineEnd) {
  if (m_bLineEndRuns && state.run.pFirst && !pLineEnd->IsSameFormat(CEditCR())) CloseRun(state);
  if (!state.run.pFirst) state.run.pFirst = pLineEnd;
  CloseRun(state);
  if (auto* lineEnd = dynamic_cast<CEditCR*>(pLineEnd)) lineEnd->CopyLinePropsToFo(state.pBlock);
  state.bNeedBlock = TRUE;
}

void CFoTreeBuilder::ConvertInline(CEditNode* pChild, CFoBlock* pBlock) {
  switch (pChild->m_nType) {
    case NTYPE_EDITDMONNO:
      AppendInstream<CMondaiDno>(pBlock)->m_nNumberFormat = NumberFormatOf(pChild);
      return;
    case NTYPE_EDITMONNO:
      AppendInstream<CMondaiNo>(pBlock)->m_nNumberFormat = NumberFormatOf(pChild);
      return;
    case NTYPE_EDITHAITEN:
      return ConvertPoints(pChild, pBlock);
    case NTYPE_EDITCYUKAI:
      return ConvertInlineContainer(pChild, BK_CYUKAI, pBlock);
    case NTYPE_EDITKASEN:
      return ConvertInlineContainer(pChild, BK_KASEN, pBlock);
    case NTYPE_EDITRUBY:
      return ConvertRuby(CastOrFail<CEditRuby>(pChild, u"a ruby"), AppendNew<CFoInlineContainer>(pBlock));
    case NTYPE_EDITGRAPHIC:
      return ConvertPicture(pChild, pBlock);
    case NTYPE_EDITKAN:
      return ConvertKan(CastOrFail<CEditKan>(pChild, u"a kanbun block"), AppendNew<CFoInlineContainer>(pBlock));
    case NTYPE_EDITOBJECT:
      return ConvertObject(pChild, pBlock);
    case NTYPE_EDITTABLE:
      return ConvertTable(CastOrFail<CEditTable>(pChild, u"a table"),
                          AppendNew<CFoTableAndCaption>(AppendNew<CFoInlineContainer>(pBlock)));
    default:
      if (!(pChild->m_nType & NT_MATH)) FailBuild(u"a line holds a node that the sheet file cannot hold");
      return ConvertFormula(pChild, pBlock);
  }
}

void CFoTreeBuilder::ConvertPoints(CEditNode* pPoints, CFoBlock* pBlock) {
  if (HasPointsToWrite(pPoints))
    AppendInstream<CMondaiHai>(pBlock)->m_haiten = CastOrFail<CEditHaiten>(pPoints, u"a points text")->m_haiten;
}

void CFoTreeBuilder::ConvertFormula(CEditNode* pFormula, CFoBlock* pBlock) {
  auto* math = AppendInstream<CMathMLMath>(pBlock);
  if (pFormula->m_nContext == kAnswerContext && !m_bLeaveFormulaContexts) math->m_nContext = kAnswerContext;
  try {
    ExportMathSlots(pFormula, math);
  } catch (const CMathMLUnwritable& unwritable) {
    FailBuild(unwritable.strCause);
  }
}

void CFoTreeBuilder::ConvertInlineContainer(CEditNode* pChild, int nBlockKind, CFoBlock* pBlock) {
  auto* container = AppendNew<CFoInlineContainer>(pBlock);
  container->m_nBlockKind = nBlockKind;
  // The underline drawn after the box.
  container->m_borderProps.m_nBorderAfterStyle = pChild->m_nBorderAfterStyle;
  container->m_borderProps.m_nBorderAfterWidth = pChild->m_nBorderAfterWidth;
  ConvertChildren(pChild, container);
}

BOOL CFoTreeBuilder::BuildFoRuby(CEditRuby* pRuby, CFoInlineContainer* pContainer) {
  return Guard([&] { ConvertRuby(pRuby, pContainer); });
}

void CFoTreeBuilder::ConvertRuby(CEditRuby* pRuby, CFoInlineContainer* pContainer) {
  if (!pRuby || !pContainer) FailBuild(u"nothing to convert");
  pContainer->m_borderProps.Copy(*pRuby);
  pContainer->m_kasenProps.Copy(*pRuby);
  pContainer->m_nBlockKind = BK_RUBY;
  CEditNode* base = pRuby->GetEditChildAt(0);
  CEditNode* text = pRuby->GetEditChildAt(1);
  if (!base || !text) FailBuild(u"a ruby without its text or base");
  // The reading comes first.
  ConvertChildren(text, pContainer);
  ConvertChildren(base, pContainer);
}
