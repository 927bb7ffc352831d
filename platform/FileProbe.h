#pragma once
// Whether a file may be written now, asked without creating or truncating it.

#include <string>

// 0 when there is no file at path or it opens for writing; otherwise the errno that kept it
// from opening (no right to write, a folder, a pipe without a reader, ...).
int ProbeFileForWriting(const std::string& path);
