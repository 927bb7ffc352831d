#pragma once
// A kunten object of the sample item, 20 × 10 mm, held by the document's item.

#include "app/doc/VorelCntrItem.h"
#include "elements/EditObject.h"

inline CEditObject* NewSampleObject(CVorelDoc* pDoc) {
  auto* object = new CEditObject;
  object->m_rcInk = RECT{0, 0, 2000, 1000};
  auto* item = new CVorelCntrItem(pDoc);
  item->CreateFromData("Orvik.Document", {'n', 'a', 't'}, SIZE{2000, 1000}, {});
  object->SetItem(item);
  return object;
}
