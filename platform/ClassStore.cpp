/*
 * Keeps registry-style class keys and their values in an INI file through CSettingsFile. The
 * writing methods all end in the virtual Store, which writes the entry and syncs the file at once.
 * KeyExists asks whether a key holds any entry, so Store leaves a marker in a key created without
 * a value. The queries build their entry names with the same helpers as the writes and so find
 * what was stored.
 */
#include "platform/ClassStore.h"

#include <QStandardPaths>

#include "platform/SettingsFile.h"

namespace {

constexpr char kDefaultEntry[] = "@";
constexpr char kKeyMarker[] = "@key";

// The settings are addressed with "/" between the parts: the default value of "Doc\CLSID" is the
// entry "Doc/CLSID/@".
QString GroupOf(const std::string& key) { return QString::fromStdString(key).replace(u'\\', u'/'); }

QString EntryOf(const std::string& key, const std::string& valueName) {
  return GroupOf(key) + u'/' + QString::fromStdString(valueName.empty() ? kDefaultEntry : valueName);
}

}  // namespace

CClassStore::CClassStore() : CClassStore(DefaultPath()) {}

CClassStore::CClassStore(const QString& iniPath)
    : m_settings(std::make_unique<CSettingsFile>(iniPath)) {}

CClassStore::~CClassStore() = default;

QString CClassStore::DefaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/Halvern Brennowick/ClassesRoot.ini");
}

BOOL CClassStore::SetClassesRootKey(const std::string& key, const std::string& value, const char* valueName) {
  // A null name and an empty one both mean the default value. An empty value is still stored here,
  // because bSet is TRUE.
  return Store(key, valueName ? valueName : "", value, TRUE);
}

void CClassStore::WriteClassesRootValue(const std::string& key, const std::string& valueName,
                                        const std::string& value) {
  // An empty value just makes sure the key exists; a value already stored under that name stays.
  Store(key, valueName, value, !value.empty());
}

void CClassStore::WriteClsidValue(const std::string& clsid, const char* subKey, const std::string& valueName,
                                  const std::string& value) {
  std::string key = "CLSID\\" + clsid;
  if (subKey) key += std::string("\\") + subKey;
  WriteClassesRootValue(key, valueName, value);
}

BOOL CClassStore::Store(const std::string& key, const std::string& valueName, const std::string& value,
                        BOOL bSet) {
  if (key.empty()) return FALSE;
  if (bSet) {
    m_settings->SetValue(EntryOf(key, valueName), QString::fromStdString(value));
    // The key now has a real entry, so the marker goes, after the value is in place.
    m_settings->Remove(GroupOf(key) + u'/' + QLatin1String(kKeyMarker));
  } else if (!KeyExists(key)) {
    // Written just when the key holds nothing, so creating an existing key changes no entry.
    m_settings->SetValue(GroupOf(key) + u'/' + QLatin1String(kKeyMarker), QString());
  }
  return m_settings->Sync() == 0;
}

BOOL CClassStore::KeyExists(const std::string& key) const {
  return !m_settings->KeysUnder(GroupOf(key)).isEmpty();
}

BOOL CClassStore::QueryDefaultValue(const std::string& key, std::string* value) const {
  const QVariant stored = m_settings->Value(EntryOf(key, ""));
  // On FALSE the caller's string is left as it was.
  if (!stored.isValid()) return FALSE;
  *value = stored.toString().toStdString();
  return TRUE;
}

std::vector<std::string> CClassStore::InsertableClasses() const {
  std::vector<std::string> classes;
  for (const QString& name : m_settings->TopGroups()) {
    const std::string key = name.toStdString();
    // Extensions such as ".qvh" and the CLSID branch are also top-level keys, but they name no
    // class.
    if (key.empty() || key[0] == '.' || key == "CLSID") continue;
    if (KeyExists(key + "\\Insertable") && KeyExists(key + "\\CLSID")) classes.push_back(key);
  }
  return classes;
}

std::string CClassStore::ClassOfExtension(const std::string& extension) const {
  std::string name;
  // An empty extension would ask for the entry "/@", so it is turned away before the query.
  if (extension.empty() || !QueryDefaultValue(extension, &name)) return {};
  return name;
}
