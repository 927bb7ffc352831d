#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "elements/EditPrint.h"
#include "model/GdiCache.h"
#include "tests/support/HostileXml.h"
#include "xmlformat/SheetReader.h"
#include "xmlformat/SheetWriter.h"

namespace {

std::string Utf8(const CStringW& s) { return QString::fromStdU16String(s.str()).toStdString(); }

struct HOSTILE_SHEET {
  const char* name;
  // The sheet's text made hostile.
  std::string (*make)(const std::string& sheet);
  bool reads;
  const char* reason;  // in the failure's reason
};

void PrintTo(const HOSTILE_SHEET& sheet, std::ostream* os) { *os << sheet.name; }

// After the document element's name.
size_t InDocumentElement(const std::string& sheet) { return sheet.find("<print") + std::strlen("<print"); }

// Before the document element's end tag.
size_t BeforeDocumentEnd(const std::string& sheet) { return sheet.rfind("</"); }

const HOSTILE_SHEET kHostileSheets[] = {
    {"ManyAttributes", [](const std::string& sheet) { return std::string(sheet).insert(InDocumentElement(sheet), hostile::Attributes()); },
     false, "attributes"},
    {"ManySiblings",
     [](const std::string& sheet) { return std::string(sheet).insert(BeforeDocumentEnd(sheet), hostile::Siblings("<x/>")); }, true, ""},
    {"DeepNesting",
     [](const std::string& sheet) { return std::string(sheet).insert(BeforeDocumentEnd(sheet), hostile::Nested("x")); }, false,
     "nested"},
};

class HostileSheetTest : public ::testing::TestWithParam<HOSTILE_SHEET> {
 protected:
  void TearDown() override { g_bVerticalWriting = m_bSavedVertical; }

  int m_bSavedVertical = g_bVerticalWriting;
  QTemporaryDir m_dir;
};

// A sheet of any shape is read in a time that follows its size: refused with a reason, or read.
TEST_P(HostileSheetTest, IsReadOrRefusedWithAReason) {
  const std::string path = m_dir.filePath("sheet.qvp").toStdString();
  {
    CEditPrint sound;
    ASSERT_TRUE(CSheetReader().LoadDefaultPrint(&sound, FALSE));
    ASSERT_TRUE(WriteSheetXml(&sound, path.c_str()));
  }
  // Sheets are written in UTF-16 with its mark: the hostile text goes back the same way.
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  const QByteArray written = file.readAll();
  ASSERT_TRUE(written.startsWith("\xFF\xFE"));
  const QString sound = QString::fromUtf16(reinterpret_cast<const char16_t*>(written.constData() + 2), (written.size() - 2) / 2);
  const QString hostileText = QString::fromStdString(GetParam().make(sound.toStdString()));
  file.resize(0);
  file.write("\xFF\xFE", 2);
  file.write(reinterpret_cast<const char*>(hostileText.utf16()), qint64(hostileText.size()) * 2);
  file.close();
  CEditPrint sheet;
  CSheetReader reader;
  const BOOL read = reader.LoadXmlFile(&sheet, path.c_str());
  ASSERT_EQ(bool(read), GetParam().reads) << Utf8(reader.GetError());
  if (read) {
    EXPECT_EQ(sheet.GetMajorQuestionCount(), 1);
  } else {
    // The parse error's record: where and why.
    ASSERT_FALSE(reader.GetMessages().empty()) << Utf8(reader.GetError());
    const std::string message = Utf8(reader.GetMessages().front());
    EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
    EXPECT_NE(message.find("Line:"), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, HostileSheetTest, ::testing::ValuesIn(kHostileSheets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
