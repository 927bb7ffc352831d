#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>

#include <string>

#include "platform/OleClientItem.h"
#include "platform/OleDocument.h"
#include "platform/OleServerChannel.h"
#include "platform/OleServerSession.h"

namespace {

class CSavedDocument : public COleDocument {
 public:
  explicit CSavedDocument(std::string path) : m_path(std::move(path)) {}
  void UpdateAllViews(CView*, LPARAM, CObject*) override {}
  void SetModifiedFlag(BOOL) override {}
  std::string GetDocumentPath() const override { return m_path; }

 private:
  std::string m_path;
};

// What a server started for an item of the document finds in the variable ("unset" without it).
std::string FolderTheServerIsGiven(const std::string& documentPath) {
  QTemporaryDir dir;
  const QString seen = dir.filePath("seen");
  const QString server = dir.filePath("server");
  QFile script(server);
  if (!script.open(QIODevice::WriteOnly)) return "no server";
  script.write(QString("#!/bin/sh\nprintf '%s' \"${%1-unset}\" > '%2.part' && mv '%2.part' '%2'\n")
                   .arg(kOleDocumentFolderVariable, seen)
                   .toUtf8());
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  CSavedDocument document(documentPath);
  COleClientItem item(&document);
  item.CreateFromData("Orvik.Document", {'k'}, SIZE{100, 100}, {});
  COleServerSession session(server.toStdString(), &item, nullptr, FALSE);
  if (!session.Start()) return "not started";
  QDeadlineTimer deadline(10000);
  while (!QFile::exists(seen) && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  QFile file(seen);
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "nothing";
}

// The server learns where the user keeps the sheet, so that a copy saved from its window can go
// there; a sheet never saved names no folder, whatever the container's own environment holds.
TEST(OleServerSessionTest, TheServerIsGivenTheFolderOfTheDocument) {
  QTemporaryDir sheets;
  const QByteArray old = qgetenv(kOleDocumentFolderVariable);
  qputenv(kOleDocumentFolderVariable, "/stale");
  EXPECT_EQ(FolderTheServerIsGiven(sheets.filePath("sheet.qvf").toStdString()), sheets.path().toStdString());
  EXPECT_EQ(FolderTheServerIsGiven(""), "unset");
  if (old.isNull())
    qunsetenv(kOleDocumentFolderVariable);
  else
    qputenv(kOleDocumentFolderVariable, old);
}

}  // namespace
