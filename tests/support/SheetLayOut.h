#pragma once
// Lays a sheet out once in its own writing direction, as opening it before the first paint does.

#include "elements/EditPrint.h"
#include "model/CoordMapper.h"
#include "model/LayoutDC.h"

inline void LayOutSheet(CEditPrint& sheet) {
  CLayoutDC dc;
  CCoordMapper mapper;
  mapper.m_bVertical = sheet.m_nReserved0 != 0;
  sheet.Measure(&dc, &mapper, nullptr);
  EDIT_LAYOUT_PARAM arrange{};
  sheet.Arrange(&arrange, mapper.m_bVertical);
}
