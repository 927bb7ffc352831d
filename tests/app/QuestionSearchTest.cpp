/*
 * Runs the question search command against small test libraries and checks what it leaves of the
 * user's sheet. A test writes a sheet, opens it in the view, binds a library from a folder,
 * scripts the answer and searches; the library's record of the call then shows what it was sent,
 * and the sheet's bytes, texts, undo history, path and message boxes show what came of it. Bind
 * has to come before Answer, since it replaces the control functions and resets the answer. The
 * application object is shared beyond one test, so the fixture unloads the library and takes its
 * message service back at the end.
 */
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "app/commands/ViewCommands.h"
#include "app/desktop/VorelApp.h"
#include "elements/EditGraphic.h"
#include "elements/EditHaiten.h"
#include "elements/QuestionParts.h"
#include "platform/AnsiCodePage.h"
#include "platform/Module.h"
#include "resources/Resource.h"
#include "tests/app/ViewFixture.h"
#include "tests/support/FindralControl.h"
#include "tests/support/TestPaths.h"
#include "ui/CmdUI.h"

namespace {

constexpr char16_t kSearchError[] = u"検索処理でエラーが発生しました。";
constexpr char16_t kProgId[] = u"理科検索";
// Contains text outside ASCII, so the byte comparison of the information file also covers the high
// byte of each UTF-16 unit.
constexpr char16_t kSearchInfo[] = u"学年=3;単元=電流";

// The flag counts only together with an id: FillQuestion passes it on just for a nonzero nId, so
// an unregistered question cannot be marked changed here.
struct QUESTION {
  int nId;  // 0: unregistered
  const char16_t* text;
  int bChanged = 0;
};

std::string Utf8(const CStringW& s) { return QString::fromStdU16String(s.str()).toStdString(); }

// The search library bound from the stand-ins beside the tests, steered through their controls.
class QuestionSearchTest : public ViewFixture {
 protected:
  QuestionSearchTest() : m_app(*GetVorelApp()) { m_app.SetMessageService(&m_appMessages); }
  // The library goes first, while the message service is still set; the service is then detached
  // because m_appMessages dies with the fixture and the application would keep a pointer to it.
  ~QuestionSearchTest() override {
    m_app.FreeSearchLibrary();
    m_app.SetMessageService(nullptr);
    m_app.m_bHasSearchInfo = FALSE;
  }

  // Both function pointers are cleared before the early return, as they would otherwise point into
  // the library just unloaded. A folder that gives no library leaves them null, which the tests
  // use to tell that there is no call record.
  void Bind(const std::string& folder) {
    m_app.FreeSearchLibrary();
    m_app.SetProgramFolder(TestProgramDir() + "/findral/" + folder);
    m_app.LoadSearchLibrary();
    m_setAnswer = nullptr;
    m_getCall = nullptr;
    if (!m_app.m_hSearchLib) return;
    m_setAnswer = reinterpret_cast<FINDRALSETANSWER>(GetProcAddress(m_app.m_hSearchLib, "FindralSetAnswer"));
    m_getCall = reinterpret_cast<FINDRALGETCALL>(GetProcAddress(m_app.m_hSearchLib, "FindralGetCall"));
    // An all-zero answer means return value 0 and no files, so a test that forgets Answer gets a
    // failed search and not an earlier test's answer.
    FINDRAL_ANSWER none{};
    if (m_setAnswer) m_setAnswer(&none);
  }

