#include "elements/SheetFlowRecord.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <unordered_map>

#include "model/EditSentence.h"

bool SHEET_FLOW_CONTEXT::operator==(const SHEET_FLOW_CONTEXT& other) const {
  return nWidth == other.nWidth && nHeight == other.nHeight && nColumns == other.nColumns &&
         nColumnWidth == other.nColumnWidth && nColumnGap == other.nColumnGap && nLineSpacing == other.nLineSpacing &&
         nLetterSpacing == other.nLetterSpacing && nFieldSequence == other.nFieldSequence &&
         bVertical == other.bVertical && bVerticalWriting == other.bVerticalWriting &&
         bShowAnswers == other.bShowAnswers && bHidden == other.bHidden &&
         std::memcmp(&labelFont, &other.labelFont, sizeof(LOGFONTA)) == 0 && nameFieldPages == other.nameFieldPages &&
         nameFields == other.nameFields;
}

void CSheetFlowRecord::Forget() {
  ++m_nStarts;
  m_bValid = FALSE;
  m_arrSteps.clear();
  ForgetSizes();
  m_bWalkedAll = TRUE;
  m_arrWalked.clear();
  m_arrLeftOver.clear();
  m_bPlaced = FALSE;
  m_bLookAtAll = TRUE;
}

void CSheetFlowRecord::BeginMeasure() {
  if (m_bMeasured) m_bWalkedAll = TRUE;
  m_nMeasured = 0;
  m_bMeasured = TRUE;
}

const SHEET_LEFT_OVER* CSheetFlowRecord::LeftOverAt(int k) const {
  for (const SHEET_LEFT_OVER& leftOver : m_arrLeftOver)
    if (leftOver.nChild == k) return &leftOver;
  return nullptr;
}

std::pair<FLOW_STATE, BOOL> CSheetFlowRecord::FlowBefore(int k) const {
  if (const SHEET_LEFT_OVER* leftOver = LeftOverAt(k)) return {leftOver->before, leftOver->bAfterPageBreak};
  if (k < StepCount()) return {Step(k).before, Step(k).bAfterPageBreak};
  return {m_end, m_bEndAfterPageBreak};
}

namespace {

// The children that stand as recorded at the start and at the end, not counting one twice.
struct KEPT_ENDS {
  size_t nSame;
  size_t nSameAtEnd;
};

KEPT_ENDS KeptEnds(const CNodeArray& children, const std::vector<SHEET_CHILD_STEP>& steps) {
  const size_t count = children.size();
  const size_t shorter = std::min(count, steps.size());
  size_t same = 0;
  while (same < shorter && children[same] == steps[same].pNode) ++same;
  size_t sameAtEnd = 0;
  while (same + sameAtEnd < shorter && children[count - 1 - sameAtEnd] == steps[steps.size() - 1 - sameAtEnd].pNode)
    ++sameAtEnd;
  return {same, sameAtEnd};
}

}  // namespace

// Where each child stood in the record: the children kept at the start and at the end by their
// place, those between by their node, so that an insertion or a removal costs what lies between.
struct SHEET_OLD_PLACES {
  size_t nSame;        // the children kept at the start
  size_t nBetweenEnd;  // the first child kept at the end
  size_t nCount;
  size_t nSteps;
  std::vector<int> between;  // of the children from nSame to before nBetweenEnd
};

