#include "elements/EditHaiten.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <unordered_map>

#include "elements/EditPrint.h"
#include "elements/QuestionParts.h"
#include "model/NumberFormat.h"
#include "model/UndoGroup.h"
#include "model/Units.h"
#include "model/CoordMapper.h"
#include "model/DefaultFonts.h"
#include "model/GdiCache.h"
#include "model/LayoutOnlyChange.h"
#include "model/EditSentence.h"
#include "platform/AnsiCodePage.h"
#include "platform/DC.h"

IMPLEMENT_SERIAL(CEditHaiten, CEditChar, 1)

namespace {

constexpr COLORREF kScreenColor = 0xFF00FF;

CStringW FullWidth(int n) {
  CStringW text;
  FormatFullWidthNumber(n, text, 0);
  return text;
}

CStringW Horizontal(const char16_t* format, int a, int b = 0, int c = 0) {
  CStringW text;
  text.Format(format, a, b, c);
  return text;
}

// The child of the root that holds the node, or null when the node lies in no tree of the root.
CEditSentence* PartHolding(const CEditPrint& root, CQVXMLNode* pNode) {
  for (CQVXMLNode* node = pNode; node; node = node->GetParent())
    if (node->GetParent() == &root) return AsQuestionPart(node);
  return nullptr;
}

// Whether reading gives the part a points node, decided as the index of the whole sheet
// decides it: the first part with its numbers, within the count of major questions, and a
// minor one within its major question's count of minor questions.
bool ReadingGivesPoints(const CEditPrint& root, const CEditSentence& part) {
  const int major = part.m_nMajor, minor = part.m_nMinor;
  int majors = 0, minors = 0;
  bool majorQuestion = false, met = false;
  for (CQVXMLNode* child : root.m_arrChildren) {
    const CEditSentence* other = AsQuestionPart(child);
    if (!other) continue;
    if (other == &part) met = true;
    const bool same = other->m_nMajor == major && other->m_nMinor == minor;
    if (!met && same) return false;
    if (other->m_nKind != CEditSentence::KindQuestion) continue;
    if (other->m_nMinor == 0) {
      ++majors;
      majorQuestion = majorQuestion || other->m_nMajor == major;
    } else if (other->m_nMajor == major) {
      ++minors;
    }
  }
  if (!met || major < 1 || major > majors || minor < 0) return false;
  return minor == 0 || (majorQuestion && minor <= minors);
}

}  // namespace

// Each part that reading gives a points node, by major question and then its minor questions:
// the first with its numbers of each major question within the count of major question parts,
// and of each minor question within its major's count of minor question parts, when the major
// has a question part. The numbers are looked at from the keys, without a table by numbers.
std::vector<CEditSentence*> CEditHaiten::OwnParts(const PART_KEYS& found) {
  size_t majors = 0;
  for (const PART_KEY& p : found)
    if (p.nKind == CEditSentence::KindQuestion && p.nMinor == 0) ++majors;
  const auto inMajors = [majors](int nMajor) { return nMajor >= 1 && size_t(nMajor) <= majors; };
  std::vector<CEditSentence*> ofMajor(majors + 1, nullptr);
  std::vector<bool> majorQuestion(majors + 1, false);
  std::vector<size_t> minors(majors + 1, 0);
  for (const PART_KEY& p : found) {
    if (!inMajors(p.nMajor)) continue;
    const size_t m = size_t(p.nMajor);
    if (p.nMinor == 0 && !ofMajor[m]) ofMajor[m] = p.pPart;
    if (p.nKind != CEditSentence::KindQuestion) continue;
    if (p.nMinor == 0)
      majorQuestion[m] = true;
    else
      ++minors[m];
  }
  std::vector<size_t> firstSlot(majors + 2, 0);
  for (size_t m = 1; m <= majors; ++m) {
    if (!majorQuestion[m]) minors[m] = 0;
    firstSlot[m + 1] = firstSlot[m] + minors[m];
  }
  std::vector<CEditSentence*> ofMinor(firstSlot[majors + 1], nullptr);
  for (const PART_KEY& p : found) {
    if (!inMajors(p.nMajor) || p.nMinor < 1 || size_t(p.nMinor) > minors[size_t(p.nMajor)]) continue;
    CEditSentence*& slot = ofMinor[firstSlot[size_t(p.nMajor)] + size_t(p.nMinor) - 1];
    if (!slot) slot = p.pPart;
  }
  std::vector<CEditSentence*> parts;
  for (size_t m = 1; m <= majors; ++m) {
    if (ofMajor[m]) parts.push_back(ofMajor[m]);
    for (size_t k = firstSlot[m]; k < firstSlot[m + 1]; ++k)
      if (ofMinor[k]) parts.push_back(ofMinor[k]);
  }
  return parts;
}

