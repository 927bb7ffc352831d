/*
 * Remembers under what conditions a node was measured, so that a later layout pass can tell
 * whether the result still holds. Record hands out a recorder that passes room questions on and
 * notes the answers; Keep then stores the parameters, inputs and generation and makes the record
 * valid. The Matches methods compare new conditions with the stored ones, and two of them put the
 * noted room questions again. After MatchesAround, Resume reopens the record without dropping the
 * notes.
 */
#include "model/MeasureRecord.h"

#include <cstring>

#include "model/BlockLineRelatedProperties.h"
#include "model/EditContainer.h"
#include "model/EditNode.h"

namespace {

constexpr uint64_t kMixPrime = 0x100000001b3ULL;

CMeasureRecord::MISSED_CHANGE g_onMissedChange = nullptr;

// The walk reads every node of the subtree, each at a few places far apart, and waits on memory
// more than it computes: the nodes a few siblings ahead are fetched meanwhile.
constexpr size_t kPrefetchAhead = 8;

// Fetching past the end of a node smaller than CEditNode does not fault, as a prefetch is only a
// hint.
void Prefetch(const CQVXMLNode* pNode) {
  if (!pNode) return;
  const auto* bytes = reinterpret_cast<const char*>(pNode);
  for (size_t offset = 0; offset < sizeof(CEditNode); offset += 64) __builtin_prefetch(bytes + offset);
}

struct FINGERPRINT {
  uint64_t h = 0xcbf29ce484222325ULL;

  void Add(uint64_t v) { h = (h ^ v) * kMixPrime; }

  // Hashes whole words, then the rest bytewise: 20 bytes give words at 0 and 8, then bytes 16 to
  // 19. A pointer inside T would count by its address, not by what it points to.
  template <typename T>
  void AddBytes(const T& group) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&group);
    for (size_t i = 0; i + 8 <= sizeof(T); i += 8) {
      uint64_t word;
      std::memcpy(&word, bytes + i, 8);
      Add(word);
    }
    for (size_t i = sizeof(T) / 8 * 8; i < sizeof(T); ++i) Add(bytes[i]);
  }

  void AddFormatting(const CEditNode& node) {
    AddBytes(*node.m_lf);
    BYTE font[kFontPropertiesRecordSize];
    node.ToFontRecord(font);
    AddBytes(font);
    AddBytes(static_cast<const CColorRelatedProperties&>(node));
    AddBytes(static_cast<const CBorderPaddingBackgroundProperties&>(node));
    AddBytes(static_cast<const CAreaAlignmentProperties&>(node));
    AddBytes(static_cast<const CCharacterProperties&>(node));
    AddBytes(*node.m_kasen);
  }

  void AddNode(const CEditNode& node) {
    // The address counts too, so a node replaced by an equal one changes the result.
    Add(reinterpret_cast<uintptr_t>(&node));
    Add(node.m_nType);
    Add(uint64_t(uint32_t(node.m_bNeedsMeasure)) << 32 | uint32_t(node.m_bHidden));
    // The casts to uint32_t keep a negative low half from spreading its sign into the high one:
    // width 1 and height -1 give 0x00000001FFFFFFFF.
    Add(uint64_t(uint32_t(node.m_nWidth)) << 32 | uint32_t(node.m_nHeight));
    Add(uint64_t(uint32_t(node.m_nAscent)) << 32 | uint32_t(node.m_nCenter));
    Add(uint64_t(uint32_t(node.m_nAreaWidth)) << 32 | uint32_t(node.m_nAreaHeight));
    if (const CBlockLineRelatedProperties* line = node.GetLineProperties())
      Add(uint64_t(uint32_t(line->m_nLineSpacing)) << 32 | uint32_t(line->m_nTextAlign));
    // Floats are rare: their side is read through the cast.
    if (node.m_nType == NTYPE_EDITFLOAT)
      if (auto* frame = dynamic_cast<const CEditContainer*>(&node)) Add(uint64_t(frame->GetFloatSide()));
    Add(node.m_arrChildren.size());
    if (node.m_arrChildren.empty()) return;
    AddFormatting(node);
    const CNodeArray& children = node.m_arrChildren;
    for (size_t i = 0; i < children.size(); ++i) {
      if (i + kPrefetchAhead < children.size()) Prefetch(children[i + kPrefetchAhead]);
      const CQVXMLNode* child = children[i];
      // A null child or one that is no edit node counts by its address alone, so changes inside it
      // do not show.
      const CEditNode* edit = child ? child->ToEditNode() : nullptr;
      if (edit)
        AddNode(*edit);
      else
        Add(reinterpret_cast<uintptr_t>(child));
    }
  }
};

}  // namespace

uint64_t CMeasureRecord::Fingerprint(const CEditNode& node) {
  FINGERPRINT f;
  f.AddNode(node);
  return f.h;
}

