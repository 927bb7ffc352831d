#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/FontList.h"
#include "model/GdiCache.h"
#include "platform/AnsiCodePage.h"

namespace {

struct LOOKUP {
  BOOL bFound = FALSE;
  LOGFONTA lf{};
};

std::vector<LOOKUP> LookUpAll(const std::vector<std::string>& faces) {
  std::vector<LOOKUP> found;
  for (const std::string& face : faces) {
    LOOKUP lookup;
    lookup.bFound = FindFontByFaceName(face.c_str(), &lookup.lf);
    found.push_back(lookup);
  }
  return found;
}

}  // namespace

// A face is looked up without listing every installed font, and its entry is the one the whole
// list gives it: Japanese faces, their "@" forms, Latin faces and faces that are not there.
TEST(FontListTest, OneFaceLookedUpAloneEqualsTheWholeListsEntry) {
  const std::vector<std::string> faces = {WideToAnsi(u"ＭＳ 明朝"), WideToAnsi(u"@ＭＳ 明朝"), "Times New Roman",
                                          "Liberation Mono", "No Such Face", std::string(40, 'x')};
  CFontList& fonts = g_GdiCache.m_fontList;
  fonts.RemoveAll();
  const std::vector<LOOKUP> alone = LookUpAll(faces);
  const std::vector<LOOKUP> again = LookUpAll(faces);
  EXPECT_EQ(fonts.GetCount(), 0);
  fonts.Enumerate();
  ASSERT_GT(fonts.GetCount(), 0);
  const std::vector<LOOKUP> listed = LookUpAll(faces);
  for (size_t i = 0; i < faces.size(); ++i) {
    EXPECT_EQ(alone[i].bFound, listed[i].bFound) << faces[i];
    EXPECT_EQ(std::memcmp(&alone[i].lf, &listed[i].lf, sizeof(LOGFONTA)), 0) << faces[i];
    EXPECT_EQ(std::memcmp(&again[i].lf, &listed[i].lf, sizeof(LOGFONTA)), 0) << faces[i];
  }
  EXPECT_TRUE(listed[0].bFound);
  EXPECT_TRUE(listed[2].bFound);
  EXPECT_FALSE(listed[4].bFound);
}
