#pragma once
// A page break: a sentence directly under the sheet root after which the next part starts a
// new page. On screen it shows a grey mark line; on paper nothing.

#include "model/EditSentence.h"

class CEditKaiPage : public CEditSentence {
  DECLARE_SERIAL(CEditKaiPage)

 public:
  // The part kind a page break has, from its creation on as when a sheet is read.
  static constexpr int kKind = 6;

  CEditKaiPage();

  // Appends the mark line end; every creator calls it right after construction.
  void Init();
  // The mark takes the font a new mark has: the file keeps none of it.
  void TakeMarkFontAsRead();

  void Draw(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) override;
};
