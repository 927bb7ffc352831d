#pragma once
// Places pasted nodes before the caret, each adapted to where the caret stands: a formula,
// kanbun, an in-text answer or running text. Every insertion is recorded in the paste group.

#include <functional>
#include <memory>
#include <vector>

#include "app/doc/SheetFileBound.h"

class CEditCaret;
class CEditNode;
class CUndoGroup;

class CNodeListPaste {
 public:
  // floatAtCaret puts a new floating frame at the caret and the caret into it; FALSE where
  // none can go, and the object or picture then stands in the line, as the insert commands put it.
  CNodeListPaste(CEditCaret* pCaret, CUndoGroup* pGroup, std::function<bool()> floatAtCaret);

  // Inside an in-text answer no answer frame, nested answer nor line end is pasted.
  static void FilterForAnswer(std::vector<std::unique_ptr<CEditNode>>* pNodes);
  // Whether the caret node or one of its ancestors is an in-text answer.
  static bool IsInAnswer(const CEditNode* pCaretNode);

  // The least the nodes add to the sheet placed before the caret: nothing but in a question's
  // running text, where characters, line ends and kanbun blocks surely go in, up to an object.
  static CSheetFileBound::SIZE_BOUND LeastAdded(const std::vector<std::unique_ptr<CEditNode>>& nodes,
                                                const CEditNode* pCaretNode);

  // Whether every frame, object and picture of the nodes finds a place at the caret: none does
  // in a formula or a kanbun block, and a frame needs a question's text to stand in.
  static bool FramesFindAPlace(const std::vector<std::unique_ptr<CEditNode>>& nodes, CEditNode* pCaretNode);

  // Places the node or drops it (always at a page break, and every points node); a failure raises, leaving what was placed before.
  void Place(std::unique_ptr<CEditNode> node);

 private:
  void PlaceInFormula(std::unique_ptr<CEditNode> node);
  void PlaceInKanbun(std::unique_ptr<CEditNode> node);
  void PlaceInText(std::unique_ptr<CEditNode> node);
  void PlaceContentOf(std::unique_ptr<CEditNode> node);
  void InsertElement(std::unique_ptr<CEditNode> node);
  void Insert(std::unique_ptr<CEditNode> node);
  void InsertBefore(std::unique_ptr<CEditNode> node, CEditNode* pBefore);
  void PlaceFrame(std::unique_ptr<CEditNode> node);

  CEditCaret* m_pCaret;
  CUndoGroup* m_pGroup;
  std::function<bool()> m_floatAtCaret;
  // Frames pasted inside an element of the text go after it, in the order pasted.
  CEditNode* m_pFramesHolder = nullptr;
  CEditNode* m_pFramesBefore = nullptr;
};
