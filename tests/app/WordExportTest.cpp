#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

#include "app/desktop/VorelApp.h"
#include "app/doc/VorelDoc.h"
#include "elements/EditPrint.h"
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

}  // namespace
