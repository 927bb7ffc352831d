// The office script's request loop over a stand-in insertion point (uno replaced by empty
// modules): what it asks soffice for, logged one call a line.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "tests/support/OfficeScriptStandIn.h"

namespace {

// argv[1]: the log; argv[2]: the script. Object 0 is the point, 1 its paragraph format, 2 its
// font, 3 a range's paragraph format.
constexpr char kPoint[] = R"(

class Cursor:
    def __getattr__(self, name):
        def call(*args):
            log.write(" ".join([name] + [str(a) for a in args[:2]]) + "\n")
            return self if name.startswith(("create", "get")) else True
        return call

selection = office.Selection(types.SimpleNamespace(model=types.SimpleNamespace(Text=Cursor())))
server = office.Server.__new__(office.Server)
server.objects, server.ids, server.failure = {0: selection}, {}, None
server.reference(selection.paragraphs)
server.reference(selection.font)
server.reference(office.ParagraphFormat(lambda: [Cursor()]))
)";

QByteArray Request(int nObject, const char* pszKind, const char* pszMember, const QJsonArray& args = {}) {
  return QJsonDocument(QJsonObject{{"o", nObject}, {"k", pszKind}, {"m", pszMember}, {"a", args}})
             .toJson(QJsonDocument::Compact) +
         "\n";
}

QByteArray LeftIndent(int nObject, double points) { return Request(nObject, "put", "LeftIndent", {points}); }

// The script's calls to soffice at the point that name the member.
QStringList PointCalls(const QByteArray& requests, const QString& member) {
  QTemporaryDir dir;
  const QString script = dir.filePath("WordOffice.py");
  const QString log = dir.filePath("calls");
  if (!QFile::copy(":/convert/WordOffice.py", script)) return {"no script"};
  QProcess python;
  python.start("/usr/bin/python3", {"-c", OfficeScriptStandIn(2, kPoint), log, script});
  python.write(requests);
  python.closeWriteChannel();
  if (!python.waitForFinished(20000) || python.exitCode() != 0) return {"failed: " + python.readAllStandardError()};
  QFile file(log);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts).filter(member);
}

// The paragraph margins the script set, in its calls to soffice.
QStringList MarginsSet(const QByteArray& requests) { return PointCalls(requests, "ParaLeftMargin"); }

// A margin set again at the point asks soffice nothing while only typing went between; any
// other request may have moved the point or changed its paragraph, and a range is no point.
TEST(WordOfficeScriptTest, TheSameMarginAtThePointIsSetOnceWhileOnlyTypingGoesBetween) {
  if (!QFileInfo("/usr/bin/python3").isExecutable()) GTEST_SKIP() << "no python3";
  const QByteArray requests = LeftIndent(1, 10) + LeftIndent(1, 10) + Request(0, "call", "TypeText", {"a"}) +
                              Request(2, "put", "Name", {"x"}) + LeftIndent(1, 10) +
                              Request(0, "call", "TypeParagraph") + LeftIndent(1, 10) + LeftIndent(1, 20) +
                              Request(0, "call", "TypeBackspace") + LeftIndent(1, 20) + LeftIndent(3, 20) +
                              LeftIndent(3, 20) + LeftIndent(1, 20);
  EXPECT_EQ(MarginsSet(requests), (QStringList{"setPropertyValue ParaLeftMargin 353",
                                               "setPropertyValue ParaLeftMargin 706",
                                               "setPropertyValue ParaLeftMargin 706",
                                               "setPropertyValue ParaLeftMargin 706",
                                               "setPropertyValue ParaLeftMargin 706",
                                               "setPropertyValue ParaLeftMargin 706"}));
}

// Text typed at the point takes the font formats set on the point before it: soffice is asked to
// set them again only when they changed, or when a request other than typing and paragraph
// breaks may have moved the point.
TEST(WordOfficeScriptTest, ThePointsFontFormatsAreSetOnlyWhenTheyChange) {
  if (!QFileInfo("/usr/bin/python3").isExecutable()) GTEST_SKIP() << "no python3";
  const auto type = [](const char* text) { return Request(0, "call", "TypeText", {text}); };
  const QByteArray requests = Request(2, "put", "Name", {"x"}) + type("a") + type("b") + Request(2, "put", "Name", {"x"}) +
                              Request(0, "call", "TypeParagraph") + type("c") + Request(2, "put", "Name", {"y"}) +
                              type("d") + Request(0, "call", "TypeBackspace") + type("e");
  EXPECT_EQ(PointCalls(requests, "setPropertyValues").size(), 3);
  EXPECT_EQ(PointCalls(requests, "insertString").size(), 5);
}

