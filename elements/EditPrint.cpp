/*
 * Keeps the page setup of the sheet root, answers which children are parts of one question, and
 * feeds the children's boxes into pagination. MakeFlow turns page size, margins and columns into a
 * PAGE_FLOW; FlowChildren then walks the visible children in order and FlowChild hands their boxes
 * to that flow. Part lookups go through PartsNumbered, which prefers an index built for a running
 * layout pass over a scan of the children.
 */
#include "elements/EditPrint.h"

#include <algorithm>

#include "elements/EditFloat.h"
#include "elements/EditPrintFlow.h"
#include "elements/QuestionPartIndex.h"
#include "elements/SheetFlowRecord.h"
#include "model/EditBox.h"
#include "model/FoPageElements.h"

IMPLEMENT_SERIAL(CEditPrint, CEditContainer, 1)

CEditPrint::CEditPrint()
    : CEditContainer(NTYPE_EDITPRINT), m_nodePageKimeiran(0), m_pFlowRecord(std::make_unique<CSheetFlowRecord>()) {
  m_bCaretStop = 0;
  m_nodePageKimeiran.m_bCaretStop = 0;
}

// Defined here because the header only forward-declares types held by unique_ptr, and destroying
// them needs their full definitions.
CEditPrint::~CEditPrint() = default;

void CEditPrint::GetPageSize(SIZE* pSize) const {
  if (pSize) *pSize = SIZE{m_page.m_nPageWidth, m_page.m_nPageHeight};
}

void CEditPrint::SetPageSize(const SIZE* pSize) {
  if (!pSize) return;
  m_page.m_nPageWidth = pSize->cx;
  m_page.m_nPageHeight = pSize->cy;
}

void CEditPrint::GetMargins(RECT* pMargins) const {
  if (pMargins) *pMargins = RECT{m_nMarginLeft, m_nMarginTop, m_nMarginRight, m_nMarginBottom};
}

void CEditPrint::SetMargins(const RECT* pMargins) {
  if (!pMargins) return;
  m_nMarginLeft = pMargins->left;
  m_nMarginTop = pMargins->top;
  m_nMarginRight = pMargins->right;
  m_nMarginBottom = pMargins->bottom;
}

void CEditPrint::GetPrintableSize(SIZE* pSize) const {
  if (!pSize) return;
  pSize->cx = m_page.m_nPageWidth - m_nMarginLeft - m_nMarginRight;
  pSize->cy = m_page.m_nPageHeight - m_nMarginTop - m_nMarginBottom;
}

void CEditPrint::GetCanvasSize(SIZE* pSize) const {
  if (!pSize) return;
  pSize->cx = m_nPageGapX + m_page.m_nPageWidth + 3000;
  // Pages stack downwards, so only the height grows with the count: 3 pages of 29700 with a gap of
  // 500 give 30200 * 3 + 3000 = 93600.
  pSize->cy = (m_nPageGapY + m_page.m_nPageHeight) * m_nPageCount + 3000;
}

void CEditPrint::SetNeedsMeasure(BOOL b) {
  m_bNeedsMeasure = b;
  // The name fields hang under m_nodePageKimeiran, not among the children, so the loop below would
  // miss them.
  for (CEditKimeiran* field : PageNameFields()) field->SetNeedsMeasureRecursive(b);
  for (int i = 0; i < GetChildCount(); ++i)
    if (CEditNode* child = GetEditChildAt(i)) child->SetNeedsMeasureRecursive(b);
}

BOOL CEditPrint::IsNameFieldPage(int nPage) const {
  if (nPage < 1 || nPage > kPageTableSize) return FALSE;
  return m_aPageKimeiran[nPage - 1].bNameField != 0;
}

void CEditPrint::SetNameFieldPage(int nPage, int nValue) {
  if (nPage >= 1 && nPage <= kPageTableSize) m_aPageKimeiran[nPage - 1].bNameField = nValue;
}

int CEditPrint::GetQuestionParts(CEditSentence* pSentence, std::vector<CEditSentence*>& parts) {
  // Emptied first because the scan in PartsNumbered appends; a null sentence therefore gives an
  // empty list and 0.
  parts.clear();
  if (pSentence) PartsNumbered(pSentence->m_nMajor, pSentence->m_nMinor, parts);
  return int(parts.size());
}

