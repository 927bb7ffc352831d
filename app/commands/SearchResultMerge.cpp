/*
 * Joins two question sheets by pairing their parts on kind and the ids in m_mondaiInfo. For a
 * replacement, points are copied out of the old sheet, put back into the matching parts of the
 * result, and the user's own parts are moved across. For a merge the flow turns round: stale parts
 * leave the old sheet and new ones move in from the result. Moved parts change owner and leave the
 * sheet they came from.
 */
#include "app/commands/SearchResultMerge.h"

#include <algorithm>

#include "elements/EditHaiten.h"
#include "elements/EditPrint.h"
#include "elements/QuestionParts.h"

namespace {

constexpr int kUnregisteredClass = 999;

bool SameQuestion(const CHaitenBackup& backup, const CEditSentence& part) {
  return backup.m_nKind == part.m_nKind && backup.m_mondaiInfo.m_nId == part.m_mondaiInfo.m_nId &&
         backup.m_mondaiInfo.m_nSubId == part.m_mondaiInfo.m_nSubId;
}

const CHaitenBackup* FindBackup(const HAITEN_BACKUPS& backups, const CEditSentence& part) {
  for (const auto& backup : backups)
    if (SameQuestion(*backup, part)) return backup.get();
  return nullptr;
}

CEditHaiten* FindPoints(CEditSentence& part) {
  return dynamic_cast<CEditHaiten*>(part.FindDescendant(NTYPE_EDITHAITEN));
}

void RestorePointsOf(CEditSentence& part, const CHaitenBackup& backup) {
  CEditHaiten* own = FindPoints(part);
  // The part's own points node is about to be deleted, so it doesn't count: with four children
  // including it, index 2 passes and index 3 is turned down, leaving the part as it was.
  const int children = part.GetChildCount() - (own && own->GetParent() == &part ? 1 : 0);
  if (backup.m_nIndex < 0 || backup.m_nIndex >= children) return;
  auto points = std::make_unique<CEditHaiten>();
  points->m_haiten = backup.m_haiten;
  points->m_bHidden = backup.m_bHidden;
  if (backup.m_bHidden) points->m_bCaretStop = 0;
  if (own) own->Delete();
  part.InsertChild(backup.m_nIndex, points.get());
  if (points->GetParent() == &part) points.release();
  part.m_haiten = backup.m_haiten;
}

// Into the root at the index, in place of nothing; a node that found no room is deleted.
void MoveInto(CEditPrint& root, CEditSentence* pPart, int nIndex) {
  pPart->Detach();
  root.InsertChild(std::clamp(nIndex, 0, root.GetChildCount()), pPart);
  if (pPart->GetParent() != &root) delete pPart;
}

bool IsMajorQuestion(const CEditSentence& part) {
  return part.m_nKind == CEditSentence::KindQuestion && part.m_nMinor == 0;
}

// An unchanged part of the old sheet that the result no longer holds.
bool DroppedByMerge(CEditSentence& part, CEditPrint& result) {
  return part.m_mondaiInfo.m_bChanged == 0 && !result.FindPartByIds(&part.m_mondaiInfo, part.m_nKind);
}

}  // namespace

HAITEN_BACKUPS BackUpPoints(CEditPrint& root) {
  HAITEN_BACKUPS backups;
  for (CEditSentence* part : CollectParts(root)) {
    CEditHaiten* points = FindPoints(*part);
    if (!points) continue;
    auto backup = std::make_unique<CHaitenBackup>();
    backup->m_nKind = part->m_nKind;
    backup->m_nIndex = points->GetIndex();
    backup->m_bHidden = points->m_bHidden;
    backup->m_haiten = points->m_haiten;
    backup->m_mondaiInfo.Copy(part->m_mondaiInfo);
    backups.push_back(std::move(backup));
  }
  return backups;
}

void RestorePoints(CEditPrint& result, const HAITEN_BACKUPS& backups) {
  for (CEditSentence* part : CollectParts(result))
    if (const CHaitenBackup* backup = FindBackup(backups, *part)) RestorePointsOf(*part, *backup);
}

void KeepUserParts(CEditPrint& result, CEditPrint& old) {
  // Pairs are gathered before anything moves, since taking a part out of the old sheet would
  // change what later lookups find.
  std::vector<std::pair<CEditSentence*, CEditSentence*>> replaced;
  for (CEditSentence* part : CollectParts(result)) {
    CEditSentence* mine = old.FindPartByIds(&part->m_mondaiInfo, part->m_nKind);
    if (mine && (mine->m_mondaiInfo.m_bChanged != 0 || part->m_mondaiInfo.m_arrClass[0] == kUnregisteredClass))
      replaced.emplace_back(part, mine);
  }
  for (auto [part, mine] : replaced) {
    // If two result parts matched the same old part, the first move already gave it to the result,
    // so the second pair is skipped and its result part stays.
    if (mine->GetParent() != &old) continue;
    MoveInto(result, mine, result.IndexOfChild(part));
    part->Delete();
  }
}

// Foretells MergeResult by the same tests without changing either sheet, so a change to one must
// be made in both.
bool MergeKeepsMajorQuestion(CEditPrint& old, CEditPrint& result) {
  for (CEditSentence* part : CollectParts(old))
    if (IsMajorQuestion(*part) && !DroppedByMerge(*part, result)) return true;
  for (CEditSentence* part : CollectParts(result))
    if (IsMajorQuestion(*part) && !old.FindPartByIds(&part->m_mondaiInfo, part->m_nKind)) return true;
  return false;
}

// For an old sheet A, B and a result A, X, Y, B, finding A sets the index to 0, X goes in at 0 and
// Y at 1, giving X, Y, A, B.
void MergeResult(CEditPrint& old, CEditPrint& result) {
  for (CEditSentence* part : CollectParts(old))
    if (DroppedByMerge(*part, result)) part->Delete();
  int index = 0;
  for (CEditSentence* part : CollectParts(result)) {
    if (CEditSentence* found = old.FindPartByIds(&part->m_mondaiInfo, part->m_nKind)) {
      index = old.IndexOfChild(found);
      continue;
    }
    MoveInto(old, part, index);
    ++index;
  }
}
