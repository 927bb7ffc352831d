/*
 * Reads a whole number from a dialog field and shows the message boxes that go with it. A refused
 * text leads to a message, then focus and selection on the field, so that the user can type over
 * it at once.
 */
#include "ui/DialogExchange.h"

#include <QString>

#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "ui/MessageService.h"
#include "ui/SpinEdit.h"

namespace {

CStringW ToStringW(const QString& text) { return CStringW(reinterpret_cast<const char16_t*>(text.utf16())); }

QString ResourceText(RESOURCE_ID nID) {
  const std::u16string_view text = FindResourceString(nID);
  return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

void Refuse(CSpinEdit* pEdit, CMessageService* pMessages, const QString& text) {
  if (pMessages) pMessages->ShowMessage(ToStringW(text), CStringW(kLibraryCaption), MB_BUTTONS_OK, MB_ICON_EXCLAMATION);
  pEdit->setFocus();
  pEdit->selectAll();
}

}  // namespace

BOOL ExchangeUInt(CSpinEdit* pEdit, UINT nMin, UINT nMax, CMessageService* pMessages, UINT* pValue) {
  bool bNumber = false;
  // Surrounding blanks are accepted; an empty text or a negative number fails the conversion.
  const qulonglong value = pEdit->GetText().trimmed().toULongLong(&bNumber);
  if (!bNumber) {
    Refuse(pEdit, pMessages, ResourceText(AFX_IDP_PARSE_INT));
    return FALSE;
  }
  // The comparison is made in 64 bits, so 4294967296 is refused rather than wrapped to 0, and a
  // value that passes fits a UINT.
  if (value < nMin || value > nMax) {
    Refuse(pEdit, pMessages, ResourceText(AFX_IDP_PARSE_INT_RANGE).arg(nMin).arg(nMax));
    return FALSE;
  }
  *pValue = UINT(value);
  return TRUE;
}

void ShowInformation(CMessageService* pMessages, const char16_t* text, const char16_t* caption) {
  if (pMessages) pMessages->ShowMessage(CStringW(text), CStringW(caption), MB_BUTTONS_OK, MB_ICON_INFORMATION);
}
