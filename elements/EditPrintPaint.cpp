#include "elements/EditPrint.h"

#include <algorithm>

#include "elements/SheetFlowRecord.h"
#include "model/CoordMapper.h"
#include "model/EditBox.h"
#include "platform/DC.h"

namespace {

// Of the boxes picks chooses: whether one is split over pages or overflows its column; and
// whether it chose every box.
struct PICKED_BOXES {
  BOOL bAll = TRUE;
  BOOL bSplit = FALSE;
  BOOL bOverflows = FALSE;
};
PICKED_BOXES PickedBoxes(const CEditContainer& container, const std::function<bool(const CEditBox&)>& picks) {
  PICKED_BOXES picked;
  for (int b = 0; b < container.GetBoxCount(); ++b) {
    const CEditBox* box = container.GetBox(b);
    if (!box) continue;
    if (!picks(*box)) {
      picked.bAll = FALSE;
      continue;
    }
    picked.bSplit = picked.bSplit || box->IsSplit();
    picked.bOverflows = picked.bOverflows || box->m_bOverflows;
  }
  return picked;
}

}  // namespace

// Hidden name fields and parts draw nothing themselves.
void CEditPrint::Draw(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) {
  if (!pDC) return;
  try {
    EDIT_LAYOUT_PARAM shared = pParam ? *pParam : EDIT_LAYOUT_PARAM{};
    shared.pBoxFilter = nullptr;
    for (CEditKimeiran* field : PageNameFields()) {
      EDIT_LAYOUT_PARAM p = shared;
      field->Draw(pDC, pMapper, &p);
    }
    const auto all = [](const CEditBox&) { return true; };
    for (int i = 0; i < GetChildCount(); ++i)
      if (CEditNode* child = GetEditChildAt(i)) DrawChildOnScreen(pDC, pMapper, *child, all);
  } catch (...) {
  }
}

void CEditPrint::DrawChildOnScreen(CDC* pDC, CCoordMapper* pMapper, CEditNode& child,
                                   const std::function<bool(const CEditBox&)>& picks) {
  auto* container = dynamic_cast<CEditContainer*>(&child);
  const PICKED_BOXES picked = container ? PickedBoxes(*container, picks) : PICKED_BOXES{};
  if (!container || (picked.bAll && !picked.bOverflows)) {
    EDIT_LAYOUT_PARAM p{};
    child.Draw(pDC, pMapper, &p);
    return;
  }
  container->DrawBoxesWhere(pDC, pMapper, [&picks](const CEditBox& box) { return !box.m_bOverflows && picks(box); });
  for (int b = 0; b < container->GetBoxCount(); ++b) {
    const CEditBox* cut = container->GetBox(b);
    if (!cut || !cut->m_bOverflows || !picks(*cut)) continue;
    for (int page = cut->m_props.m_nPage; page <= cut->LastPage(); ++page) {
      const int saved = pDC->SaveDC();
      ClipTo(pDC, pMapper, cut->IsSplit() ? ScreenPrintableRect(page) : ColumnOf(ScreenPrintableRect(page), *cut));
      container->DrawBoxesWhere(pDC, pMapper, [cut](const CEditBox& box) { return &box == cut; });
      pDC->RestoreDC(saved);
    }
  }
}

void CEditPrint::DrawPage(CDC* pDC, CCoordMapper* pMapper, const EDIT_LAYOUT_PARAM* pParam) {
  if (!pDC || !pParam) return;
  try {
    const int page = pParam->nPage;
    SIZE area;
    GetPrintableSize(&area);
    EDIT_LAYOUT_PARAM pageParam = *pParam;
    pageParam.nX = m_nMarginLeft;
    pageParam.nY = m_nMarginTop;
    pageParam.nWidth2 = area.cx;
    pageParam.nHeight = area.cy;
    pageParam.pBoxFilter = nullptr;
    if (IsNameFieldPage(page)) {
      for (CEditKimeiran* field : PageNameFields()) {
        EDIT_LAYOUT_PARAM p = pageParam;
        if (field->m_nPage == page) field->Draw(pDC, pMapper, &p);
      }
    }
    int from = 0;
    int to = 0;
    m_pFlowRecord->ChildrenOnPages(page, page, GetChildCount(), &from, &to);
    for (int i = from; i < to; ++i)
      if (auto* child = dynamic_cast<CEditContainer*>(GetChildAt(i))) DrawPageChild(pDC, pMapper, *child, page);
  } catch (...) {
  }
}