namespace {

// A part without a points node writes no points: reading gives it a new record.
void GiveHidden(CEditSentence* part, CUndoGroup& group) {
  if (!part || part->FindDescendant(NTYPE_EDITHAITEN)) return;
  CEditHaiten* points = CEditHaiten::GivePart(part);
  if (!points) return;
  points->m_haiten.Reset();
  group.AddIndexAction(UNDO_INSERT_AT, points, nullptr, points->GetIndex(), part, 0, 0);
}

// A part that reading gives no points node keeps only one that writes something: a hidden one
// without points is written as nothing, and the part would come back without it.
void TakeHidden(CEditSentence* part, CUndoGroup& group) {
  auto* points = dynamic_cast<CEditHaiten*>(part->FindDescendant(NTYPE_EDITHAITEN));
  auto* parent = points ? dynamic_cast<CEditNode*>(points->GetParent()) : nullptr;
  if (!parent || !points->m_bHidden || points->m_haiten.IsWritten()) return;
  group.AddIndexAction(UNDO_REMOVE_AT, points, nullptr, points->GetIndex(), parent, 0, 0);
  points->Detach();
}

bool CarriesPoints(CEditNode& node) {
  return node.m_nType == NTYPE_EDITHAITEN || ((node.m_nType & NT_CONTAINER) && node.FindDescendant(NTYPE_EDITHAITEN));
}

struct CHANGED_PARTS {
  bool bWholeSheet = false;
  std::set<CEditSentence*> lostPoints;
};

// The container a node was taken from. A removal before a neighbour that the group took away
// too follows that neighbour's removal, to the first neighbour still in a tree.
CQVXMLNode* TakenFrom(const CUndoAction& action, const std::unordered_map<CEditNode*, CEditNode*>& nextOfRemoved) {
  if (action.m_pParent) return action.m_pParent;
  CEditNode* next = action.m_pNeighbour;
  for (size_t steps = 0; next && !next->GetParent() && steps <= nextOfRemoved.size(); ++steps) {
    const auto found = nextOfRemoved.find(next);
    next = found == nextOfRemoved.end() ? nullptr : found->second;
  }
  return next ? next->GetParent() : nullptr;
}

// Question parts of the root that came or went, and the parts a points node left for good: a
// node taken out and put back in the same part, as line breaks and joins move the hidden one,
// leaves nothing to give. A points node whose part cannot be told asks for the whole sheet.
CHANGED_PARTS FindChangedParts(const CEditPrint& root, const CUndoGroup& group, bool bPartsGiven) {
  CHANGED_PARTS changed;
  std::unordered_map<CEditNode*, CEditNode*> nextOfRemoved;
  for (int i = 0; i < group.GetCount(); ++i) {
    const CUndoAction& action = group.GetAt(i);
    if ((action.m_nCode & UNDO_REMOVAL_BIT) && action.m_pNode && !action.m_pParent)
      nextOfRemoved.emplace(action.m_pNode, action.m_pNeighbour);
  }
  for (int i = 0; i < group.GetCount() && !changed.bWholeSheet; ++i) {
    const CUndoAction& action = group.GetAt(i);
    CEditNode* node = action.m_pNode;
    if (!node || !(action.m_nCode & (UNDO_INSERTION_BIT | UNDO_REMOVAL_BIT))) continue;
    const bool bRemoval = action.m_nCode & UNDO_REMOVAL_BIT;
    CQVXMLNode* container = bRemoval ? TakenFrom(action, nextOfRemoved) : node->GetParent();
    if (!container || container == &root || node->GetParent() == &root) {
      changed.bWholeSheet = (!bPartsGiven && AsQuestionPart(node)) || (!container && CarriesPoints(*node));
      continue;
    }
    if (!bRemoval || !CarriesPoints(*node)) continue;
    CEditSentence* left = PartHolding(root, container);
    if (left && PartHolding(root, node) != left) changed.lostPoints.insert(left);
  }
  return changed;
}

}  // namespace

