#pragma once
// Writes one kanbun passage or formula as a small self-contained XSL-FO file in CP932: the
// fragment template's fo:block-container, filled by the kunten or formula profile of the FO
// element writers. Each write has its own document and running numbers.

#include <string>
#include <string_view>

#include "model/StringW.h"
#include "xmlformat/FoWriteContext.h"

class CFoBlockContainer;

// 1 when the whole fragment was saved at pszPath (UTF-8); 0 on any failure, leaving no new
// file there, so a caller embeds the file only after 1. *pUserMessage gets the parse message
// of a template that does not parse, and is empty otherwise.
int WriteKuntenFragment(CFoBlockContainer* pRoot, const char* pszPath, CStringW* pUserMessage = nullptr);
// The same for a formula; while in-text answers are hidden the root says so.
int WriteMathFragment(CFoBlockContainer* pRoot, const char* pszPath, CStringW* pUserMessage = nullptr);
// The kunten editor's text of a passage, as the bytes a kunten fragment file would hold; 0 and
// bytes empty on any failure.
int WriteKuntenText(CFoBlockContainer* pRoot, std::string* pBytes, CStringW* pUserMessage = nullptr);
// The same numbering its items on from the given counters, which it advances.
int WriteKuntenText(CFoBlockContainer* pRoot, FO_ID_COUNTERS& counters, std::string* pBytes,
                    CStringW* pUserMessage = nullptr);
// The same with the given profile and template.
int WriteFoFragment(CFoBlockContainer* pRoot, const char* pszPath, FoProfile profile, std::u16string_view templ,
                    CStringW* pUserMessage = nullptr);
