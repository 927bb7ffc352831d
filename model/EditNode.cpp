/*
 * Carries what the nodes of the edit tree share: storing and loading their properties, changing
 * them with undo, numbering marked runs and finding caret positions. Loading reads the values in
 * the order they were stored, then drops or bounds damaged ones and flags the node for measuring.
 * The property setters hand the old and the new value to the undo group, if one is given, before
 * they write; then they note a layout change or ask for measuring. Recursive changes go down
 * through GetEditChildAt, whereas visibility is looked up towards the root. Measuring, arranging
 * and drawing are empty here, left to derived types.
 */
#include "model/EditNode.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "model/FontList.h"
#include "model/FormatSizedNode.h"
#include "model/PropertyBlock.h"
#include "model/SaturatedInt.h"
#include "model/UndoGroup.h"
#include "platform/Archive.h"
#include "platform/FontMetrics.h"

IMPLEMENT_SERIAL(CEditNode, CQVXMLNode, 1)

namespace {

// Matches the name anywhere in the face and minds case, so a face with a prefix such as @ counts
// as well.
BOOL IsGaijiFace(const char* face) { return std::strstr(face, "Halvern Gaiji") != nullptr; }

CEditNode* EditNodeOf(CQVXMLNode* node) { return node ? node->ToEditNode() : nullptr; }

// The font metrics a record keeps from its last measuring. Fonts stop at a metre, so no font
// gives a metric of ten metres: beyond that the record is damaged.
constexpr LONG kMaxKeptMetric = 10 * kMaxFontExtent;

// Both ends of the range are allowed; a single value outside it condemns the whole set.
bool MetricsWithinBounds(const CEditNode& node) {
  const TEXTMETRICA& tm = *node.m_tm;
  for (LONG v : std::initializer_list<LONG>{node.m_nOverhangLeft, node.m_nOverhangRight, tm.tmHeight, tm.tmAscent,
                                            tm.tmDescent, tm.tmInternalLeading, tm.tmExternalLeading,
                                            tm.tmAveCharWidth, tm.tmMaxCharWidth, tm.tmOverhang})
    if (v < -kMaxKeptMetric || v > kMaxKeptMetric) return false;
  return true;
}

// Damaged metrics are dropped and the node measured again, so that no pass computes with them.
void ForgetDamagedMetrics(CEditNode& node) {
  if (MetricsWithinBounds(node)) return;
  node.m_nOverhangLeft = node.m_nOverhangRight = 0;
  node.m_tm = CSharedRecord<TEXTMETRICA>();
  node.m_bNeedsMeasure = 1;
}

// Kept sizes and the area asked for are taken within the bound of what layout gives, and a
// node whose record went past it is measured again: a node whose measuring stops early then
// still places itself within the integer.
void BoundDamagedSizes(CEditNode& node) {
  bool damaged = false;
  for (LONG* v : {&node.m_nWidth, &node.m_nHeight, &node.m_nAscent, &node.m_nCenter, &node.m_nAreaWidth,
                  &node.m_nAreaHeight}) {
    // A value exactly at the bound is kept as it is; only one that clamping alters flags the node
    // for measuring.
    const LONG bounded = std::clamp<LONG>(*v, -kMaxKeptExtent, kMaxKeptExtent);
    damaged = damaged || bounded != *v;
    *v = bounded;
  }
  if (damaged) node.m_bNeedsMeasure = 1;
}

}  // namespace

CEditNode::CEditNode() = default;

CEditNode::CEditNode(DWORD nType) : CQVXMLNode(nType) {}

CEditNode::~CEditNode() = default;

// The node's own record comes before the base class's data in both directions, so the order of the
// two steps is part of the stored format.
void CEditNode::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    StoreRecord(ar);
  else
    LoadRecord(ar);
  CQVXMLNode::Serialize(ar);
}

