#pragma once
// The kunten editor's server item: the passage's extent, its picture and its kunten text.

#include <QImage>

#include "platform/OleServerItem.h"

class COrvikDoc;

class COrvikSrvrItem : public COleServerItem {
 public:
  static constexpr int kPictureDpi = 4 * 96;

  explicit COrvikSrvrItem(COrvikDoc* pDoc);

  COrvikDoc* GetOrvikDoc() const;
  BOOL GetNativeData(std::string& bytes) override;
  // Across the lines the stack, along them the line length, each at least 5 mm; an empty
  // passage is 50 mm long and keeps that length.
  BOOL OnGetExtent(DVASPECT nAspect, SIZE& size) override;
  BOOL OnDraw(CDC* pDC, SIZE& size) override;
  // The picture of the extent at kPictureDpi, transparent where nothing is drawn; a passage
  // too large for the container's pixel limit is drawn smaller, whole. Null without a root.
  QImage RenderPicture();
};
