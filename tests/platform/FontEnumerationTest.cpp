#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/AnsiCodePage.h"
#include "platform/FontEnumeration.h"

namespace {

// The text-metric flags of every face reported for the character set, by face name.
std::map<std::string, DWORD> FlagsOf(BYTE charSet) {
  std::map<std::string, DWORD> flags;
  LOGFONTA request{};
  request.lfCharSet = charSet;
  EnumFontFamiliesExA(
      &request,
      [](const LOGFONTA* lf, const NEWTEXTMETRICA* tm, DWORD, LPARAM lParam) {
        (*reinterpret_cast<std::map<std::string, DWORD>*>(lParam))[lf->lfFaceName] = tm->ntmFlags;
        return 1;
      },
      reinterpret_cast<LPARAM>(&flags));
  return flags;
}

}  // namespace

// A face whose file has OpenType layout tables carries the OpenType mark (the Mincho face's
// file has GSUB, Liberation Serif's GSUB and GPOS); Liberation Mono's file has neither.
TEST(FontEnumerationTest, MarksFacesWithOpenTypeLayoutTables) {
  const std::map<std::string, DWORD> japanese = FlagsOf(SHIFTJIS_CHARSET);
  const std::map<std::string, DWORD> latin = FlagsOf(ANSI_CHARSET);
  const std::pair<const std::map<std::string, DWORD>*, std::string> marked[] = {
      {&japanese, WideToAnsi(u"ＭＳ 明朝")}, {&japanese, WideToAnsi(u"@ＭＳ 明朝")}, {&latin, "Times New Roman"}};
  for (const auto& [faces, name] : marked) {
    ASSERT_TRUE(faces->count(name)) << name;
    EXPECT_TRUE(faces->at(name) & NTM_TT_OPENTYPE) << name;
    EXPECT_TRUE(faces->at(name) & NTM_REGULAR) << name;
  }
  ASSERT_TRUE(latin.count("Liberation Mono"));
  EXPECT_FALSE(latin.at("Liberation Mono") & NTM_TT_OPENTYPE);
}
