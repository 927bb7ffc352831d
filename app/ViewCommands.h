#pragma once
// The view's place on the command route: the view's own commands, then its document's.

#include "ui/CmdTarget.h"

class CVorelDoc;
class CVorelView;

class CViewCommands : public CCmdTarget {
 public:
  explicit CViewCommands(CVorelView* pView) : m_pView(pView) {}

  BOOL OnCmdMsg(UINT nID, CmdCode nCode, CCmdUI* pCmdUI) override;

  // Always enabled: with nothing to take back or repeat they do nothing.
  void OnEditUndo();
  void OnEditRedo();
  void OnEditClear();
  void OnViewLineEnds();
  void OnUpdateViewLineEnds(CCmdUI* pCmdUI);
  void OnViewZoom();
  void OnFormatFont();
  void OnUpdateNeedSelection(CCmdUI* pCmdUI);
  void OnUpdatePagePane(CCmdUI* pCmdUI);

  // Clipboard, pictures, floating frames and text boxes.
  void OnEditCopy();
  void OnEditCut();
  void OnEditPaste();
  void OnCopyText();
  void OnCopyObject();
  void OnEditSelectAll();
  void OnUpdateEditSelectAll(CCmdUI* pCmdUI);
  void OnInsertInlineImage();
  void OnInsertFloatImage();
  void OnImageSizeMode();
  void OnUpdateImageSizeMode(CCmdUI* pCmdUI);
  void OnFloatLeft();
  void OnUpdateFloatLeft(CCmdUI* pCmdUI);
  void OnFloatRight();
  void OnUpdateFloatRight(CCmdUI* pCmdUI);
  void OnInsertTextBox();
  void OnUpdateInsertTextBox(CCmdUI* pCmdUI);
  void OnDeleteTextBox();
  void OnUpdateDeleteTextBox(CCmdUI* pCmdUI);
  void OnSetPoints();

 private:
  CVorelDoc* GetDocument() const;

  CVorelView* m_pView;
};
