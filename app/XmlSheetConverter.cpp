#include "app/XmlSheetConverter.h"

#include <memory>

#include "app/VorelDoc.h"
#include "convert/HtmlConverter.h"
#include "convert/TextConverter.h"
#include "ui/MessageService.h"

namespace {

template <class Converter>
BOOL RunExport(CMessageService* pMessages, const std::string& xmlPath, const std::string& target) {
  Converter converter;
  if (pMessages)
    converter.SetMessageSink([pMessages](const CStringW& text) {
      pMessages->ShowMessage(text, kLibraryCaption, MB_BUTTONS_OK, MB_ICON_EXCLAMATION);
    });
  return converter.Convert(xmlPath) && converter.Write(target, TRUE);
}

}  // namespace

BOOL CXmlSheetConverter::Convert(const std::string& xmlPath, const std::string& target) {
  if (m_format == EXPORT_HTML) return RunExport<CHtmlConverter>(m_pMessages, xmlPath, target);
  return RunExport<CTextConverter>(m_pMessages, xmlPath, target);
}

void CXmlSheetConverter::RegisterAll(CVorelDoc& doc, CMessageService* pMessages) {
  doc.SetConverter(EXPORT_HTML, std::make_unique<CXmlSheetConverter>(EXPORT_HTML, pMessages));
  doc.SetConverter(EXPORT_TEXT, std::make_unique<CXmlSheetConverter>(EXPORT_TEXT, pMessages));
}
