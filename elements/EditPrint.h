#pragma once
// The sheet root: page setup and sheet-wide settings, the question parts, text boxes and page
// breaks as children, pagination into pages and columns, the on-screen stack of pages,
// placement and drawing of one page for printing, and hit tests on the whole sheet.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "elements/EditKimeiran.h"
#include "elements/QuestionParts.h"
#include "model/EmptyFloatMemo.h"
#include "model/MondaiInfo.h"
#include "model/EditContainer.h"
#include "model/PageProperties.h"
#include "model/QuestionSheet.h"

class CEditCaret;
class CEditFloat;
class CPrintPagePlan;
class CQuestionPartIndex;
class CSheetFlowRecord;
class CUndoGroup;
class CFoFlow;
struct PAGE_FLOW;
struct PLACED_UNIT;
struct SHEET_CHILD_STEP;
struct SHEET_FLOW_CONTEXT;
struct SHEET_PLACE_CONTEXT;

class CEditPrint : public CEditContainer, public CQuestionSheet {
  DECLARE_SERIAL(CEditPrint)

 public:
  static constexpr int kPageTableSize = 1024;

  CEditPrint();
  ~CEditPrint() override;
  CQuestionSheet* ToQuestionSheet() override { return this; }

  void GetPageSize(SIZE* pSize) const;
  void SetPageSize(const SIZE* pSize);
  void GetMargins(RECT* pMargins) const;
  void SetMargins(const RECT* pMargins);
  void GetPrintableSize(SIZE* pSize) const;
  // The extent of the on-screen stack of pages.
  void GetCanvasSize(SIZE* pSize) const;
  // Marks the root, every child and every per-page name field (not the template).
  void SetNeedsMeasure(BOOL b);

  // Pages 1 to kPageTableSize; every other page carries no name field and cannot get one.
  BOOL IsNameFieldPage(int nPage) const;
  void SetNameFieldPage(int nPage, int nValue);

  // Part paths, question registration and the temporary-file lists. The flow lists one
  // template call per question part or text box and one block per page break.
  void SetPathName(const char* pszPath);
  void AddExtractedFile(const char* pszPath);
  // Removes the listed files that still exist; the list is kept.
  void DeleteExtractedFiles();
  void ClearPackFiles();
  void AddPackFile(const char* pszPath);
  void DeletePackFiles();
  BOOL ReadPartPaths();
  BOOL WritePartPaths();
  CEditSentence* FindPartByIds(const CMondaiInfo* pInfo, int nKind);
  BOOL ApplyQuestionInfos();
  BOOL CollectQuestionInfos();

  CEditNode* NodeFromPoint(int x, int y, int* pAfter) override;
  void Measure(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) override;
  void Arrange(EDIT_LAYOUT_PARAM* pParam, int bVertical) override;
  void Draw(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) override;
  // Measure for the screen after an edit: a walk from a changed child that is not back in step
  // by page nLastPage, nor by the page after the one it started on, stops there and leaves the
  // rest for MeasureLeftOver; the placing that follows places the boxes of the parts walked on
  // the pages up to there, and the others wait. Measure itself always lays out the whole sheet,
  // as printing and saving need.
  void MeasureNear(CDC* pDC, CCoordMapper* pMapper, int nLastPage);
  // Walks on from where a pass stopped for about nMilliseconds (0: to the end), and the placing
  // that follows places the boxes waiting for as long (0: all); TRUE when the walk left some
  // children over.
  BOOL MeasureLeftOver(CDC* pDC, CCoordMapper* pMapper, int nMilliseconds);
  // Children left over, or boxes waiting to be placed.
  BOOL HasLeftOverLayout() const;
  // The first page that the children left over or the boxes waiting may stand on; 0 without any.
  int LeftOverPage() const;
  // The node lies in a child left over, whose layout is still the one it had before, or in a
  // box waiting to be placed.
  BOOL IsInLeftOver(const CQVXMLNode* pNode) const;
  // How many children the last Measure, MeasureNear or MeasureLeftOver measured.
  int ChildrenMeasured() const;

  // The children from *pFrom to before *pTo: all that can have ink in rect (sheet units).
  void ChildrenInRect(const RECT& rect, int* pFrom, int* pTo) const;

