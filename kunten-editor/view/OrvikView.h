#pragma once
// The kunten editor's view: the passage in vertical columns from right to left, drawn through
// a back buffer as it prints, with a caret, the input method's composition at the caret,
// scrolling and, while the object is in place, an item that grows to the left as columns are
// added. Layout never depends on the view's zoom or scroll position.

#include <QAbstractScrollArea>
#include <QImage>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>

#include "kunten-editor/doc/OrvikDocView.h"
#include "model/CoordMapper.h"
#include "model/EditCaret.h"
#include "model/EditViewServices.h"
#include "model/StringW.h"
#include "platform/ImeComposition.h"
#include "resources/Resource.h"
#include "ui/CmdTarget.h"
#include "ui/NotifyTracker.h"
#include "ui/PaletteTarget.h"

struct HWND__;
using HWND = HWND__*;

class CCmdUI;
class CDC;
class CEditKanSentence;
class CFormatWalker;
class CCharacterProperties;
class CKasenRenbanDlg;
class CKasenRenbanProperties;
class CKuntenInput;
class COrvikViewHost;
class CMessageService;
class COrvikDoc;
class COwnerDrawMenu;
class CUndoGroup;
class QPagedPaintDevice;
class QPrinter;

// The node-list clipboard format, registered before the application starts.
extern const char* g_cfListChar;

