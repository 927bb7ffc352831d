/*
 * Checks how variants convert to long and describe themselves, and how a dispatch driver creates
 * objects and walks dotted member paths. The driver tests first construct a recording server,
 * which registers a class name for as long as it lives, and then create a driver on that name.
 * Calls made through the driver, or through drivers obtained from it, reach that server, which
 * logs them under their path from the application object, answers them or fails them on request.
 * Failures arrive as COleDispatchException and are compared by error code or description.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/DispatchRegistry.h"
#include "platform/OleDispatchDriver.h"
#include "platform/OleDispatchException.h"
#include "tests/support/RecordingServer.h"

namespace {

// Gives 0 when the call raises nothing, so a table can hold 0 for success. Exceptions of another
// type pass through and fail the test.
SCODE ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const COleDispatchException& e) {
    return e.m_scError;
  }
  return 0;
}

TEST(OleVariantTest, ConvertsToLongOrRaises) {
  struct CASE {
    COleVariant value;
    LONG expected;
    SCODE error;
  };
  // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -1.5 gives -2. TRUE converts
  // to -1, and text may have blanks around its number. An empty variant counts as 0, but a missing
  // one is a type mismatch.
  const CASE cases[] = {
      {COleVariant(LONG(7)), 7, 0},
      {COleVariant(2.5), 2, 0},
      {COleVariant(3.5f), 4, 0},
      {COleVariant(-1.5), -2, 0},
      {COleVariant::Bool(TRUE), -1, 0},
      {COleVariant::Bool(FALSE), 0, 0},
      {COleVariant(u" 42 "), 42, 0},
      {COleVariant(), 0, 0},
      {COleVariant(u"zwei"), 0, DISP_E_TYPEMISMATCH},
      {COleVariant(1e12), 0, DISP_E_OVERFLOW},
      {COleVariant::Missing(), 0, DISP_E_TYPEMISMATCH},
      {COleVariant(std::shared_ptr<CDispatchObject>()), 0, DISP_E_TYPEMISMATCH},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.value.Describe());
    LONG value = 0;
    EXPECT_EQ(ErrorOf([&] { value = c.value.ToLong(); }), c.error);
    // In the rows that raise, expected is only a filler, since no value is assigned.
    if (!c.error) {
      EXPECT_EQ(value, c.expected);
    }
  }
  EXPECT_EQ(ErrorOf([] { COleVariant(LONG(1)).ToDispatch(); }), DISP_E_TYPEMISMATCH);
}

TEST(OleVariantTest, KeepsTheRawTypeAndDescribesIt) {
  EXPECT_EQ(COleVariant(LONG(3)).vt, VT_I4);
  EXPECT_EQ(COleVariant(1.0f).Describe(), "r4:1");
  EXPECT_EQ(COleVariant(0.25).Describe(), "r8:0.25");
  EXPECT_EQ(COleVariant::FromUtf8("a.doc").Describe(), "bstr:\"a.doc\"");
  EXPECT_TRUE(COleVariant::Missing().IsMissing());
  EXPECT_EQ(COleVariant::Missing().Describe(), "missing");
  // Equality takes the type into account: a long 1 and a double 1.0 differ.
  EXPECT_FALSE(COleVariant(LONG(1)) == COleVariant(1.0));
}

TEST(OleDispatchDriverTest, CreatesOnlyRegisteredClasses) {
  COleDispatchDriver driver;
  EXPECT_FALSE(CDispatchRegistry::IsRegistered("Word.Application"));
  EXPECT_FALSE(driver.CreateDispatch("Word.Application"));
  {
    CRecordingServer server("Word.Application");
    EXPECT_TRUE(CDispatchRegistry::IsRegistered("Word.Application"));
    EXPECT_TRUE(driver.CreateDispatch("Word.Application"));
    EXPECT_EQ(server.LiveObjects(), 1);
    driver.ReleaseDispatch();
    EXPECT_EQ(server.LiveObjects(), 0);
    // The class stays registered here, so creation fails at the start of the object, not at the
    // lookup.
    server.FailStart();
    EXPECT_FALSE(driver.CreateDispatch("Word.Application"));
  }
  EXPECT_FALSE(CDispatchRegistry::IsRegistered("Word.Application"));
}

TEST(OleDispatchDriverTest, WalksDottedPathsByNameAndNumber) {
  CRecordingServer server("Word.Application");
  COleDispatchDriver app;
  ASSERT_TRUE(app.CreateDispatch("Word.Application"));
  COleDispatchDriver doc = app.InvokeForDispatch("Documents.Add", {COleVariant::Missing(), COleVariant::Missing()});
  // A path segment made of digits addresses the member by number, and the log keeps it as 131.
  doc.SetProperty("PageSetup.131", COleVariant(LONG(2)));
  doc.InvokeMethod("ActiveWindow.ActivePane.Selection.TypeText", {COleVariant(u"問")});
  app.SetProperty("Visible", COleVariant::Bool(TRUE));
  // Each segment before the last is fetched with a get; only the last one is called or put.
  const std::vector<std::string> expected{
      "Documents get()",
      "Documents.Add call(missing, missing)",
      "Documents.Add.PageSetup get()",
      "Documents.Add.PageSetup.131 put(i4:2)",
      "Documents.Add.ActiveWindow get()",
      "Documents.Add.ActiveWindow.ActivePane get()",
      "Documents.Add.ActiveWindow.ActivePane.Selection get()",
      "Documents.Add.ActiveWindow.ActivePane.Selection.TypeText call(bstr:\"問\")",
      "Visible put(bool:TRUE)",
  };
  // Compared before the failing calls below, so whatever those log has no effect here.
  EXPECT_EQ(server.m_log, expected);
  EXPECT_EQ(ErrorOf([&] { app.InvokeMethod("Documents.Open"); }), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(ErrorOf([&] { app.GetProperty("999"); }), DISP_E_UNKNOWNNAME);
  // Twenty nines exceed even an unsigned 64-bit integer; such a number must still end as an
  // unknown name, not as a conversion exception, which ErrorOf would let through.
  EXPECT_EQ(ErrorOf([&] { app.GetProperty("99999999999999999999"); }), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(ErrorOf([] { COleDispatchDriver().GetProperty("Visible"); }), E_FAIL);
}

TEST(OleDispatchDriverTest, AnswersByPathAndFailsTheNthCall) {
  CRecordingServer server("JXW.Application");
  COleDispatchDriver app;
  ASSERT_TRUE(app.CreateDispatch("JXW.Application"));
  COleDispatchDriver lib = app.GetDispatch("TaroLibrary");
  EXPECT_EQ(lib.InvokeMethod("GetLineType").ToLong(), 1);
  server.SetAnswer("TaroLibrary.GetPage", COleVariant(u"3"));
  EXPECT_EQ(lib.InvokeMethod("GetPage").ToLong(), 3);
  // The path starts at the application although the call goes through lib. The count is 2, so the
  // Insert of "a" succeeds and that of "b" raises.
  server.FailCall("TaroLibrary.Insert", 2, u"書けません");
  server.FailCall("TaroLibrary.CursorLeft", 1);
  lib.InvokeMethod("Insert", {COleVariant(u"a")});
  try {
    lib.InvokeMethod("Insert", {COleVariant(u"b")});
    // Without this line a call that raises nothing would pass unnoticed.
    ADD_FAILURE() << "the second Insert did not fail";
  } catch (const COleDispatchException& e) {
    EXPECT_EQ(e.m_strDescription, u"書けません");
  }
  try {
    lib.InvokeMethod("CursorLeft", {COleVariant(LONG(1))});
    ADD_FAILURE() << "CursorLeft did not fail";
  } catch (const COleDispatchException& e) {
    EXPECT_TRUE(e.m_strDescription.empty());
  }
  COleDispatchDriver env = lib.InvokeForDispatch("GetOptionEnvironment");
  // The arguments in braces index the property; they are logged ahead of the value being put.
  env.SetProperty("Item", COleVariant(LONG(0)), {COleVariant(u"JW型ｷｰ割付")});
  EXPECT_TRUE(server.Logged("TaroLibrary.GetOptionEnvironment.Item put(bstr:\"JW型ｷｰ割付\", i4:0)"));
}

TEST(OleDispatchDriverTest, ServerFailsATestOnAWrongArgumentCount) {
  CRecordingServer server("JXW.Application");
  COleDispatchDriver app;
  ASSERT_TRUE(app.CreateDispatch("JXW.Application"));
  COleDispatchDriver lib = app.GetDispatch("TaroLibrary");
  // The server reports the wrong count as a test failure of its own; the macro captures it and
  // passes only if its text contains the given message.
  EXPECT_NONFATAL_FAILURE(lib.InvokeMethod("InsertReturn", {COleVariant(LONG(1))}),
                          "InsertReturn takes 2 arguments, called with 1");
}

}  // namespace