// LoadRecord takes these blocks and values back by position. A change of order or an added value
// has to be made in both methods, and records already stored still have the old order.
void CEditNode::StoreRecord(CArchive& ar) {
  BYTE layout[kEditPropertiesRecordSize];
  CEditProperties::ToRecord(layout);
  WritePropertyBlock(ar, layout, sizeof(layout));
  WriteFontBlock(ar, *this);
  WritePropertyBlock(ar, static_cast<CColorRelatedProperties*>(this), sizeof(CColorRelatedProperties));
  WritePropertyBlock(ar, static_cast<CBorderPaddingBackgroundProperties*>(this),
                     sizeof(CBorderPaddingBackgroundProperties));
  // The empty group's one byte is the first byte of the group that follows it.
  WritePropertyBlock(ar, static_cast<CAreaAlignmentProperties*>(this), sizeof(CInlineMarginProperties));
  WritePropertyBlock(ar, static_cast<CAreaAlignmentProperties*>(this), sizeof(CAreaAlignmentProperties));
  WritePropertyBlock(ar, static_cast<CAreaDimensionProperties*>(this), sizeof(CAreaDimensionProperties));
  BYTE character[kCharacterPropertiesRecordSize];
  CCharacterProperties::ToRecord(character, m_reserved->nCharReserved);
  WritePropertyBlock(ar, character, sizeof(character));
  ar << LONG(m_kasen->nForcedNumber) << LONG(m_kasen->nNumberStyle);
  ar.Write(m_kasen->szNumberFace, sizeof(m_kasen->szNumberFace));
  ar << LONG(m_kasen->nNumberSize);
  m_strKasenString.Serialize(ar);
  ar << LONG(m_nOverhangLeft) << LONG(m_nOverhangRight);
}

void CEditNode::LoadRecord(CArchive& ar) {
  // A shorter block leaves the rest of the record as it was.
  BYTE layout[kEditPropertiesRecordSize];
  CEditProperties::ToRecord(layout);
  ReadPropertyBlock(ar, layout, sizeof(layout));
  CEditProperties::FromRecord(layout);
  ReadFontBlock(ar, *this);
  ReadPropertyBlock(ar, static_cast<CColorRelatedProperties*>(this), sizeof(CColorRelatedProperties));
  ReadPropertyBlock(ar, static_cast<CBorderPaddingBackgroundProperties*>(this),
                    sizeof(CBorderPaddingBackgroundProperties));
  BYTE inlineMargin = 0;
  // Asks for zero bytes and keeps nothing: what was stored for the empty group only repeats the
  // first byte of the alignment group, which is read next.
  ReadPropertyBlock(ar, &inlineMargin, 0);
  ReadPropertyBlock(ar, static_cast<CAreaAlignmentProperties*>(this), sizeof(CAreaAlignmentProperties));
  ReadPropertyBlock(ar, static_cast<CAreaDimensionProperties*>(this), sizeof(CAreaDimensionProperties));
  BYTE character[kCharacterPropertiesRecordSize];
  CCharacterProperties::ToRecord(character, m_reserved->nCharReserved);
  ReadPropertyBlock(ar, character, sizeof(character));
  // FromRecord hands the reserved ints out separately. They go back into m_reserved, from which
  // StoreRecord takes them, so a load followed by a store keeps their values.
  LONG reserved[2];
  CCharacterProperties::FromRecord(character, reserved);
  m_reserved.Modify([&](RESERVED_RECORD_FIELDS& r) { std::memcpy(r.nCharReserved, reserved, sizeof(reserved)); });
  LONG forced = 0, style = 0, size = 0, left = 0, right = 0;
  KASEN_RENBAN_FIELDS kasen;
  ar >> forced >> style;
  ar.ReadExact(kasen.szNumberFace, sizeof(kasen.szNumberFace));
  ar >> size;
  kasen.nForcedNumber = forced;
  kasen.nNumberStyle = style;
  // A size no font has comes from a damaged record.
  kasen.nNumberSize = ClampFontExtent(size);
  // The face was read as raw bytes of a fixed length and may fill them all, while code that treats
  // it as a string needs a closing null. The same holds for the two faces further down.
  TerminateFaceName(kasen.szNumberFace, LF_FACESIZE);
  m_kasen = kasen;
  m_strKasenString.Serialize(ar);
  ar >> left >> right;
  m_nOverhangLeft = left;
  m_nOverhangRight = right;
  m_lf.Modify([](LOGFONTA& lf) { TerminateFaceName(lf.lfFaceName, LF_FACESIZE); });
  m_szFontFamily.Modify([](FACE_NAME_BYTES& face) { TerminateFaceName(face.szFace, LF_FACESIZE); });
  // The metrics check looks at both overhangs, so it has to follow their reading. The two repairs
  // only set the measuring flag and never clear it.
  ForgetDamagedMetrics(*this);
  BoundDamagedSizes(*this);
}

