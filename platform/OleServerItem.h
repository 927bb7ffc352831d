#pragma once
// The item a server document hands to its container: the object's extent, picture and data.

#include <string>

#include "platform/GdiTypes.h"
#include "platform/OleTypes.h"

class CDC;
class COleServerDoc;

class COleServerItem {
 public:
  explicit COleServerItem(COleServerDoc* pDoc) : m_pDoc(pDoc) {}
  virtual ~COleServerItem() = default;
  COleServerItem(const COleServerItem&) = delete;
  COleServerItem& operator=(const COleServerItem&) = delete;

  COleServerDoc* GetDocument() const { return m_pDoc; }
  // The object's native data; FALSE (and bytes empty) when it cannot be made.
  virtual BOOL GetNativeData(std::string& bytes) = 0;
  // The size in HIMETRIC (0.01 mm) for the aspect; FALSE when unknown.
  virtual BOOL OnGetExtent(DVASPECT nAspect, SIZE& size) = 0;
  virtual BOOL OnDraw(CDC* pDC, SIZE& size) = 0;

 private:
  COleServerDoc* m_pDoc;
};