class COrvikView : public QAbstractScrollArea,
                   public COrvikDocView,
                   public CEditViewServices,
                   public CPaletteTarget,
                   public CCmdTarget {
  Q_OBJECT

 public:
  enum SCROLL_CODE { SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN, SB_THUMBPOSITION, SB_THUMBTRACK };
  static constexpr SCROLL_CODE SB_PAGELEFT = SB_PAGEUP;
  static constexpr SCROLL_CODE SB_PAGERIGHT = SB_PAGEDOWN;
  static constexpr int kDefaultInputHeight = 371;  // 10.5 pt
  static constexpr int kWindowOriginY = -3;

  explicit COrvikView(COrvikDoc* pDoc, QWidget* pParent = nullptr);
  ~COrvikView() override;

  COrvikDoc* GetDocument() const { return m_pDoc; }
  CEditKanSentence* GetRoot() const;
  HWND GetSafeHwnd() const { return m_hWnd; }
  // The program's message boxes; null shows none.
  void SetMessageService(CMessageService* pMessages) { m_pMessages = pMessages; }

  // The kunten settings dialog while the kunten input runs, else null; hint 10 closes it.
  void SetKuntenDialog(QWidget* pDialog) { m_pKuntenDialog = pDialog; }
  // Esc while in place: the object's user interface goes.
  void OnCancelEditSrvr();

  void ResetEditState();
  void OnInitialUpdate();
  void OnUpdate(COrvikDocView* pSender, LPARAM lHint, CObject* pHint) override;
  // The document's layout pass; null measures on a context of the document's own.
  void RecalcLayout(CDC* pDC = nullptr);

  // Mapping: the screen has its window origin at (-client width, -3).
  void SetMapping(CDC* pDC) const;
  void OnPrepareDC(CDC* pDC, BOOL bPrinting = FALSE);
  POINT GetWindowOrigin() const;
  void ClientToModel(POINT* pPoint) const;
  void ModelToClient(POINT* pPoint) const;
  void ModelToClientRect(RECT* pRect) const;
  CCoordMapper& GetMapper() { return m_mapper; }

  // Painting and printing.
  void OnDraw(CDC* pDC);
  void DrawSelectionNow();
  void Invalidate();
  void InvalidateRect(const QRect& rect);
  // The whole passage on one page of the device, without the selection; FALSE without a root.
  BOOL PrintPassage(QPagedPaintDevice* pDevice);
  void OnPrint(CDC* pDC);
  QRect GetDirtyRect() const { return m_rcDirty; }
  int GetLayoutPassCount() const { return m_nLayoutPasses; }

  // Caret and scrolling.
  void UpdateCaret(BOOL bPickFont);
  void RefreshCaret() override;
  const RECT& GetCaretRect() const { return m_rcCaret; }
  QRect GetCaretBar() const { return m_bCaretCreated ? m_rcCaretBar : QRect(); }
  CEditCaret& GetCaret() { return m_caret; }
  void UpdateScrollSizes(const SIZE* pSize = nullptr);
  void OnVScroll(SCROLL_CODE nCode, int nTrackPos = 0);
  void OnHScroll(SCROLL_CODE nCode, int nTrackPos = 0);
  void ScrollCaretIntoView();
  void AutoScrollToPoint(int x, int y);
  // The scroll bar's thickness in 0.01 mm along and across the lines.
  SIZE ScrollMargin() const;
  // The client area in 0.01 mm: cx along the lines, cy across them.
  SIZE VisibleExtent() const;
  void AdjustInPlaceItem();

  // Keyboard, input method and palette.
  void OnChar(UINT nChar);
  void TypeChar(UINT nChar);
  // Each character (a surrogate pair is one) before the caret, all in one undo group;
  // control characters never enter.
  BOOL TypeText(const CStringW& text, BOOL bImeResult = FALSE);
  BOOL DoBackspace();
  BOOL DoNewLine();
  BOOL OnEditClear();
  LRESULT OnPaletteChar(char16_t ch, const LOGFONTA* pFont) override;
  // A passage always runs in vertical columns; typed text takes the caret's new font.
  BOOL IsVerticalWriting() const override { return TRUE; }
  LOGFONTA GetInputFont() const override { return m_caret.m_lfNew; }
  void SetInputFont(const LOGFONTA& lf) override { m_caret.m_lfNew = lf; }
  void OnKeyDown(int nKey, BOOL bShift);
  void MoveCaretByKey(int nKey, BOOL bShift);
  const QString& GetPreeditText() const { return m_composition.Text(); }
  LOGFONTA CompositionFont() const;

  // Mouse, selection and context menus; points are client pixels.
  void OnLButtonDown(UINT nFlags, POINT point);
  void OnLButtonDblClk();
  void OnRButtonDown(POINT point);
  void SelectInRect(const RECT& rect);
  // Commands the view posts go out after the current event, through the command target.
  void SetCommandTarget(CCmdTarget* pTarget) { m_pCommandTarget = pTarget; }
  void PostCommand(UINT nID);
  // Shows a context menu at a screen point; tests replace it.
  using PopupRunner = std::function<void(COwnerDrawMenu& menu, RESOURCE_ID nMenu, const QPoint& ptScreen)>;
  void SetPopupRunner(PopupRunner runner) { m_popupRunner = std::move(runner); }

  // The view's commands: the clipboard, select all, clear, undo, redo and print.
  BOOL OnCmdMsg(UINT nID, CmdCode nCode, CCmdUI* pCmdUI) override;
  void OnEditCopy();
  void OnEditCut();
  void OnEditPaste();
  // Damaged bytes paste nothing; FALSE then.
  BOOL PasteNodeList(const QByteArray& bytes);
  BOOL PasteText(const std::u16string& text);
  void OnEditSelectAll();
  void OnEditUndo();
  void OnEditRedo();
  void OnEditClearCommand() { OnEditClear(); }
  void OnUpdateEditCopy(CCmdUI* pCmdUI);
  void OnUpdateEditSelectAll(CCmdUI* pCmdUI);
  void OnUpdateAlwaysEnabled(CCmdUI* pCmdUI);
  // The print dialog, then the passage on the chosen printer; tests replace the dialog.
  using PrintDialogRunner = std::function<bool(QPrinter& printer)>;
  void SetPrintDialogRunner(PrintDialogRunner runner) { m_printDialog = std::move(runner); }
  void OnFilePrint();

  // What undo and redo change in the view.
  void SetCaretNode(CEditNode* pNode) override;
  void SetInteractionMode(int) override {}
  void SetEditedNameField(CEditNode*) override {}
  void SaveCaretContext() override { m_savedCaret = m_caret; }

 protected:
  // The back buffer; a null image when it cannot be made.
  virtual QImage MakeBuffer(const QSize& size, qreal ratio);

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool bNext) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  int ClientWidth() const;
  void TakeZoom();

  // Painting.
  bool EnsureBuffer();
  void RenderBuffer();
  void DrawCaretBar(QPainter& painter);
  bool MeasurePreedit(COMPOSITION_LAYOUT* pLayout) const;
  void DrawPreedit(QPainter& painter);

  // Caret.
  void PickCaretFont(CEditNode* pNode);
  void CreateSystemCaret();
  void SetImeOpen(BOOL bOpen);
  void PlaceImeWindow();
  void HideCaretBar();
  void OnCaretBlink();

  // Scrolling.
  void ApplyScrollBars();
  void ScrollBy(bool bVerticalBar, int nStep);
  // For the caret the origin along the lines may be left beyond the bar's range: the caret
  // stays one bar's thickness inside the window until the next relayout.
  void ScrollToShow(int x, int y, int width, int height, bool bClampAlong);

  // Editing: one group per change; the group is pushed when it holds an action.
  void ChooseInputFont(char16_t c);
  void CompleteEdit(BOOL bPickFont);
  void ReportChange();
  void PushOrDelete(std::unique_ptr<CUndoGroup> group);
  void DeleteSelectionInto(CUndoGroup* pUndo);
  BOOL RunCaretEdit(BOOL (CEditNode::*pfnEdit)(CEditCaret*, CUndoGroup*));

  // Clipboard and history.
  void ReplayHistory(BOOL bUndo);
  void KeepCaretInPassage();

  // Mouse.
  void EndRubberBand(BOOL bDragged);
  void ShowContextMenu(RESOURCE_ID nMenu, POINT point);
  BOOL FindInSelection(CEditNode* pNode, BOOL* pPassedKanbun);
  RESOURCE_ID MenuForCaret() const;
  void RunCommand(UINT nID);

  COrvikDoc* m_pDoc;
  CMessageService* m_pMessages = nullptr;
  HWND m_hWnd = nullptr;
  CCoordMapper m_mapper;

  QImage m_buffer;
  QRect m_rcDirty;
  bool m_bBufferFailed = false;
  bool m_bInPaint = false;
  int m_nLayoutPasses = 0;

  LOGFONTA m_lfDefault{};
  CEditCaret m_caret;
  CEditCaret m_savedCaret;
  RECT m_rcCaret{0, 0, 1, 10};
  POINT m_ptCaretOrigin{0, 0};
  QRect m_rcCaretBar;
  bool m_bCaretCreated = false;
  bool m_bCaretOn = false;
  QTimer m_caretTimer;

  bool m_bLeadByteHeld = false;
  unsigned char m_nLeadByte = 0;
  int m_nWheelDelta = 0;
  bool m_bSettingBars = false;
  CImeComposition m_composition;
  QWidget* m_pKuntenDialog = nullptr;

  std::unique_ptr<CNotifyTracker> m_pRubberBand;
  struct DRAG_STATE {
    BOOL bStart = FALSE;
    POINT ptStart{0, 0};
    BOOL bShift = FALSE;
    BOOL bFirstSelection = TRUE;
    POINT ptAnchor{0, 0};
    CEditNode* pLastValid = nullptr;
  } m_drag;
  CCmdTarget* m_pCommandTarget = nullptr;
  PopupRunner m_popupRunner;
  PrintDialogRunner m_printDialog;

  // Formatting, numbered underlines, kanbun blocks and the kunten input.
 public:
  static constexpr UINT ID_KUNTEN_FRAME_SETTINGS = 32771;
  static constexpr UINT ID_KASEN_RENBAN_SETTINGS_MENU = 32778;
  // The frame and application around the view; null: a host without bars.
  void SetHost(COrvikViewHost* pHost) { m_pHost = pHost; }
  COrvikViewHost& GetHost() const;
  // The commands below by id; FALSE when none of them has that id.
  BOOL OnKuntenCmdMsg(UINT nID, CmdCode nCode, CCmdUI* pCmdUI);
  static std::pair<int, int> LineOfCommand(UINT nID);
  // A new character's face by its class, from the vertical default formats.
  static void TakeInputFontOf(char16_t c, LOGFONTA* pFont);
  static int HatchOfCommand(UINT nID);

  void OnSelChangeFontName();
  void OnSelChangeFontSize();
  // The format bar's notifications 1025 and 1026 from the size list; TRUE as their result.
  BOOL OnNotifyApplyFontSize();
  BOOL OnNotifySyncFormatBar();
  // A notification of the format bar: 1025 and 1026 from the size list; others are not handled.
  BOOL OnFormatBarNotify(int nCode, UINT nIDFrom);
  void ApplyFontName();
  void ApplyFontSize();
  void SyncFormatBar();
  void OnFormatBold();
  void OnUpdateFormatBold(CCmdUI* pCmdUI);
  void OnFormatItalic();
  void OnUpdateFormatItalic(CCmdUI* pCmdUI);
  void OnFormatUnderlineStyle(UINT nID);
  void OnUpdateFormatUnderline(CCmdUI* pCmdUI);
  void OnFormatStrikeOutStyle(UINT nID);
  void OnUpdateFormatStrikeOut(CCmdUI* pCmdUI);
  void OnFormatTextColor(UINT nID);
  void OnFormatBackColor(UINT nID);
  void OnFormatHatch(UINT nID);
  void OnFormatBorderStyle(UINT nID);
  void OnUpdateFormatBorder(CCmdUI* pCmdUI);

  void OnInsertKasenRenban();
  void OnUpdateInsertKasenRenban(CCmdUI* pCmdUI);
  void OnRemoveKasenRenban();
  void OnUpdateRemoveKasenRenban(CCmdUI* pCmdUI);
  void OnKasenRenbanSettings() { KasenRenbanSettings(); }
  void OnUpdateKasenRenbanSettings(CCmdUI* pCmdUI);
  // The dialog's result.
  int KasenRenbanSettings();
  // Null records take the application's defaults, counted from 1.
  void InsertKasenRenban(const CKasenRenbanProperties* pNumbering, const CCharacterProperties* pUnderline);
  int RunKasenRenbanDlg(int bDefaultsOnly, CKasenRenbanProperties* pNumbering, CCharacterProperties* pUnderline);
  // Runs the numbering dialog in place of DoModal, for tests.
  using KasenDialogRunner = std::function<int(CKasenRenbanDlg& dialog)>;
  void SetKasenDialogRunner(KasenDialogRunner runner) { m_kasenDialog = std::move(runner); }

  void OnKuntenFrameSettings();
  void OnUpdateKuntenFrameSettings(CCmdUI* pCmdUI);
  void OnKuntenFrame();
  void OnUpdateKuntenFrame(CCmdUI* pCmdUI);
  void OnEraseKana(UINT nID);
  void OnUpdateEraseKana(CCmdUI* pCmdUI);
  // The kunten input while it runs, else null.
  CKuntenInput* GetKuntenInput() const { return m_pKuntenInput; }
  BOOL IsInKuntenInput() const override { return m_pKuntenInput != nullptr; }
  void SetKuntenInput(CKuntenInput* pInput) { m_pKuntenInput = pInput; }
  void FinishCommand(BOOL bUpdateCaret);
  void PushUndoGroup(std::unique_ptr<CUndoGroup> group);

 private:
  void ShowInformation(const char16_t* pszText);
  void RunFormatWalk(const CFormatWalker& walker, BOOL bSkipAnswers = FALSE);
  void RunRangeCommand(int nFirst, int nLast, const std::function<void(CEditNode*, CUndoGroup*)>& apply,
                       const std::function<void(CUndoGroup*)>& finish = nullptr);
  const CEditNode* NodeBeforeCaret() const;
  BOOL IsKasenExcluded() const;

  COrvikViewHost* m_pHost = nullptr;
  KasenDialogRunner m_kasenDialog;
  CKuntenInput* m_pKuntenInput = nullptr;
};