// On a miss pAfter is left untouched. On a hit it tells whether the point lies past the middle:
// with left 10 and right 21 the middle is 10 + 11 / 2 = 15, so x = 15 gives 0 and x = 16 gives 1.
// The width is taken in 64 bits, so that extreme rectangles do not overflow.
CEditNode* CEditNode::NodeFromPoint(int x, int y, int* pAfter) {
  const CRect hit(m_rcHit);
  if (!hit.PtInRect(POINT{x, y})) return nullptr;
  if (pAfter) *pAfter = x > hit.left + (0LL + hit.right - hit.left) / 2 ? 1 : 0;
  return this;
}

void CEditNode::Measure(CDC*, CCoordMapper*, EDIT_LAYOUT_PARAM*) {}

void CEditNode::Arrange(EDIT_LAYOUT_PARAM*, int) {}

void CEditNode::Draw(CDC*, CCoordMapper*, EDIT_LAYOUT_PARAM*) {}

// One hidden ancestor hides the whole subtree without the nodes below being flagged. Ancestors
// that are not edit nodes are passed over, and the cost grows with the depth of the node.
BOOL CEditNode::IsVisible() const {
  if (m_bHidden) return FALSE;
  for (const CQVXMLNode* up = m_pParent; up; up = up->m_pParent) {
    auto* node = dynamic_cast<const CEditNode*>(up);
    if (node && node->m_bHidden) return FALSE;
  }
  return TRUE;
}

BOOL CEditNode::IsCaretStop() const { return m_bCaretStop && IsVisible(); }

CEditNode* CEditNode::GetRootNode() { return dynamic_cast<CEditNode*>(GetRoot()); }

void CEditNode::SetSentenceModified(int value) {
  // A node for which no sentence is found leaves everything unchanged.
  if (auto* sentence = dynamic_cast<CEditNode*>(FindAncestor(NTYPE_EDITSENTENCE, TRUE)))
    sentence->m_bModified = value;
}

void CEditNode::SetCaretStopRecursive(int value) {
  m_bCaretStop = value;
  for (int i = 0; i < GetChildCount(); ++i)
    if (CEditNode* child = GetEditChildAt(i)) child->SetCaretStopRecursive(value);
}

void CEditNode::SetNeedsMeasureRecursive(int value) {
  m_bNeedsMeasure = value;
  NoteLayoutChange();
  for (int i = 0; i < GetChildCount(); ++i)
    if (CEditNode* child = GetEditChildAt(i)) child->SetNeedsMeasureRecursive(value);
}

// Null stands both for a missing child and for a child that is no edit node, so callers have to
// test the result.
CEditNode* CEditNode::GetEditChildAt(int index) const {
  CQVXMLNode* child = GetChildAt(index);
  return child ? child->ToEditNode() : nullptr;
}

// The face goes through SetFontFace, which changes nothing if the family is not installed; height,
// weight and slant are taken over even then.
void CEditNode::UpdateLogFontFromProps() {
  SetFontFace(m_szFontFamily, nullptr);
  m_lf.Modify([&](LOGFONTA& lf) {
    // A negative lfHeight asks for the character height rather than the cell height: size 120
    // becomes -120. UpdatePropsFromLogFont turns the sign back.
    lf.lfHeight = -m_nFontSize;
    lf.lfWeight = m_nFontWeight;
    lf.lfItalic = m_nFontItalic == 1 ? 1 : 0;
  });
}

