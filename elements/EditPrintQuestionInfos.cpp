/*
 * Carries question records between the sheet's list m_listMondaiInfo and the parts of its tree.
 * Nothing in the list names a part: record n belongs to the n-th question part that
 * QuestionsInOrder yields, so applying and collecting must both walk that same order.
 * CollectQuestionInfos first fills in ids for unregistered questions and then rebuilds the list,
 * while ApplyQuestionInfos spreads each record over a question and its companion parts.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include "elements/EditPrint.h"
#include "elements/QuestionPartIndex.h"
#include "elements/QuestionParts.h"
#include "model/EditSentence.h"

namespace {

// Counting starts at 1, so the first unregistered major gets 99980001 and the first unregistered
// minor of a major gets 20001.
constexpr int kProvisionalMajorBase = 99980000;
constexpr int kProvisionalMinorBase = 20000;

// The question part itself and its answer field, answer and explanation, where they exist.
std::vector<CEditSentence*> FourParts(const CQuestionPartIndex& index, CEditSentence& question) {
  std::vector<CEditSentence*> parts{&question};
  // The loop relies on the kinds from KindAnswerField to KindExplanation being consecutive values.
  for (int kind = CEditSentence::KindAnswerField; kind <= CEditSentence::KindExplanation; ++kind)
    if (CEditSentence* part = index.Find(question.m_nMajor, question.m_nMinor, kind)) parts.push_back(part);
  return parts;
}

std::vector<CEditSentence*> QuestionsInOrder(const CEditPrint& root) {
  return CollectParts(root, [](const CEditSentence& part) { return part.m_nKind == CEditSentence::KindQuestion; });
}

void SetIdsOfQuestion(const CQuestionPartIndex& index, CEditSentence& question, int nId, int nSubId) {
  for (CEditSentence* part : FourParts(index, question)) {
    part->m_mondaiInfo.m_nId = nId;
    part->m_mondaiInfo.m_nSubId = nSubId;
  }
}

// Unregistered majors count on through the sheet; unregistered minors count within their major
// and take its id, registered or not.
void GiveProvisionalIds(const CQuestionPartIndex& index) {
  int nextMajor = 1;
  const int majors = index.MajorCount();
  for (int i = 1; i <= majors; ++i) {
    CEditSentence* major = index.Find(i, 0, CEditSentence::KindQuestion);
    if (!major) break;
    // This must come before the walk over the minors, which read the major's id. If major 1 is
    // registered and majors 2 and 3 are not, those two get 99980001 and 99980002.
    if (major->m_mondaiInfo.IsUnregistered()) SetIdsOfQuestion(index, *major, kProvisionalMajorBase + nextMajor++, 0);
    int nextMinor = 1;
    const int minors = index.MinorCount(i);
    for (int j = 1; j <= minors; ++j) {
      CEditSentence* minor = index.Find(i, j, CEditSentence::KindQuestion);
      if (!minor) break;
      if (minor->m_mondaiInfo.IsUnregistered())
        SetIdsOfQuestion(index, *minor, major->m_mondaiInfo.m_nId, kProvisionalMinorBase + nextMinor++);
    }
  }
}

// An edit of any of the four parts since registration marks the question changed everywhere.
void MarkChangedQuestion(const CQuestionPartIndex& index, CEditSentence& question, CMondaiInfo& copy) {
  if (copy.m_bChanged != 0) return;
  const std::vector<CEditSentence*> four = FourParts(index, question);
  const bool edited = std::any_of(four.begin(), four.end(), [](const CEditSentence* p) { return p->m_bModified != 0; });
  if (!edited) return;
  // The copy was taken before this check, so the flag is set on it as well as on the parts.
  copy.m_bChanged = 1;
  for (CEditSentence* part : four) part->m_mondaiInfo.m_bChanged = 1;
}

}  // namespace

CEditSentence* CEditPrint::FindPartByIds(const CMondaiInfo* pInfo, int nKind) {
  if (!pInfo) return nullptr;
  for (CEditSentence* part : CollectParts(*this)) {
    const CMondaiInfo& info = part->m_mondaiInfo;
    if (info.m_nId == pInfo->m_nId && info.m_nSubId == pInfo->m_nSubId && part->m_nKind == nKind) return part;
  }
  return nullptr;
}

// A new sheet has no records: that is success, with or without parts.
BOOL CEditPrint::ApplyQuestionInfos() {
  if (m_listMondaiInfo.empty()) return TRUE;
  if (GetChildCount() == 0) return FALSE;
  try {
    const CQuestionPartIndex index(*this);
    size_t next = 0;
    for (CEditSentence* question : QuestionsInOrder(*this)) {
      if (next >= m_listMondaiInfo.size()) break;
      // A null record still uses up its question, which keeps later records aligned. With three
      // questions and two records, the third question keeps the info it has.
      const CMondaiInfo* info = m_listMondaiInfo[next++].get();
      if (!info) continue;
      for (CEditSentence* part : FourParts(index, *question)) part->m_mondaiInfo.Copy(*info);
    }
    return TRUE;
  } catch (...) {
    return FALSE;
  }
}

BOOL CEditPrint::CollectQuestionInfos() {
  if (GetChildCount() == 0) return FALSE;
  try {
    const CQuestionPartIndex index(*this);
    // Ids are given before the copying below, so that the list and the parts hold the same ones.
    GiveProvisionalIds(index);
    m_listMondaiInfo.clear();
    for (CEditSentence* question : QuestionsInOrder(*this)) {
      auto copy = std::make_unique<CMondaiInfo>(1);
      copy->Copy(question->m_mondaiInfo);
      MarkChangedQuestion(index, *question, *copy);
      m_listMondaiInfo.push_back(std::move(copy));
    }
    return TRUE;
  } catch (...) {
    return FALSE;
  }
}