  // A horizontal sheet of major questions, each with its text in its question part.
  static std::unique_ptr<CEditPrint> BuildSheet(const std::vector<QUESTION>& questions, bool bSearch = true) {
    // Starts from the default sheet for its settings, empties it of parts, then adds one blank
    // major question per entry before any text goes in. Majors are numbered from 1, so the entry
    // at index 0 fills major 1.
    auto print = std::make_unique<CEditPrint>();
    EXPECT_TRUE(CSheetReader().LoadDefaultPrint(print.get(), FALSE));
    for (CEditSentence* part : CollectParts(*print)) part->Delete();
    for (size_t i = 0; i < questions.size(); ++i) print->InsertMajorQuestion(nullptr, nullptr);
    for (size_t i = 0; i < questions.size(); ++i) FillQuestion(*print->FindMajorPart(int(i) + 1, 1), questions[i]);
    // Without these two strings the search command stays disabled, which the first test checks
    // with bSearch false.
    if (bSearch) {
      print->m_strSearchProgID = kProgId;
      print->m_strSearchInfo = kSearchInfo;
    }
    return print;
  }
  // A question with id 0 gets neither classification nor ids and so stays unregistered. The
  // classes 1 to 6 are all different, so the question list test can tell the first from the last.
  static void FillQuestion(CEditSentence& part, const QUESTION& question) {
    if (question.nId) {
      part.m_mondaiInfo.SetClassification(1, 2, 3, 4, 5, 6);
      part.m_mondaiInfo.SetIds(question.nId, 0, question.bChanged);
    }
    LOGFONTA lf{};
    GetDefaultFont(&lf, FALSE);
    // A negative lfHeight asks for a character height, a positive one for a cell height; abs keeps
    // the sign right whichever way the default is given.
    lf.lfHeight = -std::abs(GetDefaultHeight());
    for (char16_t c : std::u16string_view(question.text)) {
      auto* node = new CEditChar(c);
      node->SetLogFont(lf, nullptr);
      // Inserting before the last child keeps that child last and the text in order: with one
      // child present, the first character goes to index 0, the second to index 1.
      part.InsertChild(part.GetChildCount() - 1, node);
    }
  }
  std::string WriteSheet(const std::string& name, CEditPrint& print) {
    const std::string path = m_dir.filePath(QString::fromStdString(name)).toStdString();
    EXPECT_TRUE(WriteSheetXml(&print, path.c_str()));
    print.ClearPackFiles();
    return path;
  }
  std::string WriteSheet(const std::string& name, const std::vector<QUESTION>& questions) {
    return WriteSheet(name, *BuildSheet(questions));
  }
  // The user's sheet, opened from its file and shown.
  void OpenSheet(CEditPrint& print) {
    // The name is fixed, so opening again within a test rewrites the same file, and tests can
    // compare the document's path with user.qvp after a search.
    ASSERT_TRUE(m_doc.OpenDocument(WriteSheet("user.qvp", print)));
    m_view.SetAppSettings(&m_settings);
    m_view.resize(800, 600);
    m_view.show();
    m_view.OnInitialUpdate();
  }
  void OpenSheet(const std::vector<QUESTION>& questions) { OpenSheet(*BuildSheet(questions)); }
  // One undo group, for the search to clear: text typed at the start of the part, or of the
  // first part.
  void TypeSomething(CEditNode* pPart = nullptr) {
    // Without a part the caret stays where opening the sheet put it, at the start of the first
    // question.
    if (pPart) m_view.SetCaretNode(pPart->GetEditChildAt(0));
    m_view.TypeText(u"あ");
    // Exactly one group is needed so that a later count of 0 means the search cleared the history
    // and 1 means it did not.
    ASSERT_EQ(m_doc.GetHistory().GetGroupCount(), 1);
  }

  // The result goes beside the request's files when it is the echoed sheet, so that it finds
  // their side files.
  void Answer(int nReturn, const std::string& copyFrom, bool bWithFile = true, int nEcho = 0) {
    // A member holds the name, so the pointer in the answer stays valid through the search, and
    // tests can check afterwards that the result file was removed.
    m_resultPath = nEcho ? std::string("result.qvp") : m_dir.filePath("result.qvp").toStdString();
    const FINDRAL_ANSWER answer{nReturn, bWithFile ? m_resultPath.c_str() : nullptr,
                                copyFrom.empty() ? nullptr : copyFrom.c_str(), nEcho, 3};
    // Null when Bind found no library or no control function in it; callers that bind such folders
    // test m_setAnswer first.
    ASSERT_NE(m_setAnswer, nullptr);
    m_setAnswer(&answer);
  }
  // Needs a bound library. The record belongs to that library, so a reference to it must not be
  // kept across another Bind.
  const FINDRAL_CALL& Call() const { return *m_getCall(); }
  // Forgets earlier message boxes first, so Shown lists just those of this search.
  void Search() {
    m_messages.m_shown.clear();
    m_view.OnQuestionSearch();
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (const auto& shown : m_messages.m_shown) out.push_back(Utf8(shown.text));
    return out;
  }
  // The folder is taken from the information file's path as the library recorded it, so this says
  // something only after the library was called.
  bool SearchFolderExists() const {
    return QFileInfo(QString::fromUtf8(Call().szInfoFile)).dir().exists();
  }

