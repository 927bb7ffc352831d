#pragma once
// The process-wide writing direction is the given one while a tree is laid out or drawn, and
// what it was again afterwards.

#include "model/GdiCache.h"

class CDirectionScope {
 public:
  explicit CDirectionScope(int bVertical) : m_bSaved(g_bVerticalWriting) { g_bVerticalWriting = bVertical; }
  ~CDirectionScope() { g_bVerticalWriting = m_bSaved; }
  CDirectionScope(const CDirectionScope&) = delete;
  CDirectionScope& operator=(const CDirectionScope&) = delete;

 private:
  int m_bSaved;
};
