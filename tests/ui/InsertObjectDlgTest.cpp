// The insert-object dialog over a class store in a temporary file and fake servers.

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ClassStore.h"
#include "platform/OleClientItem.h"
#include "tests/support/FakeOleServer.h"
#include "tests/support/ScriptedMessages.h"
#include "ui/InsertObjectDlg.h"

namespace {

// The directory is declared before the store because the store's path is taken from it, and it is
// removed only after the store is gone. The messages and fake servers are shared by all dialogs
// that one test opens.
class InsertObjectDlgTest : public ::testing::Test {
 protected:
  // Served and insertable: the kunten passage. Insertable without a server: another editor's
  // object. Served but not insertable: a class that only opens files.
  InsertObjectDlgTest() : m_store(m_dir.filePath("ClassesRoot.ini")) {
    Register("Orvik.Document", ".qvh", "ハルヴェルン\u3000セルミナ", true);
    Register("Other.Document", ".oth", "Other", true);
    Register("Viewer.Document", ".vwr", "Viewer", false);
  }
  // Writes the chain that leads from a file to its class: the extension names the class, and the
  // class holds the user type, a CLSID entry and, if wanted, the Insertable mark. The CLSID is
  // just the class name in braces, which keeps it different for each class.
  void Register(const std::string& name, const std::string& extension, const std::string& userType, bool bInsertable) {
    m_store.WriteClassesRootValue(extension, "", name);
    m_store.WriteClassesRootValue(name, "", userType);
    m_store.WriteClassesRootValue(name + "\\CLSID", "", "{" + name + "}");
    // Viewer goes without this mark although it has a server, and the tests expect it neither in
    // the list nor accepted by its extension.
    if (bInsertable) m_store.WriteClassesRootValue(name + "\\Insertable", "", "");
  }
  // Returns the full path. The bytes are on disk by then, since the QFile closes as it goes out of
  // scope. The check is an EXPECT because an ASSERT can't be used in a function that returns a
  // value.
  std::string File(const char* name, const QByteArray& bytes = "<fo:root/>") {
    QFile file(m_dir.filePath(QString::fromUtf8(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName().toStdString();
  }
  // Runs the dialog with the script; its result.
  int Run(CInsertObjectDlg& dialog, const std::function<void(CInsertObjectDlg&)>& script) {
    // The script runs on the dialog that DoModal opens and has to end it through PressOK or
    // PressCancel. The cast to a reference throws if a dialog of another type opens.
    CScriptedDialogs scripted([&](CModalDialog& opened) { script(dynamic_cast<CInsertObjectDlg&>(opened)); });
    return dialog.DoModal();
  }
  // Gives an empty text when nothing was shown, so a case without a message compares like the
  // others.
  std::u16string LastMessage() const { return m_messages.m_shown.empty() ? u"" : m_messages.m_shown.back().text.str(); }

  QTemporaryDir m_dir;
  CClassStore m_store;
  CScriptedMessages m_messages;
  CFakeOleServer m_orvik{"Orvik.Document"};
  CFakeOleServer m_viewer{"Viewer.Document"};
};

TEST_F(InsertObjectDlgTest, OffersOnlyInsertableClassesWithAServer) {
  CInsertObjectDlg dialog(nullptr, &m_messages, m_store);
  EXPECT_EQ(Run(dialog,
                [](CInsertObjectDlg& d) {
                  EXPECT_TRUE(d.GetNewButton()->isChecked());
                  // The ASSERT keeps item(0) from being used on an empty list. It leaves only the
                  // lambda, not the test.
                  ASSERT_EQ(d.GetClassList()->count(), 1);
                  EXPECT_EQ(d.GetClassList()->item(0)->text(), QStringLiteral("ハルヴェルン\u3000セルミナ"));
                  EXPECT_EQ(d.GetClassList()->currentRow(), 0);
                  EXPECT_FALSE(d.GetFileEdit()->isEnabled());
                  EXPECT_TRUE(d.PressOK());
                }),
            IDOK);
  EXPECT_EQ(dialog.GetSelectionType(), CInsertObjectDlg::createNewItem);
  EXPECT_EQ(dialog.GetServerClassName(), "Orvik.Document");
  EXPECT_TRUE(m_messages.m_shown.empty());
}

TEST_F(InsertObjectDlgTest, NothingToOfferRefusesOk) {
  // Takes the server from the only class that had both a server and the Insertable mark, which
  // leaves the list empty.
  RegisterOleServer("Orvik.Document", nullptr);
  CInsertObjectDlg dialog(nullptr, &m_messages, m_store);
  EXPECT_EQ(Run(dialog,
                [](CInsertObjectDlg& d) {
                  EXPECT_EQ(d.GetClassList()->count(), 0);
                  // A refused OK leaves the dialog open, so the script has to cancel it.
                  EXPECT_FALSE(d.PressOK());
                  d.PressCancel();
                }),
            IDCANCEL);
  EXPECT_EQ(LastMessage(), u"挿入できるオブジェクトが登録されていません。");
}

// A refused file keeps the dialog open with a message that names the cause.
TEST_F(InsertObjectDlgTest, FilesAreTakenByTheClassOfTheirExtension) {
  // The class is registered for ".qvh", so accepting this file shows that the case of the
  // extension doesn't count.
  const std::string upper = File("PASSAGE.QVH");
  struct Case {
    std::string path;
    std::u16string message;  // empty: accepted
  };
  // An extension unknown to the store, a class without a server (.oth) and one without the
  // Insertable mark (.vwr) all get the same message; a missing file gets its own with the path.
  const Case cases[] = {
      {"", u"ファイル名を入力してください。"},
      {m_dir.filePath("missing.qvh").toStdString(), u"ファイルが見つかりません。\n" + m_dir.filePath("missing.qvh").toStdU16String()},
      {File("notes.txt"), u"このファイルの種類 (.txt) に対応するオブジェクトは登録されていません。"},
      {File("noextension"), u"このファイルの種類 (拡張子なし) に対応するオブジェクトは登録されていません。"},
      {File("other.oth"), u"このファイルの種類 (.oth) に対応するオブジェクトは登録されていません。"},
      {File("viewer.vwr"), u"このファイルの種類 (.vwr) に対応するオブジェクトは登録されていません。"},
      {upper, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The recorder serves all cases. Without this the accepted file, which shows nothing, would be
    // compared with the message of the case before it.
    m_messages.m_shown.clear();
    CInsertObjectDlg dialog(nullptr, &m_messages, m_store);
    const int result = Run(dialog, [&](CInsertObjectDlg& d) {
      d.GetFileButton()->setChecked(true);
      EXPECT_FALSE(d.GetClassList()->isEnabled());
      d.GetFileEdit()->setText(QString::fromStdString(c.path));
      // Cancelling only after a refusal lets the result tell the two outcomes apart: IDOK for an
      // accepted path, IDCANCEL for a refused one.
      if (!d.PressOK()) d.PressCancel();
    });
    EXPECT_EQ(result, c.message.empty() ? IDOK : IDCANCEL);
    EXPECT_EQ(LastMessage(), c.message);
  }
}

TEST_F(InsertObjectDlgTest, BrowseFillsThePath) {
  // The answer that the scripted open-file prompt gives when the browse button is clicked; nothing
  // is typed into the path box.
  m_messages.m_openPath = File("passage.qvh");
  CInsertObjectDlg dialog(nullptr, &m_messages, m_store);
  Run(dialog, [](CInsertObjectDlg& d) {
    d.GetFileButton()->setChecked(true);
    d.GetBrowseButton()->click();
    EXPECT_TRUE(d.PressOK());
  });
  EXPECT_EQ(dialog.GetSelectionType(), CInsertObjectDlg::insertFromFile);
  EXPECT_EQ(dialog.GetPathName(), m_messages.m_openPath);
  EXPECT_EQ(dialog.GetServerClassName(), "Orvik.Document");
}

// A new object starts empty, a file's object holds the file; both take the hidden run's data.
TEST_F(InsertObjectDlgTest, CreateItemRunsTheServerHidden) {
  m_orvik.m_hiddenExtent = SIZE{3000, 1000};
  const std::string path = File("passage.qvh", "<fo:root>kunten</fo:root>");
  for (bool bFromFile : {false, true}) {
    CInsertObjectDlg dialog(nullptr, &m_messages, m_store);
    Run(dialog, [&](CInsertObjectDlg& d) {
      if (bFromFile) {
        d.GetFileButton()->setChecked(true);
        d.GetFileEdit()->setText(QString::fromStdString(path));
      }
      EXPECT_TRUE(d.PressOK());
    });
    // The dialog is already closed here: CreateItem works from the choice that OK left in the
    // object.
    COleClientItem item;
    ASSERT_TRUE(dialog.CreateItem(&item));
    EXPECT_EQ(item.GetServerClassName(), "Orvik.Document");
    const std::string native(item.GetNativeData().begin(), item.GetNativeData().end());
    // "new" is what the fake server holds for a fresh object; for a file the bytes must arrive
    // unchanged.
    EXPECT_EQ(native, bFromFile ? "<fo:root>kunten</fo:root>" : "new");
    SIZE extent{};
    EXPECT_TRUE(item.GetExtent(&extent));
    EXPECT_EQ(extent.cx, 3000);
    // Only the last verb is checked, so the run must end with the hide verb on this very item.
    EXPECT_EQ(m_orvik.m_verbs.back(), std::make_pair(static_cast<COleClientItem*>(&item), OLEIVERB_HIDE));
  }
}

TEST_F(InsertObjectDlgTest, CreateItemFailsWhenTheServerOrTheFileFails) {
  const std::string path = File("passage.qvh");
  CInsertObjectDlg dialog(nullptr, &m_messages, m_store);
  Run(dialog, [&](CInsertObjectDlg& d) {
    d.GetFileButton()->setChecked(true);
    d.GetFileEdit()->setText(QString::fromStdString(path));
    EXPECT_TRUE(d.PressOK());
  });
  // With the file still in place, the hide verb is all that can make this call fail.
  m_orvik.m_failingVerbs = {OLEIVERB_HIDE};
  COleClientItem item;
  EXPECT_FALSE(dialog.CreateItem(&item));
  // Cleared so that the next failure comes from the missing file and not from the server again.
  m_orvik.m_failingVerbs.clear();
  // The path was valid when OK took it, but the file is needed again when the item is made, so
  // removing it in between must give false.
  ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
  COleClientItem second;
  EXPECT_FALSE(dialog.CreateItem(&second));
  EXPECT_FALSE(dialog.CreateItem(nullptr));
}

}  // namespace
