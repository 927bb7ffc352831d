#pragma once
// The points of one question part, kept across a search whose result replaces the sheet.

#include "model/MondaiInfo.h"
#include "model/HaitenInfo.h"
#include "platform/Object.h"

class CHaitenBackup : public CObject {
 public:
  int m_nKind = 0;
  int m_nIndex = 0;  // of the points node among its parent's children
  int m_bHidden = 0;
  HAITEN_INFO m_haiten;
  CMondaiInfo m_mondaiInfo;
};