  // Places page pParam->nPage for printing, at the margins, exactly as on screen.
  void ArrangePage(const EDIT_LAYOUT_PARAM* pParam, int bVertical);
  // The units of every page by one walk of the sheet, stamping the pages they go on, and one
  // page of them placed as ArrangePage places it: a print of many pages walks the sheet once.
  CPrintPagePlan PlanPages();
  void ArrangePlannedPage(const CPrintPagePlan& plan, int nPage, int bVertical);
  void DrawPage(CDC* pDC, CCoordMapper* pMapper, const EDIT_LAYOUT_PARAM* pParam);
  // Whether a box on one of the pages reaches past the foot or the far side of its column as
  // last placed, so that printing these pages cuts it at the printable area or its column.
  BOOL HasClippedBoxOn(int nFirst, int nLast) const;
  // Draws the boxes of a child the picks take where the pages stand one below another on screen;
  // a box reaching past the foot of its column is clipped to the printable area of each page it
  // stands on, off the gap and the next page; one not carried over columns, to its own column.
  void DrawChildOnScreen(CDC* pDC, CCoordMapper* pMapper, CEditNode& child,
                         const std::function<bool(const CEditBox&)>& picks);
  // The printable area of the page where the pages stand one below another on screen.
  RECT ScreenPrintableRect(int nPage) const;

  CEditNode* ChildFromPoint(int x, int y, BOOL* pAfter);
  CEditKimeiran* PageNameFieldFromPoint(int x, int y, int* pAfter);
  // The first empty frame (at most one child) of the last question part that holds one.
  CEditFloat* FindEmptyFloat() const;
  CEditNode* FindEmptyFloatNode() const override;
  // How many question parts the last search for an empty float looked through.
  int EmptyFloatPartsSearched() const { return m_emptyFloats.PartsSearched(); }
  // How many indexes of the parts by their numbers the passes walking from changed children built.
  int WalkPartIndexes() const { return m_nWalkPartIndexes; }
  // The points pass after a push: how many passes looked at every question part, and the
  // group whose edit gave its new question parts their points already.
  int WholePointsPasses() const { return m_nWholePointsPasses; }
  void CountWholePointsPass() { ++m_nWholePointsPasses; }
  void NotePointsGivenIn(const CUndoGroup* pGroup) { m_pPointsGivenIn = pGroup; }
  bool TakePointsGivenIn(const CUndoGroup* pGroup) { return std::exchange(m_pPointsGivenIn, nullptr) == pGroup; }

  // Question numbers: the walkers visit the subtrees of the children, not the children.
  void SetAllMajorNumberFormat(int nFormat);
  void SetAllMinorNumberFormat(int nFormat);
  // The code of the first number met, -1 without one.
  int GetMajorNumberFormat();
  int GetMinorNumberFormat();
  // Whether a visible table is wider than one of nColumns columns.
  BOOL HasTableWiderThanColumn(int nColumns);

  // Question structure: the parts of each question and where the field sequence puts them.
  void SetFieldSequence(int nSequence, BOOL bHideEmpty);
  // Both answer the keys of the parts as the insertion left them.
  PART_KEYS InsertMajorQuestion(CEditCaret* pCaret, CUndoGroup* pUndo);
  PART_KEYS InsertMinorQuestion(int nMajor, CEditCaret* pCaret, CUndoGroup* pUndo);
  // The keys of the parts as renumbered.
  PART_KEYS RenumberQuestions();
  // Whether renumbering would leave every part's numbers as they are.
  BOOL IsNumberedInOrder() const;
  // The same of the parts as the keys took them.
  static BOOL IsNumberedInOrder(const PART_KEYS& keys);
  // Records each part that renumbering would give other numbers with the numbers it carries,
  // before and after alike: the group of an edit that left them as they were.
  void KeepNumbersOutOfOrder(CUndoGroup& group) const;
  // What reading gives the nodes whose fonts the sheet does not keep: each question part the
  // default font of the writing direction; each picture, table, text box, page break and
  // formula element the font of any new node; each question number, points node and
  // page-break mark the font a new one has.
  void TakeDefaultFonts();
  // The same over one node and what it holds: a node that undo or redo puts back, which may
  // have been out of the sheet while the defaults changed.
  void TakeDefaultFontsBelow(CQVXMLNode& node);
  // The same but for question parts, over a node that is not in a sheet yet: a pasted one.
  static void TakeFontsAsReadBelow(CQVXMLNode& node);
  void RenumberMinorQuestions(int nMajor);
  int GetMajorQuestionCount() const;
  // Whether at least that many major question parts are there, looking no further.
  BOOL HasMajorQuestions(int nAtLeast) const;
  int GetMinorQuestionCount(int nMajor) const;
  CEditSentence* FindMajorPart(int nMajor, int nKind) const;
  CEditSentence* FindMinorPart(int nMajor, int nMinor, int nKind) const;
  // Both leave the numbers as they are: the caller renumbers.
  int DeleteMajorQuestion(int nMajor, CEditCaret* pCaret, CUndoGroup* pUndo);
  int DeleteMinorQuestion(int nMajor, int nMinor, CEditCaret* pCaret, CUndoGroup* pUndo);
  // With a group, every part that changes its place is recorded as removed and inserted; the
  // new numbers are not recorded, so whoever replays the group renumbers.
  void SwapMajorQuestions(int a, int b, CUndoGroup* pUndo = nullptr);
  void SwapMinorQuestions(int nMajor, int a, int b, CUndoGroup* pUndo = nullptr);

