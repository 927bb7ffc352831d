#pragma once
// How the view shows a question number: its font height, its measured extent and the extent of
// the magenta ink drawn around its place. The view's tests compare it across sessions, with a
// number that stands first in its part, and with the same sheet saved and opened again.

#include <QImage>
#include <QRect>

#include <ostream>
#include <vector>

#include "app/view/VorelView.h"
#include "elements/EditQuestionNumber.h"

struct NUMBER_LOOK {
  LONG nFontHeight = 0;
  int nWidth = 0;
  int nHeight = 0;
  QSize ink;
  bool bInkInside = false;  // no ink beyond the number's own place

  bool operator==(const NUMBER_LOOK& o) const {
    return nFontHeight == o.nFontHeight && nWidth == o.nWidth && nHeight == o.nHeight && ink == o.ink &&
           bInkInside == o.bInkInside;
  }
};

inline std::ostream& operator<<(std::ostream& out, const NUMBER_LOOK& look) {
  return out << "{font " << look.nFontHeight << ", extent " << look.nWidth << "x" << look.nHeight << ", ink "
             << look.ink.width() << "x" << look.ink.height() << (look.bInkInside ? " inside" : " outside") << "}";
}

// Screen numbers are magenta, smoothed towards the white page; text is grey to black and the
// part labels blue or red.
inline bool IsMagenta(QRgb pixel) { return qRed(pixel) - qGreen(pixel) > 40 && qBlue(pixel) - qGreen(pixel) > 40; }

// The ink is looked for as far as half the number's size beyond its place, where a glyph drawn
// in a larger font than the number's own reaches.
inline NUMBER_LOOK LookOf(CVorelView& view, const QImage& shown, const CEditQuestionNumber& number) {
  NUMBER_LOOK look{number.m_lf->lfHeight, number.m_nWidth, number.m_nHeight, {}, false};
  CRect place(number.m_rcInk);
  view.DocToClientRect(&place);
  place.NormalizeRect();
  const QRect own(place.left, place.top, place.Width(), place.Height());
  const QRect searched = own.adjusted(-own.width() / 2, -own.height() / 2, own.width() / 2, own.height() / 2)
                             .intersected(shown.rect());
  QRect ink;
  for (int y = searched.top(); y <= searched.bottom(); ++y)
    for (int x = searched.left(); x <= searched.right(); ++x)
      if (IsMagenta(shown.pixel(x, y))) ink |= QRect(x, y, 1, 1);
  look.ink = ink.size();
  // A pixel of smoothing on each side.
  look.bInkInside = !ink.isEmpty() && own.adjusted(-1, -1, 1, 1).contains(ink);
  return look;
}

// The looks of the part's numbers in order, as the view shows them now.
inline std::vector<NUMBER_LOOK> NumberLooks(CVorelView& view, CEditNode* part) {
  const QImage shown = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  std::vector<NUMBER_LOOK> looks;
  for (CQVXMLNode* child : part->m_arrChildren)
    if (auto* number = dynamic_cast<CEditQuestionNumber*>(child)) looks.push_back(LookOf(view, shown, *number));
  return looks;
}
