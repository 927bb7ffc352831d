#pragma once
// The editing view: the sheet page by page on a grey background, exactly as it prints, in
// either writing direction and at any zoom. It lays the sheet out once per change, at a fixed
// 2540 : 96, and paints through a back buffer that only a change of the sheet redraws; the
// caret bar and the input method's composition are drawn over it.

#include <QAbstractScrollArea>
#include <QImage>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/doc/DocView.h"
#include "app/view/ScreenInkRecord.h"
#include "model/CoordMapper.h"
#include "model/EditCaret.h"
#include "model/EditViewServices.h"
#include "model/StringW.h"
#include "platform/ImeComposition.h"
#include "resources/Resource.h"
#include "ui/AspectTracker.h"
#include "ui/FieldTracker.h"
#include "ui/NotifyTracker.h"
#include "ui/PaletteTarget.h"

struct HWND__;
using HWND = HWND__*;

class CCmdTarget;
class CCmdUI;
class CCharacterProperties;
class CKasenRenbanProperties;
class COleClientItem;
class COwnerDrawMenu;
class CDC;
class CEditGraphic;
class CEditKimeiran;
class CEditSentence;
class CPrintPagePlan;
class CHaitenDialogRunner;
class CEditPrint;
struct PART_KEY;
class CFormatToolBar;
class CFormatWalker;
class CQVXMLNode;
class CMainFrame;
class CPrintInfo;
class CScreenInkRecord;
class CStandardToolBar;
class CUndoGroup;
class QPrinter;
class CVorelAppSettings;
class CVorelDoc;

// Interaction modes of the view.
constexpr int VIEWMODE_TEXT = 0;
constexpr int VIEWMODE_SCALE = 1;
constexpr int VIEWMODE_GRAPHIC = 2;
constexpr int VIEWMODE_FIELD = 3;
constexpr int VIEWMODE_KIMEIRAN = kModeNameFieldEditing;

// Scroll codes of the view's scroll handlers.
enum SCROLL_CODE { SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN, SB_THUMBPOSITION, SB_THUMBTRACK, SB_ENDSCROLL };
constexpr SCROLL_CODE SB_LINELEFT = SB_LINEUP;
constexpr SCROLL_CODE SB_LINERIGHT = SB_LINEDOWN;
constexpr SCROLL_CODE SB_PAGELEFT = SB_PAGEUP;
constexpr SCROLL_CODE SB_PAGERIGHT = SB_PAGEDOWN;

class CVorelView : public QAbstractScrollArea, public CDocView, public CEditViewServices, public CPaletteTarget {
  Q_OBJECT

 public:
  explicit CVorelView(CVorelDoc* pDoc, QWidget* pParent = nullptr);
  ~CVorelView() override;

  CVorelDoc* GetDocument() const { return m_pDoc; }
  // The application's settings (zoom, writing mode, numbering style); null keeps the defaults.
  void SetAppSettings(CVorelAppSettings* pSettings);
  HWND GetSafeHwnd() const { return m_hWnd; }

  void OnInitialUpdate();
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  void ResetFromDocument();
  // The layout pass after a change: the pages in sight and what the change moved near them at
  // once, the rest of the sheet when the editor is idle. Null measures on the view's own
  // layout context.
  void RecalcLayout(CDC* pDC = nullptr);
  // Lays out what the last pass left for later: printing, saving and whatever reads the whole
  // sheet need it.
  void CompleteLayout() override;
  BOOL HasPendingLayout() const;
  // The last page the window shows, counted from 1.
  int LastVisiblePage();

