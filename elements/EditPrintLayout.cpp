#include <algorithm>
#include <utility>

#include "elements/EditPrint.h"
#include "elements/EditPrintFlow.h"
#include "elements/SheetFlowRecord.h"
#include "elements/QuestionPartIndex.h"
#include "model/CoordMapper.h"
#include "model/DefaultFonts.h"
#include "model/EditBox.h"
#include "model/GdiCache.h"
#include "model/ShowCyukai.h"

// The record is not read: the page setup and the spacing are the root's own.
void CEditPrint::Measure(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM*) {
  m_placeBound = PLACE_BOUND{};
  try {
    m_pFlowRecord->BeginMeasure();
    // Each further pass shows at least one more name field, so the passes are bounded.
    for (int pass = 0; pass <= m_nodePageKimeiran.GetChildCount(); ++pass)
      if (!MeasurePass(pDC, pMapper)) break;
  } catch (...) {
    m_pMeasuringChild = nullptr;
    m_pFlowRecord->Forget();
  }
  m_pLayoutParts.reset();
  m_bWalkingChanged = FALSE;
}

// Answers TRUE when a name field that was hidden falls on a page now and needs measuring.
BOOL CEditPrint::MeasurePass(CDC* pDC, CCoordMapper* pMapper) {
  SIZE area;
  GetPrintableSize(&area);
  m_nWidth = area.cx;
  m_nHeight = 0;
  MeasureNameFields(pDC, pMapper);
  PAGE_FLOW flow = MakeFlow();
  const SHEET_FLOW_CONTEXT context = FlowContext(flow, pMapper);
  if (!MeasureChanged(pDC, pMapper, flow, context)) MeasureAll(pDC, pMapper, flow, context);
  m_nWidth = m_pFlowRecord->WidestChild(area.cx);
  m_nHeight = m_pFlowRecord->TotalHeight();
  return ShowPlacedNameFields(m_pFlowRecord->NameFieldsReached());
}

void CEditPrint::MeasureAll(CDC* pDC, CCoordMapper* pMapper, PAGE_FLOW& flow, const SHEET_FLOW_CONTEXT& context) {
  if (!m_pLayoutParts) m_pLayoutParts = MakePartIndex();
  m_bChildrenReplaced = FALSE;
  m_pFlowRecord->StartFull(context, GetChildCount());
  if (m_bWalkPartsHold) m_nWalkPartsStart = m_pFlowRecord->Starts();
  m_bWalkPartsHold = FALSE;
  flow.Begin();
  BOOL afterPageBreak = FALSE;
  for (int i = 0; i < GetChildCount(); ++i) MeasureChild(pDC, pMapper, flow, i, afterPageBreak);
  m_pFlowRecord->SetEnd(flow.State(), afterPageBreak);
}

// From each changed child on, the children are measured until the flow stands where it stood
// before an unchanged one: from there on all is as the last pass left it. A walk that a bound
// stops leaves the rest over, changed children included, and the next pass walks on from there
// as from a changed child. FALSE when every child must be measured.
BOOL CEditPrint::MeasureChanged(CDC* pDC, CCoordMapper* pMapper, PAGE_FLOW& flow,
                                const SHEET_FLOW_CONTEXT& context) {
  std::vector<int> changed;
  const int count = GetChildCount();
  m_bWalkPartsHold = FALSE;
  m_pFlowRecord->StartPass();
  if (std::exchange(m_bChildrenReplaced, FALSE)) m_pFlowRecord->FollowChildren(m_arrChildren);
  if (!m_pFlowRecord->FindChanged(*this, context, &changed)) return FALSE;
  // When many children changed (a new page setup marks them all), one walk over every child
  // with the index of the parts costs less, unless a bound stops the walk.
  const BOOL bounded = m_walkBound.nLastPage > 0 || m_walkBound.bTimed;
  if (!bounded && int(changed.size()) > count / 4 + 1) return FALSE;
  m_bWalkingChanged = TRUE;
  m_nWalkLastPage = 0;
  BOOL walked = TRUE;
  for (size_t next = 0; walked;) {
    const BOOL fromLeftOver = m_pFlowRecord->HasLeftOver() &&
                              (next >= changed.size() || m_pFlowRecord->LeftOver().nChild <= changed[next]);
    if (!fromLeftOver && next >= changed.size()) break;
    int from = 0;
    BOOL afterPageBreak = FALSE;
    if (fromLeftOver) {
      const SHEET_LEFT_OVER leftOver = m_pFlowRecord->LeftOver();
      from = leftOver.nChild;
      flow.Restore(leftOver.before);
      afterPageBreak = leftOver.bAfterPageBreak;
    } else {
      from = changed[next];
      afterPageBreak = m_pFlowRecord->RestoreBefore(from, flow);
    }
    const WALK_END end = WalkFrom(pDC, pMapper, flow, from, afterPageBreak, changed, next);
    walked = end != WALK_END::kFailed;
    if (end == WALK_END::kLeftOver) break;
  }
  m_bWalkingChanged = FALSE;
  // The pass over every child that follows a failed walk changes neither the children nor their
  // numbers: an index of the parts this pass made holds on.
  m_bWalkPartsHold = !walked && m_pWalkParts && m_nWalkPartsStart == m_pFlowRecord->Starts();
  return walked;
}