  // The text of each question part in the sheet's order.
  std::vector<std::u16string> QuestionTexts() {
    // Takes characters alone; points nodes, pictures and other children are skipped, so the texts
    // compare equal whatever else a part holds.
    std::vector<std::u16string> out;
    for (CEditSentence* part : CollectParts(Root())) {
      if (part->m_nKind != CEditSentence::KindQuestion) continue;
      std::u16string text;
      for (CQVXMLNode* child : part->m_arrChildren)
        if (child->m_nType == NTYPE_EDITCHAR) text += child->m_strText.str();
      out.push_back(text);
    }
    return out;
  }

  CVorelApp& m_app;
  CScriptedMessages m_appMessages;
  FINDRALSETANSWER m_setAnswer = nullptr;
  FINDRALGETCALL m_getCall = nullptr;
  std::string m_resultPath;
};

const std::vector<QUESTION> kUserSheet = {{101, u"一問目"}, {102, u"二問目"}};
// Shares neither id nor text with kUserSheet, so a result taken over by mistake shows in the
// tree's bytes.
const std::vector<QUESTION> kResultSheet = {{201, u"新しい問"}};

TEST_F(QuestionSearchTest, TheCommandIsEnabledOnlyWithSearchData) {
  CViewCommands commands(&m_view);
  OpenSheet(*BuildSheet(kUserSheet, false));
  CCmdUI without(ID_QUESTION_SEARCH);
  EXPECT_TRUE(commands.OnCmdMsg(ID_QUESTION_SEARCH, CN_UPDATE_COMMAND_UI, &without));
  EXPECT_FALSE(without.m_bEnabled);
  OpenSheet(kUserSheet);
  CCmdUI with(ID_QUESTION_SEARCH);
  EXPECT_TRUE(commands.OnCmdMsg(ID_QUESTION_SEARCH, CN_UPDATE_COMMAND_UI, &with));
  EXPECT_TRUE(with.m_bEnabled);

  // Answer 2 is neither failure nor success: the call count shows that the command reached the
  // library, while the sheet stays as it is.
  Bind("proc");
  Answer(2, "");
  EXPECT_TRUE(commands.OnCmdMsg(ID_QUESTION_SEARCH, CN_COMMAND, nullptr));
  EXPECT_EQ(Call().nCalls, 1);
}

TEST_F(QuestionSearchTest, OnlyTheFirstEntryIsCalledAndNoEntryDoesNothing) {
  const struct {
    const char* folder;
    int entry;  // 0: none bound
  } cases[] = {{"proc20", 20}, {"proc2", 2}, {"proc", 1}, {"none", 0}, {"absent", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    OpenSheet(kUserSheet);
    Bind(c.folder);
    // A readable result is offered along with answer 2, so an unchanged sheet shows that the
    // return value decides and not the presence of a file.
    if (m_setAnswer) Answer(2, WriteSheet("source.qvp", kResultSheet));
    const Bytes before = TreeBytes();
    Search();
    // With no library loaded there is no record to read; the checks on the sheet below hold all
    // the same.
    if (m_getCall) {
      EXPECT_EQ(Call().nEntry, c.entry);
      EXPECT_EQ(Call().nCalls, c.entry ? 1 : 0);
    }
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(TreeBytes(), before);
    EXPECT_FALSE(m_doc.IsModified());
  }
}

// Every answer that is no success with a readable sheet leaves the sheet as it was; the undo
// history goes only when the read was reached.
TEST_F(QuestionSearchTest, FailedSearchesLeaveTheSheet) {
  const std::string notASheet = m_dir.filePath("not-a-sheet.qvp").toStdString();
  {
    QFile file(QString::fromStdString(notASheet));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The closing tag does not match the open element, so the XML parser has to reject the file.
    file.write("<print><unclosed></print>");
  }
  const std::string noMajor = DataPath("sheet-without-major-question.qvp");
  const struct {
    const char* name;
    int nReturn;
    std::string copyFrom;
    bool bWithFile;
    bool bRead;  // the read was reached: history cleared, search error shown
  } cases[] = {
      {"failure", 0, "", true, false},          {"other answer", 2, "", true, false},
      {"no file", 1, "", false, false},         {"unparsable result", 1, notASheet, true, true},
      {"missing result", 1, "", true, true},    {"no major question", 1, noMajor, true, true},
  };
  // The failures must look the same to the user whichever of the three entries the library offers.
  for (const char* folder : {"proc20", "proc2", "proc"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(folder) + ": " + c.name);
      OpenSheet(kUserSheet);
      Bind(folder);
      // The cases share one result name. A file left by the case before would turn "missing
      // result" into a result that can be read.
      QFile::remove(m_dir.filePath("result.qvp"));
      TypeSomething();
      // Typing has marked the document as modified; clearing the flag lets the check after the
      // search speak for the search alone.
      m_doc.SetModifiedFlag(FALSE);
      Answer(c.nReturn, c.copyFrom, c.bWithFile);
      const Bytes before = TreeBytes();
      // For entry 20 the sheet is also written to a temporary file, and that file's path must not
      // stay behind in the root.
      const CStringW rootPath = Root().m_strPath;
      Search();
      EXPECT_EQ(TreeBytes(), before);
      EXPECT_EQ(Root().m_strPath, rootPath);
      EXPECT_EQ(m_doc.GetPathName(), m_dir.filePath("user.qvp").toStdString());
      EXPECT_FALSE(m_doc.IsModified());
      EXPECT_EQ(m_doc.GetHistory().GetGroupCount(), c.bRead ? 0 : 1);
      const std::vector<std::string> shown = Shown();
      const bool bError = std::find(shown.begin(), shown.end(), Utf8(kSearchError)) != shown.end();
      // Return value 0 reports an error by itself, and so does a read that fails. Answer 2 stays
      // silent, as does a success that names no file.
      EXPECT_EQ(bError, c.nReturn == 0 || c.bRead);
      for (const auto& box : m_messages.m_shown)
        if (box.text == CStringW(kSearchError)) {
          EXPECT_EQ(box.caption, CStringW(kMessageCaption));
        }
      EXPECT_FALSE(SearchFolderExists());
    }
  }
}

TEST_F(QuestionSearchTest, TheLibrarySeesTheIdTheInformationFileAndTheQuestionList) {
  const std::vector<QUESTION> sheet = {{101, u"一"}, {0, u"二"}, {103, u"三", 1}};
  for (const char* folder : {"proc20", "proc2", "proc"}) {
    SCOPED_TRACE(folder);
    OpenSheet(sheet);
    Bind(folder);
    Answer(2, "");
    Search();
    const FINDRAL_CALL& call = Call();
    EXPECT_EQ(std::string(call.szProgId), WideToAnsi(kProgId));
    // The information file is UTF-16 with the byte order mark FF FE, low byte first: the character
    // 3 (U+0033) becomes 33 00.
    std::string info("\xFF\xFE", 2);
    for (char16_t unit : std::u16string_view(kSearchInfo)) {
      info.push_back(char(unit & 0xFF));
      info.push_back(char(unit >> 8));
    }
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(call.abInfo), size_t(call.nInfoBytes)), info);
    EXPECT_EQ(QFileInfo(QString::fromUtf8(call.szInfoFile)).fileName().left(3), "QVS");
    ASSERT_EQ(call.nNodes, 3);
    // The second question is unregistered, with id 0 in the sheet, and reaches the library as
    // 99980001.
    const int ids[] = {101, 99980001, 103};
    const int changed[] = {0, 0, 1};
    for (int i = 0; i < 3; ++i) {
      if (call.nEntry == 1) {
        // Entry 1 gets the id scaled by 100000 as a double: 101 becomes 10100000. The unregistered
        // id gives 9998000100000, too large for a 32-bit int but exact in a double, so comparing
        // for equality works.
        EXPECT_EQ(call.aNodes[i].dKey, ids[i] * 100000.0);
        EXPECT_EQ(call.aNodes[i].bChanged, changed[i]);
        continue;
      }
      const MONDAI_ID_NODE2& node = call.aNodes2[i];
      // Entries 2 and 20 get the classes as well; the unregistered question has 999 as its first
      // class and 0 as its last.
      EXPECT_EQ(node.anClass[0], i == 1 ? 999 : 1);
      EXPECT_EQ(node.anClass[5], i == 1 ? 0 : 6);
      EXPECT_EQ(node.nId, ids[i]);
      EXPECT_EQ(node.nSubId, 0);
      EXPECT_EQ(node.bChanged, changed[i]);
    }
    EXPECT_FALSE(SearchFolderExists());
  }
}

