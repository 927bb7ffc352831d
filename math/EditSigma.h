#pragma once
// The summation sign alone in a slot: a Mincho Σ measured and drawn at twice the height of
// what follows it, standing on its line by its middle, its ink centred in its box and narrowed
// to it when wider.

#include "math/EditMathChar.h"
#include "math/MathNodeTypes.h"
#include "math/SignInk.h"

class CEditSigma : public CEditMathChar {
  DECLARE_SERIAL(CEditSigma)

 public:
  CEditSigma();
  ~CEditSigma() override;

  void Serialize(CArchive& ar) override;
  void Measure(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) override;
  void Arrange(EDIT_LAYOUT_PARAM* pParam, int bVertical) override;
  void Draw(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) override;

  LOGFONTA m_lfGlyph{};
  // What the box leaves off the glyph's extent: the wide Σ does not push its neighbours away.
  int m_nLeftShift = 0;

 private:
  CSignInk m_ink;
};

// Centres a big-operator sign on its line's half-height line.
void ArrangeBigOperatorSign(CEditNode& sign, const EDIT_LAYOUT_PARAM& param);
