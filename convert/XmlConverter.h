#pragma once
// Common base of the HTML and text exports. Convert loads the sheet XML that the document
// wrote, takes the stylesheet's flow apart into the part list, applies the stylesheet to the
// question data and keeps the resulting XSL-FO document; a derived converter then walks it
// with its own Write. Also what both walks share: the part cursor, the texts of question
// numbers and points, and the deletion of the temporary sheet XML.

#include <functional>
#include <memory>
#include <string>

#include "convert/ConvertPath.h"
#include "model/StringW.h"
#include "platform/DomDocument.h"
#include "platform/Object.h"

class CEditPrint;
class CQVXMLNode;
class CXslApplyTemplates;

class CXmlConverter : public CObject {
 public:
  // Shows one message box; the converters show only their few parse messages.
  using MessageSink = std::function<void(const CStringW&)>;

  CXmlConverter();
  ~CXmlConverter() override;
  CXmlConverter(const CXmlConverter&) = delete;
  CXmlConverter& operator=(const CXmlConverter&) = delete;

  void SetMessageSink(MessageSink sink) { m_showMessage = std::move(sink); }

  // Loads the sheet XML at xmlPath (UTF-8) and leaves the XSL-FO document in the DOM; FALSE
  // after any failure.
  virtual BOOL Convert(const std::string& xmlPath);

  BOOL IsVertical() const { return m_bVertical; }
  // Why the last Write could not write its file: an errno, 0 when it could or failed otherwise.
  int GetWriteError() const { return m_nWriteError; }
  // The flow of the sheet's stylesheet, null before a good Convert or without a flow.
  const CQVXMLNode* GetPartList() const;
  // Major and minor number and part kind from the part's select path; FALSE for a path of
  // fewer than two steps, or of two or three whose second step is not a text box.
  static BOOL ReadPartPath(CXslApplyTemplates* pPart);

 protected:
  // The part that the walk is in: the part list's child at the part index when it stands for
  // a part, else null.
  CXslApplyTemplates* CurrentPart() const;
  // After each fo:block-container of the flow; the name field's, in the static content
  // before the flow, stands for no part.
  void NextPart() {
    if (m_nFlowDepth > 0) ++m_nPartIndex;
  }

  // "dno", "no" and "hai"; empty without a current part.
  CStringW MajorNumberText(const CXslApplyTemplates* pPart) const;
  CStringW MinorNumberText(const CXslApplyTemplates* pPart) const;
  CStringW PointsText(const CDomNode& hai, const CXslApplyTemplates* pPart) const;

  // At the end of each good element visit while the delete flag is set.
  void DeleteSheetXmlIfAsked();
  void ShowMessage(const CStringW& text) const;

  BOOL m_bDelete = FALSE;
  CONVERT_PATH m_xml;
  CDomDocument m_domFo;
  BOOL m_bVertical = FALSE;
  int m_nPartIndex = 0;
  int m_nFlowDepth = 0;  // fo:flow elements the walk is in
  int m_nMathImageCount = 0;
  int m_nWriteError = 0;
  // Holds the part list; each derived converter makes it.
  std::unique_ptr<CEditPrint> m_pPrint;

 private:
  BOOL LoadSheet();
  BOOL BuildPartList(const CDomNode& stylesheet);
  BOOL Transform(const CDomNode& stylesheet);
  void FindWritingMode();

  MessageSink m_showMessage;
  bool m_bSheetXmlDeleted = false;
};