TEST_F(QuestionSearchTest, ASheetWithoutQuestionsSendsNothing) {
  OpenSheet(kUserSheet);
  Bind("proc");
  // A successful answer with a good result is ready, so a call count of zero comes from the
  // missing questions alone.
  Answer(1, WriteSheet("source.qvp", kResultSheet));
  for (CEditSentence* part : CollectParts(Root())) part->Delete();
  Search();
  EXPECT_EQ(Call().nCalls, 0);
  EXPECT_TRUE(Shown().empty());
}

// The current sheet goes to the library as a file with its side files; the library answers it
// back, so its picture can only be read while the side files are still there.
TEST_F(QuestionSearchTest, SheetFileOfTheLibraryWithEntry20) {
  std::unique_ptr<CEditPrint> sheet = BuildSheet(kUserSheet);
  {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString source = m_dir.filePath("source.png");
    ASSERT_TRUE(image.save(source));
    auto* picture = new CEditGraphic;
    CCoordMapper mapper;
    mapper.SetFromDC(nullptr, 100);
    ASSERT_TRUE(picture->LoadFile(source.toStdString(), &mapper));
    sheet->FindMajorPart(1, 1)->InsertChild(0, picture);
    // With the original gone, the picture can come back only from the side file written with the
    // sheet.
    QFile::remove(source);
  }
  OpenSheet(*sheet);
  Bind("proc20");
  TypeSomething();
  Answer(1, "", true, 1);
  Search();
  const FINDRAL_CALL& call = Call();
  EXPECT_TRUE(call.bSheetExisted);
  const QString sheetName = QFileInfo(QString::fromUtf8(call.szSheetFile)).fileName();
  // The library listed the folder during the call, one name per line; by now the folder itself is
  // gone.
  const QStringList during = QString::fromUtf8(call.szFolderFiles).split('\n', Qt::SkipEmptyParts);
  EXPECT_TRUE(during.contains(sheetName));
  // Side files are named after the sheet file: a sheet named abc.qvp has its first picture in
  // abc-01.png.
  EXPECT_TRUE(during.contains(QFileInfo(sheetName).completeBaseName() + "-01.png")) << during.join(' ').toStdString();
  EXPECT_FALSE(QFileInfo::exists(QString::fromUtf8(call.szSheetFile)));
  EXPECT_FALSE(SearchFolderExists());
  EXPECT_FALSE(QFileInfo::exists(QString::fromUtf8(call.szResultFile)));

  auto* picture = dynamic_cast<CEditGraphic*>(Root().FindDescendant(NTYPE_EDITGRAPHIC));
  ASSERT_NE(picture, nullptr);
  // A picture node alone would prove little; its bitmap shows that the side file was read before
  // the folder was removed.
  EXPECT_NE(picture->GetDib(), nullptr);
  // The typed character was never saved to user.qvp, so its return shows that the library was sent
  // the sheet as edited.
  EXPECT_EQ(QuestionTexts(), (std::vector<std::u16string>{u"あ一問目", u"二問目"}));
  EXPECT_EQ(m_doc.GetHistory().GetGroupCount(), 0);
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_EQ(m_doc.GetPathName(), m_dir.filePath("user.qvp").toStdString());
  EXPECT_TRUE(Shown().empty());
}

