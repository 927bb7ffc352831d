#include <QJsonObject>
#include <gtest/gtest.h>

#include "convert/WordOfficeChild.h"
#include "platform/BusyRepaint.h"

namespace {

// A child that gets ready at once and answers its first request after a second.
constexpr char kSlowChild[] = R"(echo '{"v":"ready"}'; read request; sleep 1; echo '{"v":7}')";

// The wait for a slow answer repaints the waiting window now and then, and only while one is
// installed.
TEST(WordOfficeChildTest, WaitForAnAnswerRepaintsTheWaitingWindow) {
  CWordOfficeChild child(5000, 10000);
  ASSERT_TRUE(child.Start("/bin/sh", {"-c", kSlowChild}, nullptr));
  int nRepaints = 0;
  int nOuterRepaints = 0;
  {
    CBusyRepaint outer([&] { ++nOuterRepaints; });
    {
      CBusyRepaint inner([&] { ++nRepaints; });
      EXPECT_EQ(child.Request(QJsonObject{{"k", "call"}}).value("v").toInt(), 7);
    }
    EXPECT_GE(nRepaints, 2);
    EXPECT_EQ(nOuterRepaints, 0);
    CBusyRepaint::Run();
    EXPECT_EQ(nOuterRepaints, 1);
  }
  const int nAfter = nRepaints;
  CBusyRepaint::Run();
  EXPECT_EQ(nRepaints, nAfter);
  EXPECT_EQ(nOuterRepaints, 1);
}

TEST(WordOfficeChildTest, WaitSlicesStayWithinTheRemainingTime) {
  struct CASE {
    long long nRemainingMs;
    int nSliceMs;
  };
  const CASE cases[] = {{-1, CBusyRepaint::kSliceMs}, {0, 1}, {1, 1}, {150, 150}, {60000, CBusyRepaint::kSliceMs}};
  for (const CASE& c : cases) EXPECT_EQ(CBusyRepaint::Slice(c.nRemainingMs), c.nSliceMs) << c.nRemainingMs;
}

}  // namespace
