// The kanbun groups of a Word export through the office child are drawn by hidden runs of the
// built kunten editor side by side; what the child gets is what it got when they ran one after
// another, and nothing of the runs stays. The child is a stand-in that logs each request, with
// every picture handed over replaced by a digest of its bytes.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>


#include <string>
#include <vector>

#include "convert/WordOffice.h"
#include "convert/WordWriter.h"
#include "elements/EditKan.h"
#include "elements/EditPrint.h"
#include "model/CoordMapper.h"
#include "model/EditChar.h"
#include "model/FoIdCounters.h"
#include "model/GdiCache.h"
#include "model/LayoutDC.h"
#include "platform/DispatchRegistry.h"
#include "platform/OleDispatchDriver.h"
#include "platform/OleDispatchException.h"
#include "platform/OleLocalServer.h"
#include "tests/convert/WriterLog.h"
#include "tests/support/TestPaths.h"
#include "xmlformat/SheetReader.h"
#include "tests/support/LiveChildren.h"

namespace {

// argv[1]: the log; argv[2]: the requests answered before the stand-in ends, 0 for all.
constexpr char kStandIn[] = R"(
import hashlib, json, sys
log = open(sys.argv[1], "a")
left = int(sys.argv[2]) or -1
print(json.dumps({"v": "ready"}), flush=True)
n = 0
for line in sys.stdin:
    request = json.loads(line)
    request["a"] = ["png " + hashlib.sha256(open(a, "rb").read()).hexdigest()
                    if isinstance(a, str) and a.endswith(".png") else a for a in request.get("a", [])]
    log.write(json.dumps(request, sort_keys=True) + "\n")
    log.flush()
    if request.get("q"):
        continue
    if left == 0:
        sys.exit(0)
    left -= 1
    n += 1
    print(json.dumps({"o": n}), flush=True)
)";

// The kunten editor, failing for the group of the character given.
constexpr char kFailingFor[] = R"(#!/usr/bin/python3
import os, sys
text = open(sys.argv[2], "rb").read().decode("cp932", "replace")
if "%1" in text or "&#%2;" in text or "&#x%3;" in text.upper():
    sys.exit(1)
os.execv("%4", ["%4"] + sys.argv[1:])
)";

constexpr char16_t kGroups[] = u"之也乎矣";

// The class served by a local server, but not as one: its groups are drawn one after another.
class COneAtATime : public COleServerLink {
 public:
  explicit COneAtATime(COleLocalServer& server) : m_server(server) {}
  BOOL DoVerb(COleClientItem* pItem, LONG nVerb, CView* pView) override { return m_server.DoVerb(pItem, nVerb, pView); }
  void Close(COleClientItem* pItem, OLECLOSE dwCloseOption) override { m_server.Close(pItem, dwCloseOption); }
  void Release(COleClientItem* pItem) override { m_server.Release(pItem); }
  DWORD GetMiscStatus(const std::string& className, DVASPECT nAspect) override {
    return m_server.GetMiscStatus(className, nAspect);
  }
  BOOL IsBlank(const COleClientItem* pItem) override { return m_server.IsBlank(pItem); }

 private:
  COleLocalServer& m_server;
};

struct EXPORTED {
  QStringList requests;
  QStringList leftOut;
  std::vector<int> kanbunLeftOut;  // as the writer numbers the groups
};

// Session folders go into a temporary folder of the test's own.
class KanbunExportTest : public ::testing::Test {
 protected:
  KanbunExportTest() : m_oldTmp(qgetenv("TMPDIR")) {
    QDir(m_dir.path()).mkpath("tmp");
    qputenv("TMPDIR", m_dir.filePath("tmp").toLocal8Bit());
  }
  ~KanbunExportTest() override {
    if (m_oldTmp.isNull())
      qunsetenv("TMPDIR");
    else
      qputenv("TMPDIR", m_oldTmp);
    RegisterOleServer("Orvik.Document", nullptr);
    CDispatchRegistry::Revoke("Word.Application");
    g_bVerticalWriting = m_bSavedVertical;
  }
  void SetUp() override {
    if (!QFileInfo("/usr/bin/python3").isExecutable()) GTEST_SKIP() << "no python3";
    if (!QFile::exists(QString::fromStdString(m_orvik))) GTEST_SKIP() << "Orvik is not built here";
    ASSERT_TRUE(CSheetReader().LoadDefaultPrint(&m_sheet, TRUE));
    // A kanji before each block ends the group before it.
    CEditNode* part = m_sheet.GetEditChildAt(0);
    for (const char16_t* c = kGroups; *c; ++c) {
      part->InsertChild(part->GetChildCount() - 1, new CEditChar(u'曰'));
      auto* block = new CEditKan;
      CEditChar kanji(*c);
      block->CreatePartsFromChar(&kanji, FALSE);
      part->InsertChild(part->GetChildCount() - 1, block);
    }
    CLayoutDC dc;
    CCoordMapper mapper;
    m_sheet.Measure(&dc, &mapper, nullptr);
    EDIT_LAYOUT_PARAM arrange{};
    m_sheet.Arrange(&arrange, 0);
  }