TEST_F(QuestionSearchTest, Entry20ReadsTheSheetFileItselfWhenTheLibraryAnswersWithIt) {
  OpenSheet(kUserSheet);
  Bind("proc20");
  Answer(1, "", true, 2);
  Search();
  // Here the result is the request's own sheet file, so it must still exist when the answer is
  // read and be gone afterwards.
  EXPECT_EQ(std::string(Call().szResultFile), std::string(Call().szSheetFile));
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_EQ(QuestionTexts(), (std::vector<std::u16string>{u"一問目", u"二問目"}));
  EXPECT_FALSE(SearchFolderExists());
}

// Without a temporary folder there is no information file: the system says why.
TEST_F(QuestionSearchTest, NoTemporaryFolderShowsTheSystemMessage) {
  OpenSheet(kUserSheet);
  Bind("proc");
  Answer(1, WriteSheet("source.qvp", kResultSheet));
  // A null array means the variable was not set, which differs from set but empty; the restore
  // below keeps that difference. It runs before the first ASSERT, which could leave the test
  // early.
  const QByteArray saved = qgetenv("TMPDIR");
  qputenv("TMPDIR", m_dir.filePath("missing").toLocal8Bit());
  const Bytes before = TreeBytes();
  Search();
  if (saved.isNull())
    qunsetenv("TMPDIR");
  else
    qputenv("TMPDIR", saved);
  EXPECT_EQ(Call().nCalls, 0);
  ASSERT_EQ(m_messages.m_shown.size(), 1u);
  EXPECT_FALSE(m_messages.m_shown[0].text.IsEmpty());
  EXPECT_EQ(m_messages.m_shown[0].caption, CStringW(kMessageCaption));
  EXPECT_EQ(TreeBytes(), before);
}

