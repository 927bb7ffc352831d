#pragma once
// The class id of "Orvik.Document": the editor registers it and the kunten editor serves it.

inline constexpr char kOrvikDocumentClsid[] = "{A62AF96C-EBAE-4D0A-A5C9-3965BB631151}";
inline constexpr char kOrvikDocumentProgId[] = "Orvik.Document";
