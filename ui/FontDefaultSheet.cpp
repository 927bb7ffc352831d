/*
 * Carries the program's default fonts into the font sheet and back. FillSheet loads the text and
 * formula rows before the sheet runs, the page edits the text rows, and StoreProgramDefaults
 * writes both sets back through the setters. Both functions rely on the same row order, so a
 * change to one needs the matching change in the other.
 */
#include "ui/FontDefaultSheet.h"

#include "model/DefaultFonts.h"

// m_text is a reference to the page's own array, so what the page stores on OK is visible through
// the sheet without copying. The page must exist before the reference is bound, which the order of
// the members' declarations ensures.
CFontDefaultSheet::CFontDefaultSheet(QWidget* pParent, UINT nIDCaption, UINT iSelectPage)
    : CPropertySheet(pParent, nIDCaption, iSelectPage), m_pPage(new CFontDefaultPage(this)), m_text(m_pPage->m_text) {
  // The formula rows start with the page's initial values, so they are defined even before
  // FillSheet runs.
  m_math = m_text;
  AddPage(m_pPage);
}

void FillSheet(CFontDefaultSheet& sheet, BOOL bVertical) {
  FONT_DEFAULT_ROW* text = sheet.m_text.data();
  GetDefaultFont(&text[0].lf, bVertical);
  GetHankakuFont(&text[1].lf, bVertical);
  GetNumericFont(&text[2].lf, bVertical);
  text[0].bItalic = GetDefaultItalic(bVertical);
  text[1].bItalic = GetHankakuItalic(bVertical);
  text[2].bItalic = GetNumericItalic(bVertical);
  // Heights take no writing direction: one value serves both.
  text[0].nHeight = GetDefaultHeight();
  text[1].nHeight = GetHankakuHeight();
  text[2].nHeight = GetNumericHeight();
  FONT_DEFAULT_ROW* math = sheet.m_math.data();
  GetMathFont(&math[0].lf);
  GetMathNumericFont(&math[1].lf);
  GetMathOperatorFont(&math[2].lf);
  math[0].bItalic = GetMathItalic();
  math[1].bItalic = GetMathNumericItalic();
  math[2].bItalic = GetMathOperatorItalic();
  math[0].nHeight = GetMathHeight();
  math[1].nHeight = GetMathNumericHeight();
  math[2].nHeight = GetMathOperatorHeight();
}

namespace {

// A face chosen in the dialog lies as the writing direction's entry lies: text of the vertical
// default turned as it was.
void StoreTextFont(const LOGFONTA& chosen, BOOL bVertical, void (*get)(LOGFONTA*, BOOL),
                   void (*set)(const LOGFONTA*, BOOL)) {
  // The current entry is read first because a face picked on the page arrives in a cleared
  // LOGFONT, with both angles 0. If the entry has an escapement of 2700, the stored font has the
  // new face and still 2700.
  LOGFONTA lf;
  get(&lf, bVertical);
  const LONG escapement = lf.lfEscapement;
  const LONG orientation = lf.lfOrientation;
  lf = chosen;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  set(&lf, bVertical);
}

}  // namespace

void StoreProgramDefaults(const CFontDefaultSheet& sheet, BOOL bVertical) {
  const FONT_DEFAULT_ROW* text = sheet.m_text.data();
  const FONT_DEFAULT_ROW* math = sheet.m_math.data();
  StoreTextFont(text[0].lf, bVertical, GetDefaultFont, SetDefaultFont);
  StoreTextFont(text[1].lf, bVertical, GetHankakuFont, SetHankakuFont);
  StoreTextFont(text[2].lf, bVertical, GetNumericFont, SetNumericFont);
  SetDefaultItalic(text[0].bItalic, bVertical);
  SetHankakuItalic(text[1].bItalic, bVertical);
  SetNumericItalic(text[2].bItalic, bVertical);
  SetDefaultHeight(text[0].nHeight);
  SetHankakuHeight(text[1].nHeight);
  SetNumericHeight(text[2].nHeight);
  // Formula fonts have no entry per direction, so they are stored directly, without the angles
  // being restored.
  SetMathFont(&math[0].lf);
  SetMathNumericFont(&math[1].lf);
  SetMathOperatorFont(&math[2].lf);
  SetMathItalic(math[0].bItalic);
  SetMathNumericItalic(math[1].bItalic);
  SetMathOperatorItalic(math[2].bItalic);
  SetMathHeight(math[0].nHeight);
  SetMathNumericHeight(math[1].nHeight);
  SetMathOperatorHeight(math[2].nHeight);
}
