/*
 * Writes program settings to an INI file in a temporary folder, reads them back and checks what
 * arrives. Values get there either through Save, as the program stores them, or through Store,
 * which puts a raw value under one key so that wrong types and sizes reach the reader too. Load
 * returns a settings object, but it also rewrites the global table g_DefaultFonts, so many checks
 * go through the font getters rather than the object. The fixture puts that table back after each
 * test; a test that needs its earlier contents has to copy them before calling Load.
 */
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "app/desktop/VorelAppSettings.h"
#include "model/DefaultFonts.h"
#include "model/GdiCache.h"
#include "platform/AnsiCodePage.h"

namespace {

// The window rectangle is judged against this size: 1024 wide and 768 high, from the origin.
const CRect kScreen(0, 0, 1024, 768);

// Compares raw bytes, so whatever stands behind the end of the face name counts as well.
bool SameEntry(const DEFAULT_FONT& a, const DEFAULT_FONT& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::string Face(const LOGFONTA& lf) { return std::string(lf.lfFaceName); }

class VorelAppSettingsTest : public ::testing::Test {
 protected:
  // Copied before the test body runs, because loading a profile changes the table for the whole
  // process.
  VorelAppSettingsTest() : m_saved(g_DefaultFonts) {}
  ~VorelAppSettingsTest() override { g_DefaultFonts = m_saved; }

  QString IniPath() const { return m_dir.filePath("QR70.ini"); }
  // The QSettings object ends with this call and writes its change to the file then, so a
  // following Load finds it.
  void Store(const QString& key, const QVariant& value) {
    QSettings ini(IniPath(), QSettings::IniFormat);
    ini.setValue(key, value);
  }
  void Save(const CVorelAppSettings& settings) {
    CProfile profile(IniPath());
    settings.SaveProfile(profile);
  }
  CVorelAppSettings Load() {
    CVorelAppSettings settings;
    settings.LoadProfile(CProfile(IniPath()), kScreen);
    return settings;
  }

  DEFAULT_FONTS m_saved;
  QTemporaryDir m_dir;
};

TEST_F(VorelAppSettingsTest, EmptyProfileGivesTheDefaults) {
  // Taken before Load, which may replace the entry it is compared with.
  const DEFAULT_FONT builtInHorizontal = g_DefaultFonts.entries[DEFAULT_FONTS::Default];
  CVorelAppSettings settings = Load();

  LOGFONTA vertical;
  GetDefaultFont(&vertical, TRUE);
  // LOGFONTA holds the face as bytes in the ANSI code page, so the expected name is converted the
  // same way. The leading @ marks the face for vertical writing.
  EXPECT_EQ(Face(vertical), WideToAnsi(u"@ＭＳ 明朝"));
  EXPECT_EQ(vertical.lfHeight, -371);
  EXPECT_EQ(vertical.lfWidth, 0);
  EXPECT_TRUE(SameEntry(g_DefaultFonts.entries[DEFAULT_FONTS::Default], builtInHorizontal));
  EXPECT_EQ(GetDefaultHeight(), 371);
  EXPECT_EQ(GetDefaultItalic(TRUE), 0);
  LOGFONTA math;
  GetMathFont(&math);
  EXPECT_EQ(math.lfHeight, -371);
  EXPECT_EQ(GetMathItalic(), 0);

  EXPECT_EQ(settings.m_nZoom, 100);
  EXPECT_EQ(settings.m_strPrinter, "");
  EXPECT_EQ(settings.m_nWritingMode, 1);
  EXPECT_FALSE(settings.m_bMaximized);
  EXPECT_TRUE(settings.m_rcInitial.IsRectNull());
  EXPECT_EQ(settings.m_DefaultBango.m_kasen->nNumberStyle, 1);
  EXPECT_EQ(settings.m_DefaultBango.m_kasen->nNumberSize, 176);
  EXPECT_EQ(std::string(settings.m_DefaultBango.m_kasen->szNumberFace), WideToAnsi(u"ＭＳ Ｐ明朝"));
  EXPECT_EQ(settings.m_DefaultBango.m_kasen->nForcedNumber, 0);
  EXPECT_TRUE(settings.m_DefaultBango.m_strKasenString.IsEmpty());
  EXPECT_EQ(settings.m_DefaultUnderline.m_nUnderlineStyle, 1);
  EXPECT_EQ(settings.m_DefaultUnderline.m_nUnderlineWidth, 1);
}

// Every entry differs from the built-in table in every field the profile holds.
void ScrambleDefaultFonts() {
  // Each byte before the face name gets i * 7 + b + 1: entry 0 starts 1, 2, 3 and entry 1 starts
  // 8, 9, 10. An entry read into the wrong place, or a field left out, therefore shows.
  for (int i = 0; i < DEFAULT_FONTS::Count; ++i) {
    DEFAULT_FONT& entry = g_DefaultFonts.entries[i];
    BYTE* bytes = reinterpret_cast<BYTE*>(&entry.lf);
    for (size_t b = 0; b < offsetof(LOGFONTA, lfFaceName); ++b) bytes[b] = BYTE(i * 7 + b + 1);
    // For a one-digit i the name is 31 characters long, which with its terminator fills the 32
    // bytes of the field; a longer one is cut to that length. No byte of an older name is left
    // behind.
    std::snprintf(entry.lf.lfFaceName, LF_FACESIZE, "Face %d with a long name to fill", i);
    entry.bItalic = i + 1;
    entry.nCharHeight = 500 + i;
  }
}

TEST_F(VorelAppSettingsTest, EverySettingRoundTripsByteForByte) {
  ScrambleDefaultFonts();
  const DEFAULT_FONTS written = g_DefaultFonts;
  CVorelAppSettings settings;
  settings.m_bMaximized = TRUE;
  settings.m_rcInitial = CRect(20, 30, 620, 530);
  settings.m_nZoom = 150;
  settings.m_strPrinter = "mine";
  // Changed as a copy and assigned back as a whole, so the fields not named here keep their
  // defaults. The copy also serves as the expected value at the end.
  KASEN_RENBAN_FIELDS kasen = *settings.m_DefaultBango.m_kasen;
  kasen.nNumberStyle = 6;
  kasen.nForcedNumber = 3;
  kasen.nNumberSize = 254;
  std::strcpy(kasen.szNumberFace, "Liberation Serif");
  settings.m_DefaultBango.m_kasen = kasen;
  settings.m_DefaultBango.m_strKasenString = CStringW(u"ア");
  settings.m_DefaultUnderline.m_nUnderlineStyle = 4;
  settings.m_DefaultUnderline.m_nUnderlineWidth = 3;
  Save(settings);

  // The table goes back to its built-in state first, so the scrambled values can only come from
  // the file.
  g_DefaultFonts = DEFAULT_FONTS();
  CVorelAppSettings read = Load();
  for (int i = 0; i < DEFAULT_FONTS::Count; ++i) {
    const DEFAULT_FONT& a = g_DefaultFonts.entries[i];
    const DEFAULT_FONT& b = written.entries[i];
    // Only the LOGFONT and the italic flag are compared here; the separate character heights are
    // checked through their getters below.
    EXPECT_EQ(std::memcmp(&a.lf, &b.lf, sizeof a.lf), 0) << DEFAULT_FONTS::kNames[i];
    EXPECT_EQ(a.bItalic, b.bItalic) << DEFAULT_FONTS::kNames[i];
  }
  // The heights were set to 500 plus the entry's index, so each number names its entry: 506 is
  // entry 6. They are unrelated to the scrambled lfHeight, so a getter that read that field would
  // fail.
  EXPECT_EQ(GetDefaultHeight(), 500);
  EXPECT_EQ(GetHankakuHeight(), 501);
  EXPECT_EQ(GetNumericHeight(), 502);
  EXPECT_EQ(GetMathHeight(), 506);
  EXPECT_EQ(GetMathNumericHeight(), 507);
  EXPECT_EQ(GetMathOperatorHeight(), 508);
  EXPECT_TRUE(read.m_bMaximized);
  EXPECT_EQ(read.m_rcInitial, settings.m_rcInitial);
  EXPECT_EQ(read.m_nZoom, 150);
  EXPECT_EQ(read.m_strPrinter, "mine");
  EXPECT_EQ(std::memcmp(&*read.m_DefaultBango.m_kasen, &kasen, sizeof kasen), 0);
  EXPECT_EQ(read.m_DefaultBango.m_strKasenString, settings.m_DefaultBango.m_strKasenString);
  EXPECT_EQ(std::memcmp(&read.m_DefaultUnderline, &settings.m_DefaultUnderline, sizeof(CCharacterProperties)), 0);
}

TEST_F(VorelAppSettingsTest, WindowRectangleMustShowTenPixelsOnTheScreen) {
  // The pairs stand on both sides of the limit. A left edge at 1014 leaves 1024 - 1014 = 10
  // columns in view and is kept, 1015 leaves 9 and is not; a right edge at 9 shows too little, a
  // bottom edge at 10 just enough. The last rectangle lies on the screen but has no width.
  struct Case { CRect stored; bool kept; } cases[] = {
      {CRect(100, 100, 700, 500), true},     {CRect(1014, 0, 1600, 400), true},
      {CRect(1015, 0, 1600, 400), false},    {CRect(-600, 100, 9, 500), false},
      {CRect(100, -400, 500, 10), true},     {CRect(5000, 5000, 5600, 5400), false},
      {CRect(300, 200, 300, 600), false},
  };
  for (const Case& c : cases) {
    const RECT& rc = c.stored;
    // The profile holds the rectangle as the plain bytes of a RECT, so they are stored in that
    // form.
    Store("Options/InitialRect", QByteArray(reinterpret_cast<const char*>(&rc), sizeof rc));
    CVorelAppSettings settings = Load();
    EXPECT_EQ(settings.m_rcInitial, c.kept ? c.stored : CRect()) << c.stored.left << "," << c.stored.top;
  }
}

TEST_F(VorelAppSettingsTest, EmptyNumberTextLeavesNoStringBehind) {
  CVorelAppSettings settings;
  settings.m_DefaultBango.m_strKasenString = CStringW(u"ア");
  Save(settings);
  EXPECT_TRUE(QSettings(IniPath(), QSettings::IniFormat).contains("Settings/Bango/String"));
  // The first save has left the key in the file. Saving an empty text must remove it, or the next
  // load would bring the old text back.
  settings.m_DefaultBango.m_strKasenString = CStringW();
  Save(settings);
  EXPECT_FALSE(QSettings(IniPath(), QSettings::IniFormat).contains("Settings/Bango/String"));
}

// Installed fonts are found upright: the vertical Japanese default of a first start lies turned
// still, as characters read from a vertical sheet take it.
TEST_F(VorelAppSettingsTest, AFirstStartKeepsEachEntryLyingAsBuiltIn) {
  const DEFAULT_FONTS builtIn;
  Load();
  // Escapement counts tenths of a degree, so 2700 is 270 degrees. This makes sure that at least
  // one entry is turned; with all of them at 0 the loop would prove little.
  ASSERT_EQ(builtIn.entries[DEFAULT_FONTS::AtDefault].lf.lfEscapement, 2700);
  for (int i = 0; i < DEFAULT_FONTS::Count; ++i) {
    EXPECT_EQ(g_DefaultFonts.entries[i].lf.lfEscapement, builtIn.entries[i].lf.lfEscapement) << DEFAULT_FONTS::kNames[i];
    EXPECT_EQ(g_DefaultFonts.entries[i].lf.lfOrientation, builtIn.entries[i].lf.lfOrientation) << DEFAULT_FONTS::kNames[i];
  }
}

TEST_F(VorelAppSettingsTest, StoredHorizontalWritingModeIsIgnored) {
  Store("Options/WritingMode", 0);
  EXPECT_EQ(Load().m_nWritingMode, 1);
  LOGFONTA vertical;
  GetDefaultFont(&vertical, TRUE);
  EXPECT_EQ(Face(vertical), WideToAnsi(u"@ＭＳ 明朝"));
}

TEST_F(VorelAppSettingsTest, OversizedValuesStayWithinTheirTargets) {
  // A LOGFONTA has 60 bytes, its first four the height and its last 32 the face. All 32 are x
  // here, with no terminator, so the face must come back as 31 characters and a terminator.
  QByteArray font(100, 'x');  // a face without its end, then bytes beyond the LOGFONT
  LONG height = -500;
  std::memcpy(font.data(), &height, sizeof height);
  Store("Settings/Font/MathDefault", font);
  Store("Settings/Bango/Font", font);
  // The first four bytes are the number 1 in little-endian order; the four after them are surplus
  // and must not be read into the flag.
  Store("Settings/Font/MathItalic", QByteArray("\x01\x00\x00\x00\x07\x07\x07\x07", 8));
  const RECT rc = {10, 20, 400, 300};
  QByteArray rect(reinterpret_cast<const char*>(&rc), sizeof rc);
  Store("Options/InitialRect", rect + QByteArray(16, '\x7f'));

  CVorelAppSettings settings = Load();
  LOGFONTA math;
  GetMathFont(&math);
  EXPECT_EQ(math.lfHeight, -500);
  EXPECT_EQ(Face(math), std::string(31, 'x'));
  EXPECT_EQ(GetMathItalic(), 1);
  EXPECT_EQ(settings.m_rcInitial, CRect(10, 20, 400, 300));
  // The one font record supplies both the number's size and its face, and the size keeps the sign
  // of lfHeight.
  EXPECT_EQ(settings.m_DefaultBango.m_kasen->nNumberSize, -500);
  EXPECT_EQ(std::string(settings.m_DefaultBango.m_kasen->szNumberFace), std::string(31, 'x'));
}

// Text stands where a number or a font record belongs. The zoom of 0 is readable as a number, yet
// it also gives way to the default of 100.
TEST_F(VorelAppSettingsTest, UnreadableValuesTakeTheDefaults) {
  Store("Settings/Font/Height", "tall");
  Store("Settings/Font/Default", "not a font");
  Store("Settings/Zoom", 0);
  Store("Settings/Bango/Type", "circled");
  CVorelAppSettings settings = Load();
  EXPECT_EQ(GetDefaultHeight(), 371);
  LOGFONTA vertical;
  GetDefaultFont(&vertical, TRUE);
  EXPECT_EQ(vertical.lfHeight, -371);
  EXPECT_EQ(settings.m_nZoom, 100);
  EXPECT_EQ(settings.m_DefaultBango.m_kasen->nNumberStyle, 1);
}

// Without the fallback face installed a missing format takes the built-in entry at 10.5 points,
// whatever the table held before.
TEST_F(VorelAppSettingsTest, MissingFormatWithoutItsFaceTakesTheBuiltInEntry) {
  CFontList& fonts = g_GdiCache.m_fontList;
  // The list is left with a single unrelated face, so the search for the fallback face finds
  // nothing.
  fonts.RemoveAll();
  LOGFONTA other{};
  std::strcpy(other.lfFaceName, "Other Face");
  fonts.Add(other, NEWTEXTMETRICA{});
  // Both entries are spoiled first: a load that merely left them alone would keep this name and
  // fail.
  std::strcpy(g_DefaultFonts.entries[DEFAULT_FONTS::AtDefault].lf.lfFaceName, "Changed");
  std::strcpy(g_DefaultFonts.entries[DEFAULT_FONTS::MathDefault].lf.lfFaceName, "Changed");
  Load();
  // The font list is shared by the whole process, so it is filled again from the installed fonts
  // before anything is checked.
  fonts.Enumerate();

  const DEFAULT_FONTS builtIn;
  for (DEFAULT_FONTS::Index index : {DEFAULT_FONTS::AtDefault, DEFAULT_FONTS::MathDefault}) {
    LOGFONTA expected = builtIn.entries[index].lf;
    // Only the height and width differ from the built-in entry; the rest, such as the turned
    // escapement of AtDefault, must match byte for byte.
    expected.lfHeight = -371;
    expected.lfWidth = 0;
    EXPECT_EQ(std::memcmp(&g_DefaultFonts.entries[index].lf, &expected, sizeof expected), 0) << DEFAULT_FONTS::kNames[index];
  }
}

}  // namespace