CEditHaiten::CEditHaiten() : CEditChar(NTYPE_EDITHAITEN) { Reset(); }

CEditHaiten::~CEditHaiten() = default;

void CEditHaiten::Reset() {
  Init();
  m_haiten.Reset();
  ResetFont();
}

namespace {

LOGFONTA FreshPointsFont() {
  LOGFONTA lf;
  GetDefaultFont(&lf, g_bVerticalWriting);
  lf.lfHeight = -PointsToHimetric(10, 5);
  const std::string face = WideToAnsi(g_bVerticalWriting ? u"@ＭＳ Ｐゴシック" : u"ＭＳ Ｐゴシック");
  std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
  CopyAnsiBounded(lf.lfFaceName, sizeof lf.lfFaceName, face.c_str());
  return lf;
}

}  // namespace

void CEditHaiten::ResetFont() {
  CFontProperties::Init();
  m_lf.AssignLikeRecent(FreshPointsFont());
  RequestMeasure();
}

void CEditHaiten::TakeFontAsRead() {
  const LOGFONTA lf = FreshPointsFont();
  if (std::memcmp(&lf, &*m_lf, sizeof lf) != 0) ResetFont();
}

CEditHaiten* CEditHaiten::GivePart(CEditSentence* pPart) {
  if (!pPart) return nullptr;
  auto* points = dynamic_cast<CEditHaiten*>(pPart->FindDescendant(NTYPE_EDITHAITEN));
  if (!points) {
    CEditNode* lineEnd = pPart->GetFirstLineBreak();
    if (!lineEnd) return nullptr;
    auto fresh = std::make_unique<CEditHaiten>();
    fresh->m_bHidden = 2;
    fresh->m_bCaretStop = 0;
    lineEnd->InsertBefore(fresh.get());
    if (!fresh->GetParent()) throw std::bad_alloc();
    points = fresh.release();
  }
  points->m_haiten = pPart->m_haiten;
  return points;
}

void CEditHaiten::GiveMissingParts(CEditPrint& root, CUndoGroup& group) {
  root.CountWholePointsPass();
  for (CEditSentence* part : OwnParts(TakePartKeys(root))) GiveHidden(part, group);
}

std::vector<CEditSentence*> CEditHaiten::OwnParts(const CEditPrint& root) { return OwnParts(TakePartKeys(root)); }

void CEditHaiten::FollowOwnParts(CEditPrint& root, const std::vector<CEditSentence*>& before, CUndoGroup& group) {
  FollowOwnParts(root, before, OwnParts(root), group);
}

void CEditHaiten::FollowOwnParts(CEditPrint& root, const std::vector<CEditSentence*>& before,
                                 const std::vector<CEditSentence*>& now, CUndoGroup& group) {
  // Each list holds a part once, so the ends both share hold the same parts: only the runs
  // between them are sorted to find the parts that came and went.
  size_t front = 0;
  while (front < before.size() && front < now.size() && before[front] == now[front]) ++front;
  size_t back = 0;
  while (back < before.size() - front && back < now.size() - front &&
         before[before.size() - 1 - back] == now[now.size() - 1 - back])
    ++back;
  std::vector<CEditSentence*> was(before.begin() + std::ptrdiff_t(front), before.end() - std::ptrdiff_t(back));
  std::vector<CEditSentence*> is(now.begin() + std::ptrdiff_t(front), now.end() - std::ptrdiff_t(back));
  std::sort(was.begin(), was.end());
  std::sort(is.begin(), is.end());
  std::vector<CEditSentence*> came, went;
  std::set_difference(is.begin(), is.end(), was.begin(), was.end(), std::back_inserter(came));
  std::set_difference(was.begin(), was.end(), is.begin(), is.end(), std::back_inserter(went));
  for (CEditSentence* part : came) GiveHidden(part, group);
  for (CEditSentence* part : went)
    if (part->GetParent() == &root) TakeHidden(part, group);
  if (group.GetCount() > 0) root.NotePointsGivenIn(&group);
}

