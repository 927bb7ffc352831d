#include "elements/EditGai.h"

#include <memory>

#include "model/EditCR.h"
#include "model/XslElements.h"

IMPLEMENT_SERIAL(CEditGai, CEditSentence, 1)

// A text box has the part kind reading gives it from its creation on.
CEditGai::CEditGai() {
  m_nType = NTYPE_EDITGAI;
  m_nKind = CXslApplyTemplates::PartGai;
}

void CEditGai::AppendLineEnd() {
  try {
    auto lineEnd = std::make_unique<CEditCR>();
    if (AppendChild(lineEnd.get()) >= 0) lineEnd.release();
  } catch (...) {
  }
}