// Walks from child from until the flow is back in step, the end, or the bound. A walk that
// reaches a child left over goes on with its own flow; one that stops before leaves the rest
// over from there.
CEditPrint::WALK_END CEditPrint::WalkFrom(CDC* pDC, CCoordMapper* pMapper, PAGE_FLOW& flow, int from, BOOL afterPageBreak,
                          std::vector<int>& changed, size_t& next) {
  const int count = GetChildCount();
  if (m_nWalkLastPage == 0) m_nWalkLastPage = std::max(m_walkBound.nLastPage, flow.page + 1);
  int i = from;
  for (; i < count; ++i) {
    while (next < changed.size() && changed[next] < i) ++next;
    const BOOL isChanged = next < changed.size() && changed[next] == i;
    if (m_pFlowRecord->HasLeftOver() && m_pFlowRecord->LeftOver().nChild == i) m_pFlowRecord->TakeLeftOver();
    if (!isChanged && IsInStep(flow, afterPageBreak, m_pFlowRecord->Step(i))) break;
    if (StopsWalkAt(flow, from, i)) {
      m_pFlowRecord->LeaveFrom(i, flow.State(), afterPageBreak);
      if (i > from) m_pFlowRecord->AddWalked(from, i);
      return WALK_END::kLeftOver;
    }
    if (!MeasureWalkedChild(pDC, pMapper, flow, i, afterPageBreak, changed)) return WALK_END::kFailed;
  }
  while (next < changed.size() && changed[next] < i) ++next;
  if (i > from) m_pFlowRecord->AddWalked(from, i);
  if (i == count) m_pFlowRecord->SetEnd(flow.State(), afterPageBreak);
  return WALK_END::kInStep;
}

// A walk goes on at least one child past where it started, so that walks against the clock
// end; one bounded by pages stops before the first child that starts past the last page.
BOOL CEditPrint::StopsWalkAt(const PAGE_FLOW& flow, int from, int i) const {
  if (m_walkBound.bTimed) return i > from && std::chrono::steady_clock::now() >= m_walkBound.deadline;
  return m_walkBound.nLastPage > 0 && flow.page > m_nWalkLastPage;
}

// A walk bounded by pages or time lets a long part leave the lines past its bound to be broken
// later, as it leaves the children after.
std::function<BOOL(int)> CEditPrint::LeavesLinesOnPage() const {
  if (!m_bWalkingChanged) return nullptr;
  if (m_walkBound.bTimed) return [this](int) { return std::chrono::steady_clock::now() >= m_walkBound.deadline; };
  if (m_walkBound.nLastPage <= 0) return nullptr;
  return [this](int nPage) { return nPage > m_nWalkLastPage; };
}

// The placing that follows places the boxes of the parts walked up to the pages the walk went.
void CEditPrint::MeasureNear(CDC* pDC, CCoordMapper* pMapper, int nLastPage) {
  m_walkBound = WALK_BOUND{std::max(nLastPage, 1), FALSE, {}};
  Measure(pDC, pMapper, nullptr);
  m_placeBound = PLACE_BOUND{std::max(m_walkBound.nLastPage, m_nWalkLastPage), 0};
  m_walkBound = WALK_BOUND{};
}