int CEditNode::UpdatePropsFromLogFont() {
  SetFontFamily(m_lf->lfFaceName);
  m_nFontSize = -m_lf->lfHeight;
  m_nFontItalic = m_lf->lfItalic ? 1 : 0;
  m_nFontWeight = m_lf->lfWeight;
  // Only a set flag is carried over. A font without underline or strikeout leaves the line
  // properties as they were, while a set flag replaces a line of another style or width by a solid
  // one of width 1.
  if (m_lf->lfUnderline) {
    m_nUnderlineStyle = LS_SOLID;
    m_nUnderlineWidth = 1;
  }
  if (m_lf->lfStrikeOut) {
    m_nLineThroughStyle = LS_SOLID;
    m_nLineThroughWidth = 1;
  }
  return 1;
}

// An NTYPE_EDITKAN node has its line in the before border, the others in the underline; the number
// style must agree in either case.
BOOL CEditNode::MatchesKasenRun(int style, int lineStyle, int lineWidth) const {
  if (m_kasen->nNumberStyle != style) return FALSE;
  if (m_nType == NTYPE_EDITKAN) return m_nBorderBeforeStyle == lineStyle && m_nBorderBeforeWidth == lineWidth;
  return m_nUnderlineStyle == lineStyle && m_nUnderlineWidth == lineWidth;
}

// Neighbouring matching children form one run and share its number; a child that does not match,
// or is null, ends the run. Called with next 1, children match, match, other, match get 1, 1,
// none, 2, and 2 is returned. If the last one forces 5, it gets 5 and the next run at that level
// 6. A forced number of 0 or less counts as none.
int CEditNode::NumberKasenRuns(int next, int style, int lineStyle, int lineWidth) {
  bool anyMatched = false;
  bool previousMatched = false;
  for (int i = 0; i < GetChildCount(); ++i) {
    int number = next;
    CEditNode* child = GetEditChildAt(i);
    bool matches = child && child->MatchesKasenRun(style, lineStyle, lineWidth);
    if (matches) {
      if (child->m_kasen->nForcedNumber > 0)
        number = child->m_kasen->nForcedNumber;
      else if (anyMatched && !previousMatched)
        number = next + 1;
      child->m_nKasenNumber = number;
    }
    // The number goes down into the child and comes back as its subtree left it. Whether a match
    // was seen is tracked for each level separately, so the first matching child of a level takes
    // the number handed in unless it forces one.
    next = child ? child->NumberKasenRuns(number, style, lineStyle, lineWidth) : number;
    anyMatched = anyMatched || matches;
    previousMatched = matches;
  }
  return next;
}

void CEditNode::SetIntProperty(LONG& field, int value, int code, BOOL bRemeasure, CUndoGroup* pUndo) {
  // The undo action needs the old value, so it is recorded before the field is overwritten. With
  // bRemeasure FALSE the change is noted, but the measuring flag stays as it was.
  if (pUndo) pUndo->AddValueAction(code, this, field, value);
  field = value;
  if (bRemeasure) m_bNeedsMeasure = 1;
  NoteLayoutChange();
}

// The member pointer lets one routine serve the integer fields of the record; a change to any of
// them calls for a new measuring.
void CEditNode::SetKasenField(LONG KASEN_RENBAN_FIELDS::*field, int value, int code, CUndoGroup* pUndo) {
  if (pUndo) pUndo->AddValueAction(code, this, (*m_kasen).*field, value);
  m_kasen.Modify([&](KASEN_RENBAN_FIELDS& k) { k.*field = value; });
  m_bNeedsMeasure = 1;
  NoteLayoutChange();
}

