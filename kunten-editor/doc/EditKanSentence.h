#pragma once
// The kunten editor's root node: one kanbun passage of blocks and line ends, broken into
// columns of the document's line length in a single layout box. Every column is placed and
// counted in the extent, however many there are. A float at the left or right end starts a
// column, and the columns beside it are shorter by its length.

#include <vector>

#include "model/EditContainer.h"

class CEditBox;
class CEditCaret;

class CEditKanSentence : public CEditContainer {
  DECLARE_SERIAL(CEditKanSentence)

 public:
  CEditKanSentence();
  ~CEditKanSentence() override;

  // A new kanbun line end at the end of the passage.
  void AppendLineEnd();

  CEditNode* NodeFromPoint(int x, int y, int* pAfter) override;
  void Measure(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) override;
  void Arrange(EDIT_LAYOUT_PARAM* pParam, int bVertical) override;
  void Draw(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) override;

  // The node of the neighbouring line under the node (at its start with the caret's kept x,
  // else the line's last node); the node itself when there is no such line.
  CEditNode* GetNodeOnPrevLine(CEditNode* pNode, CEditCaret* pCaret);
  CEditNode* GetNodeOnNextLine(CEditNode* pNode, CEditCaret* pCaret);

 private:
  struct LINE_BREAKER;
  // The float that the lines being placed stand beside.
  struct FLOAT_STATE {
    int bottom = 0;  // where it ends across the lines
    int length = 0;  // of a left float, from the start of the lines
    int side = 0;
    int hangingIndent = 0;  // a question number's length moves a left float past it
    BOOL Beside(int lineTop) const { return lineTop < bottom; }
  };

  static constexpr int kFloatLeft = 1;
  static constexpr int kFloatRight = 2;
  // The side of a float at the left or right end of the lines, else 0: a float of neither
  // side stands in its line as any other node.
  static int FloatSide(const CEditNode& node);

  std::vector<CEditNode*> EditChildren() const;
  void NumberKasen();
  void PlaceFloats(const EDIT_LINE_INFO& line, int y, int boxLength, const EDIT_LAYOUT_PARAM& param, int bVertical,
                   FLOAT_STATE& floats);
  void PlaceLine(CEditBox& box, const EDIT_LINE_INFO& line, int lineNumber, int y, const EDIT_LAYOUT_PARAM& param,
                 int bVertical, FLOAT_STATE& floats, int align);
  // The last alignment found, which holds for every index from `from` up to `to`.
  struct ALIGNMENT_SCAN {
    int from = -1;
    int to = -2;
    int align = 0;
  };
  // The alignment of the paragraph whose line end closes the line starting at the index; the
  // lines come in order, so one scan serves every line of a paragraph.
  int AlignmentFrom(int index, ALIGNMENT_SCAN& scan) const;
  CEditNode* NodeOnLine(CEditNode* pNode, CEditCaret* pCaret, int nStep);
  CEditNode* LineNode(const EDIT_LINE_INFO& line, BOOL bFirst) const;
};
