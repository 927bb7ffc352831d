#include "elements/EditPrint.h"
#include "elements/SheetFlowRecord.h"
#include "model/CoordMapper.h"
#include "model/EditBox.h"
#include "platform/DC.h"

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
    for (int i = 0; i < GetChildCount(); ++i) {
      EDIT_LAYOUT_PARAM p = shared;
      if (CEditNode* child = GetEditChildAt(i)) child->Draw(pDC, pMapper, &p);
    }
  } catch (...) {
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
// drawn on each, clipped to the paper: its slices of other pages stand far off it.
void CEditPrint::DrawPageChild(CDC* pDC, CCoordMapper* pMapper, CEditContainer& child, int nPage) {
  BOOL split = FALSE;
  for (int b = 0; b < child.GetBoxCount() && !split; ++b)
    if (const CEditBox* box = child.GetBox(b)) split = box->IsSplit() && box->IsOnPage(nPage);
  const int saved = split ? pDC->SaveDC() : 0;
  if (split) ClipToPaper(pDC, pMapper);
  child.DrawBoxesWhere(pDC, pMapper, [nPage](const CEditBox& box) { return box.IsOnPage(nPage); });
  if (split) pDC->RestoreDC(saved);
}

void CEditPrint::ClipToPaper(CDC* pDC, const CCoordMapper* pMapper) const {
  SIZE page;
  GetPageSize(&page);
  RECT paper{0, 0, page.cx, page.cy};
  if (pMapper) pMapper->LPtoDPRect(&paper);
  pDC->IntersectClipRect(&paper);
}
