#pragma once
// The clipboard lent to one paste of an embedded object: the user's content is taken aside
// when it is made and put back when it ends, whatever happened in between.

#include <QMimeData>

#include <memory>

class COleClientItem;

// The type of an item's own record on the clipboard.
extern const char kItemRecordMime[];

class CObjectClipboard {
 public:
  CObjectClipboard();
  ~CObjectClipboard();
  CObjectClipboard(const CObjectClipboard&) = delete;
  CObjectClipboard& operator=(const CObjectClipboard&) = delete;

  // The item's record under its own type and its cached picture as image data, so that a
  // program without our type still gets a picture. Raises an int without a clipboard or
  // when the record cannot be made.
  void CopyItem(COleClientItem& item);

 private:
  std::unique_ptr<QMimeData> m_pSaved;  // null without a clipboard
};
