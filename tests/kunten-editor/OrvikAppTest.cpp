/*
 * Checks how the kunten editor starts, both as the built program in a child process and as a
 * COrvikApp made inside the test. The child process is judged by its exit code, its output and the
 * files it leaves; the in-process tests point the class store, program folder and help opener at
 * values of their own before the calls that use them. Default fonts are global to the process, so
 * tests whose starts may change them keep a copy and put it back.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "kunten-editor/frame/OrvikApp.h"
#include "model/DefaultFonts.h"
#include "platform/AnsiCodePage.h"
#include "platform/ClassStore.h"
#include "tests/support/TestPaths.h"

namespace {

// Runs the built program with its settings under a folder of the test's own.
int RunOrvik(const QStringList& arguments, const QString& configHome) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Both variables lead to the caller's folder, so a file the program places by way of either one
  // shows up there.
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
  env.insert(QStringLiteral("HOME"), configHome);
  process.setProcessEnvironment(env);
  process.start(QString::fromStdString(BuildPath("Orvik")), arguments);
  // waitForFinished also returns false for a program that could not be started, so -1 covers that
  // as well as ten seconds without an end. A crash gives -2; neither can pass for the expected 1.
  if (!process.waitForFinished(10000)) return -1;
  EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
}

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Started from a file manager or a prompt, the program ends with 1 and writes nothing.
TEST(OrvikAppTest, AStartWithoutServerSwitchEndsWithOneAndWritesNothing) {
  for (const QStringList& arguments : {QStringList{}, QStringList{"passage.qvh"}, QStringList{"/tmp/passage.qvh"}}) {
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    EXPECT_EQ(RunOrvik(arguments, config.path()), 1) << arguments.join(' ').toStdString();
    // isEmpty passes over dot files unless Hidden is given, so without it a new .config folder
    // would go unnoticed.
    EXPECT_TRUE(QDir(config.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
  }
}

TEST(OrvikAppTest, AutomationStartsLikeEmbedding) {
  EXPECT_FALSE(COrvikApp::IsServerStart({}));
  // A shortened switch and one without its slash or dash do not count; the loop below takes either
  // sign, and automation in either letter case.
  EXPECT_FALSE(COrvikApp::IsServerStart({"passage.qvh", "/Embed", "Embedding"}));
  for (const char* arg : {"/Embedding", "-Embedding", "/automation", "-Automation"})
    EXPECT_TRUE(COrvikApp::IsServerStart({arg, "passage.qvh"})) << arg;
  QTemporaryDir config;
  ASSERT_TRUE(config.isValid());
  const DEFAULT_FONTS saved = g_DefaultFonts;
  COrvikApp app;
  app.SetClassStorePath(config.filePath("ClassesRoot.ini"));
  // A refused start has to return before it registers anything: the store file is still absent
  // here and appears with the server start below.
  EXPECT_FALSE(app.InitInstance({"passage.qvh"}));
  EXPECT_FALSE(QFile::exists(config.filePath("ClassesRoot.ini")));
  EXPECT_TRUE(app.InitInstance({"/Automation"}));
  EXPECT_TRUE(QFile::exists(config.filePath("ClassesRoot.ini")));
  g_DefaultFonts = saved;
}

// Qt's own dialogs, such as the file dialog of a saved copy, speak the program's language.
TEST(OrvikAppTest, QtsOwnDialogsSpeakJapanese) {
  if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ja.qm")))
    GTEST_SKIP() << "Qt's Japanese translations are not installed";
  QTemporaryDir config;
  ASSERT_TRUE(config.isValid());
  const DEFAULT_FONTS saved = g_DefaultFonts;
  {
    // The scope ends the application object before the last check: its translation goes with it,
    // and translate gives back the English source text.
    COrvikApp app;
    app.SetClassStorePath(config.filePath("ClassesRoot.ini"));
    ASSERT_TRUE(app.InitInstance({"/Embedding"}));
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Save As"));
  }
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Save As"));
  g_DefaultFonts = saved;
}

// Both writing directions take the vertical Mincho, whatever the main program's profile says.
TEST(OrvikAppTest, TheDefaultFormatOfBothDirectionsIsTheVerticalMincho) {
  const LOGFONTA lf = COrvikApp::StartupDefaultFont();
  EXPECT_EQ(AnsiToWide(lf.lfFaceName), u"@ＭＳ 明朝");
  EXPECT_EQ(lf.lfHeight, -371);
  // LOGFONT angles are in tenths of a degree, so 2700 is a turn of 270 degrees; 128 below is the
  // Shift-JIS character set.
  EXPECT_EQ(lf.lfEscapement, 2700);
  EXPECT_EQ(lf.lfOrientation, 2700);
  EXPECT_EQ(lf.lfWidth, 0);
  EXPECT_EQ(lf.lfCharSet, 128);
  const DEFAULT_FONTS saved = g_DefaultFonts;
  COrvikApp::SetStartupDefaultFonts();
  for (BOOL bVertical : {FALSE, TRUE}) {
    LOGFONTA out{};
    GetDefaultFont(&out, bVertical);
    EXPECT_STREQ(out.lfFaceName, lf.lfFaceName);
    EXPECT_EQ(out.lfHeight, -371);
    EXPECT_EQ(out.lfEscapement, 2700);
  }
  g_DefaultFonts = saved;
}

TEST(OrvikAppTest, HelpOpensTheFileBesideTheProgramWhateverWasAsked) {
  COrvikApp app;
  app.SetProgramFolder(QStringLiteral("/opt/sheets"));
  std::vector<QString> opened;
  app.SetHelpOpener([&](const QString& path) { opened.push_back(path); });
  app.WinHelp(0, 11);
  app.WinHelp(1234, 1);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], QStringLiteral("/opt/sheets/Orvik.chm"));
  EXPECT_EQ(opened[1], opened[0]);
}

TEST(OrvikAppTest, TheConstructorSetsTheNumberingAndUnderlineDefaults) {
  COrvikApp app;
  EXPECT_EQ(app.m_DefaultNumbering.m_kasen->nNumberStyle, 1);
  EXPECT_EQ(app.m_DefaultNumbering.m_kasen->nNumberSize, 176);
  EXPECT_EQ(app.m_DefaultNumbering.m_kasen->nForcedNumber, -1);
  EXPECT_EQ(AnsiToWide(app.m_DefaultNumbering.m_kasen->szNumberFace), u"@ＭＳ 明朝");
  EXPECT_EQ(app.m_DefaultUnderline.m_nUnderlineWidth, 1);
  EXPECT_EQ(app.m_DefaultUnderline.m_nUnderlineStyle, 1);
  EXPECT_EQ(app.m_bKuntenPaletteShown, 0);
  EXPECT_EQ(GetOrvikApp(), &app);
}

// The main program writes these values at each of its starts; a start of the kunten editor
// over them, or a second one, leaves the store byte for byte as it was.
TEST(OrvikAppTest, StartsOfEitherProgramNeverRewriteTheOthersValues) {
  QTemporaryDir config;
  ASSERT_TRUE(config.isValid());
  const QString path = config.filePath("ClassesRoot.ini");
  const std::string server = "\"/opt/sheets/Orvik\"";
  {
    CClassStore store(path);
    store.WriteClassesRootValue(".qvh", "", "Orvik.Document");
    store.WriteClassesRootValue("Orvik.Document\\shell\\open\\command", "", server + " %1");
    store.WriteClassesRootValue("Orvik.Document", "", "ハルヴェルン\u3000セルミナ");
  }
  // The bytes are taken after the writing store has gone out of scope, so anything it writes at
  // its end is already in them.
  const QByteArray before = FileBytes(path);
  COrvikApp app;
  app.SetProgramFolder(QStringLiteral("/opt/sheets"));
  // Each pass opens the store anew, as a separate start would, so the second works from what the
  // first left in the file.
  for (int start = 0; start < 2; ++start) {
    CClassStore store(path);
    app.RegisterShellFileTypes(store);
  }
  EXPECT_EQ(FileBytes(path), before);
  CClassStore store(path);
  EXPECT_EQ(store.ClassOfExtension(".qvh"), "Orvik.Document");
}
