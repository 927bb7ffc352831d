#include "app/doc/SheetFileBound.h"

#include <unordered_set>

#include "app/doc/SheetSize.h"
#include "elements/EditPrint.h"
#include "model/UndoGroup.h"
#include "xmlformat/PartFileNodes.h"

namespace {

// What the sheet XML and its layout hold besides its parts' templates and data: the page setup,
// the name field, the search texts; and for each part its call in the flow and its question's
// skeleton.
constexpr long kNodesOfTheSheet = 2000;
constexpr long kFileNodesPerPart = 8;
constexpr long kLayoutNodesPerPart = 2;
// Whether a character joins a run asks for its place among its siblings: only for a few nodes.
constexpr size_t kMostNodesLookedAt = 16;

bool Within(const CSheetFileBound::SIZE_BOUND& size, const CSheetFileBound::LIMITS& limits) {
  return size.nFileNodes >= 0 && size.nFileNodes <= CSheetFileBound::kMaxFileNodes &&
         size.nLayoutNodes <= limits.nLayoutNodes && size.nCharacters <= limits.nCharacters;
}

// Each measure within its limit or, the size before known, no larger than it was.
bool NoFurtherPast(const CSheetFileBound::SIZE_BOUND& after, const CSheetFileBound::SIZE_BOUND& before,
                   const CSheetFileBound::LIMITS& limits) {
  if (Within(after, limits)) return true;
  if (after.nFileNodes < 0 || !before.bExact) return false;
  const auto holds = [](long now, long was, long max) { return now <= max || now <= was; };
  return holds(after.nFileNodes, before.nFileNodes, CSheetFileBound::kMaxFileNodes) &&
         holds(after.nLayoutNodes, before.nLayoutNodes, limits.nLayoutNodes) &&
         holds(after.nCharacters, before.nCharacters, limits.nCharacters);
}

CSheetFileBound::SIZE_BOUND Plus(const CSheetFileBound::SIZE_BOUND& size, const CSheetFileBound::SIZE_BOUND& more) {
  return {size.nFileNodes + more.nFileNodes, size.nLayoutNodes + more.nLayoutNodes,
          size.nCharacters + more.nCharacters, size.bExact};
}

std::unordered_set<const CQVXMLNode*> NodesPutIn(const CUndoGroup& group, int putIn) {
  std::unordered_set<const CQVXMLNode*> nodes;
  for (int i = 0; i < group.GetCount(); ++i)
    if ((group.GetAt(i).m_nCode & putIn) && group.GetAt(i).m_pNode) nodes.insert(group.GetAt(i).m_pNode);
  return nodes;
}

}  // namespace

CSheetFileBound::PART_SIZE CSheetFileBound::CountPart(CEditPrint& sheet, CEditNode& part) {
  ++m_nPartsCounted;
  const PART_FILE_NODES nodes = CountPartFileNodes(sheet, part);
  return PART_SIZE{part.GetContentGeneration(), nodes.nFile, nodes.nLayout, CountSheetCharacters(part)};
}

void CSheetFileBound::Forget() {
  m_kept = SIZE_BOUND{};
  m_parts.clear();
}

void CSheetFileBound::Grow(const CUndoGroup& group, bool bForwards) {
  if (m_kept.nFileNodes < 0) return;
  const int putIn = bForwards ? UNDO_INSERTION_BIT : UNDO_REMOVAL_BIT;
  const int takenOut = bForwards ? UNDO_REMOVAL_BIT : UNDO_INSERTION_BIT;
  const std::unordered_set<const CQVXMLNode*> putInNodes = NodesPutIn(group, putIn);
  const bool bLookAtRuns = putInNodes.size() <= kMostNodesLookedAt;
  // Only characters joining runs keep the size exact: what a removal or a change takes away is
  // not known without counting.
  bool bExact = true;
  for (int i = 0; i < group.GetCount(); ++i) {
    const CUndoAction& action = group.GetAt(i);
    if (action.m_nCode & putIn) {
      if (!action.m_pNode) continue;
      m_kept.nCharacters += CountSheetCharacters(*action.m_pNode);
      if (bLookAtRuns && JoinsAWrittenRun(*action.m_pNode, putInNodes)) continue;
      const long nodes = CountNodes(*action.m_pNode);
      m_kept.nFileNodes += nodes * kNodesPerNodeAdded;
      m_kept.nLayoutNodes += nodes * kNodesPerNodeAdded;
    } else if (!(action.m_nCode & takenOut)) {
      m_kept.nFileNodes += kNodesPerChange;
      m_kept.nLayoutNodes += kNodesPerChange;
    }
    bExact = false;
  }
  m_kept.bExact = m_kept.bExact && bExact;
}

void CSheetFileBound::KnowWhenPast(CEditPrint& sheet, const LIMITS& limits) {
  if (!m_kept.bExact && !Within(m_kept, limits)) m_kept = Count(sheet);
}

bool CSheetFileBound::Admits(CEditPrint& sheet, const CUndoGroup& group, const LIMITS& limits) {
  const SIZE_BOUND before = m_kept;
  Grow(group, true);
  if (NoFurtherPast(m_kept, before, limits)) return true;
  m_kept = Count(sheet);
  // A sheet that cannot be written is not refused here: saving says why.
  return m_kept.nFileNodes < 0 || NoFurtherPast(m_kept, before, limits);
}

// The sheet's own size is needed: a bound from above plus the least still within the limits says
// nothing, and one past them may be so only because it is from above.
bool CSheetFileBound::SurelyRefuses(CEditPrint& sheet, const SIZE_BOUND& least, const LIMITS& limits) {
  if (!m_kept.bExact) {
    if (m_kept.nFileNodes >= 0 && Within(Plus(m_kept, least), limits)) return false;
    m_kept = Count(sheet);
    if (m_kept.nFileNodes < 0) return false;
  }
  return !NoFurtherPast(Plus(m_kept, least), m_kept, limits);
}

CSheetFileBound::SIZE_BOUND CSheetFileBound::Count(CEditPrint& sheet) {
  std::unordered_map<const CQVXMLNode*, PART_SIZE> counted;
  SIZE_BOUND size{kNodesOfTheSheet, kNodesOfTheSheet, 0, true};
  for (int i = 0; i < sheet.GetChildCount(); ++i) {
    CEditNode* part = sheet.GetEditChildAt(i);
    if (!part) continue;
    PART_SIZE known;
    const auto kept = m_parts.find(part);
    // A new node keeps generation 0 until it changes: such a part is always counted.
    const DWORD generation = part->GetContentGeneration();
    if (kept != m_parts.end() && kept->second.nGeneration == generation && generation)
      known = kept->second;
    else
      known = CountPart(sheet, *part);
    if (known.nFileNodes < 0) {
      m_parts.clear();
      return SIZE_BOUND{};
    }
    size.nFileNodes += known.nFileNodes + kFileNodesPerPart;
    size.nLayoutNodes += known.nLayoutNodes + kLayoutNodesPerPart;
    size.nCharacters += known.nCharacters;
    counted.emplace(part, known);
  }
  m_parts.swap(counted);
  return size;
}