namespace {

// -1 for a child the record does not hold in that order: the children kept keep their order, so
// a child met after one recorded later is new.
SHEET_OLD_PLACES OldPlaces(const CNodeArray& children, const std::vector<SHEET_CHILD_STEP>& steps, KEPT_ENDS ends) {
  SHEET_OLD_PLACES places{ends.nSame, children.size() - ends.nSameAtEnd, children.size(), steps.size(), {}};
  std::unordered_map<const CQVXMLNode*, int> recorded;
  for (size_t k = ends.nSame; k < steps.size() - ends.nSameAtEnd; ++k) recorded.emplace(steps[k].pNode, int(k));
  places.between.assign(places.nBetweenEnd - places.nSame, -1);
  int last = int(ends.nSame) - 1;
  for (size_t i = places.nSame; i < places.nBetweenEnd; ++i) {
    const auto found = recorded.find(children[i]);
    if (found != recorded.end() && found->second > last) places.between[i - places.nSame] = last = found->second;
  }
  return places;
}

int OldIndexAt(const SHEET_OLD_PLACES& places, size_t i) {
  if (i < places.nSame) return int(i);
  if (i >= places.nBetweenEnd) return int(i + places.nSteps - places.nCount);
  return places.between[i - places.nSame];
}

// The last child kept before child i, as the record held it; -1 for none.
int OldIndexBefore(const SHEET_OLD_PLACES& places, size_t i) {
  if (i <= places.nSame) return int(i) - 1;
  if (i > places.nBetweenEnd) return OldIndexAt(places, i - 1);
  for (size_t j = i; j-- > places.nSame;)
    if (places.between[j - places.nSame] >= 0) return places.between[j - places.nSame];
  return int(places.nSame) - 1;
}

// The first child kept from old child k on; the count for none.
size_t FirstChildFrom(const SHEET_OLD_PLACES& places, int k) {
  if (k < int(places.nSame)) return size_t(std::max(k, 0));
  for (size_t j = 0; j < places.between.size(); ++j)
    if (places.between[j] >= k) return places.nSame + j;
  const long atEnd = long(k) + long(places.nCount) - long(places.nSteps);
  return std::min(std::max(places.nBetweenEnd, size_t(std::max(atEnd, 0L))), places.nCount);
}

// The children that the old children ks became, in order, the removed ones left out. The kept
// children between the ends hold rising old indexes, so one walk along them serves every k.
std::vector<int> NewIndexesOf(const SHEET_OLD_PLACES& places, std::vector<int> ks) {
  std::sort(ks.begin(), ks.end());
  const size_t keptAtEnd = places.nSteps - (places.nCount - places.nBetweenEnd);
  std::vector<int> found;
  size_t j = 0;
  for (const int k : ks) {
    if (k < 0 || size_t(k) >= places.nSteps) continue;
    if (size_t(k) < places.nSame) {
      found.push_back(k);
    } else if (size_t(k) >= keptAtEnd) {
      found.push_back(int(size_t(k) + places.nCount - places.nSteps));
    } else {
      while (j < places.between.size() && places.between[j] < k) ++j;
      if (j < places.between.size() && places.between[j] == k) found.push_back(int(places.nSame + j));
    }
  }
  return found;
}

}  // namespace

// A walk over the changed children starts at the first of each run of them, with the flow
// after the child before the run: the flow that the record holds before the next old child.
// Only the records from the first child not kept at the start to the first kept at the end
// change; the others stay where they are.
void CSheetFlowRecord::FollowChildren(const CNodeArray& children) {
  if (!m_bValid) return;
  const KEPT_ENDS ends = KeptEnds(children, m_arrSteps);
  if (children.size() == m_arrSteps.size() && ends.nSame == children.size()) return;
  ++m_nStarts;
  const SHEET_OLD_PLACES places = OldPlaces(children, m_arrSteps, ends);
  const size_t count = children.size();
  const size_t changedTo = std::min(count, count - ends.nSameAtEnd + 1);
  std::vector<SHEET_CHILD_STEP> changed;
  changed.reserve(changedTo - ends.nSame);
  int previous = int(ends.nSame) - 1;  // the last old child kept before the child
  BOOL previousLaidOut = previous < 0 || Step(previous).bLaidOut;
  for (size_t i = ends.nSame; i < changedTo; ++i) {
    const int old = OldIndexAt(places, i);
    SHEET_CHILD_STEP& step = changed.emplace_back();
    if (old >= 0) step = Step(old);
    if (old < 0 || (old != previous + 1 && previousLaidOut)) {
      if (old < 0) {
        step.pNode = children[i];
        step.pPart = dynamic_cast<CEditSentence*>(children[i]);
        TakeSize(step);
      }
      std::tie(step.before, step.bAfterPageBreak) = FlowBefore(previous + 1);
      step.bLaidOut = FALSE;
    }
    if (old >= 0) previous = old;
    previousLaidOut = step.bLaidOut;
  }
  if (changedTo < count) previous = OldIndexAt(places, count - 1);
  if (previous + 1 != StepCount()) std::tie(m_end, m_bEndAfterPageBreak) = FlowBefore(previous + 1);
  if (HasLeftOver()) FollowLeftOver(places);
  ReplaceSteps(ends.nSame, m_arrSteps.size() - (count - changedTo), std::move(changed));
  FollowPending(places, ends.nSame, changedTo);
  if (!m_arrWalked.empty()) m_bWalkedAll = TRUE;
  m_arrWalked.clear();
}

