#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <new>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "elements/EditHaiten.h"
#include "elements/EditKaiPage.h"
#include "elements/EditPrint.h"
#include "elements/EditQuestionNumber.h"
#include "elements/QuestionParts.h"
#include "model/DefaultFonts.h"
#include "model/EditCaret.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"

namespace {

constexpr int kKinds = 4;

CEditNode* CaretNodeOf(const CEditCaret* pCaret) { return pCaret ? pCaret->m_pCaretNode : nullptr; }

// A part of one line end in the default font of the writing direction.
std::unique_ptr<CEditSentence> NewPart(int nKind, int nMajor, int nMinor) {
  auto part = std::make_unique<CEditSentence>();
  part->AppendLineBreak();
  part->m_nKind = nKind;
  part->m_nMajor = nMajor;
  part->m_nMinor = nMinor;
  return part;
}

CEditSentence* InsertPart(CEditPrint& root, std::unique_ptr<CEditSentence> part, int nIndex, CEditCaret* pCaret,
                          CUndoGroup* pUndo) {
  const int index = std::clamp(nIndex, 0, root.GetChildCount());
  root.InsertChild(index, part.get());
  if (!part->GetParent()) throw std::bad_alloc();
  CEditSentence* inserted = part.release();
  if (pUndo) pUndo->AddIndexAction(UNDO_INSERT_AT, inserted, CaretNodeOf(pCaret), index, &root, 0, 0);
  return inserted;
}

// Once numbered, a new part that is the first of its question gets the points node that
// reading the sheet would give it, inside the part, so undo and redo take it along.
// The keys give the parts' numbers in document order.
void GivePointsNodes(const PART_KEYS& keys, const std::vector<CEditSentence*>& parts) {
  const auto firstNumbered = [&keys](const CEditSentence& part) {
    const auto found = std::find_if(keys.begin(), keys.end(), [&part](const PART_KEY& key) {
      return key.nMajor == part.m_nMajor && key.nMinor == part.m_nMinor;
    });
    return found == keys.end() ? nullptr : found->pPart;
  };
  try {
    for (CEditSentence* part : parts)
      if (firstNumbered(*part) == part) CEditHaiten::GivePart(part);
  } catch (...) {
  }
}

// Removes from the last to the first, so that undo puts them back in their order.
int RemoveParts(CEditPrint& root, const PART_FILTER& filter, CEditCaret* pCaret, CUndoGroup* pUndo) {
  const std::vector<CEditSentence*> parts = CollectParts(root, filter);
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    CEditSentence* part = *it;
    if (pUndo) {
      pUndo->AddIndexAction(UNDO_REMOVE_AT, part, CaretNodeOf(pCaret), root.IndexOfChild(part), &root, 0, 0);
      part->Detach();
    } else {
      part->Delete();
    }
  }
  return int(parts.size());
}

// Whether the sequence lays the parts of the kind out in a run of their own; the other kinds
// alternate with each other at the end of their run.
bool HasRunOfItsOwn(int nSequence, int nKind) {
  if (nSequence == 0) return false;
  if (nKind == CEditSentence::KindQuestion) return true;
  for (const std::vector<int>& group : AnswerKindGroups(nSequence))
    if (std::find(group.begin(), group.end(), nKind) != group.end()) return group.size() == 1;
  return false;
}

PART_FILTER OfKind(int nKind) {
  return [nKind](const CEditSentence& part) { return part.m_nKind == nKind; };
}

PART_FILTER OfMajor(int nMajor, int nKind = 0) {
  return [nMajor, nKind](const CEditSentence& part) {
    return part.m_nMajor == nMajor && (nKind == 0 || part.m_nKind == nKind);
  };
}

}  // namespace

BOOL CEditPrint::HasMajorQuestions(int nAtLeast) const {
  int found = 0;
  for (CQVXMLNode* child : m_arrChildren) {
    if (found >= nAtLeast) break;
    const CEditSentence* part = AsQuestionPart(child);
    if (part && part->m_nKind == CEditSentence::KindQuestion && part->m_nMinor == 0) ++found;
  }
  return found >= nAtLeast;
}

int CEditPrint::GetMajorQuestionCount() const {
  return int(CollectParts(*this, [](const CEditSentence& part) {
               return part.m_nKind == CEditSentence::KindQuestion && part.m_nMinor == 0;
             }).size());
}

int CEditPrint::GetMinorQuestionCount(int nMajor) const {
  if (!FindMajorPart(nMajor, CEditSentence::KindQuestion)) return 0;
  return int(CollectParts(*this, [nMajor](const CEditSentence& part) {
               return part.m_nKind == CEditSentence::KindQuestion && part.m_nMajor == nMajor && part.m_nMinor != 0;
             }).size());
}