  // The stored field sequence when it is 1 to 3, else 0.
  int GetFieldSequence() const override;
  int GetQuestionParts(CEditSentence* pSentence, std::vector<CEditSentence*>& parts) override;
  // The sentences with the numbers, in the order of the children.
  void PartsNumbered(int nMajor, int nMinor, std::vector<CEditSentence*>& parts);
  void PartFlowInputChanged(const CEditSentence* pPart) override;

  CPageProperties m_page;
  CStringW m_strPath;
  CStringW m_strDrive;
  CStringW m_strDir;
  CStringW m_strFname;
  CStringW m_strExt;
  std::unique_ptr<CFoFlow> m_pBodyFlow;
  CStringW m_strSearchProgID;
  CStringW m_strSearchInfo;
  std::vector<std::unique_ptr<CMondaiInfo>> m_listMondaiInfo;
  int m_nPageGapX = 500;
  int m_nPageGapY = 500;
  int m_nPageCount = 1;
  // Moves on with each placing of the sheet, on screen or of a printed page.
  DWORD m_nPlacings = 0;
  // Holds one copy of the name field per page that carries one, in page order.
  CEditNode m_nodePageKimeiran;
  CEditKimeiran m_kimeiran;
  int m_nFieldSequence = 0;
  int m_nMondaiIdForm = 1;
  // File names as the file system gives them.
  std::vector<std::string> m_arrExtractedFiles;
  std::vector<std::string> m_arrPackFiles;

 protected:
  // The layout pass looks again at the children noted, besides those it measures.
  void ChildLayoutChanged(const CQVXMLNode* pChild) override;
  void ChildrenReplaced(int nIndex, int nRemoved, int nAdded) override;

 private:
  // The numbers renumbering gives each part, beside its key: a part whose kind it does not
  // count keeps its own.
  static std::vector<std::pair<int, int>> NumbersInOrder(const PART_KEYS& keys);
  // The index of the parts made from the keys that still hold, else from a walk of the children.
  std::unique_ptr<CQuestionPartIndex> MakePartIndex() const;
  // Without room for a copy the index is made from a walk.
  void KeepNumberedKeys(const PART_KEYS& keys);
  static BOOL IsNumberedAsRuled(const PART_KEYS& keys);

  struct PAGE_ENTRY {
    int bNameField;
    int nReserved[2];
  };