// A file-size limit of a few bytes stops the information file half written: the system says
// why, and neither the library nor the sheet is touched.
TEST_F(QuestionSearchTest, UnwritableInformationFileShowsTheSystemMessage) {
  for (const char* folder : {"proc20", "proc2", "proc"}) {
    SCOPED_TRACE(folder);
    OpenSheet(kUserSheet);
    Bind(folder);
    Answer(1, WriteSheet("source.qvp", kResultSheet));
    TypeSomething();
    m_doc.SetModifiedFlag(FALSE);
    const Bytes before = TreeBytes();
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error code that
    // the search can report.
    const sighandler_t handler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Four bytes hold the byte order mark and one character. Lowering just the soft limit allows
    // it to be raised again without privileges.
    small.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    Search();
    // Restored right after the search, before any check can leave the test or anything else has to
    // write a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, handler);
    EXPECT_EQ(Call().nCalls, 0);
    ASSERT_EQ(m_messages.m_shown.size(), 1u);
    EXPECT_EQ(m_messages.m_shown[0].text, CStringW(u"ファイルが大きすぎます"));
    EXPECT_EQ(m_messages.m_shown[0].caption, CStringW(kMessageCaption));
    EXPECT_EQ(TreeBytes(), before);
    EXPECT_EQ(m_doc.GetHistory().GetGroupCount(), 1);
    EXPECT_FALSE(m_doc.IsModified());
  }
}

TEST_F(QuestionSearchTest, Entry20FailureKeepsPathAndModifiedFlag) {
  OpenSheet(kUserSheet);
  Bind("proc20");
  // Run with the flag both off and on, since a search that always cleared or always set it would
  // pass one of the two.
  for (BOOL bModified : {FALSE, TRUE}) {
    m_doc.SetModifiedFlag(bModified);
    const CStringW rootPath = Root().m_strPath;
    Answer(0, "");
    Search();
    EXPECT_EQ(m_doc.IsModified(), bModified);
    EXPECT_EQ(Root().m_strPath, rootPath);
    EXPECT_TRUE(Root().m_arrPackFiles.empty());
    // Shows that the sheet file really was written for this call, so the unchanged path above
    // means something.
    EXPECT_TRUE(Call().bSheetExisted);
    EXPECT_FALSE(SearchFolderExists());
  }
}