BOOL CEditPrint::MeasureLeftOver(CDC* pDC, CCoordMapper* pMapper, int nMilliseconds) {
  if (!HasLeftOverLayout()) return FALSE;
  if (nMilliseconds > 0)
    m_walkBound = WALK_BOUND{0, TRUE, std::chrono::steady_clock::now() + std::chrono::milliseconds(nMilliseconds)};
  Measure(pDC, pMapper, nullptr);
  m_placeBound = PLACE_BOUND{0, std::max(nMilliseconds, 0)};
  m_walkBound = WALK_BOUND{};
  return m_pFlowRecord->HasLeftOver();
}

BOOL CEditPrint::HasLeftOverLayout() const { return m_pFlowRecord->HasLeftOver() || m_nPendingPage > 0; }

int CEditPrint::ChildrenMeasured() const { return m_pFlowRecord->ChildrenMeasured(); }

int CEditPrint::LeftOverPage() const {
  const int flowPage = m_pFlowRecord->HasLeftOver() ? m_pFlowRecord->LeftOverFirstPage() : 0;
  if (m_nPendingPage <= 0) return flowPage;
  return flowPage > 0 ? std::min(flowPage, m_nPendingPage) : m_nPendingPage;
}

BOOL CEditPrint::IsInLeftOver(const CQVXMLNode* pNode) const {
  if (m_nPendingPage > 0 && IsInPendingPart(pNode)) return TRUE;
  if (!m_pFlowRecord->HasLeftOver()) return FALSE;
  while (pNode && pNode->GetParent() != this) pNode = pNode->GetParent();
  return pNode && IndexOfChild(pNode) >= m_pFlowRecord->LeftOver().nChild;
}

BOOL CEditPrint::IsInStep(const PAGE_FLOW& flow, BOOL bAfterPageBreak, const SHEET_CHILD_STEP& step) {
  return bAfterPageBreak == step.bAfterPageBreak && flow.State() == step.before;
}

// A question part hands its indent to the other parts with its numbers, in a pass over every
// child as it is measured: a part after it reads the indent it hands, a part before it the one
// it held before. A walk measures a part as that pass would, and measures again the parts
// after a question whose indent they did not read. When a part before its question would read
// another indent than the question hands, or more than one question part has the numbers, a
// pass over every child is made instead, from the indents as they were: what the parts read
// then depends on the children that the walk leaves out.
BOOL CEditPrint::MeasureWalkedChild(CDC* pDC, CCoordMapper* pMapper, PAGE_FLOW& flow, int i, BOOL& bAfterPageBreak,
                                    std::vector<int>& changed) {
  CEditSentence* part = m_pFlowRecord->Step(i).pPart;
  if (!part || part->m_nType != NTYPE_EDITSENTENCE) {
    MeasureChild(pDC, pMapper, flow, i, bAfterPageBreak);
    return TRUE;
  }
  if (LeavesSharedNumbers(i, changed)) return FALSE;
  std::vector<CEditSentence*> parts;
  GetQuestionParts(part, parts);
  const auto isQuestion = [](const CEditSentence* p) { return p->m_nKind == CEditSentence::KindQuestion; };
  if (std::count_if(parts.begin(), parts.end(), isQuestion) > 1) return FALSE;
  const auto question = std::find_if(parts.begin(), parts.end(), isQuestion);
  if (question == parts.end() || !(*question)->IsVisible()) {
    MeasureChild(pDC, pMapper, flow, i, bAfterPageBreak);
    return TRUE;
  }
  if (*question == part) return MeasureQuestion(pDC, pMapper, flow, i, bAfterPageBreak, parts, changed);
  const int handed = (*question)->m_nSharedIndent;
  const BOOL handedBefore = std::find(parts.begin(), question, part) == question;
  if (!handedBefore && part->m_nSharedIndent != handed) return FALSE;
  part->SetSharedIndent(handed);
  MeasureChild(pDC, pMapper, flow, i, bAfterPageBreak);
  return TRUE;
}

