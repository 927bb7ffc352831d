#pragma once
// One kanbun block shown magnified, so that its marks can be edited by keyboard, input method,
// palette and mouse. The pane holds its own tree, caret, clipboard handling and undo history:
// nothing outside it changes until its owner takes the block back.

#include <QImage>
#include <QMenu>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "model/CoordMapper.h"
#include "model/DocumentServices.h"
#include "model/EditCaret.h"
#include "model/EditEditKan.h"
#include "model/EditViewServices.h"
#include "model/StringW.h"
#include "platform/ImeComposition.h"
#include "platform/InputMethod.h"

class CDC;
class QPainter;
class CEditKan;
class CKuntenTracker;
class CUndoGroup;

class CKuntenEditWnd : public QWidget, public CDocumentServices, public CEditViewServices {
 public:
  explicit CKuntenEditWnd(QWidget* parent = nullptr);
  ~CKuntenEditWnd() override;
  CKuntenEditWnd(const CKuntenEditWnd&) = delete;
  CKuntenEditWnd& operator=(const CKuntenEditWnd&) = delete;

  void Reset();
  // The kanji's font height (0.01 mm) is shown as large as a 10.5-point kanji at zoom 100.
  void SetCharHeight(int nHeight);
  void SetVertical(BOOL bVertical);
  BOOL IsVertical() const { return m_mapper.m_bVertical != 0; }
  void RecalcLayout(CDC* pDC = nullptr);
  BOOL UpdateCaret(BOOL bPickFont);

  CEditKan* GetKanbunNode() const;
  // Puts the block in the pane and hands back the one it held, or null.
  CEditKan* SwapKanbun(CEditKan* pBlock);
  void SetHyphen(BOOL bHyphen);
  BOOL GetHyphen() const;

  BOOL GetOpenBracketText(CStringW& text) const;
  BOOL GetCloseBracketText(CStringW& text) const;
  BOOL GetPunctuationText(CStringW& text) const;
  BOOL GetKaeritenText(CStringW& text) const;
  void SetOpenBracketText(const CStringW& text, const char* pszFace);
  void SetCloseBracketText(const CStringW& text, const char* pszFace);
  void SetPunctuationText(const CStringW& text, const char* pszFace);
  void SetKaeritenText(const CStringW& text, const char* pszFace);

  void CaretToOpenBracket();
  void CaretToCloseBracket();
  void CaretToPunctuation();
  void CaretToKaeriten();
  void SelectKuntenText();
  void SelectKanbunSentence();

  // Characters as the keyboard sends them: control codes run commands, bytes of the ANSI code
  // page wait for their trail byte.
  void TypeChar(UINT nChar);
  BOOL TypeText(const CStringW& text, const std::function<void(char16_t, LOGFONTA*)>& rule = nullptr);
  BOOL InsertComposition(const CStringW& text);
  // Gives each character of an input method's result its font; none keeps the caret's.
  using INPUT_FONT_RULE = std::function<void(char16_t c, LOGFONTA* pFont)>;
  void SetInputFontRule(INPUT_FONT_RULE rule) { m_inputFontRule = std::move(rule); }
  BOOL OnPaletteChar(char16_t ch, const LOGFONTA* pFont);
  BOOL OnKeyDown(int nKey, BOOL bShift);
  BOOL DoBackspace();
  BOOL DoDelete();
  BOOL DoNewLine();

  void OnTrackRect(const RECT& rect);
  void OnContextMenu(const QPoint& point);
  void OnEditCopy();
  void OnEditCut();
  void OnEditPaste();
  void OnEditUndo();
  void OnEditRedo();
  void RunCommand(UINT nID);
  // Runs the popup in place of exec, for tests.
  std::function<void(QMenu&, const QPoint&)> m_popupRunner;

  // The pane's own history, newest group at the head.
  int PushUndo(CUndoGroup* pGroup) override;
  void ClearUndo();
  CUndoGroup* GetUndoRecord();
  CUndoGroup* GetRedoRecord();
  BOOL IsInUndoRecords(const CEditNode* pNode) const;
  int GetUndoCount() const { return int(m_undoList.size()); }
  int GetUndoIndex() const { return m_nUndoIndex; }

  // The frame, the block, its selection and the outlines of its part boxes, in device pixels.
  void DrawPane(CDC* pDC);
  QImage Render();

  CEditEditKan& Root() { return m_root; }
  CEditCaret& Caret() { return m_caret; }
  CCoordMapper& Mapper() { return m_mapper; }
  int GetMarginX() const { return m_nMarginX; }
  int GetMarginY() const { return m_nMarginY; }
  int m_bPainted = 0;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  // CDocumentServices and CEditViewServices, for the replay of the pane's records.
  void AddPendingDelete(CEditNode*) override {}
  void RemovePendingDelete(CEditNode*) override {}
  void SetNameFieldOnPage(int, int) override {}
  void SetKanbunHyphen(CEditNode* pKanbunBlock, int bHyphen) override;
  void SetCaretNode(CEditNode* pNode) override;
  void SetInteractionMode(int) override {}
  void SetEditedNameField(CEditNode*) override {}
  void SaveCaretContext() override {}

  // Runs an edit in one group, records what it changed, also when it fails half way.
  BOOL RunEdit(const std::function<BOOL(CUndoGroup*)>& edit, BOOL bPickFont = TRUE);
  void AfterEdit(BOOL bPickFont);
  void DeleteSelectionInto(CUndoGroup* pUndo);
  BOOL MoveCaret(CEditNode* (CEditNode::*pfnMove)(CEditCaret*, BOOL), BOOL bExtend);
  void PickCaretFont(CEditNode* pNode);
  void CaretToBox(CEditNode* pBox);
  void Invalidate();
  void UpdateCursor();
  void SetMapping(CDC* pDC) const;
  POINT ClientToLayout(POINT point) const;
  POINT LayoutToClient(POINT point) const;
  CEditNode* HitTest(POINT client, int* pAfter);
  void OutlinePartBoxes(CDC* pDC);
  LOGFONTA CompositionFont() const;
  bool MeasurePreedit(COMPOSITION_LAYOUT* pLayout) const;
  void DrawPreedit(QPainter& painter) const;

  void PasteNodeList(const QByteArray& bytes);
  void PasteText(const std::u16string& text, BOOL bUnicode);
  void Replay(BOOL bUndo);
  void DestroyGroup(std::unique_ptr<CUndoGroup> group);

  CEditEditKan m_root;
  int m_nMarginX = 300;
  int m_nMarginY = 100;
  CCoordMapper m_mapper;
  POINT m_ptDrawOrigin{0, 0};
  RECT m_rcCaret{0, 0, 0, 0};
  POINT m_ptIme{0, 0};
  LOGFONTA m_lfDefault{};
  CEditCaret m_caret;
  unsigned char m_nLeadByte = 0;
  bool m_bLeadByteHeld = false;
  std::deque<std::unique_ptr<CUndoGroup>> m_undoList;
  int m_nUndoIndex = -1;
  std::unique_ptr<CKuntenTracker> m_pTracker;
  bool m_bTrackChanged = false;
  CImeComposition m_composition;
  HWND m_hWnd = nullptr;
  INPUT_FONT_RULE m_inputFontRule;
};
