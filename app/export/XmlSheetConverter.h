#pragma once
// The HTML and text exports behind the document's converter interface: each conversion runs
// the export on the sheet XML, deleting the temporary files as it uses them, and shows the
// export's few messages in the application's message boxes.

#include "app/export/SheetConverter.h"

class CMessageService;
class CVorelDoc;

class CXmlSheetConverter : public CSheetConverter {
 public:
  CXmlSheetConverter(EXPORT_FORMAT format, CMessageService* pMessages) : m_format(format), m_pMessages(pMessages) {}

  BOOL Convert(const std::string& xmlPath, const std::string& target) override;
  int GetWriteError() const override { return m_nWriteError; }

  // Gives the document both exports.
  static void RegisterAll(CVorelDoc& doc, CMessageService* pMessages);

 private:
  EXPORT_FORMAT m_format;
  CMessageService* m_pMessages;
  int m_nWriteError = 0;
};
