/*
 * Checks that a document template splits its resource string into filter and type names, and rates
 * paths by their extension.
 */
#include <gtest/gtest.h>

#include "app/doc/VorelDocTemplate.h"
#include "resources/Resource.h"

namespace {

TEST(VorelDocTemplate, DocumentStringAndDocumentTypes) {
  CVorelDocTemplate docTemplate(IDR_MAINFRAME, nullptr, nullptr);
  EXPECT_EQ(docTemplate.GetDocString(CVorelDocTemplate::filterExt), CStringW(u".qvp"));
  EXPECT_EQ(docTemplate.GetDocString(CVorelDocTemplate::filterName), CStringW(u"プリントファイル(*.qvp)"));
  EXPECT_EQ(docTemplate.GetDocString(CVorelDocTemplate::regFileTypeName), CStringW(u"Vorel Document"));

  // Only the final extension counts, in either case: "a.qvp.bak" contains ".qvp" yet rates as
  // foreign, as does a name without extension.
  struct Case { const char* path; CVorelDocTemplate::Confidence confidence; } cases[] = {
      {"/tmp/sheet.qvp", CVorelDocTemplate::yesAttemptNative},
      {"/tmp/SHEET.QVP", CVorelDocTemplate::yesAttemptNative},
      {"/tmp/sheet.qvf", CVorelDocTemplate::yesAttemptForeign},
      {"/tmp/a.qvp.bak", CVorelDocTemplate::yesAttemptForeign},
      {"/tmp/sheet", CVorelDocTemplate::yesAttemptForeign},
  };
  for (const Case& c : cases) {
    // Starts as a non-null dummy, so the null check below passes only if MatchDocType itself
    // clears the pointer.
    CVorelDoc* open = reinterpret_cast<CVorelDoc*>(1);
    EXPECT_EQ(docTemplate.MatchDocType(c.path, &open), c.confidence) << c.path;
    EXPECT_EQ(open, nullptr);
  }
}

}  // namespace
