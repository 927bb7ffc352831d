#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/desktop/VorelApp.h"
#include "app/doc/VorelDoc.h"
#include "elements/EditPrint.h"
#include "elements/EditTable.h"
#include "model/EditCR.h"
#include "model/EditChar.h"
#include "model/EditSentence.h"
#include "tests/convert/WriterLog.h"
#include "tests/support/RecordingServer.h"
#include "tests/support/ScriptedMessages.h"

namespace {

class WordExportTest : public ::testing::Test {
 protected:
  WordExportTest() : m_doc(&m_messages) {
    GetVorelApp()->m_nCmdLineFlags = CMDLINE_WORD | CMDLINE_QUIT;
    GetVorelApp()->m_nExitCode = 0;
    EXPECT_TRUE(m_doc.OnNewDocument());
  }
  ~WordExportTest() override {
    GetVorelApp()->m_nCmdLineFlags = 0;
    GetVorelApp()->m_nExitCode = 0;
  }
  // A question of two lines at the end of the sheet.
  void AddQuestion() {
    auto* sentence = new CEditSentence;
    for (char16_t ch : std::u16string(u"ab")) sentence->AppendChild(new CEditChar(ch));
    sentence->AppendChild(new CEditCR);
    sentence->AppendChild(new CEditChar(u'c'));
    sentence->AppendChild(new CEditCR);
    m_doc.GetPrint()->AppendChild(sentence);
  }

  // The text typed, the paragraphs and the cells taken, in order: "ab", "P", "cell 1, 2".
  static std::vector<std::string> Typing(const CRecordingServer& word) {
    const std::string sel = "Documents.Add.ActiveWindow.ActivePane.Selection.";
    const std::string text = sel + "TypeText call(bstr:\"";
    const std::string cell = "Documents.Add.Tables.Add.Cell call(";
    std::vector<std::string> typing;
    for (const std::string& line : word.m_log) {
      if (line.rfind(text, 0) == 0) {
        typing.push_back(line.substr(text.size(), line.size() - text.size() - 2));
      } else if (line.rfind(sel + "TypeParagraph call(", 0) == 0) {
        typing.push_back("P");
      } else if (line.rfind(cell, 0) == 0) {
        std::string place = line.substr(cell.size(), line.size() - cell.size() - 1);
        for (size_t at = place.find("i4:"); at != std::string::npos; at = place.find("i4:")) place.erase(at, 3);
        typing.push_back("cell " + place);
      }
    }
    return typing;
  }

  QTemporaryDir m_dir;
  CScriptedMessages m_messages;
  CVorelDoc m_doc;
};

// What the document lacks is logged, and the export still succeeds.
TEST_F(WordExportTest, FailingTypeTextEndsOnlyItsPartAndTheFileIsSaved) {
  AddQuestion();
  CRecordingServer word("Word.Application");
  const std::string sel = "Documents.Add.ActiveWindow.ActivePane.Selection.";
  int nTyped = 0;
  word.m_onCall = [&](const std::string& line) {
    if (line.rfind(sel + "TypeText call(bstr:\"ab\")", 0) == 0) word.FailCall(sel + "TypeText", nTyped + 1);
    if (line.rfind(sel + "TypeText", 0) == 0) ++nTyped;
  };
  CWriterLog log;
  const std::string out = m_dir.filePath("out.doc").toStdString();
  EXPECT_TRUE(m_doc.ExportToWord(0, out));
  EXPECT_EQ(GetVorelApp()->m_nExitCode, 0);
  EXPECT_FALSE(word.Logged(sel + "TypeText call(bstr:\"c\")")) << "the rest of the question is left out";
  EXPECT_TRUE(word.Logged("Documents.Add.SaveAs call(bstr:\"" + out +
                          "\", missing, missing, missing, missing, missing, missing, missing, missing, missing, missing)"));
  ASSERT_EQ(CWriterLog::Lines().size(), 1);
  EXPECT_TRUE(CWriterLog::Lines()[0].contains("question sentence: children 1 to 5")) << CWriterLog::Lines()[0].toStdString();
  EXPECT_TRUE(m_messages.m_shown.empty());
}

// Word ends each cell itself: a cell's last line end types no paragraph, those before it do, and
// line ends outside the table are paragraphs as ever.
TEST_F(WordExportTest, CellEndsWithoutAParagraphOfItsOwn) {
  auto* sentence = new CEditSentence;
  sentence->AppendChild(new CEditChar(u'x'));
  sentence->AppendChild(new CEditCR);
  auto* table = new CEditTable;
  table->CreateCells(1, 2);
  CEditNode* twoLines = table->GetCell(0, 0);
  twoLines->InsertChild(0, new CEditChar(u'a'));
  twoLines->InsertChild(1, new CEditCR);
  twoLines->InsertChild(2, new CEditChar(u'b'));
  table->GetCell(0, 1)->InsertChild(0, new CEditChar(u'c'));
  sentence->AppendChild(table);
  sentence->AppendChild(new CEditCR);
  sentence->AppendChild(new CEditChar(u'y'));
  sentence->AppendChild(new CEditCR);
  m_doc.GetPrint()->AppendChild(sentence);
  CRecordingServer word("Word.Application");
  EXPECT_TRUE(m_doc.ExportToWord(0, m_dir.filePath("cells.doc").toStdString()));
  std::vector<std::string> typing = Typing(word);
  // The blank each walked node types and takes back at its start.
  std::erase(typing, " ");
  const auto first = std::find(typing.begin(), typing.end(), "x");
  // The new sheet's vertical table: the sheet's row goes down Word's first column.
  EXPECT_EQ(std::vector<std::string>(first, typing.end()),
            (std::vector<std::string>{"x", "P", "P", "P", "cell 1, 1", "a", "P", "b", "cell 2, 1", "c", "cell 2, 1",
                                      "P", "y", "P"}));
}

}  // namespace
