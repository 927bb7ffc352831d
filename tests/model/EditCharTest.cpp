/*
 * Checks the character node and the line end node from measuring to storage. Measuring takes sizes
 * from font metrics, arranging turns them into an origin and an ink box, and drawing sends text to
 * a recording context whose calls are inspected; a node goes through these steps in that order.
 * Fonts, faces, metrics and numbering fields are shared records, copied on change and shared again
 * when equal, which the tests check by comparing addresses. The last tests store and load records,
 * damaged ones included.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "model/CoordMapper.h"
#include "model/DefaultFonts.h"
#include "model/EditCR.h"
#include "model/EditChar.h"
#include "model/EditSentence.h"
#include "model/FontProperties.h"
#include "model/GdiCache.h"
#include "model/LayoutDC.h"
#include "model/SaturatedInt.h"
#include "tests/support/Bytes.h"
#include "tests/support/RecordingBackend.h"

namespace {

// The default 10.5 pt font has height -371; the fake metrics give ascent 296, descent 74,
// height 370, average width 185, 371 for a wide and 185 for a narrow character.
class EditCharTest : public ::testing::Test {
 protected:
  // The two switches are globals, so a test that changes them would otherwise affect the ones that
  // follow.
  void TearDown() override {
    g_bUnicodeText = m_bSavedUnicodeText;
    g_bShowLineEnds = m_bSavedShowLineEnds;
  }
  void Measure(CEditNode& node) {
    EDIT_LAYOUT_PARAM param{};
    node.Measure(&dc, &mapper, &param);
  }
  CRecordingDC dc;
  CCoordMapper mapper;
  // Initialised when the fixture is built, before a test body can change the switch.
  const int m_bSavedUnicodeText = g_bUnicodeText;
  const int m_bSavedShowLineEnds = g_bShowLineEnds;
};

TEST_F(EditCharTest, CharacterWithoutTextIsOneWideAndNeverHitsAfter) {
  CEditChar ch;
  Measure(ch);
  EXPECT_EQ(ch.m_nWidth, 1);
  EXPECT_EQ(ch.m_nHeight, 370);
  // The hit box is set by hand, so no arranging is needed. The point at 90 of 100 lies in the
  // right half, where a character with text answers "after".
  ch.m_rcHit = RECT{0, 0, 100, 100};
  // Any value other than 0 or 1 will do: it shows that the call writes the result itself.
  int after = 7;
  EXPECT_EQ(ch.NodeFromPoint(90, 50, &after), &ch);
  EXPECT_EQ(after, 0);

  CEditChar text(u'\u3042');
  text.m_rcHit = RECT{0, 0, 100, 100};
  EXPECT_EQ(text.NodeFromPoint(90, 50, &after), &text);
  EXPECT_EQ(after, 1);
}

TEST_F(EditCharTest, MeasuresTextWithLetterSpacing) {
  CEditChar ch(CStringW(u"\u3042a"));
  EDIT_LAYOUT_PARAM param{};
  param.nLetterSpacing = 20;
  ch.Measure(&dc, &mapper, &param);
  // One wide and one narrow character plus the spacing, 576. The spacing is added once for the
  // node, not once for each of its two characters.
  EXPECT_EQ(ch.m_nWidth, 371 + 185 + 20);
  EXPECT_EQ(ch.m_nAscent, 296);
  EXPECT_EQ(ch.m_nCenter, 185);
  EXPECT_EQ(ch.m_bNeedsMeasure, 0);
}

TEST_F(EditCharTest, MeasureFontFollowsStretchAndBaselineShift) {
  struct CASE {
    // The expanded width equals the height of the font, 371 or 212 when shifted, and the condensed
    // one is about a quarter of it, 92. A normal stretch leaves 0, so the font chooses its own
    // width.
    int stretch;
    int shift;
    LONG height;
    LONG width;
  } cases[] = {
      {CFontProperties::StretchNormal, CAreaAlignmentProperties::ShiftNone, -371, 0},
      {CFontProperties::StretchCondensed, CAreaAlignmentProperties::ShiftNone, -371, 92},
      {CFontProperties::StretchExpanded, CAreaAlignmentProperties::ShiftNone, -371, 371},
      {CFontProperties::StretchNormal, CAreaAlignmentProperties::ShiftSub, -212, 0},
      {CFontProperties::StretchExpanded, CAreaAlignmentProperties::ShiftSuper, -212, 212},
  };
  for (const CASE& c : cases) {
    CEditChar ch(u'a');
    ch.m_nFontStretch = c.stretch;
    ch.m_nBaselineShift = c.shift;
    // Measuring has to drop this angle, as widths are taken along an unturned line, while the
    // vertical drawing font replaces it with 2700.
    ch.m_lf.Modify([](LOGFONTA& lf) { lf.lfEscapement = 900; });
    LOGFONTA lf;
    ch.GetMeasureLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, c.height) << c.stretch << "/" << c.shift;
    EXPECT_EQ(lf.lfWidth, c.width) << c.stretch << "/" << c.shift;
    EXPECT_EQ(lf.lfEscapement, 0);
    ch.GetDrawLogFont(&lf, TRUE);
    EXPECT_EQ(lf.lfEscapement, 2700);
  }
}

TEST_F(EditCharTest, SubscriptSitsLowerAndSuperscriptHigher) {
  // The reduced font: em 212, ascent 169, descent 42.
  struct CASE {
    int shift;
    // The normal baseline is the top of the line plus its ascent, 1300. A subscript goes down by
    // the reduced descent to 1342 and a superscript up by the reduced ascent to 1131.
    int baseline;
  } cases[] = {{0, 1000 + 300}, {1, 1000 + 300 + 42}, {2, 1000 + 300 - 169}};
  for (const CASE& c : cases) {
    CEditChar ch(u'a');
    ch.m_nBaselineShift = c.shift;
    Measure(ch);
    EDIT_LAYOUT_PARAM param{};
    param.nX = 50;
    param.nY = 1000;
    param.nLineAscent = 300;
    ch.Arrange(&param, 0);
    EXPECT_EQ(ch.m_ptOrigin.y, c.baseline) << "shift " << c.shift;
    // The ink box uses the character's own ascent and not that of the line, 300: an unshifted one
    // starts at 1300 - 296 = 1004.
    EXPECT_EQ(ch.m_rcInk.top, c.baseline - ch.m_tm->tmAscent);
    EXPECT_EQ(ch.m_rcInk.right, 50 + ch.m_nWidth);
  }
}

TEST_F(EditCharTest, NumberedCharacterMakesRoomForItsNumber) {
  CEditChar plain(u'a');
  Measure(plain);
  CEditChar numbered(u'a');
  numbered.m_kasen.Modify([&](KASEN_RENBAN_FIELDS& k) {
    k.nNumberStyle = 2;
    k.nNumberSize = 176;
  });
  Measure(numbered);
  // In horizontal writing the number goes below: the height grows from 370 to 546 and the ascent
  // stays, so the baseline doesn't move.
  EXPECT_EQ(numbered.m_nHeight, plain.m_nHeight + 176);
  EXPECT_EQ(numbered.m_nAscent, plain.m_nAscent);

  mapper.m_bVertical = 1;
  // The direction was changed on the mapper, of which the node knows nothing, so a new measurement
  // is asked for by hand.
  numbered.m_bNeedsMeasure = 1;
  Measure(numbered);
  // In vertical writing the room is on the ascent side, 296 + 176 = 472, and the centre moves
  // along with it, from 185 to 361.
  EXPECT_EQ(numbered.m_nAscent, plain.m_nAscent + 176);
  EXPECT_EQ(numbered.m_nCenter, plain.m_nCenter + 176);
}

TEST_F(EditCharTest, AnsiPathConvertsThroughTheCodePage) {
  // Selects the path that converts the text to the code page before measuring and drawing.
  g_bUnicodeText = 0;
  CEditChar ch(u'\u6F22');
  Measure(ch);
  EXPECT_EQ(ch.m_nWidth, 371);  // one double-byte character, not two narrow bytes
  ch.Draw(&dc, nullptr, nullptr);
  ASSERT_EQ(dc.Recorder().Calls().size(), 1u);
  // The recorded text is the original character again, so the conversion lost nothing.
  EXPECT_EQ(dc.Recorder().Calls()[0].text, u"\u6F22");
}

TEST_F(EditCharTest, TextInsideAnAnswerIsDrawnRed) {
  CEditNode answer(0x20401000);
  auto* ch = new CEditChar(u'a');
  // The character's own colour is green. COLORREF keeps red in the low byte, so the 0x0000FF
  // expected below is red: being inside the answer node outranks the colour set on the character.
  ch->m_crColor = 0x00FF00;
  answer.AppendChild(ch);
  ch->Draw(&dc, nullptr, nullptr);
  ASSERT_EQ(dc.Recorder().Calls().size(), 1u);
  EXPECT_EQ(dc.Recorder().Calls()[0].textColor, COLORREF(0x0000FF));
}

TEST_F(EditCharTest, EmptySetTextResetsFontButKeepsUnderline) {
  CEditChar ch(u'a');
  ch.m_nUnderlineStyle = LS_SOLID;
  // Moves the height away from the default, so the reset by the empty text can be seen.
  ch.SetLogFontHeight(-1000);
  ch.SetText(CStringW());
  EXPECT_EQ(ch.m_nUnderlineStyle, LS_SOLID);
  LOGFONTA lf;
  GetDefaultFont(&lf, g_bVerticalWriting);
  EXPECT_EQ(ch.m_lf->lfHeight, lf.lfHeight);
  EXPECT_EQ(ch.m_nHitSide, 0);
}

TEST_F(EditCharTest, NumberStyleSeparatesFormatButNotFont) {
  CEditChar a(u'a'), b(u'b');
  b.m_kasen.Modify([&](KASEN_RENBAN_FIELDS& k) { k.nNumberStyle = 1; });
  EXPECT_FALSE(a.IsSameFormat(b));
  // The number stands beside the character and leaves its font alone, but a baseline shift changes
  // the font size, so it separates both comparisons.
  EXPECT_TRUE(a.IsSameFont(b));
  b.m_nBaselineShift = CAreaAlignmentProperties::ShiftSub;
  EXPECT_FALSE(a.IsSameFont(b));
}

// No hatch is 0 on a new character and -1 after the hatch command's "none"; a pattern differs.
TEST_F(EditCharTest, EitherFormOfNoHatchIsTheSameFormat) {
  const struct {
    // The first three pairs with equal results mix 0 and -1, both meaning no hatch; 2 and 3 are
    // two different patterns and must stay apart.
    LONG a, b;
    bool same;
  } cases[] = {{0, -1, true}, {-1, -1, true}, {0, 0, true}, {0, 1, false}, {-1, 1, false}, {2, 3, false}, {4, 4, true}};
  for (const auto& c : cases) {
    CEditChar a(u'a'), b(u'b');
    a.m_nBackgroundPattern = c.a;
    b.m_nBackgroundPattern = c.b;
    EXPECT_EQ(bool(a.IsSameFormat(b)), c.same) << c.a << " " << c.b;
  }
}

TEST_F(EditCharTest, LineEndMarkOnlyOnScreenWhileShown) {
  struct CASE {
    int show;
    bool printing;
    size_t calls;
  } cases[] = {{1, false, 1}, {0, false, 0}, {1, true, 0}};
  for (const CASE& c : cases) {
    // A new target for each case, so the count starts from nothing.
    CRecordingDC target;
    target.Recorder().m_bPrinting = c.printing;
    g_bShowLineEnds = c.show;
    CEditCR cr;
    cr.m_ptOrigin = POINT{1000, 500};
    cr.Draw(&target, nullptr, nullptr);
    ASSERT_EQ(target.Recorder().Calls().size(), c.calls) << c.show << c.printing;
    // Without a recorded call there is no first element to look at.
    if (c.calls == 0) continue;
    const DC_CALL& call = target.Recorder().Calls()[0];
    EXPECT_EQ(call.text, u"\u2193");
    EXPECT_EQ(call.textColor, COLORREF(0x808080));
    EXPECT_EQ(call.points[0].x, 1000);
  }
}

// The mark stands in the line end's own place, after the last character, in both directions.
TEST_F(EditCharTest, LineEndMarkFollowsTheLastCharacter) {
  for (int vertical : {0, 1}) {
    g_bShowLineEnds = 1;
    CEditSentence sentence;
    for (char16_t c : {u'\u3042', u'\u3044'}) sentence.AppendChild(new CEditChar(c));
    auto* last = static_cast<CEditChar*>(sentence.GetEditChildAt(1));
    sentence.AppendChild(new CEditCR);
    CCoordMapper identity;
    // At 2540 dots per inch a layout unit is one pixel, so recorded points can be compared
    // directly with m_nWidth.
    identity.SetResolution(2540, 2540, 100);
    identity.m_bVertical = vertical;
    EDIT_LAYOUT_PARAM measure{};
    // Far wider than the two characters, 742 together, so that the line doesn't break and the mark
    // stays on it.
    measure.nWidth = measure.nWidth2 = 10000;
    measure.nHeight = measure.nPageHeight = 10000;
    sentence.Measure(&dc, &identity, &measure);
    EDIT_LAYOUT_PARAM arrange{};
    sentence.Arrange(&arrange, vertical);
    // Keeps the calls of the drawing pass apart from anything recorded while measuring.
    dc.Recorder().Clear();
    sentence.Draw(&dc, &identity, nullptr);
    // Text runs along device x in horizontal and along device y in vertical writing.
    const auto along = [&](POINT p) { return vertical ? p.y : p.x; };
    // INT_MIN stands for "not drawn": without the two asserts below, a missing mark would show up
    // just as a wrong position.
    int lastStart = INT_MIN, markStart = INT_MIN;
    for (const DC_CALL& call : dc.Recorder().Calls()) {
      if (call.text == u"\u3044") lastStart = along(call.points[0]);
      if (call.text == u"\u2193") markStart = along(call.points[0]);
    }
    ASSERT_NE(lastStart, INT_MIN) << vertical;
    ASSERT_NE(markStart, INT_MIN) << vertical;
    EXPECT_GE(markStart, lastStart + last->m_nWidth) << vertical;
  }
}

TEST_F(EditCharTest, SetTextAlignDoesNotAskForMeasuring) {
  CEditCR cr;
  cr.m_bNeedsMeasure = 0;
  cr.SetTextAlign(CBlockLineRelatedProperties::AlignCenter, nullptr);
  EXPECT_EQ(cr.m_nTextAlign, 1);
  // Alignment moves a line but changes no size in it, so the kept measurement still holds.
  EXPECT_EQ(cr.m_bNeedsMeasure, 0);
}

// The metrics of a font are the same on every character in it: one copy serves them all.
TEST_F(EditCharTest, CharactersInOneFontShareTheirMetrics) {
  CEditChar a(u'\u3042');
  CEditChar b(u'x');
  CEditChar big(u'\u3042');
  big.SetLogFontHeight(-500);
  for (CEditChar* ch : {&a, &b, &big}) Measure(*ch);
  EXPECT_GT(a.m_tm->tmAscent, 0);
  // Compares the addresses of the records, not their contents: equal metrics in two copies would
  // fail here.
  EXPECT_EQ(&*a.m_tm, &*b.m_tm);
  EXPECT_NE(&*a.m_tm, &*big.m_tm);
  EXPECT_GT(big.m_tm->tmAscent, a.m_tm->tmAscent);
}

// So are the font and the face: a change gives the character its own copy, and a change back
// shares again.
TEST_F(EditCharTest, CharactersInOneFontShareTheirFontAndFace) {
  CEditChar a(u'\u3042');
  CEditChar b(u'x');
  EXPECT_EQ(&*a.m_lf, &*b.m_lf);
  EXPECT_EQ(&*a.m_szFontFamily, &*b.m_szFontFamily);
  const LONG height = a.m_lf->lfHeight;
  // A positive size is stored as a negative height, -500. The height given back further down is
  // negative already and stays so; otherwise the records would differ and not be shared again.
  b.SetFontSize(CSize(0, 500), nullptr);
  b.SetFontFamily("Other Face");
  EXPECT_NE(&*a.m_lf, &*b.m_lf);
  EXPECT_NE(&*a.m_szFontFamily, &*b.m_szFontFamily);
  // The change to b must not reach a through the record they shared until now.
  EXPECT_EQ(a.m_lf->lfHeight, height);
  EXPECT_EQ(b.m_lf->lfHeight, -500);
  EXPECT_STREQ(b.m_szFontFamily, "Other Face");
  b.SetFontSize(CSize(a.m_lf->lfWidth, height), nullptr);
  b.SetFontFamily(a.m_szFontFamily);
  EXPECT_EQ(&*a.m_lf, &*b.m_lf);
  EXPECT_EQ(&*a.m_szFontFamily, &*b.m_szFontFamily);

  CEditChar loaded;
  const Bytes bytes = StoreBytes([&](CArchive& ar) { a.Serialize(ar); });
  // A loaded record is matched by content with those in use, so reading many characters in one
  // font doesn't make a copy for each.
  LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
  EXPECT_EQ(&*loaded.m_lf, &*a.m_lf);
  EXPECT_EQ(&*loaded.m_szFontFamily, &*a.m_szFontFamily);
}

// Nearly every character has the default numbering: one copy serves them, and a numbered one
// read back or set back shares again.
TEST_F(EditCharTest, CharactersShareTheirNumberingFields) {
  CEditChar a(u'\u3042');
  CEditChar b(u'x');
  EXPECT_EQ(&*a.m_kasen, &*b.m_kasen);
  EXPECT_EQ(a.m_kasen->nForcedNumber, -1);
  EXPECT_EQ(std::string(a.m_kasen->szNumberFace), DefaultMinchoFaceA());

  a.SetKasenNumberStyle(CKasenRenbanProperties::NumberKatakana, nullptr);
  // The style alone is enough to part the two, and b keeps its old fields.
  EXPECT_NE(&*a.m_kasen, &*b.m_kasen);
  EXPECT_EQ(b.m_kasen->nNumberStyle, CKasenRenbanProperties::NumberNone);
  CEditChar copy;
  LoadBytes(StoreBytes([&](CArchive& ar) { a.Serialize(ar); }), [&](CArchive& ar) { copy.Serialize(ar); });
  // Sharing isn't limited to the default: two characters with the same numbering have one record
  // too.
  EXPECT_EQ(&*copy.m_kasen, &*a.m_kasen);

  a.SetKasenNumberStyle(CKasenRenbanProperties::NumberNone, nullptr);
  EXPECT_EQ(&*a.m_kasen, &*b.m_kasen);
}

// Copying the format copies the character group whole, its reserved ints too, but not the
// layout group's reserved metrics.
TEST_F(EditCharTest, CopiedPropertiesCarryTheCharacterGroupsReservedInts) {
  CEditChar source(u'a');
  // Both groups lie in one shared record, so copying the format can't simply take the source's
  // record over; it has to carry the character ints across and leave the metrics as they are.
  source.m_reserved.Modify([](RESERVED_RECORD_FIELDS& r) {
    r.tmReserved.tmAscent = 9;
    r.nCharReserved[0] = 5;
    r.nCharReserved[1] = 6;
  });
  CEditChar copy(u'b');
  copy.CopyProperties(source);
  EXPECT_EQ(copy.m_reserved->nCharReserved[0], 5);
  EXPECT_EQ(copy.m_reserved->nCharReserved[1], 6);
  EXPECT_EQ(copy.m_reserved->tmReserved.tmAscent, 0);
}

TEST_F(EditCharTest, CharacterRecordRoundTrips) {
  CEditChar ch(u'\u3042');
  ch.m_crColor = 0x123456;
  ch.m_nUnderlineStyle = LS_WAVE;
  ch.SetLogFontHeight(-500);
  Bytes bytes = StoreBytes([&](CArchive& ar) { ch.Serialize(ar); });
  LONG first[2];
  // Copies the bytes out, since the buffer need not be aligned for a LONG.
  std::memcpy(first, bytes.data(), sizeof first);
  EXPECT_EQ(first[0], 2);   // hit side
  EXPECT_EQ(first[1], 60);  // the LOGFONT block

  CEditChar copy;
  LoadBytes(bytes, [&](CArchive& ar) { copy.Serialize(ar); });
  EXPECT_EQ(copy.m_strText, ch.m_strText);
  EXPECT_EQ(copy.m_nHitSide, 2);
  EXPECT_EQ(copy.m_crColor, COLORREF(0x123456));
  EXPECT_EQ(copy.m_nUnderlineStyle, LS_WAVE);
  EXPECT_EQ(copy.m_lf->lfHeight, -500);
  // Storing the loaded copy must give the same bytes, which also covers fields not checked one by
  // one above.
  EXPECT_EQ(StoreBytes([&](CArchive& ar) { copy.Serialize(ar); }), bytes);
}

// A record whose kept metrics no font could give (the fuzzer's case: an ascent of INT_MIN with
// no measuring asked for) is measured again; a sound one keeps its layout as stored.
TEST_F(EditCharTest, ARecordWithDamagedMetricsIsMeasuredAgain) {
  CEditChar ch(u'\u3042');
  ch.SetLogFontHeight(-500);
  // These two hide the fixture's members of the same names, so the measuring here goes through
  // CLayoutDC and not through the recorder.
  CLayoutDC dc;
  CCoordMapper mapper;
  ch.Measure(&dc, &mapper, nullptr);
  const LONG width = ch.m_nWidth;
  ASSERT_GT(width, 0);
  const Bytes sound = StoreBytes([&](CArchive& ar) { ch.Serialize(ar); });
  CEditChar kept;
  LoadBytes(sound, [&](CArchive& ar) { kept.Serialize(ar); });
  EXPECT_EQ(kept.m_bNeedsMeasure, 0);
  EXPECT_EQ(kept.m_nWidth, width);

  // Damages one field at a time, so each of the three has to be noticed by itself.
  for (LONG TEXTMETRICA::*field : {&TEXTMETRICA::tmAscent, &TEXTMETRICA::tmDescent, &TEXTMETRICA::tmHeight}) {
    const CSharedRecord<TEXTMETRICA> saved = ch.m_tm;
    ch.m_tm.Modify([field](TEXTMETRICA& tm) { tm.*field = INT_MIN; });
    const Bytes damaged = StoreBytes([&](CArchive& ar) { ch.Serialize(ar); });
    // The sound metrics return before the copy is checked, because ch serves as the reference for
    // the ascent below.
    ch.m_tm = saved;
    CEditChar copy;
    LoadBytes(damaged, [&](CArchive& ar) { copy.Serialize(ar); });
    EXPECT_EQ(copy.m_bNeedsMeasure, 1);
    // The damaged metrics are dropped on loading and not kept until the next measurement.
    EXPECT_EQ(copy.m_tm->tmAscent, 0);
    copy.Measure(&dc, &mapper, nullptr);
    EDIT_LAYOUT_PARAM param{};
    param.nX = 100;
    param.nY = 200;
    copy.Arrange(&param, 0);
    EXPECT_EQ(copy.m_nWidth, width);
    EXPECT_EQ(copy.m_tm->tmAscent, ch.m_tm->tmAscent);
    EXPECT_EQ(copy.m_rcInk.left, 100);
    // The box is built from the new width; with the damaged values in use its edges would be off.
    EXPECT_EQ(copy.m_rcInk.right, 100 + width);
  }
}

// Sizes and areas no layout gives are taken within the bound of what layout gives, and the node
// is measured again; a sound record keeps them (above).
TEST_F(EditCharTest, ARecordWithDamagedSizesKeepsThemWithinTheirBound) {
  CEditChar ch(u'\u3042');
  ch.m_nWidth = INT_MAX;
  ch.m_nHeight = INT_MIN;
  // One past the bound is pulled back to it, while the value below lies exactly on the negative
  // bound and is kept unchanged.
  ch.m_nAscent = kMaxKeptExtent + 1;
  ch.m_nCenter = -kMaxKeptExtent;
  ch.m_nAreaWidth = INT_MAX;
  ch.m_nAreaHeight = INT_MIN;
  // Stored as not needing a measurement, so the 1 found after loading was set by the load itself.
  ch.m_bNeedsMeasure = 0;
  const Bytes damaged = StoreBytes([&](CArchive& ar) { ch.Serialize(ar); });
  CEditChar copy;
  LoadBytes(damaged, [&](CArchive& ar) { copy.Serialize(ar); });
  EXPECT_EQ(copy.m_bNeedsMeasure, 1);
  EXPECT_EQ(copy.m_nWidth, kMaxKeptExtent);
  EXPECT_EQ(copy.m_nHeight, -kMaxKeptExtent);
  EXPECT_EQ(copy.m_nAscent, kMaxKeptExtent);
  EXPECT_EQ(copy.m_nCenter, -kMaxKeptExtent);
  EXPECT_EQ(copy.m_nAreaWidth, kMaxKeptExtent);
  EXPECT_EQ(copy.m_nAreaHeight, -kMaxKeptExtent);
}

// Sizes kept from a damaged record, with no measuring asked for, place the box without
// wrapping round.
TEST_F(EditCharTest, KeptSizesNearTheTypesEndsPlaceWithoutWrapping) {
  CEditChar ch(u'\u3042');
  ch.m_nWidth = 1127809072;
  ch.m_nHeight = 1127809072;
  EDIT_LAYOUT_PARAM param{};
  // 1953064005 + 1127809072 is 3080873077, above the 2147483647 an int can hold. The sum has to
  // stop at INT_MAX; wrapped round it would be negative and put the right edge left of the start.
  param.nX = 1953064005;
  param.nY = 1953064005;
  ch.Arrange(&param, 0);
  EXPECT_EQ(ch.m_rcInk.right, INT_MAX);
  EXPECT_EQ(ch.m_rcInk.bottom, INT_MAX);
}

TEST_F(EditCharTest, LineEndRecordStartsWithItsParagraphGroup) {
  CEditCR cr;
  cr.m_nTextAlign = CBlockLineRelatedProperties::AlignRight;
  Bytes bytes = StoreBytes([&](CArchive& ar) { cr.Serialize(ar); });
  // The integers are stored low byte first: the third, 47 hex, is the line spacing of 71 and the
  // fifth is the alignment, 2. Existing documents depend on this order, so a field can't be moved
  // without breaking their loading.
  EXPECT_EQ(ToHex(Bytes(bytes.begin(), bytes.begin() + 20)),
            "10 00 00 00 00 00 00 00 47 00 00 00 00 00 00 00 02 00 00 00");
  CEditCR copy;
  LoadBytes(bytes, [&](CArchive& ar) { copy.Serialize(ar); });
  EXPECT_EQ(copy.m_nTextAlign, 2);
  EXPECT_EQ(copy.m_nLineSpacing, 71);
  EXPECT_EQ(copy.m_nType, NTYPE_EDITCR);
}

}  // namespace