void CEditNode::SetKasenNumberStyle(int style, CUndoGroup* pUndo) {
  SetKasenField(&KASEN_RENBAN_FIELDS::nNumberStyle, style, UNDO_KASEN_STYLE, pUndo);
}

void CEditNode::SetKasenNumberFontSize(int size, CUndoGroup* pUndo) {
  SetKasenField(&KASEN_RENBAN_FIELDS::nNumberSize, size, UNDO_KASEN_FONT_SIZE, pUndo);
}

void CEditNode::SetKasenNumberFontFace(const char* pszFace, CUndoGroup* pUndo) {
  if (pUndo) pUndo->AddStringAction(UNDO_KASEN_FONT_FACE, this, m_kasen->szNumberFace, pszFace);
  m_kasen.Modify([&](KASEN_RENBAN_FIELDS& k) { CopyFaceName(k.szNumberFace, pszFace); });
  RequestMeasure();
}

void CEditNode::SetKasenForcedNumber(int number, CUndoGroup* pUndo) {
  SetKasenField(&KASEN_RENBAN_FIELDS::nForcedNumber, number, UNDO_KASEN_FORCED_NUMBER, pUndo);
}

void CEditNode::SetKasenNumberString(const CStringW& text, CUndoGroup* pUndo) {
  if (pUndo) pUndo->AddWideStringAction(UNDO_KASEN_STRING, this, m_strKasenString, text);
  m_strKasenString = text;
  RequestMeasure();
}

void CEditNode::SetTextColor(COLORREF color, CUndoGroup* pUndo) {
  if (pUndo) pUndo->AddValueAction(UNDO_TEXT_COLOR, this, int(m_crColor), int(color));
  m_crColor = color;
  NoteLayoutChange();
}

void CEditNode::SetBackgroundColor(COLORREF color, CUndoGroup* pUndo) {
  if (pUndo) pUndo->AddValueAction(UNDO_BACKGROUND_COLOR, this, int(m_crBackground), int(color));
  m_crBackground = color;
  NoteLayoutChange();
}

void CEditNode::SetBackgroundPattern(int pattern, CUndoGroup* pUndo) {
  SetIntProperty(m_nBackgroundPattern, pattern, UNDO_BACKGROUND_PATTERN, FALSE, pUndo);
}

void CEditNode::SetLogFont(const LOGFONTA& lf, CUndoGroup* pUndo) {
  if (pUndo) pUndo->AddLogFontAction(UNDO_LOGFONT, this, *m_lf, lf);
  m_lf = lf;
  RequestMeasure();
}

// Other weights are not kept: turning bold off always gives FW_NORMAL, even if the font was light
// before. The undo action holds the former weight.
void CEditNode::SetBold(BOOL bBold, CUndoGroup* pUndo) {
  const LONG weight = bBold ? FW_BOLD : FW_NORMAL;
  if (pUndo) pUndo->AddValueAction(UNDO_BOLD, this, m_lf->lfWeight, weight);
  m_lf.Modify([&](LOGFONTA& lf) { lf.lfWeight = weight; });
  RequestMeasure();
}

void CEditNode::SetItalic(BOOL bItalic, CUndoGroup* pUndo) {
  BYTE italic = bItalic ? 1 : 0;
  if (pUndo) pUndo->AddValueAction(UNDO_ITALIC, this, m_lf->lfItalic, italic);
  m_lf.Modify([&](LOGFONTA& lf) { lf.lfItalic = italic; });
  RequestMeasure();
}

void CEditNode::SetUnderlineStyle(int style, CUndoGroup* pUndo) {
  SetIntProperty(m_nUnderlineStyle, style, UNDO_UNDERLINE_STYLE, FALSE, pUndo);
}

void CEditNode::SetUnderlineWidth(int width, CUndoGroup* pUndo) {
  SetIntProperty(m_nUnderlineWidth, width, UNDO_UNDERLINE_WIDTH, FALSE, pUndo);
}

void CEditNode::SetLineThroughStyle(int style, CUndoGroup* pUndo) {
  SetIntProperty(m_nLineThroughStyle, style, UNDO_LINE_THROUGH_STYLE, FALSE, pUndo);
}

