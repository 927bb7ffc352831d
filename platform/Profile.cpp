/*
 * Stores and reads typed settings through one CSettingsFile, under keys joined from a section and
 * an entry. The plain string calls exchange ANSI text and the Utf8 pair UTF-8, but both store a
 * QString. A read falls back to a default or an empty result when the stored value does not suit
 * the type asked for. The write calls return TRUE without a result from the store; Flush reports
 * whether syncing succeeded.
 */
#include "platform/Profile.h"

#include <QStandardPaths>

#include "platform/AnsiCodePage.h"
#include "platform/SettingsFile.h"

namespace {

QString KeyOf(const char* section, const char* entry) {
  // Backslashes become key separators: section A\B with entry C gives A/B/C.
  QString key = QString::fromLatin1(section).replace(u'\\', u'/');
  if (entry) key += u'/' + QString::fromLatin1(entry);
  return key;
}

QString FromAnsi(const char* text) {
  std::u16string wide = AnsiToWide(text);
  return QString::fromUtf16(wide.data(), qsizetype(wide.size()));
}

std::string ToAnsi(const QString& text) {
  // The view borrows the string's own buffer, so it is used up within this statement while text is
  // alive.
  return WideToAnsi(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())));
}

QString ProfilePath(const char* registryKey, const char* profileName) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return folder + u'/' + FromAnsi(registryKey) + u'/' + FromAnsi(profileName) + QStringLiteral(".ini");
}

}  // namespace

CProfile::CProfile(const char* registryKey, const char* profileName)
    : CProfile(ProfilePath(registryKey, profileName)) {}

CProfile::CProfile(const QString& iniPath) : m_settings(std::make_unique<CSettingsFile>(iniPath)) {}

CProfile::~CProfile() = default;

UINT CProfile::GetProfileInt(const char* section, const char* entry, int nDefault) const {
  QVariant value = m_settings->Value(KeyOf(section, entry));
  bool ok = false;
  // toInt also accepts a string of digits, so a number stored as text is still read.
  int n = value.toInt(&ok);
  return UINT(ok ? n : nDefault);
}

BOOL CProfile::WriteProfileInt(const char* section, const char* entry, int nValue) {
  m_settings->SetValue(KeyOf(section, entry), nValue);
  return TRUE;
}

std::string CProfile::GetProfileString(const char* section, const char* entry, const char* pszDefault) const {
  QVariant value = m_settings->Value(KeyOf(section, entry));
  // A value of another type, a number included, gives the default; std::string cannot be built
  // from null, hence the empty string.
  if (value.typeId() != QMetaType::QString) return pszDefault ? pszDefault : "";
  return ToAnsi(value.toString());
}

BOOL CProfile::WriteProfileString(const char* section, const char* entry, const char* pszValue) {
  // With a null entry the key is the bare section, and that is what Remove gets.
  if (!entry || !pszValue)
    m_settings->Remove(KeyOf(section, entry));
  else
    m_settings->SetValue(KeyOf(section, entry), FromAnsi(pszValue));
  return TRUE;
}

std::string CProfile::GetProfileStringUtf8(const char* section, const char* entry) const {
  QVariant value = m_settings->Value(KeyOf(section, entry));
  return value.typeId() == QMetaType::QString ? value.toString().toStdString() : std::string();
}

BOOL CProfile::WriteProfileStringUtf8(const char* section, const char* entry, const std::string& value) {
  m_settings->SetValue(KeyOf(section, entry), QString::fromStdString(value));
  return TRUE;
}

BOOL CProfile::GetProfileBinary(const char* section, const char* entry, std::vector<BYTE>* data) const {
  // Cleared first, so a failed read leaves no old bytes behind.
  data->clear();
  QVariant value = m_settings->Value(KeyOf(section, entry));
  if (value.typeId() != QMetaType::QByteArray) return FALSE;
  QByteArray bytes = value.toByteArray();
  data->assign(bytes.begin(), bytes.end());
  return TRUE;
}

BOOL CProfile::WriteProfileBinary(const char* section, const char* entry, const void* data, UINT nBytes) {
  // QByteArray copies the bytes, zeros included, so the caller may free its buffer afterwards.
  m_settings->SetValue(KeyOf(section, entry), QByteArray(static_cast<const char*>(data), qsizetype(nBytes)));
  return TRUE;
}

BOOL CProfile::Flush() { return m_settings->Sync() == 0; }

std::string CProfile::GetFileName() const { return m_settings->FileName().toStdString(); }