// The pending children keep pending where they went, and the children not laid out from
// nChangedFrom to before nChangedTo join them.
void CSheetFlowRecord::FollowPending(const SHEET_OLD_PLACES& places, size_t nChangedFrom, size_t nChangedTo) {
  std::vector<int> followed = NewIndexesOf(places, std::move(m_arrPending));
  for (size_t i = nChangedFrom; i < nChangedTo; ++i)
    if (!m_arrSteps[i].bLaidOut) followed.push_back(int(i));
  std::sort(followed.begin(), followed.end());
  followed.erase(std::unique(followed.begin(), followed.end()), followed.end());
  m_arrPending = std::move(followed);
}

// The records from nFrom to before nTo give way to those given.
void CSheetFlowRecord::ReplaceSteps(size_t nFrom, size_t nTo, std::vector<SHEET_CHILD_STEP> steps) {
  for (size_t i = nFrom; i < nTo; ++i) CountSize(m_arrSteps[i], -1);
  for (const SHEET_CHILD_STEP& step : steps) CountSize(step, 1);
  const size_t common = std::min(nTo - nFrom, steps.size());
  const auto first = m_arrSteps.begin() + std::ptrdiff_t(nFrom);
  std::move(steps.begin(), steps.begin() + std::ptrdiff_t(common), first);
  if (steps.size() > common)
    m_arrSteps.insert(first + std::ptrdiff_t(common), steps.begin() + std::ptrdiff_t(common), steps.end());
  else
    m_arrSteps.erase(first + std::ptrdiff_t(common), m_arrSteps.begin() + std::ptrdiff_t(nTo));
}

// A new child counts with the size it holds until a pass measures it: left over, it keeps its
// layout (an undo gives back the one it had), and the sheet's size must count it as a full
// pass would.
void CSheetFlowRecord::TakeSize(SHEET_CHILD_STEP& step) {
  const CEditNode* node = step.pNode ? step.pNode->ToEditNode() : nullptr;
  step.bVisible = node && node->IsVisible();
  if (!node) return;
  step.nWidth = node->m_nWidth;
  step.nHeight = node->m_nHeight;
}

// Each run of children left over starts at the first kept one that was left over in it; with
// none kept, at the end, which then stands where the flow stands after the last child kept.
// Runs that now start at one child are one.
void CSheetFlowRecord::FollowLeftOver(const SHEET_OLD_PLACES& places) {
  std::vector<SHEET_LEFT_OVER> followed;
  for (const SHEET_LEFT_OVER& leftOver : m_arrLeftOver) {
    const size_t child = FirstChildFrom(places, leftOver.nChild);
    if (child == places.nCount) break;
    if (!followed.empty() && followed.back().nChild == int(child)) continue;
    SHEET_LEFT_OVER moved = leftOver;
    if (child == 0 || OldIndexAt(places, child - 1) >= 0)
      std::tie(moved.before, moved.bAfterPageBreak) = FlowBefore(OldIndexBefore(places, child) + 1);
    moved.nChild = int(child);
    followed.push_back(moved);
  }
  m_arrLeftOver = std::move(followed);
}

// Parts with other numbers than recorded also move the starts on: an index of the parts by
// their numbers made before holds no longer.
BOOL CSheetFlowRecord::FindChanged(const CEditNode& root, const SHEET_FLOW_CONTEXT& context,
                                   std::vector<int>* pChanged) {
  const CNodeArray& children = root.m_arrChildren;
  if (!m_bValid || children.size() != m_arrSteps.size() || !(context == m_context)) return FALSE;
  BOOL renumbered = FALSE;
  const BOOL lookAtAll = m_bLookAtAll;
  const BOOL found = lookAtAll ? LookAtAll(children, pChanged, &renumbered) : LookAtNoted(children, pChanged, &renumbered);
  if (!lookAtAll && ChecksNotices()) CheckAgainstAll(children, found, *pChanged, renumbered);
  m_arrNoted.clear();
  m_bLookAtAll = !found;
  if (!found) return FALSE;
  m_arrPending = *pChanged;
  if (renumbered) ++m_nStarts;
  return TRUE;
}

