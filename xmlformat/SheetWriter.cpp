/*
 * Saves a sheet in two stages: it builds one FO tree for the name field and one for the sheet,
 * then hands both to WriteFoDocument. In between, the side files the trees name are checked
 * against m_arrPackFiles, and the document is not written while one is missing there. Failures,
 * exceptions included, come back as FALSE.
 */
#include "xmlformat/SheetWriter.h"

#include <memory>

#include "elements/EditPrint.h"
#include "model/FoBlockContainer.h"
#include "model/FoPageElements.h"
#include "platform/DomEncoding.h"
#include "xmlformat/FoDocumentWriter.h"
#include "xmlformat/FoTreeBuilder.h"
#include "xmlformat/SideFileReferences.h"

namespace {

// The first side file either tree names without its file having been written.
CStringW FindUnheldSideFile(CEditPrint* pPrint, CQVXMLNode* pNameField, CQVXMLNode* pBody) {
  const CStringW unheld = FindUnheldSideFile(pNameField, pPrint->m_arrPackFiles);
  return unheld.IsEmpty() ? FindUnheldSideFile(pBody, pPrint->m_arrPackFiles) : unheld;
}

}  // namespace

BOOL WriteSheetXml(CEditPrint* pPrint, const char* pszPath, CStringW* pUserMessage, CStringW* pReason,
                   std::vector<CStringW>* pWarnings) {
  CStringW message, reason;
  BOOL ok = FALSE;
  if (pWarnings) pWarnings->clear();
  try {
    if (pPrint && pszPath) {
      pPrint->SetPathName(pszPath);
      // Emptied before the build, or files listed by an earlier save would count as written by
      // this one.
      pPrint->ClearPackFiles();
      auto nameField = std::make_unique<CFoBlockContainer>();
      auto body = std::make_unique<CFoFlow>();
      CFoTreeBuilder builder(pPrint);
      const BOOL built =
          builder.BuildFoTree(&pPrint->m_kimeiran, nameField.get()) && builder.BuildFoTree(pPrint, body.get());
      // Taken before built is tested, so a failed build still hands over its warnings.
      if (pWarnings) *pWarnings = builder.GetWarnings();
      if (!built) {
        // A message of its own tells the user already.
        message = builder.GetUserMessage();
        if (message.IsEmpty()) reason = builder.GetError();
      } else if (const CStringW unheld = FindUnheldSideFile(pPrint, nameField.get(), body.get()); !unheld.IsEmpty()) {
        reason = CStringW(u"参照するファイル ") + unheld + u" が書き出されていません";
      } else {
        const CStringW path{Utf8ToUtf16(std::string_view(pszPath))};
        ok = WriteFoDocument(pPrint, body.get(), path, nameField.get(), &message, &reason);
      }
    }
  } catch (...) {
    // Texts set before the throw still reach the caller; otherwise both are empty.
    ok = FALSE;
  }
  if (pUserMessage) *pUserMessage = ok ? CStringW() : message;
  if (pReason) *pReason = ok ? CStringW() : reason;
  return ok;
}
