#pragma once
// A kanbun block: one kanji with its reading marks as a fixed set of part boxes (brackets,
// kanji, right and left kana, punctuation, kaeriten), laid out on a grid derived from the
// kanji's own size; kana longer than the kanji widen the block, and kana longer than the line
// fold into rows that make the block taller. The closing bracket follows the punctuation and
// the kaeriten, and the block reaches from where the opening bracket draws to the end of the
// last mark. In hyphen mode the
// punctuation and closing bracket are gone and the block draws the hyphen that joins it to the
// next block.

#include "elements/EditKanChar.h"
#include "model/EditContainer.h"

class CEditCaret;
class CEditKunten;
class CEditOkurigana;

class CEditKan : public CEditContainer {
  DECLARE_SERIAL(CEditKan)

 public:
  enum Part { OpenBracket, Kanji, RightKana, LeftKana, Punctuation, Kaeriten, CloseBracket };

  CEditKan();

  // The parts with their line ends, all former children deleted; m_bHyphen is the caller's.
  void CreateEmptyParts(BOOL bHyphen);
  // The same boxes without their line ends, for a reader that fills every box at once.
  void CreatePartBoxes(BOOL bHyphen);
  void CreatePartsFromChar(const CEditChar* pChar, BOOL bHyphen);
  void CreatePartsFromText(const CStringW& text, BOOL bHyphen, const LOGFONTA* pFont);
  // Sizes every mark from the kanji.
  void UpdatePartFonts(CUndoGroup* pUndo);
  void SetHyphen(BOOL bHyphen, CEditCaret* pCaret, CUndoGroup* pUndo);
  // Locked, nothing inside the block takes the caret; unlocked, the marks can be edited.
  void LockParts(BOOL bLock);

  // Null when the block lacks the part (hyphen mode, or a damaged record).
  CEditKunten* GetOpenBracketBox() const;
  CEditKunten* GetKanjiBox() const;
  CEditOkurigana* GetRightKanaBox() const;
  CEditOkurigana* GetLeftKanaBox() const;
  CEditKunten* GetPunctuationBox() const;
  CEditKunten* GetKaeritenBox() const;
  CEditKunten* GetCloseBracketBox() const;

  // FALSE and out unchanged without the box; else the box's text up to its line end, and
  // whether any of it is in the gaiji face.
  BOOL GetOpenBracketText(CStringW& out) const;
  BOOL GetCloseBracketText(CStringW& out) const;
  BOOL GetPunctuationText(CStringW& out) const;
  BOOL GetKaeritenText(CStringW& out) const;
  // Rebuild the box with one character per unit of the text, in the format of its first child.
  void SetOpenBracketText(const CStringW& text, const LOGFONTA* pFont);
  void SetCloseBracketText(const CStringW& text, const LOGFONTA* pFont);
  void SetPunctuationText(const CStringW& text, const LOGFONTA* pFont);
  void SetKaeritenText(const CStringW& text, const LOGFONTA* pFont);

  // The font command changes characters only: each line end then takes the font the sheet
  // reads it back with.
  void ApplyDefaultFonts(const DEFAULT_FONTS& fonts, CUndoGroup* pUndo) override;
  // A mark box's line end takes its first character's format, a kana line's line end the
  // format of the run before it, as the sheet reads them back; recorded in pUndo.
  void KeepLineEndsAsRead(CUndoGroup* pUndo);
  // The same for every block holding a node the group changed, recorded in the group.
  static void KeepChangedLineEndsAsRead(CUndoGroup* pUndo);

  void Serialize(CArchive& ar) override;
  CEditNode* NodeFromPoint(int x, int y, int* pAfter) override;
  void Measure(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) override;
  void Arrange(EDIT_LAYOUT_PARAM* pParam, int bVertical) override;
  void Draw(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) override;
  CEditNode* GetFirstCaretChild() override;

  int m_bHyphen = 0;
  CEditKanChar m_HyphenMark;  // owned, never a child

 private:
  CEditKunten* KuntenAt(int index) const;
  CEditOkurigana* OkuriganaAt(int index) const;
  // The first character of the kanji box, whose font sizes every mark.
  CEditNode* KanjiChar() const;
  void AppendParts(CEditKanChar* pKanji, BOOL bHyphen, BOOL bLineEnds = TRUE);
  void RebuildMarkBox(CEditKunten* pBox, const CStringW& text, const LOGFONTA* pFont);
  // The sheet keeps a mark box as one run: its line end reads back in its first character's
  // format, and takes it here too.
  static void KeepLineEndAsRead(CEditKunten* pBox);
  void SizePunctuation(CEditKunten& box, const LOGFONTA& kanji);
  void SwitchHyphenOn(CEditCaret* pCaret, CUndoGroup* pUndo);
  void SwitchHyphenOff(CEditCaret* pCaret, CUndoGroup* pUndo);

  void MeasureKana(CDC* pDC, CCoordMapper* pMapper, const EDIT_LAYOUT_PARAM& param, int w, int h);
  // From the block's start to the kanji's: a third of the kanji, or the part of the opening
  // bracket's box where its glyphs draw.
  int KanjiLead(int w) const;
  // From the block's start to the end of the last mark drawn after the kanji.
  int MarksReach(int w) const;
  // How far the punctuation and the kaeriten draw after the kanji, the further of the two.
  int PunctuationAndKaeritenReach() const;
  int CloseBracketOffset(int w) const;
  void PlaceParts(int x, int top, int bVertical);
  void DrawHyphen(CDC* pDC, CCoordMapper* pMapper);
  void DrawRunLabel(CDC* pDC, CCoordMapper* pMapper);
  CEditNode* NodeBesideLines(int x, int y, int* pAfter) const;
  static CEditNode* NearestCaretStopIn(CEditNode* part, int x, int y, int* pAfter);
};