BOOL CSheetFlowRecord::LookAtAll(const CNodeArray& children, std::vector<int>* pChanged, BOOL* pRenumbered) {
  for (size_t i = 0; i < children.size(); ++i) {
    FetchStep(i + kFetchAhead);
    const int changed = LookAt(children, i, pRenumbered);
    if (changed < 0) return FALSE;
    if (changed) pChanged->push_back(int(i));
  }
  return TRUE;
}

BOOL CSheetFlowRecord::LookAtNoted(const CNodeArray& children, std::vector<int>* pChanged, BOOL* pRenumbered) {
  const std::vector<int> indexes = NotedIndexes(children);
  for (size_t k = 0; k < indexes.size(); ++k) {
    if (k + kFetchAhead < indexes.size()) FetchStep(size_t(indexes[k + kFetchAhead]));
    const int i = indexes[k];
    const int changed = LookAt(children, size_t(i), pRenumbered);
    if (changed < 0) return FALSE;
    if (changed) pChanged->push_back(i);
  }
  return TRUE;
}

int CSheetFlowRecord::LookAt(const CNodeArray& children, size_t i, BOOL* pRenumbered) const {
  const SHEET_CHILD_STEP& step = m_arrSteps[i];
  if (step.pNode != children[i]) return -1;
  const CEditNode* node = step.pNode ? step.pNode->ToEditNode() : nullptr;
  if (step.bLaidOut && !node) return 0;
  if (step.bLaidOut && node->m_bHidden != step.nHidden) return -1;
  const BOOL otherNumbers = HasOtherNumbers(step);
  if (otherNumbers) *pRenumbered = TRUE;
  const BOOL unbroken = step.pPart && step.pPart->HasUnbrokenLines();
  return !step.bLaidOut || node->m_nLayoutGeneration != step.nGeneration || otherNumbers || ReadsOtherInputs(step) ||
         unbroken;
}

// The pending children and the noted ones, in order; a noted node no longer a child is none.
std::vector<int> CSheetFlowRecord::NotedIndexes(const CNodeArray& children) {
  std::vector<int> indexes = std::move(m_arrPending);
  m_arrPending.clear();
  for (const CQVXMLNode* noted : m_arrNoted) {
    const auto found = std::find(children.begin(), children.end(), noted);
    if (found != children.end()) indexes.push_back(int(found - children.begin()));
  }
  std::sort(indexes.begin(), indexes.end());
  indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
  std::erase_if(indexes, [&children](int i) { return i < 0 || size_t(i) >= children.size(); });
  return indexes;
}

void CSheetFlowRecord::NoteChild(const CQVXMLNode* pChild) {
  if (!m_bValid || m_bLookAtAll) return;
  if (std::find(m_arrNoted.rbegin(), m_arrNoted.rend(), pChild) != m_arrNoted.rend()) return;
  if (m_arrNoted.size() == kMostNoted) {
    m_bLookAtAll = TRUE;
    m_arrNoted.clear();
    return;
  }
  m_arrNoted.push_back(pChild);
}

BOOL CSheetFlowRecord::ChecksNotices() {
  static const BOOL checks = std::getenv("QR_CHECK_LAYOUT_NOTICES") != nullptr;
  return checks;
}

// A notice missed leaves a child laid out for what it no longer is.
void CSheetFlowRecord::CheckAgainstAll(const CNodeArray& children, BOOL bFound, const std::vector<int>& changed,
                                       BOOL bRenumbered) {
  std::vector<int> allChanged;
  BOOL allRenumbered = FALSE;
  const BOOL allFound = LookAtAll(children, &allChanged, &allRenumbered);
  if (allFound == bFound && (!bFound || (allChanged == changed && allRenumbered == bRenumbered))) return;
  std::fprintf(stderr, "layout notice missed: a look at every child finds %s, the noted ones %s; changed:",
               allFound ? "changes" : "every child to walk", bFound ? "changes" : "every child to walk");
  for (const int i : allChanged)
    if (!std::binary_search(changed.begin(), changed.end(), i)) std::fprintf(stderr, " %d", i);
  std::fprintf(stderr, " (renumbered %d, noted %d)\n", allRenumbered, bRenumbered);
  std::abort();
}

