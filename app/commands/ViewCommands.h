/*
 * Declares the command target through which a view's commands are reached; its one data member is
 * a pointer to that view. Many handlers come in pairs: OnX runs a command, and OnUpdateX gets a
 * CCmdUI through which the command is enabled, checked or relabelled. The pairing is not complete,
 * since some update handlers serve several commands and some actions have none of their own.
 * CVorelView has methods of the same names for many of these, and they do the work on the caret,
 * the selection and the document.
 */
#pragma once
// The view's place on the command route: the view's own commands, then its document's.

#include "ui/CmdTarget.h"

// Both classes are used here only through pointers, so forward declarations are enough and the
// view's header stays out of this one.
class CVorelDoc;
class CVorelView;

class CViewCommands : public CCmdTarget {
 public:
  // Keeps the plain pointer without checking it, so the view must outlive this object.
  explicit CViewCommands(CVorelView* pView) : m_pView(pView) {}

  BOOL OnCmdMsg(UINT nID, CmdCode nCode, CCmdUI* pCmdUI) override;

  // Always enabled: with nothing to take back or repeat they do nothing.
  void OnEditUndo();
  void OnFilePrint();
  void OnFilePrintPreview();
  void OnEditRedo();
  void OnEditClear();
  void OnViewLineEnds();
  void OnUpdateViewLineEnds(CCmdUI* pCmdUI);
  void OnViewZoom();
  void OnFormatFont();
  // Shared by commands that need a selection: the view's method of this name enables them only
  // while the caret has an anchor.
  void OnUpdateNeedSelection(CCmdUI* pCmdUI);
  void OnUpdatePagePane(CCmdUI* pCmdUI);
  void OnEditKimeiran();
  void OnInsertMajorQuestion();
  void OnInsertMinorQuestion();
  void OnDeleteMajorQuestion();
  void OnUpdateDeleteMajorQuestion(CCmdUI* pCmdUI);
  void OnDeleteMinorQuestion();
  void OnUpdateDeleteMinorQuestion(CCmdUI* pCmdUI);
  void OnMoveQuestionBefore();
  void OnUpdateMoveQuestionBefore(CCmdUI* pCmdUI);
  void OnMoveQuestionAfter();
  void OnUpdateMoveQuestionAfter(CCmdUI* pCmdUI);
  void OnFieldSizeMode();
  void OnUpdateFieldSizeMode(CCmdUI* pCmdUI);
  void OnInsertDmonno();
  void OnUpdateInsertDmonno(CCmdUI* pCmdUI);
  void OnInsertMonno();
  void OnUpdateInsertMonno(CCmdUI* pCmdUI);
  void OnUpdateFormulaMode(CCmdUI* pCmdUI);
  void OnViewCyukai();
  void OnUpdateViewCyukai(CCmdUI* pCmdUI);
  void OnInsertCyukai();
  void OnUpdateInsertCyukai(CCmdUI* pCmdUI);
  void OnConvertToCyukai();
  void OnUpdateConvertToCyukai(CCmdUI* pCmdUI);
  void OnReleaseCyukai();
  void OnUpdateReleaseCyukai(CCmdUI* pCmdUI);
  void OnInsertPageBreak();
  void OnUpdateInsertPageBreak(CCmdUI* pCmdUI);
  void OnDeletePageBreak();
  void OnUpdateDeletePageBreak(CCmdUI* pCmdUI);
  void OnInsertKasenRenban();
  void OnUpdateInsertKasenRenban(CCmdUI* pCmdUI);
  void OnRemoveKasenRenban();
  void OnUpdateRemoveKasenRenban(CCmdUI* pCmdUI);
  void OnKasenRenbanSettings();
  void OnUpdateKasenRenbanSettings(CCmdUI* pCmdUI);
  void OnFurigana();
  void OnUpdateFurigana(CCmdUI* pCmdUI);
  void OnFuriganaDelete();
  void OnUpdateFuriganaDelete(CCmdUI* pCmdUI);
  void OnQuestionSearch();
  void OnUpdateQuestionSearch(CCmdUI* pCmdUI);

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
  // The view's three insert checks differ: this one refuses only inside a page break, the inline
  // one asks whether the place can hold a picture, and the float one whether it can hold a frame.
  void OnUpdateInsertAtCaret(CCmdUI* pCmdUI);
  void OnUpdateInsertInline(CCmdUI* pCmdUI);
  void OnUpdateInsertFloat(CCmdUI* pCmdUI);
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

  // Character and paragraph formatting.
  void OnFormatBold();
  void OnFormatItalic();
  void OnFormatCondensed();
  void OnFormatExpanded();
  void OnFormatSubscript();
  void OnFormatSuperscript();
  void OnAlignLeft();
  // Top and bottom are no alignments of their own: the view applies the values of left and right
  // for them, which is why only those two have update handlers.
  void OnAlignTop();
  void OnAlignRight();
  void OnAlignBottom();
  void OnAlignCenter();
  void OnAlignJustify();
  void OnAlignDistribute();
  void OnFormatBullet();
  // The command id is passed on here and in the five handlers below, so one handler can serve
  // several ids and tell them apart.
  void OnFormatUnderlineStyle(UINT nID);
  void OnFormatStrikeOutStyle(UINT nID);
  void OnFormatTextColor(UINT nID);
  void OnFormatBackColor(UINT nID);
  void OnFormatHatch(UINT nID);
  void OnFormatBorderStyle(UINT nID);
  void OnUpdateFormatBold(CCmdUI* pCmdUI);
  void OnUpdateFormatItalic(CCmdUI* pCmdUI);
  // The view sets this check for any underline style, so it does not tell which style is on.
  void OnUpdateFormatUnderline(CCmdUI* pCmdUI);
  void OnUpdateFormatStrikeOut(CCmdUI* pCmdUI);
  void OnUpdateFormatCondensed(CCmdUI* pCmdUI);
  void OnUpdateFormatExpanded(CCmdUI* pCmdUI);
  void OnUpdateFormatSubscript(CCmdUI* pCmdUI);
  void OnUpdateFormatSuperscript(CCmdUI* pCmdUI);
  void OnUpdateFormatBorder(CCmdUI* pCmdUI);
  void OnUpdateAlignLeft(CCmdUI* pCmdUI);
  void OnUpdateAlignRight(CCmdUI* pCmdUI);
  void OnUpdateAlignCenter(CCmdUI* pCmdUI);
  void OnUpdateAlignJustify(CCmdUI* pCmdUI);
  void OnUpdateAlignDistribute(CCmdUI* pCmdUI);
  void OnUpdateFormatBullet(CCmdUI* pCmdUI);
  void OnInsertTable();
  void OnUpdateInsertTable(CCmdUI* pCmdUI);
  void OnTableFormat();
  void OnUpdateTableFormat(CCmdUI* pCmdUI);
  void OnQuestionNumberFormat();
  void OnInsertObject();
  void OnInsertFloatObject();
  void OnCancelEditCntr();
  void OnKuntenFrameSetting();
  void OnUpdateKuntenFrameSetting(CCmdUI* pCmdUI);
  void OnKuntenFrameDelete();
  void OnUpdateKuntenBlock(CCmdUI* pCmdUI);
  void OnKuntenErase(UINT nID);
  void OnKuntenFrame();
  void OnUpdateKuntenFrame(CCmdUI* pCmdUI);

 private:
  CVorelDoc* GetDocument() const;

  CVorelView* m_pView;
};
