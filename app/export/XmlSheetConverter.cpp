/*
 * Adapts the HTML and text exports to the document's converter slots: RegisterAll puts one
 * converter in each, and Convert runs the matching export through a shared template, keeping its
 * write error.
 */
#include "app/export/XmlSheetConverter.h"

#include <memory>

#include "app/doc/VorelDoc.h"
#include "convert/HtmlConverter.h"
#include "convert/TextConverter.h"
#include "ui/MessageService.h"

namespace {

template <class Converter>
BOOL RunExport(CMessageService* pMessages, const std::string& xmlPath, const std::string& target, int* pWriteError) {
  Converter converter;
  if (pMessages)
    converter.SetMessageSink([pMessages](const CStringW& text) {
      pMessages->ShowMessage(text, kLibraryCaption, MB_BUTTONS_OK, MB_ICON_EXCLAMATION);
    });
  // Write runs only after a successful Convert; the write error is fetched after either outcome.
  const BOOL ok = converter.Convert(xmlPath) && converter.Write(target, TRUE);
  *pWriteError = converter.GetWriteError();
  return ok;
}

}  // namespace

BOOL CXmlSheetConverter::Convert(const std::string& xmlPath, const std::string& target) {
  // Cleared first, so an export that throws does not leave the previous run's error behind.
  m_nWriteError = 0;
  if (m_format == EXPORT_HTML) return RunExport<CHtmlConverter>(m_pMessages, xmlPath, target, &m_nWriteError);
  return RunExport<CTextConverter>(m_pMessages, xmlPath, target, &m_nWriteError);
}

void CXmlSheetConverter::RegisterAll(CVorelDoc& doc, CMessageService* pMessages) {
  doc.SetConverter(EXPORT_HTML, std::make_unique<CXmlSheetConverter>(EXPORT_HTML, pMessages));
  doc.SetConverter(EXPORT_TEXT, std::make_unique<CXmlSheetConverter>(EXPORT_TEXT, pMessages));
}
