#include "app/doc/SheetFileBound.h"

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

}  // namespace

CSheetFileBound::PART_SIZE CSheetFileBound::CountPart(CEditPrint& sheet, CEditNode& part) {
  const PART_FILE_NODES nodes = CountPartFileNodes(sheet, part);
  return PART_SIZE{part.m_nLayoutGeneration, nodes.nFile, nodes.nLayout, CountSheetCharacters(part)};
}

void CSheetFileBound::Forget() {
  m_kept = SIZE_BOUND{};
  m_parts.clear();
}

void CSheetFileBound::Grow(const CUndoGroup& group, bool bForwards) {
  if (m_kept.nFileNodes < 0) return;
  const int putIn = bForwards ? UNDO_INSERTION_BIT : UNDO_REMOVAL_BIT;
  const int takenOut = bForwards ? UNDO_REMOVAL_BIT : UNDO_INSERTION_BIT;
  for (int i = 0; i < group.GetCount(); ++i) {
    const CUndoAction& action = group.GetAt(i);
    if (action.m_nCode & putIn) {
      const long nodes = action.m_pNode ? CountNodes(*action.m_pNode) : 0;
      m_kept.nFileNodes += nodes * kNodesPerNodeAdded;
      m_kept.nLayoutNodes += nodes * kNodesPerNodeAdded;
      m_kept.nCharacters += nodes;
    } else if (!(action.m_nCode & takenOut)) {
      m_kept.nFileNodes += kNodesPerChange;
      m_kept.nLayoutNodes += kNodesPerChange;
    }
  }
}

bool CSheetFileBound::Holds(CEditPrint& sheet, long nMaxCharacters, long nMaxLayoutNodes) {
  const auto within = [&] {
    return m_kept.nFileNodes >= 0 && m_kept.nFileNodes <= kMaxFileNodes && m_kept.nLayoutNodes <= nMaxLayoutNodes &&
           m_kept.nCharacters <= nMaxCharacters;
  };
  if (within()) return true;
  m_kept = Count(sheet);
  // A sheet that cannot be written is not refused here: saving says why.
  return m_kept.nFileNodes < 0 || within();
}

CSheetFileBound::SIZE_BOUND CSheetFileBound::Count(CEditPrint& sheet) {
  std::unordered_map<const CQVXMLNode*, PART_SIZE> counted;
  SIZE_BOUND size{kNodesOfTheSheet, kNodesOfTheSheet, 0};
  for (int i = 0; i < sheet.GetChildCount(); ++i) {
    CEditNode* part = sheet.GetEditChildAt(i);
    if (!part) continue;
    PART_SIZE known;
    const auto kept = m_parts.find(part);
    // A new node keeps generation 0 until it changes: such a part is always counted.
    if (kept != m_parts.end() && kept->second.nGeneration == part->m_nLayoutGeneration && part->m_nLayoutGeneration)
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
