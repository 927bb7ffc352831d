#pragma once
// A paragraph-level part of the sheet (question, answer field, answer, explanation): breaks its
// children into lines with a hanging indent after the question number, line-start prohibition,
// word wrap, justification and floats, and cuts itself into one box per page-column piece.

#include <algorithm>
#include <functional>
#include <vector>

#include "model/ChildChangeRecord.h"
#include "model/MondaiInfo.h"
#include "model/EditChar.h"
#include "model/EditContainer.h"
#include "model/HaitenInfo.h"
#include "model/MeasureRecord.h"

class CEditBox;
class CFoBlockContainer;
class CQuestionSheet;

class CEditSentence : public CEditContainer {
  DECLARE_SERIAL(CEditSentence)

 public:
  enum Kind { KindQuestion = 1, KindAnswerField = 2, KindAnswer = 3, KindExplanation = 4 };

  CEditSentence();
  ~CEditSentence() override;

  void AppendLineBreak();
  // The default font of the current writing direction at the default size, without undo: a
  // part's own font, which the sheet file does not hold, is the same for a new part and for
  // one read from a file.
  void TakeDefaultFont();
  void CopyPropsFromFo(const CFoBlockContainer* pFo);
  void CopyPropsToFo(CFoBlockContainer* pFo) const;
  BOOL HasContent() const;

  void UpdateKindLabel(CEditChar* pLabel, CCoordMapper* pMapper) const;
  // The lines the last measuring broke: all of them, or those broken again after a change.
  int GetLinesBrokenLastMeasure() const { return m_kept.nLinesBroken; }
  // The floats among the children, counted as they come and go: a search for one among a
  // long part's children is spared when there is none.
  int GetFloatChildCount() const { return m_nFloatChildren; }
  // The run of children [*pFrom, *pTo) outside of which the children are those the last layout
  // saw; FALSE when the sentence cannot tell or nothing came or went.
  BOOL GetChangedRun(int* pFrom, int* pTo) const {
    if (!m_changes.IsKnown() || !m_changes.HasRun()) return FALSE;
    *pFrom = std::clamp(m_changes.From(), 0, GetChildCount());
    *pTo = std::clamp(m_changes.To(), *pFrom, GetChildCount());
    return TRUE;
  }
  // The same as runs apart, in order; none when the sentence cannot tell or nothing came or went.
  std::vector<CChildChangeRecord::RUN> GetChangedRuns() const;
  // Today's index of the first line end the last layout saw that is outside the changed runs:
  // -1 when it saw none outside them, -2 when the sentence cannot tell.
  int FirstKeptLineEndOutsideChange() const;
  // Today's index of the child the last layout saw at nOld, when that is outside the changed
  // runs; -1 otherwise.
  int TodayIndexOfKept(int nOld) const;
  // The first line end the last layout saw, in its indices; -1 when none or it cannot tell.
  int FirstKeptLineEnd() const;
  void NumberKasen();
  // Fills the line from its children nFirst..nLast and stamps them; nothing without both.
  void ComputeLineMetrics(EDIT_LINE_INFO* pLine, int nWidth, int nSpacing, int nBox, int nLine);

  // A sentence broken again from a change leaves the children of the lines it only moved with
  // the boxes and lines they stood in, until their box is placed: its children are then found
  // by its lines.
  int FirstChildOfBox(int nBox) const override;
  int EndOfBox(int nBox, int nFirst) const override;
  // The box is to be placed later with the record, unless it stands placed with it already.
  void DeferArrange(const EDIT_LAYOUT_PARAM& param, int bVertical);
  // Places the boxes waiting on pages up to nLastPage (every page with 0), in order, until
  // stop answers true after one; answers the first page still waiting, 0 when none is.
  int PlacePendingBoxes(int nLastPage, const std::function<bool()>& stop);
  int FirstPendingPage() const;
  // The node stands in a box waiting to be placed, or in a line not stamped since measuring.
  BOOL IsInPendingBox(const CQVXMLNode* pNode) const;
  // The children the placings since the last measuring placed.
  int GetChildrenPlacedSinceMeasure() const { return m_nChildrenPlaced; }
  // A measuring for the screen broke the lines only up to its bound: the lines kept from before
  // stand for the rest until a later measuring breaks them; their boxes wait to be placed.
  BOOL HasUnbrokenLines() const { return m_nUnbrokenFrom >= 0; }
  // The box holds lines left unbroken, or comes after one that does.
  BOOL WaitsToBreak(int nBox) const { return m_nUnbrokenFrom >= 0 && nBox >= FirstUnbrokenBox(); }
  int FirstUnbrokenBox() const;

