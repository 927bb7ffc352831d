#include "elements/EditPrint.h"
#include "elements/SheetFlowRecord.h"
#include "model/EditBox.h"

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
// (underlines, borders) that continue across the box boundary.
void CEditPrint::DrawPageChild(CDC* pDC, CCoordMapper* pMapper, CEditContainer& child, int nPage) {
  child.DrawBoxesWhere(pDC, pMapper, [nPage](const CEditBox& box) { return box.m_props.m_nPage == nPage; });
}