  // Printing: the paper and page range of the sheet set on the printer, then pages nFirst to
  // nLast drawn at its resolution; the screen layout is used and restored afterwards. A print
  // that cut content reaching past the printable area says so afterwards.
  static constexpr char16_t kContentCut[] = u"用紙に収まらない内容があります。はみ出した部分は印刷されません。";
  void OnFilePrint();
  void OnFilePrintPreview();
  void PreparePrinter(QPrinter* pPrinter);
  void SetPrinterPaperForSheet();
  // Pages nFirst to nLast, after nBlankBefore empty pages (for a preview of two pages side by side).
  BOOL PrintPages(QPrinter* pPrinter, int nFirst, int nLast, int nBlankBefore = 0);
  // One page, placed from the plan of a print when there is one, else by a walk of its own.
  void OnPrint(CDC* pDC, int nPage, const CPrintPagePlan* pPlan = nullptr);

  // Mapping and coordinates.
  void SetMapping(CDC* pDC);
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
  void SetScreenOrigin(CDC* pDC, CCoordMapper* pMapper, const RECT& rcClient);
  void SetOriginForExtent(CDC* pDC, CCoordMapper* pMapper, const RECT& rcExtent);
  void DocToClient(POINT* pPoint);
  void DocToClientRect(RECT* pRect) override;
  void ClientToDoc(POINT* pPoint);
  void ClientToDocRect(RECT* pRect) override;
  CCoordMapper* GetCoordMapper() override { return &m_mapper; }
  SIZE GetPageSize() const;
  RECT GetPageMargins() const;

  // Painting.
  void OnDraw(CDC* pDC);
  void DrawContainerFrame(CDC* pDC);
  void DrawSelectionOn(CDC* pDC);
  void InvertSelection();
  // The sheet is drawn again at the next paint, whole or in a rectangle of client pixels.
  void Invalidate();
  void InvalidateRect(const QRect& rect);

  // Caret, scrolling and zoom.
  BOOL UpdateCaret(BOOL bPickFont);
  void RefreshCaret() override;
  void CreateSystemCaret();
  void UpdateScrollSizes(const SIZE* pClient = nullptr);
  void OnVScroll(SCROLL_CODE nCode, int nTrackPos = 0);
  void OnHScroll(SCROLL_CODE nCode, int nTrackPos = 0);
  void ScrollCaretIntoView();
  void OnViewZoom();
  void OnZoomCombo();
  void OnZoomComboNotify(LRESULT* pResult);
  int GetToolbarZoom();
  void SetToolbarZoom(int nZoom);
  // "%3dページ" of the caret's page; empty without a caret node.
  CStringW GetPagePaneText() const;
  void OnUpdatePagePane(CCmdUI* pCmdUI);
  // The frame is asked for an update pass when the caret's page is no longer the one its page
  // pane was given: the idle editor's slices and a caret placed by code move it without an event.
  void NotePaneCaretPage();

  // Keyboard and input method.
  void OnChar(UINT nChar, UINT nRepCnt = 1, UINT nFlags = 0);
  void TypeChar(UINT nChar);
  // Inserts the text at the caret as one undo step and one layout pass; control characters
  // are dropped and a surrogate pair stays one character.
  BOOL TypeText(const CStringW& text);
  BOOL DoBackspace();
  BOOL DoNewLine();
  BOOL DoDeleteForward();
  void OnEditClear() { DoDeleteForward(); }
  // A character chosen in a palette; pFont lends its face when given. Answers 0.
  LRESULT OnPaletteChar(char16_t ch, const LOGFONTA* pFont) override;
  // What the frame's default-font command asks of the view.
  BOOL IsVerticalWriting() const override { return m_mapper.m_bVertical; }
  LOGFONTA GetInputFont() const override { return m_caret.m_lfNew; }
  void SetInputFont(const LOGFONTA& lf) override { m_caret.m_lfNew = lf; }
  void TakeDefaultFonts() override;
  // Answers whether the key was one of the view's.
  BOOL OnKeyDown(int nKey, BOOL bShift);
  BOOL IsImeOpen() const;
  void SetImeOpen(BOOL bOpen);
  void PlaceImeWindow();
  const QString& GetPreeditText() const { return m_composition.Text(); }