  // The requests the stand-in got, and the writer's lines of what it left out.
  EXPORTED Export(COleServerLink* pServer, int nAnswered = 0) {
    const QString log = m_dir.filePath(QString("requests%1").arg(++m_nExports));
    CDispatchRegistry::Register("Word.Application", [log, nAnswered] {
      return CWordOffice::Start("/usr/bin/python3", {"-c", kStandIn, log, QString::number(nAnswered)}, 10000, 10000);
    });
    RegisterOleServer("Orvik.Document", pServer);
    EXPORTED exported;
    {
      CWriterLog writerLog;
      COleDispatchDriver app;
      EXPECT_TRUE(app.CreateDispatch("Word.Application"));
      try {
        COleDispatchDriver document = app.InvokeForDispatch("Documents.Add", {COleVariant::Missing(), COleVariant::Missing()});
        CWordWriter writer(&m_sheet, m_sheet.m_nReserved0);
        writer.ConvertToWord(document, FO_ID_COUNTERS(), nullptr);
        exported.kanbunLeftOut = writer.GetKanbunLeftOut();
      } catch (const COleDispatchException&) {
      }
      exported.leftOut = CWriterLog::Lines();
    }
    QFile file(log);
    if (file.open(QIODevice::ReadOnly)) exported.requests = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    return exported;
  }
  std::string FailingFor(char16_t c) {
    const QString path = m_dir.filePath("failing-orvik");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QString(kFailingFor)
                   .arg(QString(QChar(c)))
                   .arg(int(c))
                   .arg(QString::number(int(c), 16).toUpper())
                   .arg(QString::fromStdString(m_orvik))
                   .toUtf8());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path.toStdString();
  }
  static QStringList Inserted(const EXPORTED& exported) { return exported.requests.filter("AddOLEObject"); }
  int SessionFolders() const {
    return int(QDir(m_dir.filePath("tmp")).entryList({"qr-ole-*"}, QDir::Dirs | QDir::NoDotAndDotDot).size());
  }

  const int m_bSavedVertical = g_bVerticalWriting;
  QTemporaryDir m_dir;
  QByteArray m_oldTmp;
  std::string m_orvik = BuildPath("Orvik");
  CEditPrint m_sheet;
  int m_nExports = 0;
};

TEST_F(KanbunExportTest, SideBySideTheChildGetsWhatItGotOneAfterAnother) {
  COleLocalServer orvik(m_orvik);
  COneAtATime oneAtATime(orvik);
  const EXPORTED alone = Export(&oneAtATime);
  const EXPORTED together = Export(&orvik);
  EXPECT_EQ(together.requests, alone.requests);
  EXPECT_TRUE(together.leftOut.isEmpty()) << together.leftOut.join('\n').toStdString();
  EXPECT_TRUE(together.kanbunLeftOut.empty());
  const QStringList inserted = Inserted(together);
  ASSERT_EQ(inserted.size(), 4);
  QStringList pictures;
  for (const QString& request : inserted) pictures << request.section("png ", 1).section('"', 0, 0);
  pictures.removeDuplicates();
  EXPECT_EQ(pictures.size(), 4) << "each group has its own picture";
  EXPECT_EQ(LiveChildren(), 0);
  EXPECT_EQ(SessionFolders(), 0);
}

// The failing group is left out with the writer's line for it, as one after another; the
// others are placed.
TEST_F(KanbunExportTest, AFailingRunLeavesOutItsGroupAlone) {
  COleLocalServer failing(FailingFor(u'乎'));
  COneAtATime oneAtATime(failing);
  const EXPORTED alone = Export(&oneAtATime);
  const EXPORTED together = Export(&failing);
  EXPECT_EQ(together.requests, alone.requests);
  ASSERT_EQ(together.leftOut.size(), 1);
  EXPECT_EQ(together.leftOut, alone.leftOut);
  EXPECT_TRUE(together.leftOut[0].contains("the kunten editor drew no picture")) << together.leftOut[0].toStdString();
  EXPECT_EQ(together.kanbunLeftOut, std::vector<int>{3}) << "the third group of the sheet";
  EXPECT_EQ(alone.kanbunLeftOut, together.kanbunLeftOut);
  EXPECT_EQ(Inserted(together).size(), 3);
  EXPECT_EQ(LiveChildren(), 0);
  EXPECT_EQ(SessionFolders(), 0);
}

// The child ending in the middle of the export ends the runs not taken with it.
TEST_F(KanbunExportTest, AnExportThatBreaksOffLeavesNoRunBehind) {
  COleLocalServer orvik(m_orvik);
  const EXPORTED broken = Export(&orvik, 3);
  EXPECT_TRUE(Inserted(broken).isEmpty());
  EXPECT_FALSE(broken.leftOut.isEmpty());
  EXPECT_EQ(LiveChildren(), 0);
  EXPECT_EQ(SessionFolders(), 0);
}

}  // namespace
