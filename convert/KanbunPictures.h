#pragma once
// The pictures of the kanbun groups that the Word export through LibreOffice embeds, each
// drawn by a hidden run of the kunten editor, the server of its class. The writer names the
// groups' fragment files before its walk, on the export's instance (the one living); when the
// class is served by a local server program, their runs start at once, side by side
// (COleHiddenRuns), and a named fragment's picture waits for its own run only. Any other
// fragment is drawn then, by the server registered for the class. Runs not taken end with the
// instance.

#include <QImage>
#include <QSize>

#include <map>
#include <memory>
#include <string>

class COleHiddenRuns;

struct KANBUN_PICTURE {
  QImage image;
  QSize size;  // 96-dpi pixels, from the server's extent
};

class CKanbunPictures {
 public:
  CKanbunPictures();
  ~CKanbunPictures();
  CKanbunPictures(const CKanbunPictures&) = delete;
  CKanbunPictures& operator=(const CKanbunPictures&) = delete;

  // The fragment's run starts when a place is free. A fragment that cannot be read is left
  // unnamed: drawing it fails then as it would have.
  void Add(const std::string& path);
  // Raises COleDispatchException when the fragment cannot be read, its class is not served
  // or the server drew nothing.
  static KANBUN_PICTURE Draw(const std::u16string& path);

 private:
  KANBUN_PICTURE Take(int nRun);

  std::unique_ptr<COleHiddenRuns> m_pRuns;
  // The runs of the named fragments not taken yet.
  std::map<std::u16string, int> m_named;
  CKanbunPictures* m_pOuter;
};