  // Commands.
  void OnViewLineEnds();
  void OnUpdateViewLineEnds(CCmdUI* pCmdUI);
  void OnFormatFont();
  // Copy, cut, text copy, object copy and font are enabled with a selection anchor.
  void OnUpdateNeedSelection(CCmdUI* pCmdUI);
  void OnEditUndo();
  void OnEditRedo();

  // Question search through the search library bound at start-up; enabled while the sheet
  // read last carries a search program id.
  void OnQuestionSearch();
  void OnUpdateQuestionSearch(CCmdUI* pCmdUI);
  void SearchWithProc20();
  void SearchWithProc2();

  // Clipboard: node lists between editors of the system, text and pictures with other programs.
  void OnEditCopy();
  void OnEditCut();
  void OnEditPaste();
  void OnCopyText();
  void OnCopyObject();
  void OnEditSelectAll();
  void OnUpdateEditSelectAll(CCmdUI* pCmdUI);

  // Pictures, floating frames and text boxes.
  // Wraps the node into a new floating frame at the caret; takes the node and the group,
  // which is pushed.
  void InsertFloatNode(CEditNode* pNode, CUndoGroup* pGroup);
  void OnInsertInlineImage();
  void OnInsertFloatImage();
  // Paste: a page break takes nothing put at the caret.
  void OnUpdateInsertAtCaret(CCmdUI* pCmdUI);
  // Pictures and objects in the line, and floating frames: only where the sheet file keeps them.
  void OnUpdateInsertInline(CCmdUI* pCmdUI);
  void OnUpdateInsertFloat(CCmdUI* pCmdUI);
  void OnImageSizeMode();
  void OnUpdateImageSizeMode(CCmdUI* pCmdUI);
  void OnFloatLeft();
  void OnFloatRight();
  void OnUpdateFloatLeft(CCmdUI* pCmdUI);
  void OnUpdateFloatRight(CCmdUI* pCmdUI);
  void OnInsertTextBox();
  void OnUpdateInsertTextBox(CCmdUI* pCmdUI);
  void OnDeleteTextBox();
  void OnUpdateDeleteTextBox(CCmdUI* pCmdUI);
  // Points of every question through the points dialog; without a dialog it does nothing.
  void OnSetPoints();
  void SetHaitenDialogRunner(CHaitenDialogRunner* pRunner);

  CEditCaret& GetCaret() { return m_caret; }
  const RECT& GetCaretRect() const { return m_rcCaret; }
  // The caret bar in client pixels, empty while the view has no caret.
  QRect GetCaretBar() const { return m_bCaretCreated ? m_rcCaretBar : QRect(); }
  bool IsCaretBlinking() const { return m_caretTimer.isActive(); }
  // Sheet layouts and drawings of the sheet since the view was made, for tests and benchmarks.
  int GetLayoutPassCount() const { return m_nLayoutPasses; }
  int GetSheetDrawCount() const { return m_nSheetDraws; }
  // Records of the screen's ink taken anew, rather than kept from the last edit or the idle editor.
  int GetScreenInkTakeCount() const { return m_nInkTakes; }
  // The answer fields selected in field mode, the current one first.
  void SetFieldSelection(CEditNode* pCurrent, const std::vector<CEditNode*>& fields);

  void SetCaretNode(CEditNode* pNode) override;
  void SetInteractionMode(int nMode) override { m_nViewMode = nMode; }
  int GetInteractionMode() const { return m_nViewMode; }
  CEditNode* GetEditedNameField() const { return m_pKimeiran; }
  void SetEditedNameField(CEditNode* pNameField) override { m_pKimeiran = pNameField; }
  void SaveCaretContext() override { m_savedCaret = m_caret; }
  const CEditCaret& GetSavedCaret() const { return m_savedCaret; }

