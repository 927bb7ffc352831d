#pragma once
// Markup of hostile shapes, about as large as a file from outside may be: one element with a
// hundred thousand attributes, a hundred thousand siblings, nesting a hundred thousand deep.

#include <string>

namespace hostile {

inline constexpr int kCount = 100000;

// " a0="" a1="" ..." to go into a start tag.
inline std::string Attributes(int count = kCount) {
  std::string text;
  for (int i = 0; i < count; ++i) text += " a" + std::to_string(i) + "=\"\"";
  return text;
}

inline std::string Siblings(const std::string& element, int count = kCount) {
  std::string text;
  for (int i = 0; i < count; ++i) text += element;
  return text;
}

// name elements, each inside the one before, around the inner text.
inline std::string Nested(const std::string& name, const std::string& inner = "x", int depth = kCount) {
  return Siblings("<" + name + ">", depth) + inner + Siblings("</" + name + ">", depth);
}

}  // namespace hostile