  CEditNode* NodeFromPoint(int x, int y, int* pAfter) override;
  void Measure(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) override;
  void Arrange(EDIT_LAYOUT_PARAM* pParam, int bVertical) override;
  void Draw(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) override;
  // Asked for the caret's paragraph at every command-state update: the child is looked for
  // where the last one was found, and the line end kept while the children stay as they are.
  CEditNode* FindLineBreakFrom(CEditNode* pChild) override;

  // The child of the neighbouring line under the node (its ink left with the caret's kept x,
  // else the line's last child); the node itself when there is no such line.
  virtual CEditNode* GetNodeOnPrevLine(CEditNode* pNode, CEditCaret* pCaret);
  virtual CEditNode* GetNodeOnNextLine(CEditNode* pNode, CEditCaret* pCaret);

  // A question number or points given the text of their place move the layout on, not what the
  // file keeps.
  DWORD GetContentGeneration() const override { return m_nContentGeneration; }

  // What a pass over every part of a large sheet reads of each stands together, in few cache
  // lines: the numbers, the shared indent and the unbroken lines' start.
  int m_nMajor = 0;
  int m_nMinor = 0;  // 0: a part of the major question itself
  int m_nKind = 0;
  int m_nSharedIndent = 0;  // width of the question number of the question's kind-1 part

  // What the sheet's layout reads of the part: a change is told to the sheet, which then
  // looks at the part again.
  void SetKind(int nKind) { SetFlowInput(m_nKind, nKind); }
  void SetMajor(int nMajor) { SetFlowInput(m_nMajor, nMajor); }
  void SetMinor(int nMinor) { SetFlowInput(m_nMinor, nMinor); }
  void SetSharedIndent(int nIndent) { SetFlowInput(m_nSharedIndent, nIndent); }
  void SetHidden(LONG nHidden) { SetFlowInput(m_bHidden, nHidden); }
  void SetAreaWidth(LONG nWidth) { SetFlowInput(m_nAreaWidth, nWidth); }

 private:
  // The first child of the lines left unbroken, -1 when every line is broken.
  int m_nUnbrokenFrom = -1;
  DWORD m_nContentGeneration = 0;

 public:
  std::vector<CEditSentence*> m_listParts;  // not owned
  CEditChar m_label;
  HAITEN_INFO m_haiten;
  CMondaiInfo m_mondaiInfo;

 protected:
  void OwnLayoutChanged() override { m_changes.ForgetAll(); }
  void ContentChanged(DWORD nGeneration) override { m_nContentGeneration = nGeneration; }
  void ChildLayoutChanged(const CQVXMLNode* pChild) override { m_changes.NoteChild(pChild); }
  void ChildrenReplaced(int nIndex, int nRemoved, int nAdded) override {
    m_changes.NoteReplaced(*this, nIndex, nRemoved, nAdded);
    m_nFloatChildren += FloatsAmong(nIndex, nAdded) - FloatsAmong(nIndex, nRemoved);
  }

 private:
  struct LINE_BREAKER;
  struct LINE_PLACER;
  struct RELAYOUT;