void CEditNode::SetLineThroughWidth(int width, CUndoGroup* pUndo) {
  SetIntProperty(m_nLineThroughWidth, width, UNDO_LINE_THROUGH_WIDTH, FALSE, pUndo);
}

void CEditNode::SetBorderStyle(int style, CUndoGroup* pUndo) {
  SetIntProperty(m_nBorderStyle, style, UNDO_BORDER_STYLE, FALSE, pUndo);
}

void CEditNode::SetBorderWidth(int width, CUndoGroup* pUndo) {
  SetIntProperty(m_nBorderWidth, width, UNDO_BORDER_WIDTH, FALSE, pUndo);
}

void CEditNode::SetBorderBeforeStyle(int style, CUndoGroup* pUndo) {
  SetIntProperty(m_nBorderBeforeStyle, style, UNDO_BORDER_BEFORE_STYLE, FALSE, pUndo);
}

void CEditNode::SetBorderBeforeWidth(int width, CUndoGroup* pUndo) {
  SetIntProperty(m_nBorderBeforeWidth, width, UNDO_BORDER_BEFORE_WIDTH, FALSE, pUndo);
}

void CEditNode::SetBorderAfterStyle(int style, CUndoGroup* pUndo) {
  SetIntProperty(m_nBorderAfterStyle, style, UNDO_BORDER_AFTER_STYLE, FALSE, pUndo);
}

void CEditNode::SetBorderAfterWidth(int width, CUndoGroup* pUndo) {
  SetIntProperty(m_nBorderAfterWidth, width, UNDO_BORDER_AFTER_WIDTH, FALSE, pUndo);
}

// Expanded and condensed share one field, so turning either off gives normal width, even when the
// other was the one in force.
void CEditNode::SetFontExpanded(BOOL bExpanded, CUndoGroup* pUndo) {
  SetIntProperty(m_nFontStretch, bExpanded ? StretchExpanded : StretchNormal, UNDO_EXPANDED, TRUE, pUndo);
}

void CEditNode::SetFontCondensed(BOOL bCondensed, CUndoGroup* pUndo) {
  SetIntProperty(m_nFontStretch, bCondensed ? StretchCondensed : StretchNormal, UNDO_CONDENSED, TRUE, pUndo);
}

// Subscript and superscript exclude each other in the same way, being two values of the one
// baseline shift.
void CEditNode::SetSubscript(BOOL bSubscript, CUndoGroup* pUndo) {
  SetIntProperty(m_nBaselineShift, bSubscript ? ShiftSub : ShiftNone, UNDO_SUBSCRIPT, TRUE, pUndo);
}

void CEditNode::SetSuperscript(BOOL bSuperscript, CUndoGroup* pUndo) {
  SetIntProperty(m_nBaselineShift, bSuperscript ? ShiftSuper : ShiftNone, UNDO_SUPERSCRIPT, TRUE, pUndo);
}

void CEditNode::SetFontSize(CSize size, CUndoGroup* pUndo) {
  if (pUndo) pUndo->AddSizeAction(UNDO_FONT_SIZE, this, CSize(m_lf->lfWidth, m_lf->lfHeight), size);
  m_lf.Modify([&](LOGFONTA& lf) {
    lf.lfWidth = size.cx;
    // A positive height is stored negated, so 120 and -120 both end up as -120; 0 stays 0.
    lf.lfHeight = size.cy > 0 ? -size.cy : size.cy;
  });
  RequestMeasure();
}

