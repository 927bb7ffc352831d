/*
 * Checks a store of class registration entries kept in an ini file, by writing keys and values
 * through it and asking for them back. One test drops the store and opens a second on the same
 * path, so the answers must come from disk. Each test gets a fresh temporary directory, so no
 * entries carry over.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/ClassStore.h"

namespace {

class ClassStoreTest : public ::testing::Test {
 protected:
  QString Path() const { return m_dir.filePath("ClassesRoot.ini"); }
  QTemporaryDir m_dir;
};

TEST_F(ClassStoreTest, ValuesAndKeysSurviveAReopen) {
  {
    CClassStore store(Path());
    store.WriteClassesRootValue("Orvik.Document", "", "ハルヴェルン\u3000セルミナ");
    store.WriteClassesRootValue("Orvik.Document\\Insertable", "", "");
    EXPECT_TRUE(store.SetClassesRootKey("Orvik.Document\\Named", "v", "Name"));
    store.WriteClsidValue("{1}", "verb\\0", "", "&Edit,0,2");
  }
  CClassStore store(Path());
  std::string value;
  ASSERT_TRUE(store.QueryDefaultValue("Orvik.Document", &value));
  EXPECT_EQ(value, "ハルヴェルン\u3000セルミナ");
  EXPECT_TRUE(store.KeyExists("Orvik.Document\\Insertable"));
  EXPECT_FALSE(store.QueryDefaultValue("Orvik.Document\\Insertable", &value));
  EXPECT_FALSE(store.QueryDefaultValue("Orvik.Document\\Named", &value));  // named, not the default
  // WriteClsidValue puts its entry below CLSID, so class {1} with its subkey is read back under
  // CLSID\{1}. That parent key exists too, though nothing was written to it directly.
  ASSERT_TRUE(store.QueryDefaultValue("CLSID\\{1}\\verb\\0", &value));
  EXPECT_EQ(value, "&Edit,0,2");
  EXPECT_TRUE(store.KeyExists("CLSID\\{1}"));
  EXPECT_FALSE(store.KeyExists("Missing"));
}

TEST_F(ClassStoreTest, KeyOnlyWriteKeepsAnExistingValue) {
  CClassStore store(Path());
  store.WriteClassesRootValue("A", "", "x");
  store.WriteClassesRootValue("A", "", "");
  std::string value;
  ASSERT_TRUE(store.QueryDefaultValue("A", &value));
  EXPECT_EQ(value, "x");
}

TEST_F(ClassStoreTest, InsertableClassesAndExtensions) {
  CClassStore store(Path());
  store.WriteClassesRootValue(".qvh", "", "Orvik.Document");
  store.WriteClassesRootValue("Orvik.Document\\Insertable", "", "");
  store.WriteClassesRootValue("Orvik.Document\\CLSID", "", "{1}");
  store.WriteClassesRootValue("NoClsid\\Insertable", "", "");
  store.WriteClassesRootValue("NotInsertable\\CLSID", "", "{2}");
  // NoClsid has no CLSID and NotInsertable has no Insertable key, so only the class with both is
  // listed.
  EXPECT_EQ(store.InsertableClasses(), std::vector<std::string>{"Orvik.Document"});
  EXPECT_EQ(store.ClassOfExtension(".qvh"), "Orvik.Document");
  EXPECT_EQ(store.ClassOfExtension(".txt"), "");
}

}  // namespace
