/*
 * Builds the fixed row of part boxes of a kanbun block, finds them again by index and switches the
 * block in and out of hyphen mode. AppendParts does the building for every Create method, in the
 * order of the Part values, and the getters rely on that order together with m_bHyphen. A new
 * block is filled first, then locked, then its marks are sized from the kanji. Switching the mode
 * takes out or puts back two boxes and records each step when an undo group is given.
 */
#include "elements/EditKan.h"

#include <memory>
#include <new>

#include "elements/EditKanCR.h"
#include "elements/EditKunten.h"
#include "elements/EditOkurigana.h"
#include "model/DefaultFonts.h"
#include "model/EditCaret.h"
#include "model/KanbunParts.h"
#include "model/UndoAction.h"
#include "model/UndoGroup.h"
#include "platform/Archive.h"

IMPLEMENT_SERIAL(CEditKan, CEditContainer, 1)

namespace {

constexpr int kBracketAdvance = 40;
constexpr int kMarkAdvance = 60;
constexpr int kKaeritenKind = 2;
// A block outside hyphen mode has one box for each Part value; NewTypedBlock tests for this count.
constexpr int kNormalParts = 7;

std::unique_ptr<CEditKanCR> NewLineEnd(BOOL bHalf) {
  auto lineEnd = std::make_unique<CEditKanCR>();
  if (bHalf) lineEnd->m_lf.Modify([](LOGFONTA& lf) { lf.lfHeight /= 2; });
  return lineEnd;
}

template <class T>
T* AppendOwned(CEditNode& parent, std::unique_ptr<T> node) {
  // The node is released only once the parent has it, so a failed append frees it during the
  // throw.
  if (parent.AppendChild(node.get()) < 0) throw std::bad_alloc();
  return node.release();
}

CEditKunten* AppendKunten(CEditNode& block, int advance, int kind, BOOL bHalfLineEnd, BOOL bLineEnd) {
  auto box = std::make_unique<CEditKunten>();
  box->m_nAdvance = advance;
  box->m_nKind = kind;
  // The line end goes in before the box joins the block, so a failure here never leaves a
  // half-filled box in the tree.
  if (bLineEnd) AppendOwned(*box, NewLineEnd(bHalfLineEnd));
  return AppendOwned(block, std::move(box));
}

void AppendOkurigana(CEditNode& block, int alignEnd, BOOL bLineEnd) {
  auto box = std::make_unique<CEditOkurigana>();
  box->m_bAlignEnd = alignEnd;
  // Kana stand at half the kanji's height, so both the box's own font and its line end are halved.
  box->m_lf.Modify([](LOGFONTA& lf) { lf.lfHeight /= 2; });
  if (bLineEnd) AppendOwned(*box, NewLineEnd(TRUE));
  AppendOwned(block, std::move(box));
}

// Typing in the kunten editor's kanbun sentence makes one locked block per kanji.
CEditNode* NewTypedBlock(const CStringW& text, const LOGFONTA& lf) {
  auto block = std::make_unique<CEditKan>();
  block->CreatePartsFromText(text, FALSE, &lf);
  // CreatePartsFromText swallows its exceptions, so a short child count is the only sign of
  // failure here; the incomplete block is then freed.
  if (block->GetChildCount() != kNormalParts) return nullptr;
  block->LockParts(TRUE);
  block->UpdatePartFonts(nullptr);
  return block.release();
}

// Registers the factory during static initialisation, before any typing can ask for a block; the
// comma expression only supplies a value to initialise with.
[[maybe_unused]] const bool g_bTypedBlocks = (SetKanbunBlockFactory(&NewTypedBlock), true);

}  // namespace

// The hyphen mark holds an ideographic space: it has an extent to measure and place but no ink,
// and the visible line is drawn separately.
CEditKan::CEditKan() : CEditContainer(NTYPE_EDITKAN) { m_HyphenMark.SetText(CStringW(u'\u3000')); }