// Returns 0 and changes nothing, undo included, when the name is null or the face is not
// installed.
int CEditNode::SetFontFace(const char* pszFace, CUndoGroup* pUndo) {
  LOGFONTA installed;
  if (!pszFace || !FindFontByFaceName(pszFace, &installed)) return 0;
  // Only the face and the values that belong to it come from the installed font; size, weight,
  // slant and line flags stay. Working on a copy leaves the old record whole for the undo action.
  LOGFONTA changed = *m_lf;
  changed.lfCharSet = installed.lfCharSet;
  changed.lfOutPrecision = installed.lfOutPrecision;
  changed.lfClipPrecision = installed.lfClipPrecision;
  changed.lfQuality = installed.lfQuality;
  changed.lfPitchAndFamily = installed.lfPitchAndFamily;
  std::memcpy(changed.lfFaceName, installed.lfFaceName, sizeof(changed.lfFaceName));
  if (pUndo) pUndo->AddLogFontAction(UNDO_FONT_FACE, this, *m_lf, changed);
  m_lf = changed;
  RequestMeasure();
  return 1;
}

void CEditNode::SetFontHeightRecursive(CSize size, BOOL bSelf, CUndoGroup* pUndo) {
  if (bSelf) SetFontSize(size, pUndo);
  for (int i = 0; i < GetChildCount(); ++i)
    if (CEditNode* child = GetEditChildAt(i)) child->SetFontHeightRecursive(size, TRUE, pUndo);
}

void CEditNode::SetFontFaceRecursive(const char* pszFace, BOOL bSelf, BOOL bKeepGaiji, CUndoGroup* pUndo) {
  // A gaiji node keeps its own face when asked to, but its children are still visited. bSelf
  // spares only the node the call starts at, since the recursion passes TRUE.
  if (bSelf && !(bKeepGaiji && IsGaijiFace(m_lf->lfFaceName))) SetFontFace(pszFace, pUndo);
  for (int i = 0; i < GetChildCount(); ++i)
    if (CEditNode* child = GetEditChildAt(i)) child->SetFontFaceRecursive(pszFace, TRUE, bKeepGaiji, pUndo);
}

void CEditNode::SetFontHeightRecursiveMath(CSize size, BOOL bSelf, CUndoGroup* pUndo) {
  // A node that keeps the size of its format shields its whole subtree, as the walk ends here.
  if (KeepsSizeOfItsFormat(*this)) return;
  if (bSelf) SetFontSize(size, pUndo);
  if (IsFormulaContainer(m_nType)) ApplyFontSize(pUndo);
  for (int i = 0; i < GetChildCount(); ++i) {
    CEditNode* child = GetEditChildAt(i);
    if (!child || KeepsSizeOfItsFormat(*child)) continue;
    if (IsFormulaContainer(child->m_nType)) {
      // ApplyFontSize is given no size, so the node's own must be set first. The loop goes no
      // deeper into a formula container: sizes below it are up to its ApplyFontSize.
      child->SetFontSize(size, pUndo);
      child->ApplyFontSize(pUndo);
    } else {
      child->SetFontHeightRecursiveMath(size, TRUE, pUndo);
    }
  }
}

void CEditNode::ApplyFontSize(CUndoGroup*) {}

// Follows first children only, straight down, and returns the first caret stop met. It never tries
// a sibling, so it can give null where GetFirstCaretDescendant finds a node.
CEditNode* CEditNode::GetFirstCaretChild() {
  for (auto* node = EditNodeOf(GetFirstChild()); node; node = EditNodeOf(node->GetFirstChild()))
    if (node->IsCaretStop()) return node;
  return nullptr;
}

CEditNode* CEditNode::GetLastCaretChild() {
  for (auto* node = EditNodeOf(GetLastChild()); node; node = EditNodeOf(node->GetLastChild()))
    if (node->IsCaretStop()) return node;
  return nullptr;
}

// Searches depth first in document order, testing a child before its contents, so a container that
// is a caret stop wins over the nodes in it.
CEditNode* CEditNode::GetFirstCaretDescendant() {
  for (int i = 0; i < GetChildCount(); ++i) {
    CEditNode* child = GetEditChildAt(i);
    // A child that is no edit node ends the search of this level, and the caller one level up goes
    // on with its next child.
    if (!child) return nullptr;
    if (child->IsCaretStop()) return child;
    if (CEditNode* inner = child->GetFirstCaretDescendant()) return inner;
  }
  return nullptr;
}