// What FindChanged reads of child i, fetched while it looks at the children before: the look
// at a large sheet would otherwise wait on memory for each child in turn.
void CSheetFlowRecord::FetchStep(size_t i) const {
  if (i >= m_arrSteps.size()) return;
  const SHEET_CHILD_STEP& step = m_arrSteps[i];
  __builtin_prefetch(step.pNode);
  if (const CEditSentence* part = step.pPart) {
    __builtin_prefetch(&part->m_bHidden);
    __builtin_prefetch(&part->m_nMajor);
    __builtin_prefetch(&part->m_nAreaWidth);
  }
}

BOOL CSheetFlowRecord::HasOtherNumbers(const SHEET_CHILD_STEP& step) {
  const CEditSentence* part = step.pPart;
  return part && (part->m_nKind != step.nKind || part->m_nMajor != step.nMajor || part->m_nMinor != step.nMinor);
}

// A question's own shared indent is what its measuring sets, not what it reads.
BOOL CSheetFlowRecord::ReadsOtherInputs(const SHEET_CHILD_STEP& step) {
  const CEditSentence* part = step.pPart;
  return part && (part->m_nAreaWidth != step.nAreaWidth ||
                  (part->m_nKind != CEditSentence::KindQuestion && part->m_nSharedIndent != step.nSharedIndent));
}

void CSheetFlowRecord::StartFull(const SHEET_FLOW_CONTEXT& context, int nChildren) {
  ++m_nStarts;
  m_context = context;
  m_arrSteps.assign(size_t(std::max(nChildren, 0)), SHEET_CHILD_STEP{});
  ForgetSizes();
  m_bValid = TRUE;
  m_bWalkedAll = TRUE;
  m_arrWalked.clear();
  m_arrLeftOver.clear();
  m_arrNoted.clear();
  m_arrPending.clear();
  m_bLookAtAll = FALSE;
}

// A walk stops before the children left over further on, never past one.
void CSheetFlowRecord::LeaveFrom(int i, const FLOW_STATE& before, BOOL bAfterPageBreak) {
  std::erase_if(m_arrLeftOver, [i](const SHEET_LEFT_OVER& leftOver) { return leftOver.nChild <= i; });
  m_arrLeftOver.insert(m_arrLeftOver.begin(), SHEET_LEFT_OVER{i, before, bAfterPageBreak});
}

int CSheetFlowRecord::PagesReached() const {
  int page = m_end.page;
  for (const SHEET_LEFT_OVER& leftOver : m_arrLeftOver) page = std::max(page, leftOver.before.page);
  return page;
}

int CSheetFlowRecord::NameFieldsReached() const {
  int fields = m_end.nextNameField;
  for (const SHEET_LEFT_OVER& leftOver : m_arrLeftOver) fields = std::max(fields, leftOver.before.nextNameField);
  return fields;
}

int CSheetFlowRecord::LeftOverFirstPage() const {
  int page = LeftOver().before.page;
  for (const SHEET_LEFT_OVER& leftOver : m_arrLeftOver) page = std::min(page, leftOver.before.page);
  return page;
}

BOOL CSheetFlowRecord::RestoreBefore(int i, PAGE_FLOW& flow) const {
  const SHEET_CHILD_STEP& step = Step(i);
  flow.Restore(step.before);
  return step.bAfterPageBreak;
}

void CSheetFlowRecord::NoteBefore(int i, CQVXMLNode* pNode, const FLOW_STATE& before, BOOL bAfterPageBreak) {
  SHEET_CHILD_STEP& step = m_arrSteps[size_t(i)];
  if (step.pNode != pNode) {
    step.pNode = pNode;
    step.pPart = dynamic_cast<CEditSentence*>(pNode);
  }
  step.before = before;
  step.bAfterPageBreak = bAfterPageBreak;
}

void CSheetFlowRecord::KeepMeasured(int i, BOOL bVisible) {
  SHEET_CHILD_STEP& step = m_arrSteps[size_t(i)];
  const CEditNode* node = step.pNode ? step.pNode->ToEditNode() : nullptr;
  CountSize(step, -1);
  KeepMeasuredOf(step, node, bVisible);
  CountSize(step, 1);
  if (step.pPart && step.pPart->HasUnbrokenLines()) m_arrPending.push_back(i);
}

