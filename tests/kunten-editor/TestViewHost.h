#pragma once
// A frame for the kunten view's commands: a format bar whose face and size are set by the
// test and which records what the view shows on it, and a palette bar widget.

#include <QWidget>

#include <string>

#include "kunten-editor/view/OrvikViewHost.h"
#include "model/FontProperties.h"

class CTestViewHost : public COrvikViewHost {
 public:
  int GetSelectedFont(LOGFONTA* pLogFont) override {
    if (m_strSelectedFace.empty()) return -1;
    *pLogFont = LOGFONTA{};
    pLogFont->lfCharSet = 128;
    pLogFont->lfPitchAndFamily = 0x31;
    CopyFaceName(pLogFont->lfFaceName, m_strSelectedFace.c_str());
    return 0;
  }
  void SetFontName(const char* pszFace) override { m_strShownFace = pszFace; }
  void SetFontSize(int nHeight) override { m_nShownSize = nHeight; }
  BOOL GetFontSize(int* pnHeight) override {
    if (m_nTypedSize <= 0) return FALSE;
    *pnHeight = m_nTypedSize;
    return TRUE;
  }
  QWidget* GetPaletteBar() override { return &m_paletteBar; }
  void EnableFrame(BOOL bEnable) override { m_bFrameEnabled = bEnable; }

  std::string m_strSelectedFace;
  int m_nTypedSize = 0;  // 0: the box holds no number
  std::string m_strShownFace;
  int m_nShownSize = 0;
  BOOL m_bFrameEnabled = TRUE;
  QWidget m_paletteBar;
};