// The order is the stored format: the flag as a LONG, the hyphen mark, then the children. Reading
// and writing must change together.
void CEditKan::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << LONG(m_bHyphen);
  } else {
    LONG hyphen = 0;
    ar >> hyphen;
    m_bHyphen = hyphen;
  }
  m_HyphenMark.Serialize(ar);
  CEditContainer::Serialize(ar);
}

// The cast turns a child of another type into null, so callers must test the result even for an
// index that exists.
CEditKunten* CEditKan::KuntenAt(int index) const { return dynamic_cast<CEditKunten*>(GetChildAt(index)); }

CEditOkurigana* CEditKan::OkuriganaAt(int index) const { return dynamic_cast<CEditOkurigana*>(GetChildAt(index)); }

CEditKunten* CEditKan::GetOpenBracketBox() const { return KuntenAt(OpenBracket); }
CEditKunten* CEditKan::GetKanjiBox() const { return KuntenAt(Kanji); }
CEditOkurigana* CEditKan::GetRightKanaBox() const { return OkuriganaAt(RightKana); }
CEditOkurigana* CEditKan::GetLeftKanaBox() const { return OkuriganaAt(LeftKana); }
CEditKunten* CEditKan::GetPunctuationBox() const { return m_bHyphen ? nullptr : KuntenAt(Punctuation); }
// Without the punctuation box the kaeriten moves up from index 5 to 4, which is the Punctuation
// value. The first four parts keep their indexes in both modes.
CEditKunten* CEditKan::GetKaeritenBox() const { return KuntenAt(m_bHyphen ? Punctuation : Kaeriten); }
CEditKunten* CEditKan::GetCloseBracketBox() const { return m_bHyphen ? nullptr : KuntenAt(CloseBracket); }

CEditNode* CEditKan::KanjiChar() const {
  CEditKunten* box = GetKanjiBox();
  return box ? box->GetFirstCaretChild() : nullptr;
}

// The caret enters the block at the opening bracket, the first box in child order, and not at the
// kanji.
CEditNode* CEditKan::GetFirstCaretChild() {
  CEditKunten* box = GetOpenBracketBox();
  return box ? box->GetFirstCaretChild() : nullptr;
}

void CEditKan::CreateEmptyParts(BOOL bHyphen) {
  try {
    AppendParts(nullptr, bHyphen);
  } catch (...) {
  }
}

void CEditKan::CreatePartBoxes(BOOL bHyphen) {
  try {
    AppendParts(nullptr, bHyphen, FALSE);
  } catch (...) {
  }
}

void CEditKan::CreatePartsFromChar(const CEditChar* pChar, BOOL bHyphen) {
  try {
    auto kanji = std::make_unique<CEditKanChar>();
    kanji->CopyFromChar(pChar);
    // AppendParts owns the kanji from its first statement, so it is freed even when building the
    // boxes throws.
    AppendParts(kanji.release(), bHyphen);
    KeepLineEndAsRead(GetKanjiBox());
    // The mark is no child of the block and AppendParts does not touch it, so it is halved here.
    if (bHyphen) m_HyphenMark.m_lf.Modify([](LOGFONTA& lf) { lf.lfHeight /= 2; });
  } catch (...) {
  }
}

void CEditKan::CreatePartsFromText(const CStringW& text, BOOL bHyphen, const LOGFONTA* pFont) {
  try {
    auto kanji = std::make_unique<CEditKanChar>(text);
    if (pFont) kanji->m_lf = *pFont;
    AppendParts(kanji.release(), bHyphen);
    KeepLineEndAsRead(GetKanjiBox());
    if (bHyphen) m_HyphenMark.m_lf.Modify([](LOGFONTA& lf) { lf.lfHeight /= 2; });
  } catch (...) {
  }
}

