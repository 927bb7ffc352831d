#pragma once
// The class store: the registry's classes root as one INI file shared by the system's programs.
// A key is a section whose name keeps the registry's "\" between subkeys; its default value is
// the entry "@", a named value the entry of that name, and a key without values holds the
// marker entry "@key". Texts are UTF-8.

#include <memory>
#include <string>
#include <vector>

#include "platform/WinTypes.h"

class CSettingsFile;
class QString;

class CClassStore {
 public:
  // The shared store: <config folder>/Halvern Brennowick/ClassesRoot.ini, where the config
  // folder is XDG_CONFIG_HOME or ~/.config.
  CClassStore();
  explicit CClassStore(const QString& iniPath);
  virtual ~CClassStore();
  CClassStore(const CClassStore&) = delete;
  CClassStore& operator=(const CClassStore&) = delete;

  static QString DefaultPath();

  // Sets the named value, or the default value without a name; TRUE when the store took it.
  BOOL SetClassesRootKey(const std::string& key, const std::string& value, const char* valueName = nullptr);
  // Creates the key; a non-empty value is set, named when the name is not empty.
  void WriteClassesRootValue(const std::string& key, const std::string& valueName, const std::string& value);
  // The same on "CLSID\<class id>" or "CLSID\<class id>\<sub key>".
  void WriteClsidValue(const std::string& clsid, const char* subKey, const std::string& valueName,
                       const std::string& value);

  BOOL KeyExists(const std::string& key) const;
  // FALSE when the key or its default value is missing.
  BOOL QueryDefaultValue(const std::string& key, std::string* value) const;
  // The class names (keys with an "Insertable" subkey and a "CLSID"), in name order.
  std::vector<std::string> InsertableClasses() const;
  // The class of an extension such as ".qvh"; empty when none.
  std::string ClassOfExtension(const std::string& extension) const;

 protected:
  // Every write passes here: the key, the value name ("" for the default) and the value, with
  // bSet FALSE when only the key is created.
  virtual BOOL Store(const std::string& key, const std::string& valueName, const std::string& value, BOOL bSet);

 private:
  std::unique_ptr<CSettingsFile> m_settings;
};