  // What the last measuring found, for breaking again from a change and finding line ends.
  struct BREAK_SUMMARY {
    BOOL bValid = FALSE;
    BOOL bComplete = TRUE;  // every child was laid out
    BOOL bPlain = TRUE;     // no float, numbered run or node other than an editor node
    int nColumnShift = 0;
    int nLastNumber = -1;  // the last question number
    int nIndentAtEnd = 0;
    int nLinesBroken = 0;
    DWORD nGeneration = 0;
    std::vector<int> arrLineEnds;  // the indices of the line ends, in order
    std::vector<int> arrLineEndAligns;  // the text alignment of each, which places its paragraph
  };

  // The children as editor nodes (null for any other), cast once per layout pass.
  std::vector<CEditNode*> EditChildren() const;
  void ComputeLineMetrics(EDIT_LINE_INFO& line, int nWidth, int nSpacing, int nBox, int nLine);
  // Answers the numberings used.
  uint64_t NumberKasen(const std::vector<CEditNode*>& children);
  void PrepareChildren(const std::vector<CEditNode*>& children);
  BOOL HidesQuestionNumbers() const;
  MEASURE_INPUTS MeasureInputs(const CCoordMapper* pMapper) const;
  // Keeps the boxes of the last measuring when nothing it read has changed since.
  BOOL KeepsMeasure(CCoordMapper* pMapper, const EDIT_LAYOUT_PARAM& param);
  // Keeps the lines of the last measuring when only where the sentence starts changed.
  BOOL MovesKeptLines(const EDIT_LAYOUT_PARAM& param, const MEASURE_INPUTS& inputs);
  BOOL LinesFallIntoKeptBoxes(const EDIT_LAYOUT_PARAM& param, const CColumnRooms* rooms) const;
  void PutKeptLinesAgain(const EDIT_LAYOUT_PARAM& param, const CColumnRooms* rooms);
  // FALSE for a hidden sentence, which keeps no boxes.
  BOOL MeasureAll(CDC* pDC, CCoordMapper* pMapper, const EDIT_LAYOUT_PARAM& param, const MEASURE_INPUTS& inputs);
  void MeasureLabel(CDC* pDC, CCoordMapper* pMapper);
  int MeasuredWidth(const EDIT_LAYOUT_PARAM& param) const;
  EDIT_LAYOUT_PARAM ChildParam(const EDIT_LAYOUT_PARAM& param) const;
  LINE_BREAKER MakeBreaker(const EDIT_LAYOUT_PARAM& param, const CColumnRooms* rooms, CEditBox* pFirst);
  // Breaks the lines again from the line before the first change until they meet the lines
  // kept, which are kept from there on; FALSE when everything is to be measured instead.
  BOOL BreaksAgainFromChange(CDC* pDC, CCoordMapper* pMapper, const EDIT_LAYOUT_PARAM& param,
                             const MEASURE_INPUTS& inputs);
  // The run to break again from: the children changed since the last measuring, or with none
  // changed the first line left unbroken; FALSE when everything is to be measured.
  BOOL FindRunToBreak(int* pFrom, int* pTo, int* pShift);
  BOOL ChangedChildrenArePlain(int nFrom, int nTo) const;
  std::vector<CChildChangeRecord::RUN> ChangedRunsWithin(int nFrom, int nTo) const;
  BOOL LeavesLinesFrom(const LINE_BREAKER& breaker, int nNext, const RELAYOUT& relayout) const;
  void LeaveLinesUnbroken(LINE_BREAKER& breaker, RELAYOUT& relayout, int nFrom);
  static int UnbrokenAfterMeeting(const RELAYOUT& relayout);
  static int UnbrokenChangedTo(const RELAYOUT& relayout, int nUnbrokenFrom);
  static BOOL MeetsChangedWaiting(int nNext, const RELAYOUT& relayout);
  void MarkChangedLine(CEditBox& box, int nLine);
  void StandChangedWaiting(const RELAYOUT& relayout, int nFrom);
  // Leaves the box placed as it stands when it was placed with the record and holds no lines
  // left unbroken.
  BOOL KeepsPlacement(CEditBox& box, const EDIT_LAYOUT_PARAM& param);
  int KeptIndexOf(const CQVXMLNode* pChild) const;
  BOOL MeetsKeptLines(const LINE_BREAKER& breaker, int nNext, const RELAYOUT& relayout) const;
  BOOL MeetsKeptLinesElsewhere(const LINE_BREAKER& breaker, int nNext, RELAYOUT& relayout) const;
  void FollowKeptLines(LINE_BREAKER& breaker, RELAYOUT& relayout);
  void MeasureLineEnd(const RELAYOUT& relayout, int nIndex);
  void TakeKeptLines(const LINE_BREAKER& breaker, RELAYOUT& relayout);
  void MergeSummary(const BREAK_SUMMARY& fresh, const RELAYOUT& relayout);
  static BOOL SameLineEnds(const std::vector<int>& ends, size_t nFirst, size_t nLast, const std::vector<int>& fresh,
                           const RELAYOUT& relayout);
  void ForgetPlacementOfParagraph(size_t nFirstEnd, const RELAYOUT& relayout);
  CQuestionSheet* GetSheet() const;
  template <typename T>
  void SetFlowInput(T& field, T value) {
    if (field == value) return;
    field = value;
    NoteFlowInputChanged();
  }
  void NoteFlowInputChanged();
  void ShareIndentWithParts();
  void PlaceBox(CEditBox& box, const EDIT_LAYOUT_PARAM& param, int bVertical);
  // The label and the box's own extent.
  void PlaceBoxFrame(CEditBox& box, const EDIT_LAYOUT_PARAM& param, int bVertical);
  // A box placed before whose lines stand as they stood, now placed elsewhere: what it holds is
  // moved by the difference instead of placed again. FALSE when the box is to be placed anew.
  BOOL MovesPlacement(CEditBox& box, const EDIT_LAYOUT_PARAM& param, int bVertical);
  void ArrangeLabel(const EDIT_LAYOUT_PARAM& param, int bVertical);
  void DrawKindLabel(CDC* pDC, CCoordMapper* pMapper);
  // Every box, or only box nOnlyBox when it is 0 or more.
  void DrawBoxOutlines(CDC* pDC, CCoordMapper* pMapper, int nOnlyBox);
  CEditNode* NodeOnLine(CEditNode* pNode, CEditCaret* pCaret, int nStep);
  CEditNode* HitLineEnds(const CEditBox& box, int x, int y, int* pAfter);

