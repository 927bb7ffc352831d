#pragma once
// The built-in XML documents: the writer's base templates, the new-sheet documents and the
// bare page layout, by their resource numbers; the skeletons of the fragments by name.

#include <QByteArray>
#include <string>

#include "platform/WinTypes.h"

enum XmlResourceId {
  IDR_XML_NEW_HORIZONTAL = 290,
  IDR_XML_PAGE_LAYOUT = 291,
  IDR_XML_BASE_HORIZONTAL = 292,
  IDR_XML_NEW_VERTICAL = 371,
  IDR_XML_BASE_VERTICAL = 372,
};

// The skeleton of kunten and formula fragments, and that of formula fragments written while
// in-text answers are hidden.
inline constexpr char kFragmentTemplate[] = "fragment";
inline constexpr char kFragmentTemplateHidden[] = "fragment-hidden";

// The document's text; FALSE for a number or name that has no document.
BOOL LoadXmlResource(int nId, std::u16string& text);
BOOL LoadXmlResource(const char* pszName, std::u16string& text);
// UTF-16LE after its byte-order mark, else UTF-8; a leading U+FEFF is skipped and a NUL
// ends the text.
std::u16string DecodeXmlResource(const QByteArray& bytes);
