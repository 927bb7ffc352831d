#include <algorithm>
#include <chrono>
#include <vector>

#include "elements/EditPrint.h"
#include "elements/EditPrintFlow.h"
#include "elements/LineBoxSplit.h"
#include "elements/PrintPagePlan.h"
#include "elements/SheetFlowRecord.h"
#include "model/EditBox.h"
#include "model/EditSentence.h"

// Page k of the stack starts m_nPageGapY below page k - 1 and m_nPageGapX from the left. After
// a measuring that walked only from the changed children, only what it walked is placed, and
// the name fields, which every measuring measures afresh.
void CEditPrint::Arrange(EDIT_LAYOUT_PARAM*, int bVertical) {
  ++m_nPlacings;
  try {
    const SHEET_PLACE_CONTEXT context = PlaceContext(bVertical);
    const BOOL walkedOnly = m_pFlowRecord->PlacesWalkedOnly(context, GetChildCount());
    PAGE_FLOW flow = MakeFlow();
    // A placing of everything, after a measuring of everything, leaves nothing waiting.
    if (!walkedOnly) m_placeBound = PLACE_BOUND{};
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
    PlacePendingParts();
  } catch (...) {
    m_pFlowRecord->ForgetPlacement();
  }
  m_placeBound = PLACE_BOUND{};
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
  if (SplitBoxOf(unit)) return PlaceSplitUnit(unit, [this](int nPage) { return ScreenOrigin(nPage); }, bVertical);
  const POINT origin = ScreenOrigin(unit.nPage);
  const int x = origin.x + unit.nX;
  const int y = origin.y + unit.nY;
  CEditSentence* part = DefersPlacing(unit);
  if (!part) return PlaceUnit(unit, x, y, bVertical);
  part->DeferArrange(UnitParam(unit, x, y), bVertical);
  m_arrPendingParts.push_back(part);
}

POINT CEditPrint::ScreenOrigin(int nPage) const {
  const int pageTop = m_nPageGapY * nPage + (nPage - 1) * m_page.m_nPageHeight;
  return POINT{m_nPageGapX + m_nMarginLeft, pageTop + m_nMarginTop};
}

CEditBox* CEditPrint::SplitBoxOf(const PLACED_UNIT& unit) {
  auto* container = unit.bNameField ? nullptr : dynamic_cast<CEditContainer*>(unit.pNode);
  CEditBox* box = container ? container->GetBox(unit.nBox) : nullptr;
  return box && box->IsSplit() ? box : nullptr;
}

// Its placing never waits: the slices are known now. The box stands over all of them. What
// it holds moved with its slices: no placing elsewhere can move it on from there.
void CEditPrint::PlaceSplitUnit(const PLACED_UNIT& unit, const std::function<POINT(int)>& origin, int bVertical) const {
  CEditBox* box = SplitBoxOf(unit);
  if (!box) return;
  const POINT at = origin(unit.nPage);
  const int x = at.x + unit.nX;
  const int y = at.y + unit.nY;
  CLineBoxSplit split(*box, x, y, origin);
  box->ForgetPlacement();
  PlaceUnit(unit, x, y, bVertical);
  box->ForgetPlacement();
  split.StampPages();
  box->m_props.m_rcInk = split.Spread(box->m_props.m_rcInk);
  box->m_props.m_rcHit = box->m_props.m_rcInk;
}

// The boxes of lines left unbroken wait whatever the bound.
CEditSentence* CEditPrint::DefersPlacing(const PLACED_UNIT& unit) const {
  if (unit.bNameField || unit.pNode->m_nType != NTYPE_EDITSENTENCE) return nullptr;
  auto* part = dynamic_cast<CEditSentence*>(unit.pNode);
  if (part && part->WaitsToBreak(unit.nBox)) return part;
  return m_placeBound.nLastPage <= 0 || unit.nPage <= m_placeBound.nLastPage ? nullptr : part;
}