CEditSentence* CEditPrint::FindMajorPart(int nMajor, int nKind) const { return FindMinorPart(nMajor, 0, nKind); }

CEditSentence* CEditPrint::FindMinorPart(int nMajor, int nMinor, int nKind) const {
  for (CQVXMLNode* child : m_arrChildren) {
    CEditSentence* part = AsQuestionPart(child);
    if (part && part->m_nMajor == nMajor && part->m_nMinor == nMinor && (nKind == 0 || part->m_nKind == nKind))
      return part;
  }
  return nullptr;
}

// Each kind counts on its own; a minor question part takes the number of the nearest major
// question part before it. The other parts of a minor question follow the question part that
// had their numbers; without one, the nearest major part of their kind before them gives the
// number, and with none either they keep theirs: major 0 names no question and could not be
// written. Parts put back by an undo may carry the numbers of a question renumbered since:
// the n-th part of a kind with some numbers follows the n-th question part that had them.
namespace {

// Without a major question part renumbering keeps every number.
bool HasMajorQuestion(const PART_KEYS& keys) {
  return std::any_of(keys.begin(), keys.end(), [](const PART_KEY& key) {
    return key.nKind == CEditSentence::KindQuestion && key.nMinor == 0;
  });
}

}  // namespace

std::vector<std::pair<int, int>> CEditPrint::NumbersInOrder(const PART_KEYS& keys) {
  using NUMBERS = std::pair<int, int>;
  std::vector<NUMBERS> numbers(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) numbers[i] = {keys[i].nMajor, keys[i].nMinor};
  if (!HasMajorQuestion(keys)) return numbers;
  std::array<int, kKinds> majors{};
  std::array<int, kKinds> minors{};                          // of the kind's last major, the only one counted on
  std::vector<std::pair<NUMBERS, NUMBERS>> questions;        // a minor question's numbers before, after
  std::vector<size_t> others;                                // keys of the other minor parts
  questions.reserve(keys.size());
  others.reserve(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    const PART_KEY& key = keys[i];
    if (key.nKind < 1 || key.nKind > kKinds) continue;
    int& major = majors[size_t(key.nKind - 1)];
    int& minor = minors[size_t(key.nKind - 1)];
    if (key.nMinor == 0) {
      numbers[i] = {++major, 0};
      minor = 0;
      continue;
    }
    if (major > 0) numbers[i] = {major, ++minor};
    if (key.nKind == CEditSentence::KindQuestion)
      questions.emplace_back(NUMBERS{key.nMajor, key.nMinor}, numbers[i]);
    else
      others.push_back(i);
  }
  // Sorted, not hashed or mapped: a few allocations, however many parts the sheet holds. A sheet
  // numbered in order has them sorted already.
  const auto byOld = [](const auto& a, const auto& b) {
    return a.first.first < b.first.first || (a.first.first == b.first.first && a.first.second < b.first.second);
  };
  if (!std::is_sorted(questions.begin(), questions.end(), byOld))
    std::stable_sort(questions.begin(), questions.end(), byOld);
  // Either order keeps the parts of one kind and numbers together and in document order: the
  // first is that of kinds in runs of their own, the second that of questions kept together.
  const auto otherKey = [&](size_t i) { return std::tuple(keys[i].nKind, keys[i].nMajor, keys[i].nMinor); };
  const auto byKind = [&](size_t a, size_t b) { return otherKey(a) < otherKey(b); };
  const auto byNumbers = [&](size_t a, size_t b) {
    return std::tuple(keys[a].nMajor, keys[a].nMinor, keys[a].nKind) < std::tuple(keys[b].nMajor, keys[b].nMinor, keys[b].nKind);
  };
  if (!std::is_sorted(others.begin(), others.end(), byKind) && !std::is_sorted(others.begin(), others.end(), byNumbers))
    std::stable_sort(others.begin(), others.end(), byKind);
  // Either order has the old numbers rise within a kind: the questions that had them are looked
  // for on from where the last look ended, from the first again where the numbers go back.
  std::vector<NUMBERS> given(others.size());
  auto had = questions.cbegin();
  for (size_t k = 0, met = 0; k < others.size(); ++k) {
    const size_t i = others[k];
    met = k > 0 && otherKey(others[k - 1]) == otherKey(i) ? met + 1 : 0;
    const NUMBERS old{keys[i].nMajor, keys[i].nMinor};
    if (had != questions.cbegin() && !(std::prev(had)->first < old)) had = questions.cbegin();
    while (had != questions.cend() && had->first < old) ++had;
    auto hadEnd = had;
    while (hadEnd != questions.cend() && hadEnd->first == old) ++hadEnd;
    given[k] = met < size_t(hadEnd - had) ? (had + ptrdiff_t(met))->second : numbers[i];
  }
  for (size_t k = 0; k < others.size(); ++k) numbers[others[k]] = given[k];
  return numbers;
}

