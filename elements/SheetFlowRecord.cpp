#include "elements/SheetFlowRecord.h"

#include <algorithm>
#include <cstring>

#include "model/EditSentence.h"

bool SHEET_FLOW_CONTEXT::operator==(const SHEET_FLOW_CONTEXT& other) const {
  return nWidth == other.nWidth && nHeight == other.nHeight && nColumns == other.nColumns &&
         nColumnWidth == other.nColumnWidth && nColumnGap == other.nColumnGap && nLineSpacing == other.nLineSpacing &&
         nLetterSpacing == other.nLetterSpacing && nFieldSequence == other.nFieldSequence &&
         bVertical == other.bVertical && bVerticalWriting == other.bVerticalWriting &&
         bShowAnswers == other.bShowAnswers && bHidden == other.bHidden &&
         std::memcmp(&labelFont, &other.labelFont, sizeof(LOGFONTA)) == 0 && nameFieldPages == other.nameFieldPages &&
         nameFields == other.nameFields;
}

void CSheetFlowRecord::Forget() {
  ++m_nStarts;
  m_bValid = FALSE;
  m_arrSteps.clear();
  m_bWalkedAll = TRUE;
  m_arrWalked.clear();
  m_bLeftOver = FALSE;
  m_bPlaced = FALSE;
}

void CSheetFlowRecord::BeginMeasure() {
  if (m_bMeasured) m_bWalkedAll = TRUE;
  m_bMeasured = TRUE;
}

BOOL CSheetFlowRecord::FindChanged(const CEditNode& root, const SHEET_FLOW_CONTEXT& context,
                                   std::vector<int>* pChanged) const {
  const CNodeArray& children = root.m_arrChildren;
  if (!m_bValid || children.size() != m_arrSteps.size() || !(context == m_context)) return FALSE;
  for (size_t i = 0; i < children.size(); ++i) {
    const SHEET_CHILD_STEP& step = m_arrSteps[i];
    if (children[i] != step.pNode) return FALSE;
    const CEditNode* node = step.pNode ? step.pNode->ToEditNode() : nullptr;
    if (!node) continue;
    if (node->m_bHidden != step.nHidden) return FALSE;
    if (const CEditSentence* part = step.pPart) {
      if (part->m_nKind != step.nKind || part->m_nMajor != step.nMajor || part->m_nMinor != step.nMinor ||
          part->m_nAreaWidth != step.nAreaWidth)
        return FALSE;
      // A question's own shared indent is what its measuring sets, not what it reads.
      if (part->m_nKind != CEditSentence::KindQuestion && part->m_nSharedIndent != step.nSharedIndent) return FALSE;
    }
    if (node->m_nLayoutGeneration != step.nGeneration) pChanged->push_back(int(i));
  }
  return TRUE;
}

void CSheetFlowRecord::StartFull(const SHEET_FLOW_CONTEXT& context, int nChildren) {
  ++m_nStarts;
  m_context = context;
  m_arrSteps.assign(size_t(std::max(nChildren, 0)), SHEET_CHILD_STEP{});
  m_bValid = TRUE;
  m_bWalkedAll = TRUE;
  m_arrWalked.clear();
  m_bLeftOver = FALSE;
}

void CSheetFlowRecord::LeaveFrom(int i, const FLOW_STATE& before, BOOL bAfterPageBreak) {
  m_leftOver = SHEET_LEFT_OVER{i, before, bAfterPageBreak};
  m_bLeftOver = TRUE;
}

int CSheetFlowRecord::PagesReached() const {
  return m_bLeftOver ? std::max(m_end.page, m_leftOver.before.page) : m_end.page;
}

int CSheetFlowRecord::NameFieldsReached() const {
  return m_bLeftOver ? std::max(m_end.nextNameField, m_leftOver.before.nextNameField) : m_end.nextNameField;
}

BOOL CSheetFlowRecord::RestoreBefore(int i, PAGE_FLOW& flow) const {
  const SHEET_CHILD_STEP& step = Step(i);
  flow.Restore(step.before);
  return step.bAfterPageBreak;
}

void CSheetFlowRecord::NoteBefore(int i, CQVXMLNode* pNode, const FLOW_STATE& before, BOOL bAfterPageBreak) {
  SHEET_CHILD_STEP& step = m_arrSteps[size_t(i)];
  if (step.pNode != pNode) {
    step.pNode = pNode;
    step.pPart = dynamic_cast<CEditSentence*>(pNode);
  }
  step.before = before;
  step.bAfterPageBreak = bAfterPageBreak;
}

void CSheetFlowRecord::KeepMeasured(int i, BOOL bVisible) {
  SHEET_CHILD_STEP& step = m_arrSteps[size_t(i)];
  const CEditNode* node = step.pNode ? step.pNode->ToEditNode() : nullptr;
  step.bVisible = bVisible && node;
  if (!node) return;
  step.nGeneration = node->m_nLayoutGeneration;
  step.nHidden = node->m_bHidden;
  step.nWidth = node->m_nWidth;
  step.nHeight = node->m_nHeight;
  if (const CEditSentence* part = step.pPart) {
    step.nKind = part->m_nKind;
    step.nMajor = part->m_nMajor;
    step.nMinor = part->m_nMinor;
    step.nSharedIndent = part->m_nSharedIndent;
    step.nAreaWidth = part->m_nAreaWidth;
  }
}

// A child's units lie from the page the flow stood on before it to the page it stood on
// before the next child, and the flow never goes back a page.
void CSheetFlowRecord::ChildrenOnPages(int nFirst, int nLast, int nChildren, int* pFrom, int* pTo) const {
  *pFrom = 0;
  *pTo = nChildren;
  if (!m_bValid || StepCount() != nChildren || nChildren == 0) return;
  // Past the children left over the pages need not follow on from those before.
  const auto end = m_bLeftOver ? m_arrSteps.begin() + m_leftOver.nChild : m_arrSteps.end();
  const auto startsBefore = [](int nPage) { return [nPage](const SHEET_CHILD_STEP& s) { return s.before.page < nPage; }; };
  const auto firstAfter = std::partition_point(m_arrSteps.begin(), end, startsBefore(nFirst));
  *pFrom = std::max(0, int(firstAfter - m_arrSteps.begin()) - 1);
  *pTo = int(std::partition_point(m_arrSteps.begin() + *pFrom, end, startsBefore(nLast + 1)) - m_arrSteps.begin());
}

int CSheetFlowRecord::TotalHeight() const {
  int total = 0;
  for (const SHEET_CHILD_STEP& step : m_arrSteps)
    if (step.bVisible) total += step.nHeight;
  return total;
}

int CSheetFlowRecord::WidestChild(int nAtLeast) const {
  int widest = nAtLeast;
  for (const SHEET_CHILD_STEP& step : m_arrSteps)
    if (step.bVisible) widest = std::max(widest, step.nWidth);
  return widest;
}

BOOL CSheetFlowRecord::PlacesWalkedOnly(const SHEET_PLACE_CONTEXT& context, int nChildren) const {
  return m_bValid && m_bPlaced && m_bMeasured && !m_bWalkedAll && context == m_placeContext &&
         nChildren == StepCount();
}

void CSheetFlowRecord::Placed(const SHEET_PLACE_CONTEXT& context) {
  m_placeContext = context;
  m_bPlaced = TRUE;
  m_bMeasured = FALSE;
  m_bWalkedAll = FALSE;
  m_arrWalked.clear();
}