// Each box of the page is drawn alone; the last child drawn before it carries the runs
// (underlines, borders) that continue across the box boundary. A box carried over pages is
// drawn on each, clipped to the paper: its slices of other pages stand far off it. A box that
// overflows its column is clipped to the printable area, off the margins and the paper's edge.
void CEditPrint::DrawPageChild(CDC* pDC, CCoordMapper* pMapper, CEditContainer& child, int nPage) {
  const auto onPage = [nPage](const CEditBox& box) { return box.IsOnPage(nPage); };
  const PICKED_BOXES picked = PickedBoxes(child, onPage);
  if (picked.bOverflows && !picked.bSplit && m_page.m_nColumnCount > 1) {
    // Each box cut at its own column, off the text of the columns beside it.
    child.DrawBoxesWhere(pDC, pMapper, [&onPage](const CEditBox& box) { return !box.m_bOverflows && onPage(box); });
    for (int b = 0; b < child.GetBoxCount(); ++b) {
      const CEditBox* cut = child.GetBox(b);
      if (!cut || !cut->m_bOverflows || !onPage(*cut)) continue;
      const int saved = pDC->SaveDC();
      ClipTo(pDC, pMapper, ColumnOf(PrintableRect(), *cut));
      child.DrawBoxesWhere(pDC, pMapper, [cut](const CEditBox& box) { return &box == cut; });
      pDC->RestoreDC(saved);
    }
    return;
  }
  const BOOL clips = picked.bSplit || picked.bOverflows;
  const int saved = clips ? pDC->SaveDC() : 0;
  if (clips) ClipTo(pDC, pMapper, picked.bOverflows ? PrintableRect() : PaperRect());
  child.DrawBoxesWhere(pDC, pMapper, onPage);
  if (clips) pDC->RestoreDC(saved);
}

BOOL CEditPrint::HasClippedBoxOn(int nFirst, int nLast) const {
  int from = 0;
  int to = 0;
  m_pFlowRecord->ChildrenOnPages(nFirst, nLast, GetChildCount(), &from, &to);
  for (int i = from; i < to; ++i) {
    const auto* child = dynamic_cast<const CEditContainer*>(GetChildAt(i));
    if (!child || !child->IsVisible()) continue;
    for (int b = 0; b < child->GetBoxCount(); ++b) {
      const CEditBox* box = child->GetBox(b);
      if (box && box->m_bOverflows && box->m_props.m_nPage <= nLast && box->LastPage() >= nFirst) return TRUE;
    }
  }
  return FALSE;
}

RECT CEditPrint::PaperRect() const {
  SIZE page;
  GetPageSize(&page);
  return RECT{0, 0, page.cx, page.cy};
}

RECT CEditPrint::PrintableRect() const {
  SIZE area;
  GetPrintableSize(&area);
  return RECT{m_nMarginLeft, m_nMarginTop, m_nMarginLeft + area.cx, m_nMarginTop + area.cy};
}

// The column of the area that the box's first line stands in, as tall as the area.
RECT CEditPrint::ColumnOf(RECT area, const CEditBox& box) const {
  const int columns = std::max<int>(m_page.m_nColumnCount, 1);
  const int gap = m_page.m_nColumnGap;
  const int width = (area.right - area.left - (columns - 1) * gap) / columns;
  if (columns == 1 || width <= 0) return area;
  const int x = box.m_arrLines.empty() ? box.m_props.m_rcInk.left : box.m_arrLines.front().props.m_rcInk.left;
  const int column = std::clamp((x - area.left) / (width + gap), 0, columns - 1);
  area.left += column * (width + gap);
  area.right = area.left + width;
  return area;
}

RECT CEditPrint::ScreenPrintableRect(int nPage) const {
  SIZE area;
  GetPrintableSize(&area);
  const POINT origin = ScreenOrigin(nPage);
  return RECT{origin.x, origin.y, origin.x + area.cx, origin.y + area.cy};
}

void CEditPrint::ClipTo(CDC* pDC, const CCoordMapper* pMapper, RECT rect) {
  if (pMapper) pMapper->LPtoDPRect(&rect);
  pDC->IntersectClipRect(&rect);
}