  PAGE_FLOW MakeFlow() const;
  std::vector<CEditKimeiran*> PageNameFields() const;
  // Walks the visible children's boxes through the flow.
  void FlowChildren(PAGE_FLOW& flow);
  // Walks one visible child's boxes; before they are taken, beforeChild (when given) measures
  // the child at the place the flow has reached.
  static void FlowChild(PAGE_FLOW& flow, CEditNode& child, BOOL& bAfterPageBreak,
                        const std::function<void(CEditNode&)>& beforeChild);
  EDIT_LAYOUT_PARAM ChildMeasureParam(const PAGE_FLOW& flow) const;
  BOOL MeasurePass(CDC* pDC, CCoordMapper* pMapper);
  void MeasureAll(CDC* pDC, CCoordMapper* pMapper, PAGE_FLOW& flow, const SHEET_FLOW_CONTEXT& context);
  BOOL MeasureChanged(CDC* pDC, CCoordMapper* pMapper, PAGE_FLOW& flow, const SHEET_FLOW_CONTEXT& context);
  static BOOL IsInStep(const PAGE_FLOW& flow, BOOL bAfterPageBreak, const SHEET_CHILD_STEP& step);
  enum class WALK_END { kInStep, kLeftOver, kFailed };
  WALK_END WalkFrom(CDC* pDC, CCoordMapper* pMapper, PAGE_FLOW& flow, int from, BOOL afterPageBreak,
                    std::vector<int>& changed, size_t& next);
  BOOL StopsWalkAt(const PAGE_FLOW& flow, int from, int i) const;
  std::function<BOOL(int)> LeavesLinesOnPage() const;
  BOOL MeasureWalkedChild(CDC* pDC, CCoordMapper* pMapper, PAGE_FLOW& flow, int i, BOOL& bAfterPageBreak,
                          std::vector<int>& changed);
  BOOL LeavesSharedNumbers(int i, const std::vector<int>& changed);
  BOOL MeasureQuestion(CDC* pDC, CCoordMapper* pMapper, PAGE_FLOW& flow, int i, BOOL& bAfterPageBreak,
                       const std::vector<CEditSentence*>& parts, std::vector<int>& changed);
  void MeasureChild(CDC* pDC, CCoordMapper* pMapper, PAGE_FLOW& flow, int i, BOOL& bAfterPageBreak);
  SHEET_FLOW_CONTEXT FlowContext(const PAGE_FLOW& flow, const CCoordMapper* pMapper) const;
  void MeasureNameFields(CDC* pDC, CCoordMapper* pMapper);
  BOOL ShowPlacedNameFields(int nPlaced);
  SHEET_PLACE_CONTEXT PlaceContext(int bVertical) const;
  void PlaceOnScreen(const PLACED_UNIT& unit, int bVertical);
  // The part of the unit when its placing is to wait: a question part past the pages the
  // placing after a near measuring places.
  CEditSentence* DefersPlacing(const PLACED_UNIT& unit) const;
  void PlacePendingParts();
  // The children among the parts waiting, with their indexes, in the children's order.
  std::vector<std::pair<int, CQVXMLNode*>> PendingPartsInOrder() const;
  BOOL IsInPendingPart(const CQVXMLNode* pNode) const;
  void PlaceNameFieldsOnScreen(int bVertical);
  void PlaceWalked(PAGE_FLOW& flow);
  void PlaceUnit(const PLACED_UNIT& unit, int nX, int nY, int bVertical) const;
  // A box the flow carried over columns, placed from its first page's origin with each slice
  // moved to its own page's.
  void PlaceSplitUnit(const PLACED_UNIT& unit, const std::function<POINT(int)>& origin, int bVertical) const;
  static CEditBox* SplitBoxOf(const PLACED_UNIT& unit);
  // The top left of a page's printable area on screen, where the pages stand one below another.
  POINT ScreenOrigin(int nPage) const;
  EDIT_LAYOUT_PARAM UnitParam(const PLACED_UNIT& unit, int nX, int nY) const;
  static void StampPage(const PLACED_UNIT& unit);
  void DrawPageChild(CDC* pDC, CCoordMapper* pMapper, CEditContainer& child, int nPage);
  // In sheet units, at the page's origin.
  RECT PaperRect() const;
  RECT PrintableRect() const;
  // The column of the area (the printable area, on paper or on screen) the box stands in.
  RECT ColumnOf(RECT area, const CEditBox& box) const;
  static void ClipTo(CDC* pDC, const CCoordMapper* pMapper, RECT rect);
  CEditNode* SnapForward(int x, int y, int* pAfter);
  CEditNode* SnapBackward(int x, int y, int* pAfter);

  PAGE_ENTRY m_aPageKimeiran[kPageTableSize] = {};
  // The parts by their numbers while a layout pass runs, which changes neither.
  std::unique_ptr<CQuestionPartIndex> m_pLayoutParts;
  std::unique_ptr<CSheetFlowRecord> m_pFlowRecord;
  mutable CEmptyFloatMemo m_emptyFloats;
  BOOL m_bWalkingChanged = FALSE;
  // The child being measured: what it changes of itself the record takes as it was measured.
  const CQVXMLNode* m_pMeasuringChild = nullptr;
  // Children were inserted, removed or reordered since the record last followed them.
  BOOL m_bChildrenReplaced = TRUE;
  // The parts by their numbers for the passes that walk only from the changed children: the
  // index holds until the records are made anew or follow other children or numbers.
  std::unique_ptr<CQuestionPartIndex> m_pWalkParts;
  // The keys the last renumbering took and gave, which an index of the parts is made from in
  // place of a walk of the children while they hold: until a child comes or goes or a part
  // takes other numbers or another kind.
  std::optional<PART_KEYS> m_numberedKeys;
  DWORD m_nWalkPartsStart = 0;
  BOOL m_bWalkPartsHold = FALSE;
  int m_nWalkPartIndexes = 0;
  int m_nWholePointsPasses = 0;
  const CUndoGroup* m_pPointsGivenIn = nullptr;
  // How far a walk from a changed child goes before it leaves the rest over: a page, or a time
  // (both none in a plain Measure).
  struct WALK_BOUND {
    int nLastPage = 0;
    BOOL bTimed = FALSE;
    std::chrono::steady_clock::time_point deadline{};
  };
  WALK_BOUND m_walkBound;
  int m_nWalkLastPage = 0;  // of the walk under way
  // How far the placing after a measuring for the screen places the boxes of the parts it
  // walked: the pages up to nLastPage, or as many as nMilliseconds allow (none: all). The
  // boxes of a part past that wait, and the parts with boxes waiting are listed with the first
  // page that waits: they count as left over.
  struct PLACE_BOUND {
    int nLastPage = 0;
    int nMilliseconds = 0;
  };
  PLACE_BOUND m_placeBound;
  std::vector<const CQVXMLNode*> m_arrPendingParts;  // looked for among the children, never followed
  int m_nPendingPage = 0;
};