  // Mouse and selection. Flags are the event's MK_ bits; points are client pixels.
  void OnLButtonDown(UINT nFlags, POINT point);
  void OnLButtonDblClk(UINT nFlags, POINT point);
  void OnRButtonDown(UINT nFlags, POINT point);
  // A click places the caret, a drag selects; bReleased: the button is already up.
  void TrackTextSelection(UINT nFlags, POINT point, BOOL bReleased = FALSE);
  void OnTrackRect(const RECT& rect);
  void OnScaleModeClick() {}
  // Scrolls so that the point (0.01 mm) is in the window with a scroll bar's width around it.
  void ScrollPointIntoView(int x, int y);
  BOOL IsSelected(const CObject* pItem) const;
  void SetSelection(COleClientItem* pItem);
  COleClientItem* GetSelection() const { return m_pSelection; }
  void SetTrackerToObject(CEditNode* pNode, CRectTracker* pTracker);
  // The tracker that the mouse drags now, or null.
  CRectTracker* GetActiveTracker() const { return m_pTracking; }
  void SetEditedGraphic(CEditNode* pGraphic) { m_pGraphic = pGraphic; }

  // The name field: 32933 enters or leaves its mode; the commit copies the edited page's field
  // to the template and every page.
  void OnEditKimeiran();
  BOOL CommitKimeiranEdit() override;
  void LetGoOfRemovedNodes() override;

  // Commands the view sends itself go out after the current event, through the command
  // target (the view's place on the route).
  void PostCommand(UINT nID);
  void SetCommandTarget(CCmdTarget* pTarget) { m_pCommandTarget = pTarget; }
  // Shows a context menu at a screen point; tests replace it.
  using PopupRunner = std::function<void(COwnerDrawMenu& menu, RESOURCE_ID nMenu, const QPoint& ptScreen)>;
  void SetPopupRunner(PopupRunner runner) { m_popupRunner = std::move(runner); }

  // Questions and answer fields.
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
  CEditNode* GetCurrentField() const { return m_pCurField; }
  const std::vector<CEditNode*>& GetSelectedFields() const { return m_listFields; }
  // Question numbers; formula mode is not offered and stays disabled.
  void OnInsertDmonno();
  void OnUpdateInsertDmonno(CCmdUI* pCmdUI);
  void OnInsertMonno();
  void OnUpdateInsertMonno(CCmdUI* pCmdUI);
  void OnUpdateFormulaMode(CCmdUI* pCmdUI);
  // In-text answers.
  void OnViewCyukai();
  void OnUpdateViewCyukai(CCmdUI* pCmdUI);
  void OnInsertCyukai();
  void OnUpdateInsertCyukai(CCmdUI* pCmdUI);
  void OnConvertToCyukai();
  void OnUpdateConvertToCyukai(CCmdUI* pCmdUI);
  void OnReleaseCyukai();
  void OnUpdateReleaseCyukai(CCmdUI* pCmdUI);
  // Page breaks.
  void OnInsertPageBreak();
  void OnUpdateInsertPageBreak(CCmdUI* pCmdUI);
  void OnDeletePageBreak();
  void OnUpdateDeletePageBreak(CCmdUI* pCmdUI);
  // Numbered underlines: null records take the application's defaults; the dialog writes the
  // values back into both records on OK and answers its result.
  void InsertKasenRenban(const CKasenRenbanProperties* pStyle, const CCharacterProperties* pUnderline);
  int RunKasenRenbanDlg(int bDefaultOnly, CKasenRenbanProperties* pStyle, CCharacterProperties* pUnderline);
  void OnInsertKasenRenban();
  void OnUpdateInsertKasenRenban(CCmdUI* pCmdUI);
  void OnRemoveKasenRenban();
  void OnUpdateRemoveKasenRenban(CCmdUI* pCmdUI);
  void OnKasenRenbanSettings();
  void OnUpdateKasenRenbanSettings(CCmdUI* pCmdUI);
  // Furigana.
  void OnFurigana();
  void OnUpdateFurigana(CCmdUI* pCmdUI);
  void OnFuriganaDelete();
  void OnUpdateFuriganaDelete(CCmdUI* pCmdUI);


