/*
 * Checks the verdict CheckSheetReadBounds gives on a file: Refused, TooLarge or Within. Short
 * handwritten texts cover the first two, and sheets written by WriteSheetXml in both directions
 * cover the third. A stored sheet with a runaway stylesheet must be Refused.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

#include "elements/EditPrint.h"
#include "tests/support/TestPaths.h"
#include "xmlformat/SheetReadBounds.h"
#include "xmlformat/SheetReader.h"
#include "xmlformat/SheetWriter.h"

namespace {

struct BOUNDS_CASE {
  const char* name;
  std::string text;  // the file's text; empty for no file
  SheetReadBounds expected;
};

// Depth 2 gives <a><a></a></a>. Inside the print element, depth 300 makes 301 open levels at the
// deepest point.
std::string NestedElements(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<a>";
  for (int i = 0; i < depth; ++i) text += "</a>";
  return text;
}

const BOUNDS_CASE kCases[] = {
    {"NoFile", "", SheetReadBounds::Refused},
    {"NoStylesheet", "<print><dmon/></print>", SheetReadBounds::Refused},
    {"NestedPastTheParser", "<print>" + NestedElements(300) + "</print>", SheetReadBounds::TooLarge},
    {"StylesheetWithoutResult",
     "<print><xsl:stylesheet xmlns:xsl='http://www.w3.org/1999/XSL/Transform' version='1.0'>"
     "<xsl:template match='/'/></xsl:stylesheet></print>",
     SheetReadBounds::Refused},
};

class SheetReadBoundsTest : public testing::TestWithParam<BOUNDS_CASE> {};

TEST_P(SheetReadBoundsTest, TellsWhatTheReaderWouldRefuse) {
  QTemporaryDir dir;
  const QString path = dir.filePath("sheet.qvp");
  // With no text the file is never created, so the path names nothing. Otherwise QFile closes at
  // the end of this block, which flushes the text before the check opens the path.
  if (!GetParam().text.empty()) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().text.data(), qint64(GetParam().text.size()));
  }
  EXPECT_EQ(CheckSheetReadBounds(path.toStdString().c_str()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SheetReadBoundsTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SheetReadBounds, TakesWrittenSheetsAndRefusesRunawayStylesheets) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("sheet.qvp").toStdString();
  // Both directions go to the same path; the second sheet replaces the first.
  for (BOOL bVertical : {FALSE, TRUE}) {
    CEditPrint sheet;
    ASSERT_TRUE(CSheetReader().LoadDefaultPrint(&sheet, bVertical));
    ASSERT_TRUE(WriteSheetXml(&sheet, path.c_str()));
    EXPECT_EQ(CheckSheetReadBounds(path.c_str()), SheetReadBounds::Within);
  }
  EXPECT_EQ(CheckSheetReadBounds(DataPath("sheet-runaway-stylesheet.qvp").c_str()), SheetReadBounds::Refused);
}

}  // namespace
