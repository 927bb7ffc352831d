/*
 * Runs the application's registration against a class store kept in a temporary ini file and
 * checks what ends up there. One test records each write as it passes into the store and compares
 * the whole sequence, so a changed order fails as surely as a changed value. The other gives the
 * sheet extension different earlier owners and reads back who holds it afterwards. The fixture
 * sets the program folder first, because the expected commands and icon paths are built from it.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "app/desktop/VorelApp.h"
#include "platform/ClassStore.h"
#include "platform/OrvikClassId.h"

namespace {

using Write = std::tuple<std::string, std::string, bool>;  // key, value, value set

// A store in a temporary file that also keeps the order of the writes.
class RecordingStore : public CClassStore {
 public:
  explicit RecordingStore(const QString& path) : CClassStore(path) {}
  std::vector<Write> writes;

 protected:
  // Notes the write before passing it on, so the list holds it whatever the base class answers.
  // The value's name is not kept: writes under one key that differ only in name look alike in the
  // list.
  BOOL Store(const std::string& key, const std::string& name, const std::string& value, BOOL bSet) override {
    writes.emplace_back(key, value, bSet != FALSE);
    return CClassStore::Store(key, name, value, bSet);
  }
};

class RegistrationTest : public ::testing::Test {
 protected:
  RegistrationTest() : m_app(*GetVorelApp()), m_store(m_dir.filePath("ClassesRoot.ini")) {
    // The space in the folder name makes the quotes around the program paths in the expected
    // commands matter.
    m_folder = m_dir.filePath("Program Files/QR 70").toStdString();
    m_app.SetProgramFolder(m_folder);
  }
  std::string Default(const std::string& key) const {
    std::string value;
    return m_store.QueryDefaultValue(key, &value) ? value : "<none>";
  }

  CVorelApp& m_app;
  // Declared before m_store, whose file path is taken from it during construction.
  QTemporaryDir m_dir;
  RecordingStore m_store;
  std::string m_folder;
};

TEST_F(RegistrationTest, ServerAndFileTypeKeysInOrder) {
  m_app.RegisterOrvikServer(m_store);
  m_app.RegisterFileTypes(m_store, TRUE);
  const std::string orvik = m_folder + "/Orvik";
  const std::string qr70 = m_folder + "/QR70";
  const std::string user = "ハルヴェルン\u3000セルミナ";
  const std::string clsid = std::string("CLSID\\") + kOrvikDocumentClsid;
  const std::vector<Write> expected = {
      {".qvh", "Orvik.Document", true},
      {"Orvik.Document\\shell\\open\\command", "\"" + orvik + "\" %1", true},
      {"Orvik.Document", user, true},
      {"Orvik.Document\\protocol\\StdFileEditing\\server", "\"" + orvik + "\"", true},
      {"Orvik.Document\\protocol\\StdFileEditing\\verb\\0", "&Edit", true},
      {"Orvik.Document\\Insertable", "", false},
      {"Orvik.Document\\CLSID", kOrvikDocumentClsid, true},
      {clsid, user, true},
      {clsid + "\\DefaultIcon", orvik + ",1", true},
      {clsid + "\\LocalServer32", "\"" + orvik + "\"", true},
      {clsid + "\\ProgId", "Orvik.Document", true},
      {clsid + "\\MiscStatus", "32", true},
      {clsid + "\\AuxUserType\\3", "Orvik", true},
      {clsid + "\\AuxUserType\\2", user, true},
      {clsid + "\\Insertable", "", false},
      {clsid + "\\verb\\1", "&Open,0,2", true},
      {clsid + "\\verb\\0", "&Edit,0,2", true},
      {clsid + "\\InprocHandler32", "ole32.dll", true},
      {"QR70.Document", "ロヴェナ", true},
      {"QR70.Document\\DefaultIcon", qr70 + ",0", true},
      {"QR70.Document\\shell\\open\\command", "\"" + qr70 + "\" \"%1\"", true},
      {".qvf", "QR70.Document", true},
  };
  EXPECT_EQ(m_store.writes, expected);
  // The write with its flag false still creates the key, but leaves it without a default value.
  EXPECT_TRUE(m_store.KeyExists(clsid + "\\Insertable"));
  EXPECT_EQ(Default(clsid + "\\Insertable"), "<none>");
  EXPECT_EQ(m_store.InsertableClasses(), std::vector<std::string>{"Orvik.Document"});
}

TEST_F(RegistrationTest, SheetExtensionTakenOnlyWhenFreeOrOurs) {
  struct Case {
    const char* before;  // nullptr: no value
    const char* after;
  };
  for (const Case& c : {Case{nullptr, "QR70.Document"}, Case{"", "QR70.Document"},
                        Case{"QR70.Document", "QR70.Document"}, Case{"Other.Sheet", "Other.Sheet"}}) {
    // A new store for each case, so that no owner of the extension carries over from the case
    // before.
    QTemporaryDir dir;
    CClassStore store(dir.filePath("ClassesRoot.ini"));
    // With nullptr the extension is never written, while "" gives it an empty value; both count as
    // free and end as QR70.Document, whereas Other.Sheet stays.
    if (c.before) store.SetClassesRootKey(".qvf", c.before);
    m_app.RegisterFileTypes(store, FALSE);
    std::string value;
    ASSERT_TRUE(store.QueryDefaultValue(".qvf", &value));
    EXPECT_EQ(value, c.after) << (c.before ? c.before : "none");
    // FALSE leaves out the icon key, which the TRUE of the other test writes; the open command is
    // registered either way, even when another class keeps the extension.
    EXPECT_FALSE(store.KeyExists("QR70.Document\\DefaultIcon"));
    EXPECT_TRUE(store.QueryDefaultValue("QR70.Document\\shell\\open\\command", &value));
  }
}

}  // namespace
