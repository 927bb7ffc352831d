#pragma once
// Lends the clipboard to a conversion that pastes through it: the first thing put on it saves
// what the user held there, and the keeper gives that back when it goes, whatever happened.

#include <memory>

class COleClientItem;
class QImage;
class QMimeData;

class CClipboardKeeper {
 public:
  CClipboardKeeper();
  ~CClipboardKeeper();
  CClipboardKeeper(const CClipboardKeeper&) = delete;
  CClipboardKeeper& operator=(const CClipboardKeeper&) = delete;

  // FALSE when there is no clipboard or the picture is empty.
  bool PutImage(const QImage& image);
  // The item's record under our object type and its cached picture as image data, so that a
  // program without our type still gets a picture. Raises an int without a clipboard or when
  // the record cannot be made.
  void PutItem(COleClientItem& item);

 private:
  bool Put(std::unique_ptr<QMimeData> pData);

  std::unique_ptr<QMimeData> m_pSaved;
  bool m_bLent = false;
};
