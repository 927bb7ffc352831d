#pragma once
// What a sentence was last measured with: the parameter record, the rooms of the later columns
// it asked for, its inputs from the rest of the sheet and the layout generation of its subtree.
// A layout pass keeps the boxes of a sentence whose record still matches, so that a keystroke
// measures only the sentence it changed, without visiting the nodes of the others.

#include <cstdint>
#include <map>
#include <utility>

#include "model/EditLayoutParam.h"
#include "platform/WinTypes.h"

class CEditNode;

// What a sentence reads from outside its subtree and its own record.
struct MEASURE_INPUTS {
  int nKind;
  int nMajor;  // the question numbers write their text from these
  int nMinor;
  int nSharedIndent;  // of the question part, for the other parts
  int nAreaWidth;
  BOOL bHideNumbers;
  BOOL bVertical;  // of the mapper, else of the sheet
  BOOL bVerticalWriting;

  bool operator==(const MEASURE_INPUTS&) const = default;
};

class CMeasureRecord {
 public:
  CMeasureRecord() = default;
  CMeasureRecord(const CMeasureRecord&) = delete;
  CMeasureRecord& operator=(const CMeasureRecord&) = delete;

  // Everything below the node and the node itself that layout reads where a change need not
  // set a needs-measure flag: the children, their extents and visibility, the line ends'
  // alignment and spacing, and every formatting group of the nodes that have children
  // (a container's flag stays set, so it tells nothing). Each write of these notes a layout
  // change; the fingerprint checks that none was missed.
  static uint64_t Fingerprint(const CEditNode& node);

  // Called with a node whose generation says unchanged while its fingerprint changed.
  using MISSED_CHANGE = void (*)(const CEditNode& node);
  // With a handler set (tests), every measurement the generation keeps is checked against the
  // fingerprint, and one that differs is measured again after the handler is called.
  static void CheckGenerations(MISSED_CHANGE onMissed);

  BOOL IsValid() const { return m_bValid; }
  void Forget();
  // Starts a measuring: the rooms are answered from pRooms and noted.
  const CColumnRooms* Record(const CColumnRooms* pRooms);
  // nIndent: the hanging indent the measuring ended with.
  void Keep(const EDIT_LAYOUT_PARAM& param, const MEASURE_INPUTS& inputs, const CEditNode& node, int nIndent);
  int GetIndent() const { return m_nIndent; }
  BOOL Matches(const EDIT_LAYOUT_PARAM& param, const MEASURE_INPUTS& inputs, const CEditNode& node) const;
  // All but where the node starts (page, column, offset) and the rooms after still matches.
  BOOL MatchesElsewhere(const EDIT_LAYOUT_PARAM& param, const MEASURE_INPUTS& inputs, const CEditNode& node) const;
  // All but the subtree still matches: the measuring can go on from what it kept.
  BOOL MatchesAround(const EDIT_LAYOUT_PARAM& param, const MEASURE_INPUTS& inputs) const;
  DWORD GetGeneration() const { return m_nGeneration; }
  // Starts a measuring that goes on from the last: the rooms asked then are still read.
  const CColumnRooms* Resume(const CColumnRooms* pRooms);

 private:
  class CRecordingRooms : public CColumnRooms {
   public:
    explicit CRecordingRooms(CMeasureRecord& record) : m_record(record) {}
    int RoomOfColumnAfter(int k) const override;
    int ColumnOfBox(const CEditContainer& owner, int nBox, int nShift) const override;

   private:
    CMeasureRecord& m_record;
  };

  BOOL RoomsStillMatch(const CColumnRooms* pRooms) const;
  BOOL SubtreeUnchanged(const CEditNode& node) const;

  BOOL m_bValid = FALSE;
  EDIT_LAYOUT_PARAM m_param{};
  MEASURE_INPUTS m_inputs{};
  uint32_t m_nGeneration = 0;
  BOOL m_bFingerprinted = FALSE;  // only while checking
  uint64_t m_nFingerprint = 0;
  // A measuring checks the subtree more than once: a missed change is reported once.
  mutable BOOL m_bMissReported = FALSE;
  int m_nIndent = 0;
  const CColumnRooms* m_pRooms = nullptr;  // only while measuring
  BOOL m_bHadRooms = FALSE;
  // Room by k; measurings that go on from the last ask again for the same columns.
  std::map<int, int> m_rooms;
  // Column by box and shift, of the boxes of m_pOwner.
  std::map<std::pair<int, int>, int> m_columns;
  const CEditContainer* m_pOwner = nullptr;
  CRecordingRooms m_recorder{*this};
};
