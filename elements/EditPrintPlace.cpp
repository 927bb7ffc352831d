#include <algorithm>

#include "elements/EditPrint.h"
#include "elements/EditPrintFlow.h"
#include "elements/PrintPagePlan.h"
#include "elements/SheetFlowRecord.h"
#include "model/EditBox.h"

// Page k of the stack starts m_nPageGapY below page k - 1 and m_nPageGapX from the left. After
// a measuring that walked only from the changed children, only what it walked is placed, and
// the name fields, which every measuring measures afresh.
void CEditPrint::Arrange(EDIT_LAYOUT_PARAM*, int bVertical) {
  ++m_nPlacings;
  try {
    const SHEET_PLACE_CONTEXT context = PlaceContext(bVertical);
    const BOOL walkedOnly = m_pFlowRecord->PlacesWalkedOnly(context, GetChildCount());
    PAGE_FLOW flow = MakeFlow();
    flow.place = [&](const PLACED_UNIT& unit) {
      if (!walkedOnly || !unit.bNameField) PlaceOnScreen(unit, bVertical);
    };
    if (walkedOnly) {
      PlaceNameFieldsOnScreen(bVertical);
      PlaceWalked(flow);
      m_nPageCount = m_pFlowRecord->PagesReached();
    } else {
      flow.Begin();
      FlowChildren(flow);
      m_nPageCount = flow.page;
    }
    m_pFlowRecord->Placed(context);
  } catch (...) {
    m_pFlowRecord->ForgetPlacement();
  }
}

// Page k spans from k pitches less a page height to k pitches down the stack. A child's
// labels and marks reach at most into the gaps beside its pages, so one page more is taken
// on each side.
void CEditPrint::ChildrenInRect(const RECT& rect, int* pFrom, int* pTo) const {
  const int pitch = std::max(1, m_page.m_nPageHeight + m_nPageGapY);
  const int first = std::min(rect.top, rect.bottom) / pitch;
  const int last = std::max(rect.top, rect.bottom) / pitch + 2;
  m_pFlowRecord->ChildrenOnPages(first, last, GetChildCount(), pFrom, pTo);
}

SHEET_PLACE_CONTEXT CEditPrint::PlaceContext(int bVertical) const {
  SIZE area;
  GetPrintableSize(&area);
  return SHEET_PLACE_CONTEXT{m_nPageGapX,   m_nPageGapY, m_page.m_nPageHeight, m_nMarginLeft, m_nMarginTop,
                             int(area.cy), bVertical};
}

void CEditPrint::PlaceOnScreen(const PLACED_UNIT& unit, int bVertical) {
  StampPage(unit);
  unit.pNode->m_nPage = unit.nPage;
  const int pageTop = m_nPageGapY * unit.nPage + (unit.nPage - 1) * m_page.m_nPageHeight;
  PlaceUnit(unit, m_nPageGapX + m_nMarginLeft + unit.nX, pageTop + m_nMarginTop + unit.nY, bVertical);
}

// The copies go to the flagged pages that the flow reached, one each in order, as the flow
// places them.
void CEditPrint::PlaceNameFieldsOnScreen(int bVertical) {
  SIZE area;
  GetPrintableSize(&area);
  const std::vector<CEditKimeiran*> fields = PageNameFields();
  const int placed = std::min(m_pFlowRecord->NameFieldsReached(), int(fields.size()));
  const int pages = m_pFlowRecord->PagesReached();
  int next = 0;
  for (int page = 1; page <= pages && next < placed; ++page)
    if (IsNameFieldPage(page))
      PlaceOnScreen({fields[size_t(next++)], 0, page, 0, 0, area.cx, area.cx, TRUE}, bVertical);
}

void CEditPrint::PlaceWalked(PAGE_FLOW& flow) {
  for (const auto& [from, to] : m_pFlowRecord->Walked()) {
    BOOL afterPageBreak = m_pFlowRecord->RestoreBefore(from, flow);
    for (int i = from; i < to; ++i) {
      CEditNode* child = GetEditChildAt(i);
      if (child && child->IsVisible()) FlowChild(flow, *child, afterPageBreak, nullptr);
    }
  }
}

// The whole sheet is walked as on screen, so the page's boxes take the same columns; only
// the page's own units are placed, at the margins, which the screen must then place again.
void CEditPrint::ArrangePage(const EDIT_LAYOUT_PARAM* pParam, int bVertical) {
  if (pParam) ArrangePlannedPage(PlanPages(), pParam->nPage, bVertical);
}

CPrintPagePlan CEditPrint::PlanPages() {
  CPrintPagePlan plan;
  try {
    PAGE_FLOW flow = MakeFlow();
    flow.place = [&](const PLACED_UNIT& unit) {
      StampPage(unit);
      plan.Add(unit);
    };
    flow.Begin();
    FlowChildren(flow);
  } catch (...) {
  }
  return plan;
}

void CEditPrint::ArrangePlannedPage(const CPrintPagePlan& plan, int nPage, int bVertical) {
  ++m_nPlacings;
  m_pFlowRecord->ForgetPlacement();
  try {
    for (const PLACED_UNIT& unit : plan.UnitsOn(nPage))
      PlaceUnit(unit, m_nMarginLeft + unit.nX, m_nMarginTop + unit.nY, bVertical);
  } catch (...) {
  }
}

// Box page numbers and the name fields' pages are what DrawPage selects by.
void CEditPrint::StampPage(const PLACED_UNIT& unit) {
  if (unit.bNameField) unit.pNode->m_nPage = unit.nPage;
  auto* container = dynamic_cast<CEditContainer*>(unit.pNode);
  if (CEditBox* box = container ? container->GetBox(unit.nBox) : nullptr) box->m_props.m_nPage = unit.nPage;
}

void CEditPrint::PlaceUnit(const PLACED_UNIT& unit, int nX, int nY, int bVertical) const {
  SIZE area;
  GetPrintableSize(&area);
  EDIT_LAYOUT_PARAM p{};
  p.nWidth = unit.nRoom;
  p.nWidth2 = unit.nFullWidth;
  p.nX = nX;
  p.nY = nY;
  p.nHeight = area.cy;
  p.nPage = unit.nPage;
  p.nBox = unit.nBox;
  p.nLineSpacing = m_nLineSpacing;
  p.nLetterSpacing = m_nLetterSpacing;
  unit.pNode->Arrange(&p, bVertical);
}
