/*
 * Pins the default values of the property groups and what their reset, copy and record functions
 * keep. Several checks compare raw memory, so they also cover padding and the bytes behind a
 * string's end, not just the fields. Grouped values such as the font, the metrics and the kasen
 * fields are read through a pointer-like holder and changed in a Modify callback.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "model/AreaAlignmentProperties.h"
#include "model/AreaDimensionProperties.h"
#include "model/BlockLineRelatedProperties.h"
#include "model/BlockMarginProperties.h"
#include "model/BorderPaddingBackgroundProperties.h"
#include "model/CharacterProperties.h"
#include "model/ColorRelatedProperties.h"
#include "model/DefaultFonts.h"
#include "model/EditProperties.h"
#include "model/FontProperties.h"
#include "model/KasenRenbanProperties.h"
#include "model/PageProperties.h"
#include "platform/AnsiCodePage.h"

namespace {

// The face names are held as char arrays, so the expected name is converted to ANSI before it is
// compared.
std::string Mincho() { return WideToAnsi(u"ＭＳ Ｐ明朝"); }

TEST(PropertiesTest, FreshGroupsHoldTheirDefaults) {
  CFontProperties font;
  EXPECT_EQ(std::string(font.m_szFontFamily), Mincho());
  EXPECT_EQ(font.m_nFontSize, 371);
  EXPECT_EQ(font.m_nFontStretch, 0);
  EXPECT_EQ(font.m_nFontItalic, 0);
  EXPECT_EQ(font.m_nFontWeight, 400);

  EXPECT_EQ(CColorRelatedProperties().m_crColor, 0u);

  CBorderPaddingBackgroundProperties border;
  EXPECT_EQ(border.m_crBackground, 0xFFFFFFu);
  // The order here must match expectedBorder: pattern and styles start at 0, the three widths at
  // 1.
  const LONG borderInts[] = {border.m_nBackgroundPattern, border.m_nBorderStyle, border.m_nBorderWidth,
                             border.m_nBorderBeforeStyle, border.m_nBorderBeforeWidth,
                             border.m_nBorderAfterStyle, border.m_nBorderAfterWidth};
  const LONG expectedBorder[] = {0, 0, 1, 0, 1, 0, 1};
  EXPECT_TRUE(std::equal(std::begin(borderInts), std::end(borderInts), std::begin(expectedBorder)));

  CAreaAlignmentProperties align;
  EXPECT_EQ(align.m_nAlignmentReserved, 1);
  EXPECT_EQ(align.m_nBaselineShift, 0);

  CCharacterProperties chars;
  // The literal and its closing NUL must cover the whole struct, so a new field may need more
  // zeros here.
  EXPECT_EQ(std::memcmp(&chars, "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", sizeof chars), 0);

  CBlockLineRelatedProperties line;
  EXPECT_EQ(line.m_nLineSpacing, 71);
  EXPECT_EQ(line.m_nTextAlign, 0);

  CPageProperties page;
  EXPECT_EQ(page.m_nPageHeight, 29700);
  EXPECT_EQ(page.m_nPageWidth, 21000);
  EXPECT_EQ(page.m_nColumnCount, 1);
  EXPECT_EQ(page.m_nColumnGap, 500);

  CKasenRenbanProperties kasen;
  EXPECT_EQ(kasen.m_kasen->nForcedNumber, -1);
  EXPECT_EQ(kasen.m_kasen->nNumberStyle, 0);
  EXPECT_EQ(std::string(kasen.m_kasen->szNumberFace), Mincho());
  EXPECT_EQ(kasen.m_kasen->nNumberSize, 176);
  EXPECT_TRUE(kasen.m_strKasenString.IsEmpty());
}

TEST(PropertiesTest, EditPropertiesStartUnlaidOutWithTheHorizontalDefaultFont) {
  CEditProperties props;
  LOGFONTA expected;
  GetDefaultFont(&expected, FALSE);
  // Compares all of LOGFONTA, so the bytes after the face name's NUL have to agree as well.
  EXPECT_EQ(std::memcmp(&*props.m_lf, &expected, sizeof(LOGFONTA)), 0);
  EXPECT_EQ(props.m_bNeedsMeasure, 1);
  EXPECT_EQ(props.m_bCaretStop, 1);
  EXPECT_EQ(props.m_nPage, 1);
  EXPECT_EQ(props.m_bHidden, 0);
}

TEST(PropertiesTest, ResetKeepsHitBoxOriginAndReservedInts) {
  CEditProperties props;
  // The hit box, the origin and the two reserved values set next are the fields that must survive
  // Reset. Each field gets a value other than its default, so that keeping and clearing can be
  // told apart.
  props.m_rcHit = RECT{1, 2, 3, 4};
  props.m_ptOrigin = POINT{5, 6};
  props.m_nReserved1 = 7;
  props.m_nReserved2 = 8;
  // Despite its name this one is cleared by Reset, unlike m_nReserved1 and m_nReserved2.
  props.m_nReserved0 = 1;
  props.m_nWidth = 100;
  props.m_rcInk = RECT{9, 9, 9, 9};
  props.m_nPage = 4;
  props.m_bNeedsMeasure = 0;
  props.m_tm.Modify([](TEXTMETRICA& tm) { tm.tmHeight = 12; });
  props.Reset();
  EXPECT_EQ(CRect(props.m_rcHit), CRect(1, 2, 3, 4));
  EXPECT_EQ(CPoint(props.m_ptOrigin), CPoint(5, 6));
  EXPECT_EQ(props.m_nReserved1, 7);
  EXPECT_EQ(props.m_nReserved2, 8);
  EXPECT_EQ(props.m_nReserved0, 0);
  EXPECT_EQ(props.m_nWidth, 0);
  EXPECT_TRUE(CRect(props.m_rcInk).IsRectNull());
  // Page and measure flag go back to 1, not to 0, so zeroing the memory would not do for a reset.
  EXPECT_EQ(props.m_nPage, 1);
  EXPECT_EQ(props.m_bNeedsMeasure, 1);
  EXPECT_EQ(props.m_tm->tmHeight, 0);
}

TEST(PropertiesTest, CopiedGroupsEqualTheirSource) {
  CFontProperties font;
  font.SetFontFamily("Times New Roman");
  font.m_nFontSize = 500;
  font.m_nFontWeight = 700;
  CFontProperties fontCopy;
  fontCopy.Copy(font);
  // The compare runs over the full face buffer, so Copy must also carry the bytes behind the short
  // name.
  EXPECT_EQ(std::memcmp(&font, &fontCopy, sizeof(font)), 0);

  CBorderPaddingBackgroundProperties border;
  border.m_nBorderAfterWidth = 3;
  border.m_crBackground = 0x123456;
  CBorderPaddingBackgroundProperties borderCopy;
  borderCopy.Copy(border);
  EXPECT_EQ(std::memcmp(&border, &borderCopy, sizeof(border)), 0);
}

TEST(PropertiesTest, KasenCopyOwnsItsString) {
  CKasenRenbanProperties source;
  source.m_kasen.Modify([&](KASEN_RENBAN_FIELDS& k) {
    k.nForcedNumber = 5;
    k.nNumberStyle = CKasenRenbanProperties::NumberString;
  });
  source.m_strKasenString = u"ア";
  CKasenRenbanProperties copy;
  copy.Copy(source);
  EXPECT_EQ(copy.m_kasen->nForcedNumber, 5);
  // The number is written out instead of the enum name, so that renumbering NumberString fails
  // here.
  EXPECT_EQ(copy.m_kasen->nNumberStyle, 6);
  // Changing the source after the copy shows that the two strings are independent.
  source.m_strKasenString = u"イ";
  EXPECT_EQ(copy.m_strKasenString, u"ア");

  copy.Init();
  EXPECT_TRUE(copy.m_strKasenString.IsEmpty());
  EXPECT_EQ(copy.m_kasen->nForcedNumber, -1);
}

TEST(PropertiesTest, LongFaceIsCutWithItsNul) {
  CFontProperties font;
  font.SetFontFamily("0123456789012345678901234567890123456789");
  // 40 characters go in; LF_FACESIZE is 32, which leaves 31 and the NUL.
  EXPECT_EQ(std::strlen(font.m_szFontFamily), 31u);
}

// The font record is the face's 32 bytes, zero-filled after a set name, then the four fields.
TEST(PropertiesTest, FontRecordHoldsTheWholeFaceThenTheFields) {
  CFontProperties font;
  font.SetFontFamily("Face");
  font.m_nFontSize = 500;
  font.m_nFontWeight = FW_BOLD;
  BYTE record[kFontPropertiesRecordSize];
  // The filler shows up any byte that ToFontRecord fails to write, such as the zeros behind
  // "Face".
  std::memset(record, 0xEE, sizeof record);
  font.ToFontRecord(record);
  // The initializer zeroes the other 28 bytes, which are part of the expected record.
  BYTE face[LF_FACESIZE] = {'F', 'a', 'c', 'e'};
  EXPECT_EQ(std::memcmp(record, face, sizeof face), 0);
  LONG fields[4];
  // The four values follow the face directly: size first, stretch second, weight last.
  std::memcpy(fields, record + LF_FACESIZE, sizeof fields);
  EXPECT_EQ(fields[0], 500);
  EXPECT_EQ(fields[1], CFontProperties::StretchNormal);
  EXPECT_EQ(fields[3], FW_BOLD);

  record[20] = 'x';  // after the name's NUL: kept as it came
  CFontProperties loaded;
  loaded.FromFontRecord(record);
  BYTE back[kFontPropertiesRecordSize];
  loaded.ToFontRecord(back);
  // Loading takes the face as 32 raw bytes, so the 'x' at 20 returns although the string ends
  // after four characters.
  EXPECT_EQ(std::memcmp(back, record, sizeof back), 0);
  EXPECT_STREQ(loaded.m_szFontFamily, "Face");
}

}  // namespace
