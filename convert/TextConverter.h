#pragma once
// The text export: the text of every shown part in the ANSI code page (CP932), one line per
// block ended by CR LF, question numbers and points as short texts, formulas on one line with
// "/", "√" and "^", and characters of the gaiji font as black squares.

#include <string>

#include "convert/XmlConverter.h"

class CTextConverter : public CXmlConverter {
 public:
  CTextConverter();
  ~CTextConverter() override;

  // Writes the text file at target (UTF-8); with bDelete the sheet XML is deleted once used.
  // Only after a good Convert.
  BOOL Write(const std::string& target, BOOL bDelete);

 private:
  BOOL WriteElement(const CDomNode& element);
  void WriteByCode(int code, const CDomNode& element);
  void WriteInlineContainer(const CDomNode& element, const std::u16string& id);
  void WriteForeignObject(const CDomNode& element);
  BOOL WriteChildren(const CDomNode& element);
  BOOL WriteMathChildren(const CDomNode& element);
  void WriteMathElement(const CDomNode& element);
  void WriteMultiscripts(const CDomNode& element);
  void WriteText(const std::u16string& text) { m_text += text; }

  // The whole text in UTF-16; converted once at the end.
  std::u16string m_text;
};
