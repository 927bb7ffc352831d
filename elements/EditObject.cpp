#include "elements/EditObject.h"

#include <algorithm>

#include "elements/EditObjectItem.h"
#include "elements/InlineRoom.h"
#include "model/CoordMapper.h"
#include "model/NodeTypes.h"
#include "platform/Archive.h"
#include "platform/DC.h"

IMPLEMENT_SERIAL(CEditObject, CEditNode, 1)

namespace {

// An object's size comes from its record's ink rectangle: a damaged one is taken as at least
// nothing and is never larger than a metre (0.01 mm units) on either side, computed without
// overflow.
constexpr long long kMaxObjectExtent = 100000;

long long ObjectExtent(LONG from, LONG to) { return std::max<long long>(0, static_cast<long long>(to) - from); }

// The sheet keeps an object's size in whole millimetres: laid out at that size, the session
// shows what the sheet reopens to.
constexpr long long kLeastKeptSide = 100;

long long KeptLength(long long length) { return length / kLeastKeptSide * kLeastKeptSide; }

// A size made smaller keeps the proportions of the size it came from in whole millimetres: the
// shorter side is kept, the longer one follows it.
void KeepShape(long long* shorter, long long* longer, long long fromShorter, long long fromLonger) {
  *shorter = KeptLength(*shorter);
  if (*shorter >= kLeastKeptSide) *longer = std::min(*longer, *shorter * fromLonger / fromShorter);
  *longer = KeptLength(*longer);
}

}  // namespace

CEditObject::CEditObject() : CEditNode(NTYPE_EDITOBJECT) {}

CEditObject::~CEditObject() { DeleteItem(); }

CEditObjectItem* CEditObject::SetItem(CEditObjectItem* pItem) {
  if (pItem != m_pItem) DeleteItem();
  m_pItem = pItem;
  if (m_pItem) m_pItem->m_pObjectNode = this;
  return pItem;
}

void CEditObject::DeleteItem() {
  CEditObjectItem* item = m_pItem;
  m_pItem = nullptr;
  if (!item) return;
  item->m_pObjectNode = nullptr;
  try {
    item->Delete(TRUE);
  } catch (...) {
  }
}

// Load failures are not swallowed: the rest of the archive would be read from the middle of
// this record.
void CEditObject::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteString8(m_strDataFile);
    if (m_pItem)
      m_pItem->Serialize(ar);
    else
      COleClientItem::StoreNoItem(ar);
  } else {
    m_strDataFile = ar.ReadString8();
    DeleteItem();
    if (!COleClientItem::LoadNoItem(ar)) SetItem(CEditObjectItem::CreateForLoading())->Serialize(ar);
  }
  CEditNode::Serialize(ar);
}

// An object longer than its line, or wider than the sheet's text area across its lines, is
// drawn smaller, whole, so that it stays inside the text area like every other node; its
// proportions are kept.
void CEditObject::Measure(CDC*, CCoordMapper*, EDIT_LAYOUT_PARAM* pParam) {
  if (!m_pItem) return;
  const long long boxWidth = ObjectExtent(m_rcInk.left, m_rcInk.right);
  const long long boxHeight = ObjectExtent(m_rcInk.top, m_rcInk.bottom);
  long long width = boxWidth;
  long long height = boxHeight;
  ShrinkToRoom(&width, &height, kMaxObjectExtent);
  ShrinkToRoom(&height, &width, kMaxObjectExtent);
  const INLINE_ROOM room = InlineRoomOf(*this, pParam);
  m_nLineRoom = int(room.nAlong);
  ShrinkToRoom(&width, &height, room.nAlong);
  ShrinkToRoom(&height, &width, room.nAcross);
  // In place the box is the server's window, to the pixel, until the session ends.
  if (!m_pItem->IsInPlaceActive()) {
    if (width == boxWidth && height == boxHeight) {
      width = KeptLength(width);
      height = KeptLength(height);
    } else if (width <= height) {
      KeepShape(&width, &height, boxWidth, boxHeight);
    } else {
      KeepShape(&height, &width, boxHeight, boxWidth);
    }
  }
  // A side below a millimetre, as a long thin passage's shrunk into its line, would draw nothing
  // and reopen as nothing.
  width = std::max(width, kLeastKeptSide);
  height = std::max(height, kLeastKeptSide);
  m_nWidth = LONG(width);
  m_nHeight = LONG(height);
  m_nAscent = m_nHeight / 2;
  m_nCenter = m_nHeight / 2;
  // Measured: whoever changes the rectangle marks the node again, and layout sees the mark.
  m_bNeedsMeasure = 0;
}

void CEditObject::Arrange(EDIT_LAYOUT_PARAM* pParam, int) {
  if (!pParam) return;
  m_rcInk = RECT{pParam->nX, pParam->nY, pParam->nX + m_nWidth, pParam->nY + m_nHeight};
}

void CEditObject::Draw(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM*) {
  if (!pDC) return;
  UINT oldAlign = pDC->SetTextAlign(TA_LEFT | TA_TOP);
  try {
    if (m_pItem && pMapper) {
      RECT bounds = m_rcInk;
      pMapper->LPtoDPRect(&bounds);
      m_pItem->Draw(pDC, &bounds, m_pItem->GetDrawAspect());
    }
  } catch (...) {
  }
  pDC->SetTextAlign(oldAlign);
}