// Takes ownership of the kanji, which may be null.
void CEditKan::AppendParts(CEditKanChar* pKanji, BOOL bHyphen, BOOL bLineEnds) {
  std::unique_ptr<CEditKanChar> kanji(pKanji);
  // Old children must go first, or the new boxes would not land on the indexes the getters use.
  DeleteAllChildren();
  AppendKunten(*this, kBracketAdvance, 1, FALSE, bLineEnds);
  CEditKunten* kanjiBox = AppendKunten(*this, 50, 1, FALSE, bLineEnds);
  if (kanji) {
    // Index 0 puts the kanji before the line end. A parent shows that the insertion worked;
    // otherwise the kanji is freed and the box stays without it.
    kanjiBox->InsertChild(0, kanji.get());
    if (kanji->GetParent()) kanji.release();
  }
  AppendOkurigana(*this, 1, bLineEnds);
  AppendOkurigana(*this, 0, bLineEnds);
  // Hyphen mode leaves out this box and the closing bracket, giving five children instead of
  // seven.
  if (!bHyphen) AppendKunten(*this, kMarkAdvance, 1, TRUE, bLineEnds);
  AppendKunten(*this, kMarkAdvance, kKaeritenKind, TRUE, bLineEnds);
  if (!bHyphen) AppendKunten(*this, kBracketAdvance, 1, FALSE, bLineEnds);
}

void CEditKan::LockParts(BOOL bLock) {
  for (int i = 0; i < GetChildCount(); ++i) {
    CEditNode* box = GetEditChildAt(i);
    if (!box) continue;
    box->SetCaretStopRecursive(bLock ? 0 : 1);
    // The box itself never takes the caret, locked or not, so this must follow the recursive call.
    box->m_bCaretStop = 0;
  }
}

void CEditKan::UpdatePartFonts(CUndoGroup* pUndo) {
  try {
    const CEditNode* kanji = KanjiChar();
    // Without a kanji there is no size to derive, and the block is left without even a layout
    // notice.
    if (!kanji) return;
    const LONG w = kanji->m_lf->lfWidth, h = kanji->m_lf->lfHeight;
    auto resize = [&](CEditNode* box, auto sizeOf) {
      if (!box) return;
      for (int i = 0; i < box->GetChildCount(); ++i)
        if (CEditNode* c = box->GetEditChildAt(i)) c->SetFontSize(sizeOf(*c), pUndo);
    };
    // With a kanji height of 420, brackets get 420, kana, kaeriten and most punctuation 210, and
    // punctuation beginning with a circle 140. The width is the kanji's throughout.
    const auto full = [&](const CEditNode&) { return CSize(w, h); };
    const auto half = [&](const CEditNode&) { return CSize(w, h / 2); };
    const auto punctuation = [&](const CEditNode& c) {
      return CSize(w, !c.m_strText.IsEmpty() && c.m_strText[0] == u'○' ? h / 3 : h / 2);
    };
    resize(GetOpenBracketBox(), full);
    resize(GetCloseBracketBox(), full);
    resize(GetPunctuationBox(), punctuation);
    resize(GetKaeritenBox(), half);
    resize(GetRightKanaBox(), half);
    resize(GetLeftKanaBox(), half);
    m_bNeedsMeasure = 1;
  } catch (...) {
  }
  NoteLayoutChange();
}

void CEditKan::SetHyphen(BOOL bHyphen, CEditCaret* pCaret, CUndoGroup* pUndo) {
  // Both sides are reduced to zero or not zero, since a flag read from an archive may be any
  // number.
  if ((bHyphen != 0) == (m_bHyphen != 0)) return;
  try {
    if (bHyphen)
      SwitchHyphenOn(pCaret, pUndo);
    else
      SwitchHyphenOff(pCaret, pUndo);
  } catch (...) {
  }
  RequestMeasure();
}

namespace {

// Without a kanji the marks fall back on the vertical default font.
LOGFONTA KanjiFont(const CEditNode* pKanji) {
  LOGFONTA lf{};
  if (pKanji)
    lf = *pKanji->m_lf;
  else
    GetDefaultFont(&lf, TRUE);
  return lf;
}

// A caret inside a box about to go moves to the kanji, so that it stays in the tree.
void KeepCaretOutOf(const CQVXMLNode* pBox, CEditCaret* pCaret, CEditNode* pRefuge) {
  if (!pCaret || !pBox || !pRefuge) return;
  if (pBox->IsDescendant(pCaret->m_pCaretNode)) pCaret->m_pCaretNode = pRefuge;
  // A selection anchored in the box would keep one end outside the tree, so it is dropped, not
  // moved.
  if (pBox->IsDescendant(pCaret->m_pAnchor)) pCaret->ClearSelection();
}

}  // namespace