// Only the parts given other numbers are written to. The keys are kept for the index of the
// parts that the next layout makes.
PART_KEYS CEditPrint::RenumberQuestions() {
  PART_KEYS keys = TakePartKeys(*this);
  if (!IsNumberedInOrder(keys)) {
    const std::vector<std::pair<int, int>> numbers = NumbersInOrder(keys);
    for (size_t i = 0; i < keys.size(); ++i) {
      if (numbers[i] == std::pair(keys[i].nMajor, keys[i].nMinor)) continue;
      std::tie(keys[i].nMajor, keys[i].nMinor) = numbers[i];
      keys[i].pPart->SetMajor(numbers[i].first);
      keys[i].pPart->SetMinor(numbers[i].second);
    }
  }
  KeepNumberedKeys(keys);
  return keys;
}

void CEditPrint::KeepNumberedKeys(const PART_KEYS& keys) {
  m_numberedKeys.reset();
  try {
    m_numberedKeys.emplace(keys);
  } catch (...) {
  }
}

BOOL CEditPrint::IsNumberedInOrder() const { return IsNumberedInOrder(TakePartKeys(*this)); }

// The numbers counted in document order, as NumbersInOrder counts them, are checked in one pass.
// When every question part has its counted numbers, an other minor part that has its counted
// numbers too keeps them whichever question it follows; only one numbered otherwise needs the
// whole rule.
BOOL CEditPrint::IsNumberedInOrder(const PART_KEYS& keys) {
  if (!HasMajorQuestion(keys)) return TRUE;
  std::array<int, kKinds> majors{};
  std::array<int, kKinds> minors{};  // of the kind's last major, the only one counted on
  bool bOtherAside = false;
  for (const PART_KEY& key : keys) {
    if (key.nKind < 1 || key.nKind > kKinds) continue;
    int& major = majors[size_t(key.nKind - 1)];
    int& minor = minors[size_t(key.nKind - 1)];
    if (key.nMinor == 0) {
      minor = 0;
      if (key.nMajor != ++major) return FALSE;
      continue;
    }
    if (major == 0) continue;  // kept as they are
    ++minor;
    if (key.nMajor == major && key.nMinor == minor) continue;
    if (key.nKind == CEditSentence::KindQuestion) return FALSE;
    bOtherAside = true;
  }
  return !bOtherAside || IsNumberedAsRuled(keys);
}

BOOL CEditPrint::IsNumberedAsRuled(const PART_KEYS& keys) {
  const std::vector<std::pair<int, int>> numbers = NumbersInOrder(keys);
  for (size_t i = 0; i < keys.size(); ++i)
    if (numbers[i] != std::pair(keys[i].nMajor, keys[i].nMinor)) return FALSE;
  return TRUE;
}

void CEditPrint::KeepNumbersOutOfOrder(CUndoGroup& group) const {
  const PART_KEYS keys = TakePartKeys(*this);
  const std::vector<std::pair<int, int>> numbers = NumbersInOrder(keys);
  for (size_t i = 0; i < keys.size(); ++i) {
    const CSize kept(keys[i].nMajor, keys[i].nMinor);
    if (numbers[i] != std::pair(kept.cx, kept.cy)) group.AddSizeAction(UNDO_QUESTION_NUMBERS, keys[i].pPart, kept, kept);
  }
}

void CEditPrint::RenumberMinorQuestions(int nMajor) {
  const std::vector<CEditSentence*> minors = CollectParts(*this, [nMajor](const CEditSentence& part) {
    return part.m_nKind == CEditSentence::KindQuestion && part.m_nMajor == nMajor && part.m_nMinor != 0;
  });
  for (CEditSentence* minor : minors) {
    const int number = minor->m_nMinor;
    minor->m_listParts = CollectParts(*this, [nMajor, number](const CEditSentence& part) {
      return part.m_nMajor == nMajor && part.m_nMinor == number;
    });
  }
  int number = 0;
  for (CEditSentence* minor : minors) {
    ++number;
    minor->SetMinor(number);
    for (CEditSentence* part : minor->m_listParts) part->SetMinor(number);
  }
}

PART_KEYS CEditPrint::InsertMajorQuestion(CEditCaret* pCaret, CUndoGroup* pUndo) {
  const int sequence = GetFieldSequence();
  std::vector<CEditSentence*> parts;
  try {
    for (int kind = 1; kind <= kKinds; ++kind) {
      const int index = HasRunOfItsOwn(sequence, kind) ? IndexAfterLastPart(*this, OfKind(kind)) : GetChildCount();
      parts.push_back(InsertPart(*this, NewPart(kind, 0, 0), index, pCaret, pUndo));
    }
  } catch (...) {
  }
  PART_KEYS keys = RenumberQuestions();
  GivePointsNodes(keys, parts);
  return keys;
}

