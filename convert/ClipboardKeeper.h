#pragma once
// Lends the clipboard to a conversion that pastes pictures through it: the first picture put
// on it saves what the user held there, and the keeper gives that back when it goes.

#include <memory>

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

 private:
  std::unique_ptr<QMimeData> m_pSaved;
  bool m_bLent = false;
};