// The result replaces the sheet; a question the user changed, or one the result does not
// register, stays in the user's version at the result's place.
TEST_F(QuestionSearchTest, Entry2KeepsTheUsersParts) {
  OpenSheet({{101, u"自作一", 1}, {102, u"旧二"}, {103, u"旧三"}, {0, u"自作五"}});
  Bind("proc2");
  // Question 102 is unchanged and comes from the result, 101 is changed and keeps the user's text
  // at the result's second place, 104 is new. The result's unregistered fourth gives way to the
  // user's unregistered one, and 103, absent from the result, goes.
  Answer(1, WriteSheet("source.qvp", {{102, u"新二"}, {101, u"庫一"}, {104, u"新四"}, {0, u"庫五"}}));
  Root().SetFieldSequence(1, FALSE);
  Search();
  EXPECT_EQ(QuestionTexts(), (std::vector<std::u16string>{u"新二", u"自作一", u"新四", u"自作五"}));
  EXPECT_EQ(Root().m_nFieldSequence, 1);
  std::vector<int> majors;
  for (CEditSentence* part : CollectParts(Root()))
    if (part->m_nKind == CEditSentence::KindQuestion) majors.push_back(part->m_nMajor);
  EXPECT_EQ(majors, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(m_resultPath)));
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_FALSE(SearchFolderExists());
}

// The user's points come back at their index only where the new part has children beyond it.
TEST_F(QuestionSearchTest, Entry2RestoresPointsBelowTheChildCount) {
  OpenSheet({{101, u"一二三四五"}, {102, u"六七八九十"}});
  for (int major : {1, 2}) {
    CEditSentence* part = Root().FindMajorPart(major, 1);
    auto* points = dynamic_cast<CEditHaiten*>(part->FindDescendant(NTYPE_EDITHAITEN));
    ASSERT_NE(points, nullptr);
    points->m_haiten.m_nForm = HAITEN_INFO::FormPlain;
    // Totals 8 and 9 tell the two questions' points apart from each other.
    points->m_haiten.m_nTotal = 7 + major;
    points->m_bHidden = 0;
    MoveChildTo(*part, points, 3);
  }
  Bind("proc2");
  Answer(1, WriteSheet("source.qvp", {{101, u"長い問題文"}, {102, u"短"}}));
  Search();
  auto pointsOf = [&](int major) {
    std::vector<std::pair<int, int>> found;  // index, total
    CEditSentence* part = Root().FindMajorPart(major, 1);
    for (int i = 0; i < part->GetChildCount(); ++i)
      if (auto* points = dynamic_cast<CEditHaiten*>(part->GetChildAt(i))) found.emplace_back(i, points->m_haiten.m_nTotal);
    return found;
  };
  // The first result text has five characters, so index 3 exists and the points with total 8
  // return there. The second has one character, too few children for index 3, so it keeps a points
  // node of its own without the 9.
  EXPECT_EQ(pointsOf(1), (std::vector<std::pair<int, int>>{{3, 8}}));
  EXPECT_EQ(Root().FindMajorPart(1, 1)->m_haiten.m_nTotal, 8);
  EXPECT_EQ(pointsOf(2).size(), 1u);
  EXPECT_NE(pointsOf(2)[0].second, 9);
  EXPECT_EQ(Root().FindMajorPart(1, 1)->GetChildAt(3)->ToEditNode()->m_bHidden, 0);
}

