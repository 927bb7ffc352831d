#pragma once
// Text broken into lines that fit a width and drawn into a rectangle, as word-wrapped cells
// show it: lines break after spaces and between ideographs, at line ends of the text itself,
// and never inside a word, which overflows and is clipped instead.

#include <string_view>
#include <vector>

#include "platform/DC.h"

class CWordWrapText {
 public:
  enum ALIGN { ALIGN_LEFT, ALIGN_RIGHT, ALIGN_CENTER };

  // The lines, without the spaces at their ends.
  static std::vector<std::u16string_view> BreakLines(const CDC& dc, std::u16string_view text, int width);
  // One line below the other from the rectangle's top, clipped to the rectangle.
  static void Draw(CDC* pDC, std::u16string_view text, const RECT& rect, ALIGN align);

 private:
  static void BreakParagraph(const CDC& dc, std::u16string_view paragraph, int width,
                             std::vector<std::u16string_view>* pLines);
  static size_t UnitEnd(std::u16string_view text, size_t start);
};
