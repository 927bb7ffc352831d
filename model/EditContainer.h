#pragma once
// A node whose children are laid out in lines, written into layout boxes; the base of every
// container class.

#include <functional>
#include <vector>

#include "model/BlockLineRelatedProperties.h"
#include "model/BlockMarginProperties.h"
#include "model/EditNode.h"

class CEditBox;
struct EDIT_LINE_INFO;

class CEditContainer : public CEditNode, public CBlockMarginProperties, public CBlockLineRelatedProperties {
  DECLARE_SERIAL(CEditContainer)

 public:
  CEditContainer();
  explicit CEditContainer(DWORD nType);
  ~CEditContainer() override;

  void Serialize(CArchive& ar) override;

  CEditNode* NodeFromPoint(int x, int y, int* pAfter) override;
  void Measure(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) override;
  void Arrange(EDIT_LAYOUT_PARAM* pParam, int bVertical) override;
  void Draw(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) override;
  CEditNode* GetFirstCaretChild() override;
  const CBlockLineRelatedProperties* GetLineProperties() const override { return this; }

  virtual CEditNode* FindLineBreakFrom(CEditNode* pChild);
  virtual CEditNode* GetFirstLineBreak();
  virtual void DrawUnderline(CDC* pDC, CCoordMapper* pMapper, CEditNode* pFirst, CEditNode* pLast);
  virtual void DrawLineThrough(CDC* pDC, CCoordMapper* pMapper, CEditNode* pFirst, CEditNode* pLast);
  virtual void DrawRunBorder(CDC* pDC, CCoordMapper* pMapper, CEditNode* pFirst, CEditNode* pLast);
  virtual void DrawKasenNumber(CDC* pDC, CCoordMapper* pMapper, CEditNode* pFirst, CEditNode* pLast);
  virtual void DrawBorderAfter(CDC* pDC, CCoordMapper* pMapper);
  virtual void DrawBorderBefore(CDC* pDC, CCoordMapper* pMapper);

  void RemoveAllBoxes();
  // Clears the measured extents and the boxes; FALSE for a hidden container, which keeps none.
  BOOL StartMeasure();
  int GetBoxCount() const { return int(m_arrBoxes.size()); }
  CEditBox* GetBox(int index) const;

  // The first child of the box, found by halving: measuring numbers the boxes in child order.
  // A child that is no editor node counts as one of a later box.
  virtual int FirstChildOfBox(int nBox) const;
  // Past the last child of the box, whose first child is nFirst.
  virtual int EndOfBox(int nBox, int nFirst) const;
  // Each box the test picks drawn alone, in order; a numbered run carried into it from the box
  // before is not numbered again.
  void DrawBoxesWhere(CDC* pDC, CCoordMapper* pMapper, const std::function<bool(const CEditBox&)>& picks);

  // The side of a floating frame: 1 left, 2 right, else placed where it stands.
  virtual int GetFloatSide() const { return 0; }

  std::vector<CEditBox*> m_arrBoxes;  // owned

 protected:
  // Measures every child once, sharing one font along runs of plain characters.
  void MeasureChildren(CDC* pDC, CCoordMapper* pMapper, const EDIT_LAYOUT_PARAM& param);
  // The same for the children from nFrom up to nTo.
  void MeasureChildRange(CDC* pDC, CCoordMapper* pMapper, const EDIT_LAYOUT_PARAM& param, int nFrom, int nTo);
  // Whether the child is drawn in this pass: all of them, or those of the box being drawn.
  virtual BOOL TakesPart(const CEditNode* pChild, const EDIT_LAYOUT_PARAM* pParam) const;

 private:
  struct LINE_PLACER;

  void LoadBoxes(CArchive& ar);
  void BreakLines(CEditBox& box, const EDIT_LAYOUT_PARAM& param);
  void ComputeOwnSize(const CEditBox& box, int nFloatBottom, BOOL bSideFloat, const EDIT_LAYOUT_PARAM& param);
  void PlaceChildren(CEditBox& box, const EDIT_LAYOUT_PARAM& param, int bVertical);
  // The first line end from the index on, null past a null child; pStop gets where the scan
  // ended, so that the answer holds for every index up to there.
  CEditNode* LineBreakAtOrAfter(int index, int* pStop = nullptr) const;

  struct CHILD_RANGE {
    int from;
    int to;
  };
  // The children a draw pass visits: every one, or those of the filtered box.
  CHILD_RANGE DrawnRange(const EDIT_LAYOUT_PARAM* pParam) const;
  CEditNode* LastChildBefore(int nIndex) const;

  using Painter = void (CEditContainer::*)(CDC*, CCoordMapper*, CEditNode*, CEditNode*);
  struct RUN_PASS;

  void DrawBackgrounds(CDC* pDC, CCoordMapper* pMapper, const EDIT_LAYOUT_PARAM* pParam);
  void DrawChildren(CDC* pDC, CCoordMapper* pMapper, const EDIT_LAYOUT_PARAM* pParam);
  void DrawDecorationRuns(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam);
  void RunPass(CDC* pDC, CCoordMapper* pMapper, const EDIT_LAYOUT_PARAM* pParam, int kind, Painter painter);
  CEditNode* LastTakingPart(const EDIT_LAYOUT_PARAM* pParam) const;
};

// The label of the numbered run that starts at the node, by its numbering style.
void FormatRunNumber(const CEditNode& first, CStringW& text);
