#pragma once
// The kunten settings dialog as the kunten editor runs it: its move buttons set the ids of
// this program's template, a palette character enters only where a mark goes, and each
// character of an input method's result takes the face of its class.

#include "ui/KuntenSettingDlg.h"

class COrvikKuntenDlg : public CKuntenSettingDlg {
 public:
  static constexpr int kPreviousResult = 1196;
  static constexpr int kNextResult = 1197;

  COrvikKuntenDlg();

  // Only with the pane's caret directly in a kunten or okurigana box; a character of the
  // gaiji table enters as its slot in the gaiji face.
  LRESULT OnPaletteChar(char16_t ch, const LOGFONTA* pFont) override;
};