void CEditHaiten::GiveChangedParts(CEditPrint& root, CUndoGroup& group) {
  const CHANGED_PARTS changed = FindChangedParts(root, group, root.TakePointsGivenIn(&group));
  if (changed.bWholeSheet) return GiveMissingParts(root, group);
  for (CEditSentence* part : changed.lostPoints)
    if (!part->FindDescendant(NTYPE_EDITHAITEN) && ReadingGivesPoints(root, *part)) GiveHidden(part, group);
}

// A major question's own part has minor number 0; outside any question the total reads plainly.
BOOL CEditHaiten::IsInMajorQuestion() {
  auto* part = dynamic_cast<CEditSentence*>(FindAncestor(NTYPE_EDITSENTENCE, FALSE));
  return part && part->m_nMinor == 0;
}

CStringW CEditHaiten::BuildText(BOOL bVertical) {
  const int each = m_haiten.m_nEach, count = m_haiten.m_nCount, total = m_haiten.m_nTotal;
  CStringW body;
  switch (m_haiten.m_nForm) {
    case HAITEN_INFO::FormPlain:
      body = bVertical ? FullWidth(total) + u"点" : Horizontal(u"%d点", total);
      break;
    case HAITEN_INFO::FormEachCount:
      body = bVertical ? CStringW(u"各") + FullWidth(each) + u"点×" + FullWidth(count) + u"＝" + FullWidth(total) + u"点"
                       : Horizontal(u"各%d点×%d＝%d点", each, count, total);
      break;
    case HAITEN_INFO::FormEachSum:
      body = bVertical ? CStringW(u"各") + FullWidth(each) + u"点：計" + FullWidth(total) + u"点"
                       : Horizontal(u"各%d点：計%d点", each, total);
      break;
    case HAITEN_INFO::FormSum:
      if (IsInMajorQuestion())
        body = bVertical ? CStringW(u"計") + FullWidth(total) + u"点" : Horizontal(u"計%d点", total);
      else
        body = bVertical ? FullWidth(total) + u"点" : Horizontal(u"%d点", total);
      break;
    default:
      body = u" --- 点";
      break;
  }
  const BOOL bSquare = m_haiten.m_strFence.Compare(u"［") == 0;
  return CStringW(bSquare ? u"［" : u"（") + body + (bSquare ? u"］" : u"）");
}

// The text follows from the points record, which is what the file keeps.
void CEditHaiten::Measure(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) {
  try {
    const CStringW text = BuildText(pMapper && pMapper->m_bVertical);
    if (text != m_strText) {
      const CLayoutOnlyChange layoutOnly;
      CQVXMLNode::SetText(text);
    }
    m_bNeedsMeasure = 1;
    CEditChar::Measure(pDC, pMapper, pParam);
    if (m_bHidden) HideExtent();
  } catch (...) {
  }
}

// A hidden node keeps a sliver of width but no height: a line is as thick without it as with it.
void CEditHaiten::HideExtent() {
  m_nWidth = 1;
  m_nHeight = 0;
  m_nAscent = 0;
  m_nCenter = 0;
}

// Magenta on screen, black on paper; always in its own font, never in one shared by the
// characters before it.
void CEditHaiten::Draw(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) {
  if (m_bHidden || !pDC) return;
  m_crColor = pDC->IsPrinting() ? COLORREF(0) : kScreenColor;
  EDIT_LAYOUT_PARAM own = pParam ? *pParam : EDIT_LAYOUT_PARAM{};
  own.hFont = nullptr;
  CEditChar::Draw(pDC, pMapper, &own);
}