void CMeasureRecord::CheckGenerations(MISSED_CHANGE onMissed) { g_onMissedChange = onMissed; }

void CMeasureRecord::Forget() {
  m_bValid = FALSE;
  m_pRooms = nullptr;
}

const CColumnRooms* CMeasureRecord::Record(const CColumnRooms* pRooms) {
  Forget();
  m_pRooms = pRooms;
  m_bHadRooms = pRooms != nullptr;
  m_rooms.clear();
  m_columns.clear();
  return pRooms ? &m_recorder : nullptr;
}

int CMeasureRecord::CRecordingRooms::RoomOfColumnAfter(int k) const {
  const int room = m_record.m_pRooms ? m_record.m_pRooms->RoomOfColumnAfter(k) : 0;
  m_record.m_rooms[k] = room;
  return room;
}

// The key leaves out the owner and m_pOwner holds only the last one, so one measuring may ask
// about the boxes of a single owner only.
int CMeasureRecord::CRecordingRooms::ColumnOfBox(const CEditContainer& owner, int nBox, int nShift) const {
  const int column = m_record.m_pRooms ? m_record.m_pRooms->ColumnOfBox(owner, nBox, nShift) : nBox + nShift;
  m_record.m_columns[{nBox, nShift}] = column;
  m_record.m_pOwner = &owner;
  return column;
}

void CMeasureRecord::Keep(const EDIT_LAYOUT_PARAM& param, const MEASURE_INPUTS& inputs, const CEditNode& node,
                          int nIndent) {
  m_param = param;
  m_nIndent = nIndent;
  m_param.pColumnRooms = nullptr;
  m_inputs = inputs;
  m_nGeneration = node.m_nLayoutGeneration;
  m_bFingerprinted = g_onMissedChange != nullptr;
  m_nFingerprint = m_bFingerprinted ? Fingerprint(node) : 0;
  m_bMissReported = FALSE;
  m_pRooms = nullptr;
  m_bValid = TRUE;
}

BOOL CMeasureRecord::Matches(const EDIT_LAYOUT_PARAM& param, const MEASURE_INPUTS& inputs,
                             const CEditNode& node) const {
  // The subtree comes last because, with a handler set, its check can walk the nodes below and
  // report a miss.
  return m_bValid && SameLayoutParam(param, m_param) && inputs == m_inputs && RoomsStillMatch(param.pColumnRooms) &&
         SubtreeUnchanged(node);
}

BOOL CMeasureRecord::MatchesElsewhere(const EDIT_LAYOUT_PARAM& param, const MEASURE_INPUTS& inputs,
                                      const CEditNode& node) const {
  // Taking page, column and offset from the record makes them compare equal; the noted rooms are
  // not asked again.
  EDIT_LAYOUT_PARAM there = param;
  there.nPage = m_param.nPage;
  there.nColumn = m_param.nColumn;
  there.nY = m_param.nY;
  return m_bValid && SameLayoutParam(there, m_param) && inputs == m_inputs && SubtreeUnchanged(node);
}

BOOL CMeasureRecord::MatchesAround(const EDIT_LAYOUT_PARAM& param, const MEASURE_INPUTS& inputs) const {
  return m_bValid && SameLayoutParam(param, m_param) && inputs == m_inputs && RoomsStillMatch(param.pColumnRooms);
}

// Call only after MatchesAround: m_bHadRooms and the notes stay as they were, so pRooms must be
// null or not as before. The record is invalid until the next Keep.
const CColumnRooms* CMeasureRecord::Resume(const CColumnRooms* pRooms) {
  m_bValid = FALSE;
  m_pRooms = pRooms;
  return pRooms ? &m_recorder : nullptr;
}

BOOL CMeasureRecord::SubtreeUnchanged(const CEditNode& node) const {
  if (node.m_nLayoutGeneration != m_nGeneration) return FALSE;
  // A record kept while no handler was set has no fingerprint, so its generation alone decides.
  if (!g_onMissedChange || !m_bFingerprinted || Fingerprint(node) == m_nFingerprint) return TRUE;
  if (!m_bMissReported) g_onMissedChange(node);
  m_bMissReported = TRUE;
  return FALSE;
}

BOOL CMeasureRecord::RoomsStillMatch(const CColumnRooms* pRooms) const {
  // Past this test a null pRooms means that Record got null too; it then cleared the notes and
  // handed out no recorder, so the loops below have nothing to ask.
  if ((pRooms != nullptr) != bool(m_bHadRooms)) return FALSE;
  for (const auto& [k, room] : m_rooms)
    if (pRooms->RoomOfColumnAfter(k) != room) return FALSE;
  for (const auto& [box, column] : m_columns)
    if (pRooms->ColumnOfBox(*m_pOwner, box.first, box.second) != column) return FALSE;
  return TRUE;
}