  // The children from nFrom up to the line end at nAt (or the end) hold no line end, while
  // the children are as they were.
  struct LINE_END_MEMO {
    DWORD nGeneration = 0;
    int nCount = 0;
    int nFrom = -1;
    int nAt = -1;
  };

  CEditNode* EditChildAt(int nIndex) const;
  // Walks over many children wait on memory more than they compute: the children a few ahead
  // are fetched meanwhile.
  static constexpr int kPrefetchAhead = 8;
  void PrefetchChildAt(int nIndex, int nCount) const;
  // The index of the first line end at or after nIndex, or the child count.
  int LineEndFrom(int nIndex);
  int FloatsAmong(int nIndex, int nCount) const;

  CMeasureRecord m_measureRecord;
  CChildChangeRecord m_changes;
  BREAK_SUMMARY m_kept;
  LINE_END_MEMO m_lineEndMemo;
  int m_nLookupHint = 0;
  int m_nFloatChildren = 0;
  int m_nChildrenPlaced = 0;
  // Some box may hold lines whose children are not stamped with it: set by breaking again,
  // cleared by measuring every child.
  BOOL m_bUnstampedLines = FALSE;
  // Past the last child changed among the lines left unbroken, -1 when none was: the lines
  // waiting are met again only past it.
  int m_nUnbrokenChangedTo = -1;
};