void CEditPrint::PartsNumbered(int nMajor, int nMinor, std::vector<CEditSentence*>& parts) {
  if (m_bWalkingChanged) {
    // The index is reused between passes until the record's start count moves on; the count is
    // stored with it to detect that.
    if (!m_pWalkParts || m_nWalkPartsStart != m_pFlowRecord->Starts()) {
      m_pWalkParts = MakePartIndex();
      m_nWalkPartsStart = m_pFlowRecord->Starts();
      ++m_nWalkPartIndexes;
    }
    const auto found = m_pWalkParts->Parts(nMajor, nMinor);
    parts.assign(found.begin(), found.end());
    return;
  }
  if (m_pLayoutParts) {
    const auto found = m_pLayoutParts->Parts(nMajor, nMinor);
    parts.assign(found.begin(), found.end());
    return;
  }
  // Without an index every child is compared, so the cost grows with the sheet on each call.
  for (CQVXMLNode* child : m_arrChildren) {
    if (!child || child->m_nType != NTYPE_EDITSENTENCE) continue;
    auto* part = dynamic_cast<CEditSentence*>(child);
    if (part && part->m_nMajor == nMajor && part->m_nMinor == nMinor) parts.push_back(part);
  }
}

std::unique_ptr<CQuestionPartIndex> CEditPrint::MakePartIndex() const {
  if (m_numberedKeys) return std::make_unique<CQuestionPartIndex>(*m_numberedKeys);
  return std::make_unique<CQuestionPartIndex>(*this);
}

CEditFloat* CEditPrint::FindEmptyFloat() const { return dynamic_cast<CEditFloat*>(FindEmptyFloatNode()); }

CEditNode* CEditPrint::FindEmptyFloatNode() const { return m_emptyFloats.Find(*this); }

std::vector<CEditKimeiran*> CEditPrint::PageNameFields() const {
  std::vector<CEditKimeiran*> fields;
  for (int i = 0; i < m_nodePageKimeiran.GetChildCount(); ++i)
    if (auto* field = dynamic_cast<CEditKimeiran*>(m_nodePageKimeiran.GetChildAt(i))) fields.push_back(field);
  return fields;
}

PAGE_FLOW CEditPrint::MakeFlow() const {
  SIZE area;
  GetPrintableSize(&area);
  // A column count of 0 or less is taken as 1, which also keeps the division below from a zero
  // divisor.
  const int columns = std::max<int>(m_page.m_nColumnCount, 1);
  // Gaps lie only between columns, and the remainder is dropped: width 18000, 3 columns and gap
  // 1000 give 16000 / 3 = 5333.
  const int columnWidth = columns == 1 ? area.cx : (area.cx - (columns - 1) * m_page.m_nColumnGap) / columns;
  PAGE_FLOW flow;
  flow.geometry = PAGE_GEOMETRY{area.cx, area.cy, columns, columnWidth, m_page.m_nColumnGap};
  // The callback holds this sheet's pointer and reads the page table when asked, so the flow must
  // not outlive the sheet.
  flow.hasNameField = [this](int nPage) { return IsNameFieldPage(nPage); };
  flow.nameFields = PageNameFields();
  flow.lineSpacing = m_nLineSpacing;
  return flow;
}

void CEditPrint::FlowChildren(PAGE_FLOW& flow) {
  // Carried from one visible child to the next; a hidden page break is skipped and leaves it
  // unchanged.
  BOOL afterPageBreak = FALSE;
  for (int i = 0; i < GetChildCount(); ++i) {
    CEditNode* child = GetEditChildAt(i);
    if (child && child->IsVisible()) FlowChild(flow, *child, afterPageBreak, nullptr);
  }
}

void CEditPrint::FlowChild(PAGE_FLOW& flow, CEditNode& child, BOOL& bAfterPageBreak,
                           const std::function<void(CEditNode&)>& beforeChild) {
  // The flag still describes the previous child here, so it must be passed on before the next line
  // overwrites it.
  flow.StartChild(bAfterPageBreak);
  bAfterPageBreak = child.m_nType == NTYPE_EDITKAIPAGE;
  // Runs before the box count is read, since measuring may change the boxes.
  if (beforeChild) beforeChild(child);
  auto* container = dynamic_cast<CEditContainer*>(&child);
  // A child that is no container places nothing, yet has already updated the page-break flag.
  if (!container) return;
  for (int b = 0; b < container->GetBoxCount(); ++b) {
    CEditBox* box = container->GetBox(b);
    if (box) flow.PlaceContainerBox(&child, *container, b, *box);
  }
}
