#include "platform/FileErrorText.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/SystemError.h"

namespace {

// The usual causes read in Japanese, the others in the system's words; a number the system does
// not know is given as it stands, and no error gives no text.
TEST(FileErrorTextTest, UsualCausesInJapaneseOthersInTheSystemsWords) {
  EXPECT_EQ(FileErrorText(0), u"");
  EXPECT_EQ(FileErrorText(ENOENT), u"ファイルが見つかりません");
  EXPECT_EQ(FileErrorText(EACCES), u"権限がありません");
  EXPECT_EQ(FileErrorText(EFBIG), u"ファイルが大きすぎます");
  ASSERT_FALSE(SystemErrorText(E2BIG).empty());
  EXPECT_EQ(FileErrorText(E2BIG), SystemErrorText(E2BIG));
  ASSERT_TRUE(SystemErrorText(99999).empty());
  EXPECT_EQ(FileErrorText(99999), u"エラー 99999");
}

}  // namespace