BOOL CEditPrint::MeasureQuestion(CDC* pDC, CCoordMapper* pMapper, PAGE_FLOW& flow, int i, BOOL& bAfterPageBreak,
                                 const std::vector<CEditSentence*>& parts, std::vector<int>& changed) {
  CEditSentence* question = m_pFlowRecord->Step(i).pPart;
  std::vector<int> indents;
  for (const CEditSentence* part : parts) indents.push_back(part->m_nSharedIndent);
  MeasureChild(pDC, pMapper, flow, i, bAfterPageBreak);
  const size_t at = size_t(std::find(parts.begin(), parts.end(), question) - parts.begin());
  for (size_t k = 0; k < at; ++k) {
    if (indents[k] == question->m_nSharedIndent) continue;
    for (size_t r = 0; r < parts.size(); ++r) parts[r]->SetSharedIndent(indents[r]);
    return FALSE;
  }
  for (size_t k = at + 1; k < parts.size(); ++k) {
    const int child = IndexOfChildNear(parts[k], i);
    if (child <= i || m_pFlowRecord->Step(child).nSharedIndent == question->m_nSharedIndent) continue;
    const auto place = std::lower_bound(changed.begin(), changed.end(), child);
    if (place == changed.end() || *place != child) changed.insert(place, child);
  }
  return TRUE;
}

// A question part that left its numbers, by another number or kind, while a question part that
// shared them stays: that one hands the others its indent again, though the walk may leave it
// out. One that this pass measures or will measure hands it in the walk, and one measured after
// the part handed it then: a walk measures a question only while no other shares its numbers.
BOOL CEditPrint::LeavesSharedNumbers(int i, const std::vector<int>& changed) {
  const SHEET_CHILD_STEP& step = m_pFlowRecord->Step(i);
  const CEditSentence* part = step.pPart;
  const auto isQuestionAs = [&step](const SHEET_CHILD_STEP& s) {
    return s.nKind == CEditSentence::KindQuestion && s.nMajor == step.nMajor && s.nMinor == step.nMinor;
  };
  if (!isQuestionAs(step) || (part->m_nKind == step.nKind && part->m_nMajor == step.nMajor && part->m_nMinor == step.nMinor))
    return FALSE;
  std::vector<CEditSentence*> parts;
  PartsNumbered(step.nMajor, step.nMinor, parts);
  for (CEditSentence* other : parts) {
    const int k = other->m_nKind == CEditSentence::KindQuestion ? IndexOfChildNear(other, i) : -1;
    if (k < 0 || m_pFlowRecord->MeasuredAfter(k, i) || std::binary_search(changed.begin(), changed.end(), k)) continue;
    if (m_pFlowRecord->Step(k).bLaidOut && isQuestionAs(m_pFlowRecord->Step(k))) return TRUE;
  }
  return FALSE;
}

void CEditPrint::ChildLayoutChanged(const CQVXMLNode* pChild) {
  m_emptyFloats.NoteChanged(pChild);
  if (pChild != m_pMeasuringChild) m_pFlowRecord->NoteChild(pChild);
}

// A part's numbers, kind, indent and width hold no float: the empty-float search is not told,
// or a renumbering would have it look through every part after.
void CEditPrint::PartFlowInputChanged(const CEditSentence* pPart) {
  m_numberedKeys.reset();
  if (pPart != m_pMeasuringChild) m_pFlowRecord->NoteChild(pPart);
}

// A child put back where it stood is not told from one that never left.
void CEditPrint::ChildrenReplaced(int nIndex, int nRemoved, int nAdded) {
  CEditContainer::ChildrenReplaced(nIndex, nRemoved, nAdded);
  m_bChildrenReplaced = TRUE;
  m_numberedKeys.reset();
  // Children that leave are told before they go.
  for (int i = nIndex; i < nIndex + nRemoved && i < GetChildCount(); ++i)
    m_emptyFloats.NoteLeaving(m_arrChildren[size_t(i)]);
  for (int i = nIndex; i < nIndex + nAdded && i < GetChildCount(); ++i) ChildLayoutChanged(m_arrChildren[size_t(i)]);
}

