/*
 * Holds what a sentence does around its line breaking: default font, kind label, numbering, the
 * values it shares with the sheet, and lookups from the last layout's child indices to today's.
 * Setters that change a flow input tell the sheet, which also supplies the parts that take over
 * the indent. The index lookups combine m_kept, the line ends of the last measuring, with
 * m_changes, what happened to the children since, and answer with a negative value when these
 * cannot tell.
 */
#include "model/EditSentence.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/CoordMapper.h"
#include "model/DefaultFonts.h"
#include "model/EditCR.h"
#include "model/FoBlockContainer.h"
#include "model/FontList.h"
#include "model/GdiCache.h"
#include "model/KasenRuns.h"
#include "model/QuestionSheet.h"
#include "platform/AnsiCodePage.h"

IMPLEMENT_SERIAL(CEditSentence, CEditContainer, 1)

namespace {

constexpr int kLabelHeight = 282;  // 8 points

void AdjustLabelFace(LOGFONTA& lf, BOOL bVertical) {
  // strnlen, because a name may fill the whole array without a terminator.
  std::string face(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
  if (bVertical) {
    // GDI takes a leading @ as the face with glyphs turned for vertical writing.
    if (face.find('@') == std::string::npos) face.insert(face.begin(), '@');
  } else {
    std::erase(face, '@');
  }
  CopyAnsiBounded(lf.lfFaceName, LF_FACESIZE, face.c_str());
}

const char16_t* KindLabelText(int kind) {
  switch (kind) {
    case CEditSentence::KindQuestion: return u"問題";
    case CEditSentence::KindAnswerField: return u"解答欄";
    case CEditSentence::KindAnswer: return u"解答";
    case CEditSentence::KindExplanation: return u"解説";
    default: return u"";
  }
}

}  // namespace

CEditSentence::CEditSentence() : CEditContainer(NTYPE_EDITSENTENCE) { m_bCaretStop = 0; }

CEditSentence::~CEditSentence() = default;

void CEditSentence::AppendLineBreak() {
  AppendChild(new CEditCR);
  TakeDefaultFont();
}

void CEditSentence::TakeDefaultFont() {
  LOGFONTA lf;
  GetDefaultFont(&lf, g_bVerticalWriting);
  // A negative lfHeight asks GDI for character height instead of cell height; abs makes the result
  // negative whatever sign the default has.
  lf.lfHeight = -std::abs(GetDefaultHeight());
  SetLogFont(lf, nullptr);
}

void CEditSentence::CopyPropsFromFo(const CFoBlockContainer* pFo) {
  if (!pFo) return;
  // Through the setters, so that the sheet hears of a value that differs.
  SetHidden(pFo->m_nVisibility);
  SetAreaWidth(pFo->m_nWidth);
}

void CEditSentence::CopyPropsToFo(CFoBlockContainer* pFo) const {
  if (!pFo) return;
  pFo->m_nVisibility = m_bHidden;
  pFo->m_nWidth = m_nAreaWidth;
}

// One line end, with or without a question number, is an empty sentence. A second line end already
// counts as content, as does a child of another type.
BOOL CEditSentence::HasContent() const {
  if (GetChildCount() <= 1) return FALSE;
  int lineEnds = 0;
  for (const CQVXMLNode* child : m_arrChildren) {
    if (!child || (child->m_nType & NT_QUESTIONNUMBER)) continue;
    if (!(child->m_nType & NT_LINEBREAK)) return TRUE;
    if (++lineEnds >= 2) return TRUE;
  }
  return FALSE;
}

// Layout runs on every keystroke for every part: a label that already has the font and the text
// it is asked for is left alone, and one set again keeps its measurement when nothing changed.
void CEditSentence::UpdateKindLabel(CEditChar* pLabel, CCoordMapper* pMapper) const {
  if (!pLabel) return;
  LOGFONTA lf;
  GetGuiLogFont(&lf);
  lf.lfHeight = -kLabelHeight;
  lf.lfWidth = 0;
  AdjustLabelFace(lf, pMapper && pMapper->m_bVertical);
  LOGFONTA installed = lf;
  // The face is set on a copy first, so that the label is compared with the font as SetLogFontFace
  // leaves it, not with the raw request. memcmp also sees the bytes behind the end of the face
  // name.
  SetLogFontFace(&installed, lf.lfFaceName);
  if (std::memcmp(&installed, &*pLabel->m_lf, sizeof(LOGFONTA)) == 0 && pLabel->m_strText == KindLabelText(m_nKind))
    return;
  const LOGFONTA oldFont = *pLabel->m_lf;
  const CStringW oldText = pLabel->m_strText;
  const LONG oldNeedsMeasure = pLabel->m_bNeedsMeasure;
  // The text first: setting an empty one gives the label the default font.
  pLabel->SetText(CStringW(KindLabelText(m_nKind)));
  pLabel->m_lf = lf;
  pLabel->SetFontFace(lf.lfFaceName, nullptr);
  const BOOL unchanged = std::memcmp(&oldFont, &*pLabel->m_lf, sizeof(LOGFONTA)) == 0 && oldText == pLabel->m_strText;
  // A label that was already waiting to be measured keeps its request, even when font and text
  // came out the same.
  if (unchanged && !oldNeedsMeasure) pLabel->m_bNeedsMeasure = 0;
}

void CEditSentence::NumberKasen() { NumberKasen(EditChildren()); }

// Only the numberings that occur are walked: the others would change nothing.
uint64_t CEditSentence::NumberKasen(const std::vector<CEditNode*>& children) {
  const uint64_t kinds = KasenKindsUsed(children);
  // Each pair of style and line has one bit, (style - 1) * kKasenLines.size() + k, which must
  // agree with how KasenKindsUsed sets them. All pairs together have to fit into 64 bits.
  for (int style = 1; style <= kKasenNumberStyles; ++style)
    for (size_t k = 0; k < kKasenLines.size(); ++k)
      if (kinds & (uint64_t(1) << ((style - 1) * kKasenLines.size() + k)))
        NumberKasenRuns(1, style, kKasenLines[k].first, kKasenLines[k].second);
  return kinds;
}

std::vector<CEditNode*> CEditSentence::EditChildren() const {
  std::vector<CEditNode*> children;
  children.reserve(m_arrChildren.size());
  // A null keeps its place, so that an index into this vector is also the child's index.
  for (CQVXMLNode* child : m_arrChildren) children.push_back(child ? child->ToEditNode() : nullptr);
  return children;
}

CQuestionSheet* CEditSentence::GetSheet() const {
  // Only a sentence directly under the print node has a sheet. Elsewhere numbers are not hidden
  // and changes are told to nobody.
  if (!m_pParent || m_pParent->m_nType != NTYPE_EDITPRINT) return nullptr;
  CEditNode* parent = m_pParent->ToEditNode();
  return parent ? parent->ToQuestionSheet() : nullptr;
}

// Question numbers of the other parts are hidden while every question is followed by its
// parts: the question text already shows the number.
void CEditSentence::PrepareChildren(const std::vector<CEditNode*>& children) {
  // Written on every pass, in both directions, so a number hidden earlier shows again once the
  // condition no longer holds.
  const BOOL hideNumbers = HidesQuestionNumbers();
  for (CEditNode* node : children)
    if (node && (node->m_nType & NT_QUESTIONNUMBER)) node->m_bHidden = hideNumbers ? 2 : 0;
  SetKasenRunFlags(children);
}

BOOL CEditSentence::HidesQuestionNumbers() const {
  const CQuestionSheet* sheet = GetSheet();
  return m_nKind != KindQuestion && sheet && sheet->GetFieldSequence() == 0;
}

void CEditSentence::ShareIndentWithParts() {
  CQuestionSheet* sheet = GetSheet();
  if (!sheet) return;
  std::vector<CEditSentence*> parts;
  sheet->GetQuestionParts(this, parts);
  // SetSharedIndent returns early on an equal value, so only parts whose indent really changes
  // notify the sheet.
  for (CEditSentence* part : parts)
    if (part) part->SetSharedIndent(m_nSharedIndent);
}

void CEditSentence::NoteFlowInputChanged() {
  if (CQuestionSheet* sheet = GetSheet()) sheet->PartFlowInputChanged(this);
}

int CEditSentence::FloatsAmong(int nIndex, int nCount) const {
  int floats = 0;
  for (int i = nIndex; i < nIndex + nCount; ++i) {
    const CQVXMLNode* child = GetChildAt(i);
    if (child && child->m_nType == NTYPE_EDITFLOAT) ++floats;
  }
  return floats;
}

std::vector<CChildChangeRecord::RUN> CEditSentence::GetChangedRuns() const {
  std::vector<CChildChangeRecord::RUN> runs;
  if (!m_changes.IsKnown()) return runs;
  const int count = GetChildCount();
  for (CChildChangeRecord::RUN run : m_changes.Runs()) {
    // Runs are cut to today's children and never turn negative: with 5 children, 7..9 becomes the
    // empty run 5..5.
    run.nFrom = std::clamp(run.nFrom, 0, count);
    run.nTo = std::clamp(run.nTo, run.nFrom, count);
    runs.push_back(run);
  }
  return runs;
}

// The line ends of the last layout hold for the children outside the runs changed since.
int CEditSentence::FirstKeptLineEndOutsideChange() const {
  if (!m_kept.bValid || !m_kept.bComplete || !m_changes.IsKnown()) return -2;
  for (int old : m_kept.arrLineEnds) {
    const int today = m_changes.TodayIndexOf(old);
    // A line end inside a changed run has no index today, so the next one is tried: with old ends
    // 4 and 9, 4 changed and 9 now at 11, the answer is 11.
    if (today < 0) continue;
    const CQVXMLNode* child = GetChildAt(today);
    // The first one found decides. If no line end stands there, the kept indices do not match the
    // children and -2 is answered instead of searching on.
    return child && (child->m_nType & NT_LINEBREAK) ? today : -2;
  }
  return -1;
}

int CEditSentence::TodayIndexOfKept(int nOld) const {
  if (!m_changes.IsKnown() || nOld < 0) return -1;
  const int today = m_changes.TodayIndexOf(nOld);
  // An index past today's children becomes -1, while a negative one passes through as it is.
  return today < GetChildCount() ? today : -1;
}

int CEditSentence::FirstKeptLineEnd() const {
  // After an incomplete measuring the list may lack line ends, so it counts as none. The index
  // answered is one of the last layout and needs TodayIndexOfKept before it is used on the
  // children.
  if (!m_kept.bValid || !m_kept.bComplete || m_kept.arrLineEnds.empty()) return -1;
  return m_kept.arrLineEnds.front();
}