// Goes through the children from the back, but still tests a child before its contents.
CEditNode* CEditNode::GetLastCaretDescendant() {
  for (int i = GetChildCount() - 1; i >= 0; --i) {
    CEditNode* child = GetEditChildAt(i);
    if (!child) return nullptr;
    if (child->IsCaretStop()) return child;
    if (CEditNode* inner = child->GetLastCaretDescendant()) return inner;
  }
  return nullptr;
}

// The type is tested as a bit mask, and only direct children count.
int CEditNode::CountLineBreaks() {
  int count = 0;
  for (const CQVXMLNode* child : m_arrChildren)
    if (child && (child->m_nType & NT_LINEBREAK)) ++count;
  return count;
}

// Walked by index: finding each sibling anew would take the paragraph's length each step.
CEditNode* CEditNode::GetPrevLineBreak() {
  // Without a parent the index is -1 and the loop does not run, so the parent is never used.
  const int index = GetParent() ? GetIndex() : -1;
  for (int i = index - 1; i >= 0; --i) {
    CQVXMLNode* node = GetParent()->GetChildAt(i);
    if (!node) return nullptr;
    if (node->m_nType & NT_LINEBREAK) return EditNodeOf(node);
  }
  return nullptr;
}

CEditNode* CEditNode::GetNextLineBreak() {
  if (!GetParent()) return nullptr;
  const int index = GetIndex();
  // Here an index of -1 needs its own test: the loop would otherwise start at 0 and search the
  // siblings from the beginning.
  if (index < 0) return nullptr;
  for (int i = index + 1; i < GetParent()->GetChildCount(); ++i) {
    CQVXMLNode* node = GetParent()->GetChildAt(i);
    if (!node) return nullptr;
    if (node->m_nType & NT_LINEBREAK) return EditNodeOf(node);
  }
  return nullptr;
}

// On a line end a flag of 1 is used up and null returned, so that one step back goes nowhere; the
// next call moves on. Any other node clears the flag and steps back at once.
CEditNode* CEditNode::GetCaretPrev(int* pPassLineEnd) {
  int ignored = 0;
  if (!pPassLineEnd) pPassLineEnd = &ignored;
  if (m_nType & NT_LINEBREAK) {
    if (*pPassLineEnd == 1) {
      *pPassLineEnd = 0;
      return nullptr;
    }
  } else {
    *pPassLineEnd = 0;
  }
  return EditNodeOf(GetPrevAtLevel());
}

// Stepping forward is never held up. The flag is cleared except on a line end with a value other
// than 1, which stays.
CEditNode* CEditNode::GetCaretNext(int* pPassLineEnd) {
  int ignored = 0;
  if (!pPassLineEnd) pPassLineEnd = &ignored;
  if (!(m_nType & NT_LINEBREAK) || *pPassLineEnd == 1) *pPassLineEnd = 0;
  return EditNodeOf(GetNextAtLevel());
}

// An m_nInLine of 0 or less marks the first node of a line. The walk back also stops at a line end
// and returns that node; running out of siblings gives null.
CEditNode* CEditNode::GetLineStartNode() {
  if (m_nInLine <= 0) return this;
  for (auto* node = EditNodeOf(GetPrevSibling()); node; node = EditNodeOf(node->GetPrevSibling()))
    if ((node->m_nType & NT_LINEBREAK) || node->m_nInLine <= 0) return node;
  return nullptr;
}

// The caret ends up before the line's last node, or before the line end closing it.
CEditNode* CEditNode::GetLineEndNode() {
  if (m_nType & NT_LINEBREAK) return this;
  CEditNode* last = this;
  for (auto* node = EditNodeOf(GetNextSibling()); node; node = EditNodeOf(node->GetNextSibling())) {
    if (node->m_nType & NT_LINEBREAK) return node;
    if (node->m_nLine != m_nLine) return last;
    last = node;
  }
  return last;
}
