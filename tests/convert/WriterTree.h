#pragma once
// Builds the trees that the writer tests hand to a writer: characters, text and line ends.

#include <string>

#include "model/EditCR.h"
#include "model/EditChar.h"
#include "platform/WinTypes.h"

class CWriterTree {
 protected:
  template <class T>
  static T* Add(CEditNode& parent, T* child) {
    parent.AppendChild(child);
    return child;
  }
  static CEditChar* AddChar(CEditNode& parent, char16_t ch, COLORREF color = 0x0000FF, int nStyle = 0) {
    auto* c = Add(parent, new CEditChar(ch));
    c->m_crColor = color;
    c->m_kasen.Modify([&](KASEN_RENBAN_FIELDS& k) { k.nNumberStyle = nStyle; });
    return c;
  }
  static void AddText(CEditNode& parent, const std::u16string& text, COLORREF color = 0x0000FF) {
    for (char16_t ch : text) AddChar(parent, ch, color);
  }
  static void AddLineEnd(CEditNode& parent) { Add(parent, new CEditCR); }
};