void CSheetFlowRecord::KeepMeasuredOf(SHEET_CHILD_STEP& step, const CEditNode* node, BOOL bVisible) {
  ++m_nMeasured;
  step.bLaidOut = TRUE;
  step.nPass = m_nPass;
  step.bVisible = bVisible && node;
  if (!node) return;
  step.nGeneration = node->m_nLayoutGeneration;
  step.nHidden = node->m_bHidden;
  step.nWidth = node->m_nWidth;
  step.nHeight = node->m_nHeight;
  if (const CEditSentence* part = step.pPart) {
    step.nKind = part->m_nKind;
    step.nMajor = part->m_nMajor;
    step.nMinor = part->m_nMinor;
    step.nSharedIndent = part->m_nSharedIndent;
    step.nAreaWidth = part->m_nAreaWidth;
  }
}

// A child's units lie from the page the flow stood on before it to the page it stood on
// before the next child, and the flow never goes back a page.
void CSheetFlowRecord::ChildrenOnPages(int nFirst, int nLast, int nChildren, int* pFrom, int* pTo) const {
  *pFrom = 0;
  *pTo = nChildren;
  if (!m_bValid || StepCount() != nChildren || nChildren == 0) return;
  // Past the children left over the pages need not follow on from those before.
  const auto end = HasLeftOver() ? m_arrSteps.begin() + LeftOver().nChild : m_arrSteps.end();
  const auto startsBefore = [](int nPage) { return [nPage](const SHEET_CHILD_STEP& s) { return s.before.page < nPage; }; };
  const auto firstAfter = std::partition_point(m_arrSteps.begin(), end, startsBefore(nFirst));
  *pFrom = std::max(0, int(firstAfter - m_arrSteps.begin()) - 1);
  *pTo = int(std::partition_point(m_arrSteps.begin() + *pFrom, end, startsBefore(nLast + 1)) - m_arrSteps.begin());
}

void CSheetFlowRecord::CountSize(const SHEET_CHILD_STEP& step, int nSign) {
  if (!step.bVisible) return;
  m_nTotalHeight += nSign * step.nHeight;
  const auto count = m_widthCounts.try_emplace(step.nWidth, 0).first;
  count->second += nSign;
  if (count->second == 0) m_widthCounts.erase(count);
}

void CSheetFlowRecord::ForgetSizes() {
  m_nTotalHeight = 0;
  m_widthCounts.clear();
}

int CSheetFlowRecord::TotalHeight() const {
  if (ChecksNotices() && m_nTotalHeight != SumHeights()) {
    std::fprintf(stderr, "sheet height kept as %d, the children sum to %d\n", m_nTotalHeight, SumHeights());
    std::abort();
  }
  return m_nTotalHeight;
}

int CSheetFlowRecord::WidestChild(int nAtLeast) const {
  const int widest = m_widthCounts.empty() ? nAtLeast : std::max(nAtLeast, m_widthCounts.rbegin()->first);
  if (ChecksNotices() && widest != WidestStep(nAtLeast)) {
    std::fprintf(stderr, "widest child kept as %d, the children give %d\n", widest, WidestStep(nAtLeast));
    std::abort();
  }
  return widest;
}

int CSheetFlowRecord::SumHeights() const {
  int total = 0;
  for (const SHEET_CHILD_STEP& step : m_arrSteps)
    if (step.bVisible) total += step.nHeight;
  return total;
}

int CSheetFlowRecord::WidestStep(int nAtLeast) const {
  int widest = nAtLeast;
  for (const SHEET_CHILD_STEP& step : m_arrSteps)
    if (step.bVisible) widest = std::max(widest, step.nWidth);
  return widest;
}

BOOL CSheetFlowRecord::PlacesWalkedOnly(const SHEET_PLACE_CONTEXT& context, int nChildren) const {
  return m_bValid && m_bPlaced && m_bMeasured && !m_bWalkedAll && context == m_placeContext &&
         nChildren == StepCount();
}

void CSheetFlowRecord::Placed(const SHEET_PLACE_CONTEXT& context) {
  m_placeContext = context;
  m_bPlaced = TRUE;
  m_bMeasured = FALSE;
  m_bWalkedAll = FALSE;
  m_arrWalked.clear();
}