// The punctuation and closing bracket boxes go; the undo records own them from then on.
void CEditKan::SwitchHyphenOn(CEditCaret* pCaret, CUndoGroup* pUndo) {
  CEditNode* kanji = KanjiChar();
  const LOGFONTA lf = KanjiFont(kanji);
  CEditNode* refuge = kanji ? kanji : this;
  // Both boxes are fetched before either goes: removing the punctuation shifts the closing bracket
  // from index 6 to 5.
  CEditNode* boxes[] = {GetEditChildAt(Punctuation), GetEditChildAt(CloseBracket)};
  const int old = m_bHyphen;
  m_bHyphen = 1;
  for (CEditNode* box : boxes) {
    if (!box) continue;
    KeepCaretOutOf(box, pCaret, refuge);
    if (pUndo) {
      // The index is taken while the box is still a child, so it is the one valid at this step: 4
      // for the punctuation, then 5 for the closing bracket.
      pUndo->AddIndexAction(UNDO_REMOVE_AT, box, pCaret ? pCaret->m_pCaretNode : nullptr, IndexOfChild(box), this,
                            0, 0);
      box->Detach();
    } else {
      // With no undo record to own the box, it is deleted at once.
      box->Delete();
    }
  }
  if (pUndo) pUndo->AddNodeAction(UNDO_KANBUN_HYPHEN, this, pCaret ? pCaret->m_pCaretNode : nullptr, old, 1);
  LOGFONTA mark = lf;
  mark.lfHeight /= 2;
  // Recorded too, so that undo gives back the block as it was stored.
  if (pUndo) pUndo->AddLogFontAction(UNDO_LOGFONT, &m_HyphenMark, *m_HyphenMark.m_lf, mark);
  m_HyphenMark.m_lf = mark;
  m_HyphenMark.m_bNeedsMeasure = 1;
}

// New empty punctuation and closing bracket boxes come back at their places, locked or not as
// the kanji box is.
void CEditKan::SwitchHyphenOff(CEditCaret* pCaret, CUndoGroup* pUndo) {
  const LOGFONTA lf = KanjiFont(KanjiChar());
  const CEditNode* kanjiBox = GetKanjiBox();
  const CEditNode* kanjiEnd = kanjiBox ? kanjiBox->GetEditChildAt(kanjiBox->GetChildCount() - 1) : nullptr;
  // LockParts gives all characters of a box the same caret flag, so the last child of the kanji
  // box tells the state of the block. Without a kanji box the new boxes stay unlocked.
  const BOOL bLocked = kanjiEnd && !kanjiEnd->m_bCaretStop;
  const int old = m_bHyphen;
  m_bHyphen = 0;
  // The order matters: inserting at 4 pushes the kaeriten to 5, and only then is 6 the place right
  // after it.
  for (int index : {int(Punctuation), int(CloseBracket)}) {
    auto box = std::make_unique<CEditKunten>();
    std::unique_ptr<CEditKanCR> lineEnd = NewLineEnd(FALSE);
    LOGFONTA font = lf;
    // Punctuation starts at half the kanji's height, the bracket at its full height, as in
    // UpdatePartFonts.
    if (index == Punctuation) font.lfHeight /= 2;
    lineEnd->m_lf = font;
    if (bLocked) lineEnd->m_bCaretStop = 0;
    AppendOwned(*box, std::move(lineEnd));
    InsertChild(index, box.get());
    // A box that found no parent was not inserted; it is freed here and gets no undo record.
    if (!box->GetParent()) continue;
    CEditKunten* inserted = box.release();
    if (pUndo)
      pUndo->AddIndexAction(UNDO_INSERT_AT, inserted, pCaret ? pCaret->m_pCaretNode : nullptr, index, this, 0, 0);
  }
  if (pUndo) pUndo->AddNodeAction(UNDO_KANBUN_HYPHEN, this, pCaret ? pCaret->m_pCaretNode : nullptr, old, 0);
}