  // Tables and question-number formats.
  void OnInsertTable();
  void OnUpdateInsertTable(CCmdUI* pCmdUI);
  void OnTableFormat();
  void OnUpdateTableFormat(CCmdUI* pCmdUI);
  void OnQuestionNumberFormat();
  // Embedded objects, in the line or in a floating frame of their own; Escape ends in-place
  // editing. TRUE when an object went into the sheet.
  BOOL InsertObjectInline();
  void OnInsertObject();
  void OnInsertFloatObject();
  void OnCancelEditCntr();

  // Kanbun blocks: made from the selected characters, turned back into characters, cleared of
  // marks by kind (the command id picks them); the kunten editing of the caret's block.
  void OnKuntenFrameSetting();
  void OnUpdateKuntenFrameSetting(CCmdUI* pCmdUI);
  void OnKuntenFrameDelete();
  void OnUpdateKuntenBlock(CCmdUI* pCmdUI);
  void OnKuntenErase(UINT nID);
  // Runs the kunten editing in a loop of its own until the dialog is closed.
  void OnKuntenFrame();
  void OnUpdateKuntenFrame(CCmdUI* pCmdUI);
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
  void showEvent(QShowEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 public:
  // Character and paragraph formatting, and the format bar.
  void OnFormatBold();
  void OnFormatItalic();
  void OnFormatUnderlineStyle(UINT nID);
  void ApplyUnderlineStyle(int nStyle, int nWidth);
  void OnFormatStrikeOutStyle(UINT nID);
  void OnFormatTextColor(UINT nID);
  void OnFormatBackColor(UINT nID);
  void OnFormatHatch(UINT nID);
  void OnFormatCondensed();
  void OnFormatExpanded();
  void OnFormatSubscript();
  void OnFormatSuperscript();
  void OnFormatBorderStyle(UINT nID);
  void OnAlignLeft();
  void OnAlignTop();
  void OnAlignRight();
  void OnAlignBottom();
  void OnAlignCenter();
  void OnAlignJustify();
  void OnAlignDistribute();
  void OnFormatBullet();
  void OnUpdateFormatBold(CCmdUI* pCmdUI);
  void OnUpdateFormatItalic(CCmdUI* pCmdUI);
  void OnUpdateFormatUnderline(CCmdUI* pCmdUI);
  void OnUpdateFormatStrikeOut(CCmdUI* pCmdUI);
  void OnUpdateFormatCondensed(CCmdUI* pCmdUI);
  void OnUpdateFormatExpanded(CCmdUI* pCmdUI);
  void OnUpdateFormatSubscript(CCmdUI* pCmdUI);
  void OnUpdateFormatSuperscript(CCmdUI* pCmdUI);
  void OnUpdateFormatBorder(CCmdUI* pCmdUI);
  // Left and right read "上寄せ" and "下寄せ" in vertical writing.
  void OnUpdateAlignLeft(CCmdUI* pCmdUI);
  void OnUpdateAlignRight(CCmdUI* pCmdUI);
  void OnUpdateAlignCenter(CCmdUI* pCmdUI);
  void OnUpdateAlignJustify(CCmdUI* pCmdUI);
  void OnUpdateAlignDistribute(CCmdUI* pCmdUI);
  void OnUpdateFormatBullet(CCmdUI* pCmdUI);
  void OnSelChangeFontName();
  void ApplyFontName();
  void OnSelChangeFontSize();
  void OnNotifyApplyFontSize(LRESULT* pResult);
  void ApplyFontSize();
  int GetFormatBarFont(LOGFONTA* pLogFont) const;
  void SetFormatBarFontName(const char* pszFace);
  BOOL GetFormatBarFontSize(int* pnHeight) const;
  void SetFormatBarFontSize(int nHeight);
  void SyncFormatBar();
  void OnNotifySyncFormatBar(LRESULT* pResult);
  void SetFrameWritingMode(BOOL bVertical);

  // Pushes the group of an edit, or takes it back saying why.
  bool PushWithinFileBound(std::unique_ptr<CUndoGroup> group, const char16_t* pszPastTheBound);

 private:
  // The process-wide writing direction is the view's while the sheet is laid out or drawn.
  class CWritingDirection {
   public:
    explicit CWritingDirection(int bVertical);
    ~CWritingDirection();
    CWritingDirection(const CWritingDirection&) = delete;
    CWritingDirection& operator=(const CWritingDirection&) = delete;

   private:
    int m_bSaved;
  };

  CEditPrint* GetSheetRoot() const;
  CMainFrame* GetParentFrame() const;
  CStandardToolBar* GetStandardToolBar() const;
  void ConnectFrame();
  int ClientWidth() const;

  // Painting.
  bool EnsureBuffer();
  void RenderBuffer();
  RECT VisibleSheetRect();
  bool TakeScreenInk(CScreenInkRecord* pRecord);
  void InvalidateChanges(const CScreenInkRecord& before, POINT ptOrigin);
  void KeepScreenInkWhenIdle();
  void OnInkIdle();
  void KeepHeapReserveWhenIdle();
  void OnHeapIdle();
  void DrawPageBackgrounds(CDC* pDC, CEditPrint& root, const RECT& clip);
  void DrawVisiblePages(CDC* pDC, CEditPrint& root, RECT clip);
  void DrawFieldHandles(CDC* pDC);
  void DrawCaretBar(QPainter& painter);
  LOGFONTA CompositionFont() const;
  // The caret is as thick as a window edge.
  static constexpr int kCaretBarThickness = 2;
  // Blinks of a caret that stays where it is before it stops blinking.
  static constexpr int kCaretBlinks = 10;
  QRect CaretCellRect() const;
  bool MeasurePreedit(COMPOSITION_LAYOUT* pLayout) const;
  void DrawPreedit(QPainter& painter);
  // Where the caret bar stands in the composition: after its cursor, along the line.
  QPoint PreeditCaretOffset() const;
  void OnDisplayChange();
  void UpdateCursor();
  void UpdateCursorAt(POINT point);

  // Caret and scrolling.
  void PickCaretFont(CEditNode* pNode);
  RECT CaretRectOnItsPage(const CEditNode& node) const;
  void HideCaretBar();
  void OnCaretBlink();
  void OnLayoutIdle();
  void StartLayoutIdle();
  // Runs a measuring of the sheet on the layout context, then places what it measured.
  void MeasureAndPlace(CDC* pDC, const std::function<void(CEditPrint& root, CDC* pDC)>& measure);
  BOOL CaretNearLeftOver() const;
  void LayOutToCaret();
  void LayOutThrough(int nLastPage);
  SIZE ClientExtent() const;
  void ApplyScrollBars();
  void ScrollBy(bool bVerticalBar, int nStep);
  // The toolbars' boxes: zoom and font notifications, the face and size chosen.
  CFormatToolBar* GetFormatToolBar() const;
  void OnToolBarNotify(int nCode, UINT nIDFrom);
  void ShowFormatMessage(const char16_t* pszText);
  // Formatting: one group over the selection range, then the document marked and updated.
  void RunFormat(const std::function<void(CQVXMLNode*, int, int, CUndoGroup*)>& walk);
  void RunFormatWalk(const CFormatWalker& walker);
  void ApplyTextAlign(int nAlign);
  void CheckTextAlign(CCmdUI* pCmdUI, int nAlign);
  CEditNode* CaretLineSource() const;
  static bool IsWholeSentence(const CQVXMLNode* pParent, int nFirst, int nLast, const char* pszFace);

  // Typing.
  BOOL ChooseInputFont(CStringW& text, CEditNode* pParent);
  void TakeCaretFace(const LOGFONTA& lf);
  // Runs one edit into a new group; the group is pushed when it recorded anything, even
  // when the model failed half-way, so every change made stays undoable. The edit may clear
  // the flag that has the caret take its font from the tree afterwards. An edit that found the
  // sheet numbered in order after it says so through pInOrderAfter: no numbers need keeping.
  // An edit that would take the sheet past what its file reads back is taken back whole, saying
  // so: typing and pasting pass their own words for it.
  BOOL RunEdit(const std::function<BOOL(CUndoGroup*, BOOL*)>& edit, const bool* pInOrderAfter = nullptr,
               const char16_t* pszPastTheBound = nullptr);
  void AfterEdit(BOOL bPickFont);
  void LayOutEdit(BOOL bPickFont);
  void DeleteSelectionInto(CUndoGroup* pUndo);
  void ReplayHistory(bool bUndo);
  // Whether replaying the group numbers the questions anew from the order it restores.
  bool RenumbersOnReplay(const CUndoGroup& group) const;
  void MergeSearch();
  void FinishSearch();
  void KeepCaretInSheet();
  void KeepCaretInEditedField();
  void RestoreSavedCaret();
  // Questions, question numbers and in-text answers.
  BOOL AskDeleteQuestion(const char16_t* pszText);
  void PlaceCaretInPart(CEditNode* pPart);
  BOOL MoveQuestion(bool bAfter);
  // The edit answers the keys of the parts as it left them.
  BOOL RunQuestionEdit(CEditPrint& root, const std::function<std::vector<PART_KEY>(CUndoGroup*)>& edit);
  void InsertQuestionNumber(bool bMajor);
  CEditNode* CaretAnswer() const;
  BOOL CanConvertToCyukai(int* pFirst, int* pLast);

  // Clipboard, pictures and floats.
  std::vector<CEditNode*> SelectedNodes();
  BOOL PasteNodeList(const QByteArray& bytes);
  BOOL PasteText(const QString& text);
  BOOL PastePicture(const QImage& image);
  bool FloatForPaste(CUndoGroup* pUndo);
  // Nothing goes into a page break: it holds its mark line end alone.
  bool CaretInPageBreak() const;
  BOOL InsertAtCaret(std::unique_ptr<CEditNode> node, CUndoGroup* pGroup);
  BOOL MakeFloatAtCaret(CUndoGroup* pGroup);
  std::unique_ptr<CEditGraphic> AskPicture();
  void SetFloatSide(int nSide);
  void OnUpdateFloatSide(CCmdUI* pCmdUI, const char16_t* pszVertical, const char16_t* pszHorizontal);
  BOOL ShowPoints(CEditSentence* pPart);

  // Caret keys.
  BOOL HandleCaretKey(int nKey, BOOL bShift);
  CEditNode* MoveToCaretStop(CEditNode* pNode, BOOL bExtend, CEditNode* (CEditNode::*pfnMove)(CEditCaret*, BOOL));
  void SetSelectionAnchor(CEditNode* pAnchor);
  BOOL CaretLeft(BOOL bExtend);
  BOOL CaretRight(BOOL bExtend);
  BOOL CaretUp(BOOL bExtend);
  BOOL CaretDown(BOOL bExtend);
  BOOL CaretLineEnd(BOOL bExtend);
  BOOL CaretLineStart(BOOL bExtend);
  BOOL MoveCaretBy(const std::function<CEditNode*(CEditNode*)>& move);

  // Mouse.
  void ResetMouseState();
  CRectTracker* ModeTracker();
  void DrawTrackers(QPainter& painter);
  // The tracker follows the mouse until the release, which hands its result on.
  void BeginTracking(CRectTracker* pTracker, std::function<void(BOOL bChanged)> onEnd);
  void EndTracking(POINT point, UINT nFlags);
  void PlaceTracker(CEditNode* pNode, CRectTracker* pTracker);
  void OnTextModeDown(UINT nFlags, POINT point);
  void OnGraphicModeDown(POINT point);
  void OnFieldModeDown(UINT nFlags, POINT point);
  void SetFieldLimits();
  void OnKimeiranModeDown(UINT nFlags, POINT point);
  // A tracker's rectangle as a node's new size, turned on a vertical sheet.
  void ResizeToTracker(CEditNode* pNode, const CRectTracker& tracker);
  void ApplyFieldLength();
  void EndTextClick();
  BOOL InSheet(const CEditNode* pNode) const;
  void SelectRun(CEditNode* r, int a1, CEditNode* q, int a2);
  // Context menus.
  void ShowContextMenu(RESOURCE_ID nMenu, POINT point);
  BOOL FindInSelection(CEditNode* pNode, BOOL* pPassedKanbun);
  RESOURCE_ID MenuForCaret() const;
  void RunCommand(UINT nID);
  // The name field.
  void EnterNameFieldAt(CEditKimeiran* pField, POINT ptDoc);
  void RecordTemplateReplacement(const std::vector<BYTE>& field, CUndoGroup* pUndo);
  void ReplacePageCopies(const std::vector<BYTE>& field, CUndoGroup* pUndo);

  CVorelDoc* m_pDoc;
  CVorelAppSettings* m_pSettings;
  HWND m_hWnd = nullptr;
  CCoordMapper m_mapper;
  POINT m_ptWindowOrg{0, 0};

  QImage m_buffer;
  QRect m_rcDirty;  // of the buffer, in client pixels
  bool m_bBufferFailed = false;
  bool m_bInPaint = false;
  int m_nLayoutPasses = 0;
  int m_nPanePage = -1;  // the caret's page the page pane was last given, -1 without a caret
  int m_nSheetDraws = 0;
  CScreenInkRecord m_keptInk;  // as the last edit or the idle editor left the screen, for the next edit
  int m_nInkTakes = 0;

  LOGFONTA m_lfText{};
  LOGFONTA m_lfMath{};
  CEditCaret m_caret;
  CEditCaret m_savedCaret;
  RECT m_rcCaret{0, 0, 1, 10};
  POINT m_ptCaretIme{0, 0};
  QRect m_rcCaretBar;
  bool m_bCaretCreated = false;
  bool m_bCaretOn = false;
  int m_nCaretBlinks = 0;
  QTimer m_caretTimer;
  QTimer m_layoutTimer;
  bool m_bLayoutIdleWaits = false;  // the next slice waits for the event loop to go idle once
  QTimer m_inkTimer;
  QTimer m_heapTimer;

  int m_nViewMode = VIEWMODE_TEXT;
  CEditNode* m_pKimeiran = nullptr;
  CEditNode* m_pCurField = nullptr;
  std::vector<CEditNode*> m_listFields;
  CEditNode* m_pGraphic = nullptr;

  bool m_bLeadByteHeld = false;
  unsigned char m_nLeadByte = 0;
  int m_nWheelDelta = 0;
  SIZE m_docSize{0, 0};
  bool m_bSettingBars = false;

  CImeComposition m_composition;
  bool m_bImePlaced = false;
  POINT m_ptImePlaced{0, 0};
  LOGFONTA m_lfImePlaced{};

  COleClientItem* m_pSelection = nullptr;
  CAspectTracker m_trackerObject;
  CFieldTracker m_trackerField;
  CRectTracker m_trackerKimeiran{RECT{0, 0, 0, 0}, CRectTracker::hatchedBorder | CRectTracker::resizeOutside};
  CAspectTracker m_trackerGraphic;
  std::unique_ptr<CNotifyTracker> m_pRubberBand;
  CRectTracker* m_pTracking = nullptr;
  std::function<void(BOOL)> m_fnTrackEnd;
  struct DRAG_STATE {
    BOOL bStart = FALSE;
    POINT ptPress{0, 0};
    BOOL bShift = FALSE;
    BOOL bNoAnchorPoint = TRUE;
    POINT ptAnchor{0, 0};
    CEditNode* pLastEnd = nullptr;
  } m_drag;
  CCmdTarget* m_pCommandTarget = nullptr;
  PopupRunner m_popupRunner;
  CHaitenDialogRunner* m_pHaitenDialog = nullptr;
};