// The parts that are still children place their boxes waiting within the bound, unless they
// are left over: the walk that reaches them hands them their boxes again.
void CEditPrint::PlacePendingParts() {
  std::sort(m_arrPendingParts.begin(), m_arrPendingParts.end());
  m_arrPendingParts.erase(std::unique(m_arrPendingParts.begin(), m_arrPendingParts.end()), m_arrPendingParts.end());
  m_nPendingPage = 0;
  if (m_arrPendingParts.empty()) return;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_placeBound.nMilliseconds);
  const auto stop = [&] { return m_placeBound.nMilliseconds > 0 && std::chrono::steady_clock::now() >= deadline; };
  const int leftOverFrom = m_pFlowRecord->HasLeftOver() ? m_pFlowRecord->LeftOver().nChild : GetChildCount();
  std::vector<const CQVXMLNode*> waiting;
  for (const auto& [i, child] : PendingPartsInOrder()) {
    auto* part = dynamic_cast<CEditSentence*>(child);
    if (!part) continue;
    const int page = i < leftOverFrom ? part->PlacePendingBoxes(m_placeBound.nLastPage, stop) : part->FirstPendingPage();
    if (page <= 0) continue;
    waiting.push_back(child);
    m_nPendingPage = m_nPendingPage == 0 ? page : std::min(m_nPendingPage, page);
  }
  std::sort(waiting.begin(), waiting.end());
  m_arrPendingParts = std::move(waiting);
}

// The few parts waiting are each looked for in the array of children, which costs less than a
// look-up of every child among them; many are looked up so. Parts no longer children are left out.
std::vector<std::pair<int, CQVXMLNode*>> CEditPrint::PendingPartsInOrder() const {
  constexpr size_t kFoundOneByOne = 64;
  std::vector<std::pair<int, CQVXMLNode*>> found;
  const auto first = m_arrChildren.begin();
  const auto last = m_arrChildren.end();
  const auto add = [&](CNodeArray::const_iterator at) { found.emplace_back(int(at - first), *at); };
  if (m_arrPendingParts.size() <= kFoundOneByOne) {
    for (const CQVXMLNode* pending : m_arrPendingParts)
      if (const auto at = std::find(first, last, pending); at != last) add(at);
    std::sort(found.begin(), found.end());
    return found;
  }
  for (auto at = first; at != last; ++at)
    if (std::binary_search(m_arrPendingParts.begin(), m_arrPendingParts.end(), *at)) add(at);
  return found;
}

BOOL CEditPrint::IsInPendingPart(const CQVXMLNode* pNode) const {
  if (m_arrPendingParts.empty()) return FALSE;
  const CQVXMLNode* child = pNode;
  while (child && child->GetParent() != this) child = child->GetParent();
  if (!child || !std::binary_search(m_arrPendingParts.begin(), m_arrPendingParts.end(), child)) return FALSE;
  const auto* part = dynamic_cast<const CEditSentence*>(child);
  return part && part->IsInPendingBox(pNode);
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
    // The slices of a box carried over pages that stand on other pages go far off the paper,
    // where drawing the page clips them away.
    const int far = 4 * std::max<int>(m_page.m_nPageHeight, 1);
    const auto origin = [&](int page) { return POINT{m_nMarginLeft, m_nMarginTop + (page - nPage) * far}; };
    for (const PLACED_UNIT& unit : plan.UnitsOn(nPage)) {
      if (SplitBoxOf(unit))
        PlaceSplitUnit(unit, origin, bVertical);
      else
        PlaceUnit(unit, m_nMarginLeft + unit.nX, m_nMarginTop + unit.nY, bVertical);
    }
  } catch (...) {
  }
}

// Box page numbers and the name fields' pages are what DrawPage selects by; a box that
// overflows its column it draws cut at the printable area.
void CEditPrint::StampPage(const PLACED_UNIT& unit) {
  if (unit.bNameField) unit.pNode->m_nPage = unit.nPage;
  auto* container = dynamic_cast<CEditContainer*>(unit.pNode);
  if (CEditBox* box = container ? container->GetBox(unit.nBox) : nullptr) {
    box->m_props.m_nPage = unit.nPage;
    box->m_bOverflows = unit.bOverflows;
  }
}

void CEditPrint::PlaceUnit(const PLACED_UNIT& unit, int nX, int nY, int bVertical) const {
  EDIT_LAYOUT_PARAM p = UnitParam(unit, nX, nY);
  unit.pNode->Arrange(&p, bVertical);
}

EDIT_LAYOUT_PARAM CEditPrint::UnitParam(const PLACED_UNIT& unit, int nX, int nY) const {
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
  return p;
}