void CEditPrint::MeasureChild(CDC* pDC, CCoordMapper* pMapper, PAGE_FLOW& flow, int i, BOOL& bAfterPageBreak) {
  CQVXMLNode* node = m_arrChildren[size_t(i)];
  m_pMeasuringChild = node;
  m_pFlowRecord->NoteBefore(i, node, flow.State(), bAfterPageBreak);
  CEditNode* child = node ? node->ToEditNode() : nullptr;
  const BOOL visible = child && child->IsVisible();
  if (visible) {
    FlowChild(flow, *child, bAfterPageBreak, [&](CEditNode& c) {
      EDIT_LAYOUT_PARAM childParam = ChildMeasureParam(flow);
      const CFlowColumnRooms rooms(flow, childParam.nPage, childParam.nColumn, LeavesLinesOnPage());
      childParam.pColumnRooms = &rooms;
      c.Measure(pDC, pMapper, &childParam);
    });
  }
  m_pFlowRecord->KeepMeasured(i, visible);
  m_pMeasuringChild = nullptr;
}

SHEET_FLOW_CONTEXT CEditPrint::FlowContext(const PAGE_FLOW& flow, const CCoordMapper* pMapper) const {
  SHEET_FLOW_CONTEXT c{};
  c.nWidth = flow.geometry.nWidth;
  c.nHeight = flow.geometry.nHeight;
  c.nColumns = flow.geometry.nColumns;
  c.nColumnWidth = flow.geometry.nColumnWidth;
  c.nColumnGap = flow.geometry.nColumnGap;
  c.nLineSpacing = m_nLineSpacing;
  c.nLetterSpacing = m_nLetterSpacing;
  c.nFieldSequence = GetFieldSequence();
  c.bVertical = pMapper ? pMapper->m_bVertical : -1;
  c.bVerticalWriting = g_bVerticalWriting;
  c.bShowAnswers = g_bShowCyukai;
  c.bHidden = !IsVisible();
  GetGuiLogFont(&c.labelFont);
  for (int page = 1; page <= kPageTableSize; ++page)
    if (IsNameFieldPage(page)) c.nameFieldPages.push_back(page);
  for (const CEditKimeiran* field : flow.nameFields) {
    const CEditBox* box = field->GetBox(0);
    c.nameFields.push_back({field, field->m_bHidden, box ? int(box->m_props.m_nHeight) : 0});
  }
  return c;
}

void CEditPrint::MeasureNameFields(CDC* pDC, CCoordMapper* pMapper) {
  SIZE area;
  GetPrintableSize(&area);
  EDIT_LAYOUT_PARAM fieldParam{};
  fieldParam.nWidth = fieldParam.nWidth2 = fieldParam.nColumnWidth = area.cx;
  fieldParam.nHeight = fieldParam.nPageHeight = area.cy;
  fieldParam.nPage = 1;
  fieldParam.nColumn = 1;
  fieldParam.nLineSpacing = m_nLineSpacing;
  fieldParam.nLetterSpacing = m_nLetterSpacing;
  EDIT_LAYOUT_PARAM templateParam = fieldParam;
  m_kimeiran.Measure(pDC, pMapper, &templateParam);
  for (CEditKimeiran* field : PageNameFields()) {
    EDIT_LAYOUT_PARAM copyParam = fieldParam;
    field->Measure(pDC, pMapper, &copyParam);
  }
}

EDIT_LAYOUT_PARAM CEditPrint::ChildMeasureParam(const PAGE_FLOW& flow) const {
  EDIT_LAYOUT_PARAM p{};
  flow.NextStart(&p.nPage, &p.nColumn, &p.nY);
  p.nWidth = p.nColumnWidth = flow.geometry.nColumnWidth;
  p.nWidth2 = flow.geometry.nWidth;
  p.nHeight = p.nPageHeight = flow.geometry.nHeight;
  p.nLineSpacing = m_nLineSpacing;
  p.nLetterSpacing = m_nLetterSpacing;
  return p;
}

// The copies on the pages reached are shown, the rest hidden (2), so that no copy is drawn
// where it was placed for a page that no longer exists.
BOOL CEditPrint::ShowPlacedNameFields(int nPlaced) {
  BOOL shown = FALSE;
  const std::vector<CEditKimeiran*> fields = PageNameFields();
  for (int i = 0; i < int(fields.size()); ++i) {
    CEditKimeiran* field = fields[size_t(i)];
    if (i >= nPlaced) {
      field->m_bHidden = 2;
    } else if (field->m_bHidden) {
      field->m_bHidden = 0;
      field->SetNeedsMeasureRecursive(1);
      shown = TRUE;
    }
  }
  return shown;
}
