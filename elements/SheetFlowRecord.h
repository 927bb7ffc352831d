#pragma once
// What the last pagination of a sheet root found for each of its children: where the flow stood
// before the child, what else the child's measuring read, and what it measured. After an edit a
// layout pass measures only from a changed child on, until the flow stands again where it stood
// before an unchanged child, and the placing that follows places only what was walked. A pass
// may stop walking before that, leaving the rest for later: the children from there on keep
// the layout of the flow they had before. A pass that stops short of children an earlier pass
// left over leaves the rest again from where it stopped, and those stay left over too.

#include <map>
#include <utility>
#include <vector>

#include "elements/EditPrintFlow.h"
#include "model/NodeArray.h"
#include "platform/GdiTypes.h"

class CEditKimeiran;
class CEditNode;
class CEditSentence;
class CQVXMLNode;

// What the layout of every child shares: the page setup, the spacing, the name fields and the
// settings that the parts read.
struct SHEET_FLOW_CONTEXT {
  struct NAME_FIELD {
    const CEditKimeiran* pField;
    int nHidden;
    int nHeight;  // of its first box
    bool operator==(const NAME_FIELD&) const = default;
  };

  int nWidth;
  int nHeight;
  int nColumns;
  int nColumnWidth;
  int nColumnGap;
  int nLineSpacing;
  int nLetterSpacing;
  int nFieldSequence;
  BOOL bVertical;  // of the mapper
  BOOL bVerticalWriting;
  BOOL bShowAnswers;
  BOOL bHidden;  // of the root
  LOGFONTA labelFont;
  std::vector<int> nameFieldPages;
  std::vector<NAME_FIELD> nameFields;

  bool operator==(const SHEET_FLOW_CONTEXT& other) const;
};

// Where the screen puts the pages.
struct SHEET_PLACE_CONTEXT {
  int nPageGapX;
  int nPageGapY;
  int nPageHeight;
  int nMarginLeft;
  int nMarginTop;
  int nHeight;
  int bVertical;
  bool operator==(const SHEET_PLACE_CONTEXT&) const = default;
};

struct SHEET_OLD_PLACES;

// One child as the last pass left it.
struct SHEET_CHILD_STEP {
  CQVXMLNode* pNode;
  CEditSentence* pPart;  // the child as a sentence, else null
  DWORD nGeneration;
  int nHidden;
  int nKind;
  int nMajor;
  int nMinor;
  int nSharedIndent;
  int nAreaWidth;
  FLOW_STATE before;
  BOOL bAfterPageBreak;
  BOOL bVisible;
  int nWidth;
  int nHeight;
  // FALSE while the child's layout is not the one recorded: a child new to the record, or one
  // whose flow before it went with the children removed before it; before is then where the
  // flow stood after the child before it, where a walk over it starts.
  BOOL bLaidOut;
  DWORD nPass;  // of the pass that measured it
};

// Where a pass stopped walking before the flow was back in step.
struct SHEET_LEFT_OVER {
  int nChild;  // the first child not walked
  FLOW_STATE before;
  BOOL bAfterPageBreak;
};

class CSheetFlowRecord {
 public:
  // The next pass walks every child and the next placing places every unit.
  void Forget();
  // Called as a measuring starts: what an earlier measuring left unplaced is not listed by the
  // walks, so the placing that follows places every unit.
  void BeginMeasure();

  // Takes the records over to the children as they stand after some were inserted or removed:
  // a child is matched by its node, the records of removed ones are dropped, and a new child,
  // or one that a removal moved the flow before, is not laid out.
  void FollowChildren(const CNodeArray& children);
  // A pass starts: the children it measures are told from those measured before.
  void StartPass() { ++m_nPass; }
  // Child k was measured by a later pass than child i, or by this pass and i not yet.
  BOOL MeasuredAfter(int k, int i) const { return Step(k).nPass > Step(i).nPass; }
  // The children to measure again since the last pass, in order: those not laid out, and those
  // whose subtree, numbers, kind, area or shared indent changed, and the parts that left lines
  // unbroken. FALSE when every child must be walked: another context, other children, or a
  // child whose visibility changed. Only the children noted since the last look are looked at,
  // with those changed or unbroken then; every child when the notices may not tell.
  BOOL FindChanged(const CEditNode& root, const SHEET_FLOW_CONTEXT& context, std::vector<int>* pChanged);
  // The child's subtree, or what its measuring reads of it (hidden, numbers, kind, area, shared
  // indent), may have changed.
  void NoteChild(const CQVXMLNode* pChild);
  // Whether each look at the noted children is checked against a look at every child, and a
  // missed notice ends the program: on where the environment sets QR_CHECK_LAYOUT_NOTICES.
  static BOOL ChecksNotices();
  // A pass that walks every child: the records are made anew.
  void StartFull(const SHEET_FLOW_CONTEXT& context, int nChildren);