// Nothing for a number that no major question carries, such as -1 from a caret outside any.
PART_KEYS CEditPrint::InsertMinorQuestion(int nMajor, CEditCaret* pCaret, CUndoGroup* pUndo) {
  if (!FindMajorPart(nMajor, CEditSentence::KindQuestion)) return TakePartKeys(*this);
  const int sequence = GetFieldSequence();
  const int minor = GetMinorQuestionCount(nMajor) + 1;
  std::vector<CEditSentence*> parts;
  try {
    for (int kind = 1; kind <= kKinds; ++kind) {
      const int index = IndexAfterLastPart(*this, OfMajor(nMajor, HasRunOfItsOwn(sequence, kind) ? kind : 0));
      parts.push_back(InsertPart(*this, NewPart(kind, nMajor, minor), index, pCaret, pUndo));
    }
  } catch (...) {
  }
  if (sequence != 1) RenumberMinorQuestions(nMajor);
  PART_KEYS keys = sequence == 1 ? RenumberQuestions() : TakePartKeys(*this);
  GivePointsNodes(keys, parts);
  return keys;
}

int CEditPrint::DeleteMajorQuestion(int nMajor, CEditCaret* pCaret, CUndoGroup* pUndo) {
  try {
    return RemoveParts(*this, OfMajor(nMajor), pCaret, pUndo);
  } catch (...) {
    return 0;
  }
}

int CEditPrint::DeleteMinorQuestion(int nMajor, int nMinor, CEditCaret* pCaret, CUndoGroup* pUndo) {
  try {
    return RemoveParts(
        *this, [nMajor, nMinor](const CEditSentence& part) { return part.m_nMajor == nMajor && part.m_nMinor == nMinor; },
        pCaret, pUndo);
  } catch (...) {
    return 0;
  }
}

namespace {

// Pictures, tables, answers inside formulas, text boxes, page breaks and formula elements keep
// no font of their own in the sheet: reading gives them the font of any new node, a formula
// element with the height its slots give it.
void TakeFont(CEditNode& node, const LOGFONTA& lf) {
  if (std::memcmp(&*node.m_lf, &lf, sizeof(LOGFONTA)) != 0) node.SetLogFont(lf, nullptr);
}

// The node and every node below it.
void NodesTakeNewNodeFont(CQVXMLNode* pNode, const LOGFONTA& lf) {
  auto* node = dynamic_cast<CEditNode*>(pNode);
  if (node && (node->m_nType == NTYPE_EDITGRAPHIC || node->m_nType == NTYPE_EDITTABLE ||
               node->m_nType == NTYPE_EDITMATHCYUKAI || node->m_nType == NTYPE_EDITGAI ||
               node->m_nType == NTYPE_EDITKAIPAGE)) {
    TakeFont(*node, lf);
  } else if (node && IsFormulaContainer(node->m_nType)) {
    LOGFONTA sized = lf;
    sized.lfHeight = node->m_lf->lfHeight;
    sized.lfWidth = node->m_lf->lfWidth;
    TakeFont(*node, sized);
  }
  for (CQVXMLNode* child : pNode->m_arrChildren)
    if (child) NodesTakeNewNodeFont(child, lf);
}

// Numbers, points and page-break marks keep no font in the sheet: reading makes them anew.
void NodesTakeFontAsMade(CQVXMLNode* pNode) {
  if (auto* number = dynamic_cast<CEditQuestionNumber*>(pNode))
    number->TakeFontAsRead();
  else if (auto* points = dynamic_cast<CEditHaiten*>(pNode))
    points->TakeFontAsRead();
  else if (auto* pageBreak = dynamic_cast<CEditKaiPage*>(pNode))
    pageBreak->TakeMarkFontAsRead();
  for (CQVXMLNode* child : pNode->m_arrChildren)
    if (child) NodesTakeFontAsMade(child);
}

}  // namespace

void CEditPrint::TakeDefaultFonts() {
  for (CQVXMLNode* child : m_arrChildren)
    if (child) TakeDefaultFontsBelow(*child);
}

void CEditPrint::TakeDefaultFontsBelow(CQVXMLNode& node) {
  if (auto* part = dynamic_cast<CEditSentence*>(&node);
      part && part->m_nType == NTYPE_EDITSENTENCE && part->GetParent() == this)
    part->TakeDefaultFont();
  TakeFontsAsReadBelow(node);
}

void CEditPrint::TakeFontsAsReadBelow(CQVXMLNode& node) {
  LOGFONTA lf;
  GetDefaultFont(&lf, FALSE);
  NodesTakeNewNodeFont(&node, lf);
  NodesTakeFontAsMade(&node);
}
