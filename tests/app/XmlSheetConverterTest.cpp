/*
 * Exports a question sheet as plain text and as HTML, and checks the bytes written and the
 * messages shown. One test starts the whole application and asks its document for both exports,
 * one registers the converters on a document of its own and exports a hidden answer, and one hands
 * malformed XML straight to a converter. Fonts, writing direction and answer display are globals
 * of the process, so a test that sets them, or starts the application, saves the old values first
 * and puts them back.
 */
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/desktop/VorelApp.h"
#include "app/doc/VorelDoc.h"
#include "app/export/XmlSheetConverter.h"
#include "elements/EditCyukai.h"
#include "elements/EditPrint.h"
#include "model/DefaultFonts.h"
#include "model/EditCR.h"
#include "model/EditChar.h"
#include "model/GdiCache.h"
#include "model/ShowCyukai.h"
#include "platform/AnsiCodePage.h"
#include "resources/Resource.h"
#include "tests/support/ScriptedMessages.h"
#include "ui/CmdUI.h"
#include "tests/support/FileBytes.h"

namespace {

QByteArray Utf16(const char16_t* text) {
  // length counts UTF-16 units without the terminator, so twice that is the byte count, and the
  // result can be searched for in the middle of a file.
  return QByteArray(reinterpret_cast<const char*>(text), qsizetype(std::char_traits<char16_t>::length(text) * 2));
}

TEST(XmlSheetConverter, StartUpGivesTheDocumentBothExports) {
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  CScriptedMessages messages;
  CVorelApp& app = *GetVorelApp();
  const DEFAULT_FONTS savedFonts = g_DefaultFonts;
  const int savedVertical = g_bVerticalWriting;
  // Assigning through the base class resets just the command line part of the application object,
  // so a request left from an earlier start does not steer this one.
  static_cast<CMDLINE_REQUEST&>(app) = CMDLINE_REQUEST();
  app.m_nCmdShow = SW_HIDE;
  app.SetMessageService(&messages);
  app.SetProgramFolder(config.path().toStdString());
  app.SetArguments({});
  ASSERT_TRUE(app.InitInstance());
  ASSERT_TRUE(app.GetDocument());
  EXPECT_TRUE(app.GetDocument()->CanExport(EXPORT_HTML));
  EXPECT_TRUE(app.GetDocument()->CanExport(EXPORT_TEXT));
  CCmdUI state(ID_FILE_SAVE_HTML);
  // Asks the document for the state of the menu command directly, so registration is checked as
  // far as the command being enabled.
  ASSERT_TRUE(app.GetDocument()->OnCmdMsg(ID_FILE_SAVE_HTML, CN_UPDATE_COMMAND_UI, &state));
  EXPECT_TRUE(state.m_bEnabled);
  app.ExitInstance();
  // The message service is a local of this test and the application outlives it, so the pointer is
  // cleared before the test returns.
  app.SetMessageService(nullptr);
  g_DefaultFonts = savedFonts;
  g_bVerticalWriting = savedVertical;
}

// In-text answers are part of the sheet XML whatever the display setting, so both files hold
// them while they are hidden on screen.
TEST(XmlSheetConverter, ExportsHoldHiddenInTextAnswers) {
  QTemporaryDir dir;
  CScriptedMessages messages;
  const int savedShow = g_bShowCyukai;
  CVorelDoc doc(&messages);
  ASSERT_TRUE(doc.OnNewDocument());
  CXmlSheetConverter::RegisterAll(doc, &messages);
  CEditNode* part = doc.GetPrint()->GetEditChildAt(0);
  ASSERT_TRUE(part);
  part->InsertChild(0, new CEditChar(u'問'));
  auto* answer = new CEditCyukai;
  answer->AppendChild(new CEditChar(u'答'));
  answer->AppendChild(new CEditChar(u'え'));
  answer->AppendChild(new CEditCR);
  part->InsertChild(1, answer);
  g_bShowCyukai = 0;
  const QString text = dir.filePath("test.txt");
  const QString html = dir.filePath("test.htm");
  EXPECT_TRUE(doc.ExportText(text.toStdString()));
  EXPECT_TRUE(doc.ExportHtml(html.toStdString()));
  g_bShowCyukai = savedShow;
  // The text file is in the ANSI code page, so the expected text is converted first. The answer
  // has to follow the question character with nothing in between.
  EXPECT_TRUE(ReadFileBytes(text).contains(QByteArray::fromStdString(WideToAnsi(u"問答え"))));
  EXPECT_TRUE(ReadFileBytes(text).endsWith("\r\n"));
  // FF FE is the UTF-16 little-endian byte-order mark.
  EXPECT_TRUE(ReadFileBytes(html).startsWith("\xFF\xFE"));
  EXPECT_TRUE(ReadFileBytes(html).contains(Utf16(u"答え")));
  EXPECT_TRUE(messages.m_shown.empty());
}

TEST(XmlSheetConverter, ParseMessagesGoToTheMessageServiceAndNothingIsWritten) {
  QTemporaryDir dir;
  const QString xml = dir.filePath("sheet.tmp");
  QFile file(xml);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // dmon is never closed, so the end tag of print does not match and the parser has to stop.
  file.write("<print><dmon></print>");
  file.close();
  for (EXPORT_FORMAT format : {EXPORT_HTML, EXPORT_TEXT}) {
    // A new message list for each format, so the count of one below belongs to a single
    // conversion.
    CScriptedMessages messages;
    CXmlSheetConverter converter(format, &messages);
    EXPECT_FALSE(converter.Convert(xml.toStdString(), dir.filePath("out").toStdString()));
    ASSERT_EQ(messages.m_shown.size(), 1u);
    // rfind from position 0 can match only at the very start, so a result of 0 means the text
    // begins with this prefix. The code after it is left open.
    EXPECT_EQ(messages.m_shown[0].text.str().rfind(u"XML Parsing Error: Code=0x", 0), 0u);
    EXPECT_EQ(messages.m_shown[0].caption, CStringW(kLibraryCaption));
    EXPECT_FALSE(QFile::exists(dir.filePath("out")));
  }
}

}  // namespace
