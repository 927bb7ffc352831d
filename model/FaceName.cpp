/*
 * Turns an ANSI face name into a bounded record, held shared.
 */
#include "model/FaceName.h"

#include "platform/AnsiCodePage.h"

CFaceName& CFaceName::operator=(const char* face) {
  FACE_NAME_BYTES bytes;
  CopyAnsiBounded(bytes.szFace, sizeof(bytes.szFace), face);
  AssignLikeRecent(bytes);
  return *this;
}
