#pragma once
// The points of a question shown in its text, such as （各2点×5＝10点）: a character whose
// text is built from its points record at every measure, drawn in a colour of its own.

#include <vector>

#include "elements/QuestionParts.h"
#include "model/EditChar.h"
#include "model/HaitenInfo.h"

class CEditPrint;
class CEditSentence;
class CUndoGroup;

class CEditHaiten : public CEditChar {
  DECLARE_SERIAL(CEditHaiten)

 public:
  CEditHaiten();
  ~CEditHaiten() override;

  // A fresh character in 10.5-point proportional Gothic and a fresh points record.
  void Reset();
  // The font of a fresh node in the current writing direction: the file keeps no other, so
  // a node shows what it shows when the sheet is opened again.
  void ResetFont();
  // The same when the defaults changed its font since: reading gives the node that font.
  void TakeFontAsRead();
  // The part's points node, taking a copy of the part's record: a hidden one that is no caret
  // stop is made before the part's first line end when the part holds none. Reading a sheet
  // and inserting a question both give parts their node here, so that a part holds the same
  // nodes in the editor as when its file is opened. Null when the part has no line end.
  static CEditHaiten* GivePart(CEditSentence* pPart);
  // After an edit that numbered parts anew or took a points node away: each part that reading
  // would give a points node and that holds none gets the hidden one reading gives it,
  // recorded in the group.
  static void GiveMissingParts(CEditPrint& root, CUndoGroup& group);
  // After a recorded edit: the same for the parts the group can have changed. Question parts
  // that came or went may renumber the whole sheet, unrecorded: then every part is looked at,
  // unless the edit gave them their points already (FollowOwnParts). Otherwise only a part
  // that a points node left, and did not come back to, is.
  static void GiveChangedParts(CEditPrint& root, CUndoGroup& group);
  // The parts that reading gives a points node, in the order of their questions, each once: a
  // walk of the root's children, not of their contents.
  static std::vector<CEditSentence*> OwnParts(const CEditPrint& root);
  // The same from keys the walk took.
  static std::vector<CEditSentence*> OwnParts(const PART_KEYS& keys);
  // After an edit that only put question parts in or took them out and numbered the sheet
  // anew: a part that reading gives a points node now and did not before (its own parts
  // then, from OwnParts) gets the hidden one, as GiveMissingParts would give it; a part still
  // in the sheet that it gave one before and does not now loses a hidden one without points,
  // which its file would not keep. Every other one held its node before and still does. The
  // root notes that the group's push needs no pass over the whole sheet.
  static void FollowOwnParts(CEditPrint& root, const std::vector<CEditSentence*>& before, CUndoGroup& group);
  // The same with the parts that reading gives a points node now, from OwnParts.
  static void FollowOwnParts(CEditPrint& root, const std::vector<CEditSentence*>& before,
                             const std::vector<CEditSentence*>& now, CUndoGroup& group);
  void Measure(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) override;
  void Draw(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) override;

  // Not archived: the sheet XML carries it.
  HAITEN_INFO m_haiten;

 private:
  // The points text for the record, with full-width digits in vertical writing.
  CStringW BuildText(BOOL bVertical);
  BOOL IsInMajorQuestion();
  void HideExtent();
};
