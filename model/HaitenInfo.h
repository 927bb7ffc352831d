#pragma once
// The points record of one question: form, counts, visibility and the framing bracket.

#include "model/StringW.h"

struct HAITEN_INFO {
  // 1 "%d点", 2 "各%d点×%d＝%d点", 3 "各%d点：計%d点", 4 "計%d点"; others show " --- 点".
  enum Form { FormPlain = 1, FormEachCount = 2, FormEachSum = 3, FormSum = 4 };

  HAITEN_INFO();
  HAITEN_INFO(const HAITEN_INFO& other) = default;
  ~HAITEN_INFO();
  HAITEN_INFO& operator=(const HAITEN_INFO& other) = default;

  void Reset();
  // The counts the sheet's file keeps for the form: the others read back as 0.
  bool KeepsEach() const { return m_nForm == FormEachCount || m_nForm == FormEachSum; }
  bool KeepsCount() const { return m_nForm == FormEachCount; }
  bool KeepsTotal() const { return m_nForm >= FormPlain && m_nForm <= FormSum; }
  // Sets the counts the file does not keep to 0, so that the record is what reading gives back.
  void DropUnkeptCounts();
  // Whether the file keeps the record at all: only with a points value its form keeps.
  bool IsWritten() const { return (KeepsEach() && m_nEach > 0) || (KeepsTotal() && m_nTotal > 0); }

  int m_nForm;
  int m_nSpare;
  int m_nEach;
  int m_nCount;
  int m_nTotal;
  int m_bVisible;
  CStringW m_strFence;  // "（" or "［"
};
