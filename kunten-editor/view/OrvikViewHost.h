#pragma once
// What the kunten view asks of the frame and the application around it: the format bar, the
// palette bar, whether the frame takes input, and the settings that last while the program
// runs. This base has no bars and keeps the settings itself; the frames answer for theirs and
// keep the settings once for the process.

#include <QString>

#include "model/CharacterProperties.h"
#include "model/KasenRenbanProperties.h"
#include "platform/GdiTypes.h"

class QWidget;

class COrvikViewHost {
 public:
  COrvikViewHost();
  virtual ~COrvikViewHost();
  // The host of a view without a frame, one for the process.
  static COrvikViewHost& Shared();

  // The format bar: the selected face's font and its index (-1 without one), the face and
  // size it shows, and the size typed in 0.01 mm (FALSE when it is no number).
  virtual int GetSelectedFont(LOGFONTA* pLogFont);
  virtual void SetFontName(const char* pszFace);
  virtual void SetFontSize(int nHeight);
  virtual BOOL GetFontSize(int* pnHeight);
  // The frame's character palette bar, null without one.
  virtual QWidget* GetPaletteBar();
  // While FALSE the frame takes no input.
  virtual void EnableFrame(BOOL bEnable);
  // The caption of the program's message boxes.
  virtual QString GetProductName() const;

  virtual CKasenRenbanProperties& DefaultNumbering() { return m_DefaultNumbering; }
  virtual CCharacterProperties& DefaultUnderline() { return m_DefaultUnderline; }
  // The gaiji palette of the kunten settings dialog was shown when it last closed.
  virtual int& KuntenPaletteShown() { return m_bKuntenPaletteShown; }

 private:
  CKasenRenbanProperties m_DefaultNumbering;
  CCharacterProperties m_DefaultUnderline;
  int m_bKuntenPaletteShown = 0;
};
