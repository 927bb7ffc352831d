// The office script's request loop over a stand-in insertion point (uno replaced by empty
// modules): what it asks soffice for, logged one call a line.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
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

// The paragraph margins the script set, in its calls to soffice.
QStringList MarginsSet(const QByteArray& requests) {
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
  return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts).filter("ParaLeftMargin");
}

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

}  // namespace
