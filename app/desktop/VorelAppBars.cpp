/*
 * Keeps the layouts of the bars as binary values in the application's profile, one per entry name;
 * without a profile, reading gives an empty array and writing does nothing.
 */
#include <vector>

#include "app/desktop/VorelApp.h"
#include "platform/Profile.h"

namespace {

constexpr char kBarsSection[] = "Bars\\Layout";

}  // namespace

QByteArray CVorelApp::GetBarLayout(const char* entry) const {
  std::vector<BYTE> data;
  if (!m_pProfile || !m_pProfile->GetProfileBinary(kBarsSection, entry, &data)) return {};
  return QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(data.size()));
}

void CVorelApp::WriteBarLayout(const char* entry, const QByteArray& value) {
  if (m_pProfile) m_pProfile->WriteProfileBinary(kBarsSection, entry, value.constData(), UINT(value.size()));
}