  const SHEET_CHILD_STEP& Step(int i) const { return m_arrSteps[size_t(i)]; }
  int StepCount() const { return int(m_arrSteps.size()); }
  // Puts the flow where it stood before child i; answers whether a page break came just before it.
  BOOL RestoreBefore(int i, PAGE_FLOW& flow) const;
  void NoteBefore(int i, CQVXMLNode* pNode, const FLOW_STATE& before, BOOL bAfterPageBreak);
  void KeepMeasured(int i, BOOL bVisible);
  // Children from nFrom to before nTo were walked by a pass that did not walk every child.
  void AddWalked(int nFrom, int nTo) { m_arrWalked.emplace_back(nFrom, nTo); }
  void SetEnd(const FLOW_STATE& end, BOOL bAfterPageBreak) {
    m_end = end;
    m_bEndAfterPageBreak = bAfterPageBreak;
  }
  // Child i and those after it keep the layout of the flow they had before; the flow stands
  // before child i as given. Children left over further on stay so.
  void LeaveFrom(int i, const FLOW_STATE& before, BOOL bAfterPageBreak);
  BOOL HasLeftOver() const { return !m_arrLeftOver.empty(); }
  // The first child left over, where the next walk over them starts.
  const SHEET_LEFT_OVER& LeftOver() const { return m_arrLeftOver.front(); }
  // The first page the flow stands on before any child left over.
  int LeftOverFirstPage() const;
  // A walk reached the first child left over with a flow of its own.
  void TakeLeftOver() { m_arrLeftOver.erase(m_arrLeftOver.begin()); }
  const FLOW_STATE& End() const { return m_end; }
  // How far the units laid out reach: the end of the last walk to the end, or further where a
  // pass left the rest over past it, the children left over standing where they stood.
  int PagesReached() const;
  int NameFieldsReached() const;
  int TotalHeight() const;
  // The children from *pFrom to before *pTo: all that the last measuring flowed onto pages
  // nFirst to nLast, or every child when the record does not hold them all. Children left over
  // are not among them.
  void ChildrenOnPages(int nFirst, int nLast, int nChildren, int* pFrom, int* pTo) const;
  int WidestChild(int nAtLeast) const;
  // Moves on each time the records are made anew or forgotten, or follow other children or
  // other numbers of the parts.
  DWORD Starts() const { return m_nStarts; }

  // Whether the placing may place only what the passes since the last placing walked.
  BOOL PlacesWalkedOnly(const SHEET_PLACE_CONTEXT& context, int nChildren) const;
  const std::vector<std::pair<int, int>>& Walked() const { return m_arrWalked; }
  void Placed(const SHEET_PLACE_CONTEXT& context);
  // The units were placed elsewhere (a printed page): the next placing places every unit.
  void ForgetPlacement() { m_bPlaced = FALSE; }
  // How many children the measurings since BeginMeasure measured.
  int ChildrenMeasured() const { return m_nMeasured; }

 private:
  // Where the flow stood before old child k (k = the count: at the end), as the record holds it.
  std::pair<FLOW_STATE, BOOL> FlowBefore(int k) const;
  void ReplaceSteps(size_t nFrom, size_t nTo, std::vector<SHEET_CHILD_STEP> steps);
  void FollowLeftOver(const SHEET_OLD_PLACES& places);
  const SHEET_LEFT_OVER* LeftOverAt(int k) const;
  static constexpr size_t kFetchAhead = 8;  // children
  void FetchStep(size_t i) const;
  BOOL LookAtAll(const CNodeArray& children, std::vector<int>* pChanged, BOOL* pRenumbered);
  BOOL LookAtNoted(const CNodeArray& children, std::vector<int>* pChanged, BOOL* pRenumbered);
  // 1: changed, 0: not, -1: every child must be walked.
  int LookAt(const CNodeArray& children, size_t i, BOOL* pRenumbered) const;
  std::vector<int> NotedIndexes(const CNodeArray& children);
  void FollowPending(const SHEET_OLD_PLACES& places, size_t nChangedFrom, size_t nChangedTo);
  void CheckAgainstAll(const CNodeArray& children, BOOL bFound, const std::vector<int>& changed, BOOL bRenumbered);
  static BOOL HasOtherNumbers(const SHEET_CHILD_STEP& step);
  static BOOL ReadsOtherInputs(const SHEET_CHILD_STEP& step);
  static void TakeSize(SHEET_CHILD_STEP& step);
  void KeepMeasuredOf(SHEET_CHILD_STEP& step, const CEditNode* pNode, BOOL bVisible);
  // Adds (nSign 1) or takes away (-1) what the step counts for in the sheet's size.
  void CountSize(const SHEET_CHILD_STEP& step, int nSign);
  void ForgetSizes();
  int SumHeights() const;
  int WidestStep(int nAtLeast) const;

  BOOL m_bValid = FALSE;
  DWORD m_nStarts = 0;
  SHEET_FLOW_CONTEXT m_context{};
  std::vector<SHEET_CHILD_STEP> m_arrSteps;
  FLOW_STATE m_end{};
  BOOL m_bEndAfterPageBreak = FALSE;
  int m_nMeasured = 0;
  DWORD m_nPass = 0;
  BOOL m_bMeasured = FALSE;    // a measuring ran since the last placing
  BOOL m_bWalkedAll = TRUE;    // ... and walked every child, or more than one measuring ran
  std::vector<std::pair<int, int>> m_arrWalked;
  std::vector<SHEET_LEFT_OVER> m_arrLeftOver;  // in the children's order
  BOOL m_bPlaced = FALSE;
  SHEET_PLACE_CONTEXT m_placeContext{};
  // The notices since the last look, each child once; past kMostNoted the next look is at all.
  static constexpr size_t kMostNoted = 64;
  std::vector<const CQVXMLNode*> m_arrNoted;
  BOOL m_bLookAtAll = TRUE;
  // The children the last look found changed, and those since measured that left lines
  // unbroken: what the next look looks at besides the noted ones. Not in order.
  std::vector<int> m_arrPending;
  // The sizes of the visible steps, kept as the steps change.
  int m_nTotalHeight = 0;
  std::map<int, int> m_widthCounts;  // how many visible steps have each width
};