// argv[1]: the log; argv[2]: the script. Object 0 is a table's range of two cells, whose
// ranges are logged as they are made, and the formats set on them.
constexpr char kTableRange[] = R"(

class Cells:
    def __init__(self, name):
        self.name = name
        log.write("range " + name + "\n")
    def setPropertyValue(self, name, value):
        log.write("set " + name + "\n")

class Table:
    def getCellNames(self):
        return ("A1", "B1")
    def getCellRangeByName(self, name):
        return Cells(name)

server = office.Server.__new__(office.Server)
server.objects, server.ids, server.failure = {}, {}, None
server.reference(office.Range(None, None, Table()).get_ParagraphFormat())
)";

// The paragraph formats of a table's range go to the range of all its cells at once, made once
// for them all.
TEST(WordOfficeScriptTest, ATableRangeSetsItsFormatsOnAllItsCellsAtOnce) {
  if (!QFileInfo("/usr/bin/python3").isExecutable()) GTEST_SKIP() << "no python3";
  QTemporaryDir dir;
  const QString script = dir.filePath("WordOffice.py");
  const QString log = dir.filePath("calls");
  ASSERT_TRUE(QFile::copy(":/convert/WordOffice.py", script));
  QProcess python;
  python.start("/usr/bin/python3", {"-c", OfficeScriptStandIn(2, kTableRange), log, script});
  python.write(LeftIndent(0, 0) + Request(0, "put", "RightIndent", {0}) + LeftIndent(0, 10));
  python.closeWriteChannel();
  ASSERT_TRUE(python.waitForFinished(20000) && python.exitCode() == 0) << python.readAllStandardError().toStdString();
  QFile file(log);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts),
            (QStringList{"range A1:B1", "set ParaLeftMargin", "set ParaRightMargin", "set ParaLeftMargin"}));
}

// argv[1]: a folder standing for the user's cache; argv[2]: the script. Each line of the output
// names a file found in a new profile after the step before it.
constexpr char kProfiles[] = R"(
import os, sys, types
for name in ("uno", "com", "com.sun", "com.sun.star", "com.sun.star.beans", "com.sun.star.connection"):
    sys.modules[name] = types.ModuleType(name)
sys.modules["com.sun.star.beans"].PropertyValue = object
sys.modules["com.sun.star.connection"].NoConnectException = Exception
office = types.ModuleType("office")
with open(sys.argv[2]) as source:
    exec(source.read(), office.__dict__)
os.environ["XDG_CACHE_HOME"] = sys.argv[1]

def found(step):
    profile = office.new_profile()
    print(step, " ".join(sorted(os.listdir(profile))) or "-")
    return profile

first = found("none")
for name in ("user", ".lock"):
    open(os.path.join(first, name), "w").close()
office.keep_profile(first)
found("kept")
second = found("kept")
open(os.path.join(second, "later"), "w").close()
office.keep_profile(second)
found("kept again")
prepared = office.prepared_profile()
os.chmod(prepared, 0o755)
found("open to others")
os.chmod(prepared, 0o700)
os.rename(prepared, prepared + ".real")
os.symlink(prepared + ".real", prepared)
found("a link")
)";

// A run copies the profile that the first run to end well left in the user's cache, without
// its lock; a later run does not replace it, and one that others may enter, or a link, is not
// taken.
TEST(WordOfficeScriptTest, ARunStartsFromACopyOfTheProfileTheFirstRunKept) {
  if (!QFileInfo("/usr/bin/python3").isExecutable()) GTEST_SKIP() << "no python3";
  QTemporaryDir dir;
  const QString script = dir.filePath("WordOffice.py");
  ASSERT_TRUE(QFile::copy(":/convert/WordOffice.py", script));
  QProcess python;
  // The run's own profiles go into the test's folder too.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("TMPDIR", dir.path());
  python.setProcessEnvironment(environment);
  python.start("/usr/bin/python3", {"-c", kProfiles, dir.filePath("cache"), script});
  ASSERT_TRUE(python.waitForFinished(20000) && python.exitCode() == 0) << python.readAllStandardError().toStdString();
  EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
            (QStringList{"none -", "kept user", "kept user", "kept again user", "open to others -", "a link -"}));
}

}  // namespace
