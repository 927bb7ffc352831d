#pragma once
// A face name as font records store it, 32 bytes, held by its one shared copy: the characters of
// a sheet name the same few faces. Reads as the NUL-terminated name it holds.

#include "model/SharedRecord.h"
#include "platform/GdiTypes.h"

// The stored bytes: the name, its NUL, and whatever a record carried after it.
struct FACE_NAME_BYTES {
  CHAR szFace[LF_FACESIZE];
};

class CFaceName : public CSharedRecord<FACE_NAME_BYTES> {
 public:
  using CSharedRecord::operator=;
  // Copies an ANSI face, cut to fit with its NUL and zero-filled after it.
  CFaceName& operator=(const char* face);

  operator const char*() const { return (*this)->szFace; }
  const char* c_str() const { return (*this)->szFace; }
};