// Changed parts stay, unchanged ones the result dropped go, new ones come in before the part
// found; the field sequence is applied again.
TEST_F(QuestionSearchTest, MergeKeepsChangedPartsAndAddsNewOnes) {
  OpenSheet({{101, u"自作一", 1}, {102, u"旧二"}, {103, u"旧三"}});
  Root().SetFieldSequence(1, FALSE);
  Bind("proc");
  TypeSomething();
  // Question 101 is missing here but changed, so it stays; 102 is missing and unchanged, so it
  // goes. 103 is in both and keeps the user's text, while 109 and 108 are added.
  Answer(1, WriteSheet("source.qvp", {{109, u"新九"}, {103, u"庫三"}, {108, u"新八"}}));
  Search();
  // Question 8 comes in before the last part found, the explanation of question 3, so the
  // regrouped questions put it after question 3.
  EXPECT_EQ(QuestionTexts(), (std::vector<std::u16string>{u"新九", u"あ自作一", u"旧三", u"新八"}));
  EXPECT_EQ(Root().m_nFieldSequence, 1);
  int lastQuestion = -1, firstField = -1;
  for (int i = 0; i < Root().GetChildCount(); ++i) {
    const CEditSentence* part = AsQuestionPart(Root().GetChildAt(i));
    if (part && part->m_nKind == CEditSentence::KindQuestion) lastQuestion = i;
    if (part && part->m_nKind == CEditSentence::KindAnswerField && firstField < 0) firstField = i;
  }
  // Field sequence 1 groups parts by kind, so the last question part has to stand before the first
  // answer field, the merged ones included.
  EXPECT_LT(lastQuestion, firstField);
  EXPECT_EQ(m_doc.GetHistory().GetGroupCount(), 0);
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(m_resultPath)));
  EXPECT_FALSE(SearchFolderExists());
}

// New parts in a row come in in the result's order, at the start and after a part found.
TEST_F(QuestionSearchTest, MergeKeepsTheOrderOfNewPartsInARow) {
  // Several new parts in a row would expose an insertion that turns them round, giving 107, 106,
  // 105 in the first case.
  const struct {
    const char* name;
    std::vector<QUESTION> result;
    std::vector<std::u16string> expected;
  } cases[] = {
      {"at the start", {{105, u"新五"}, {106, u"新六"}, {107, u"新七"}, {101, u"庫一"}}, {u"新五", u"新六", u"新七", u"自作一"}},
      {"after a part found", {{101, u"庫一"}, {105, u"新五"}, {106, u"新六"}}, {u"自作一", u"新五", u"新六"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenSheet({{101, u"自作一", 1}});
    Bind("proc");
    Answer(1, WriteSheet("source.qvp", c.result));
    Search();
    EXPECT_EQ(QuestionTexts(), c.expected);
    EXPECT_TRUE(Shown().empty());
  }
}

// The only major question is dropped and the result's major matches a minor question: such a
// sheet could not be saved, so the merge is refused.
TEST_F(QuestionSearchTest, MergeThatLeavesNoMajorQuestionIsRefused) {
  std::unique_ptr<CEditPrint> sheet = BuildSheet({{101, u"大問"}});
  sheet->InsertMinorQuestion(1, nullptr, nullptr);
  // The minor question carries the id of the result's major question, so that one counts as found
  // and is not added, while the unchanged major 101 is dropped: no major would be left.
  FillQuestion(*sheet->FindMinorPart(1, 1, 1), {105, u"小問"});
  OpenSheet(*sheet);
  Bind("proc");
  TypeSomething(Root().FindMinorPart(1, 1, 1));
  Answer(1, WriteSheet("source.qvp", {{105, u"別の大問"}}));
  // Taken after the typing, so the refused merge must also keep the user's unsaved text.
  const Bytes before = TreeBytes();
  Search();
  EXPECT_EQ(TreeBytes(), before);
  EXPECT_EQ(Shown(), std::vector<std::string>{Utf8(kSearchError)});
  // The history is gone even though the sheet is unchanged, because the result had already been
  // read when the merge was refused.
  EXPECT_EQ(m_doc.GetHistory().GetGroupCount(), 0);
  EXPECT_GE(Root().GetMajorQuestionCount(), 1);
  EXPECT_FALSE(SearchFolderExists());
}

}  // namespace
