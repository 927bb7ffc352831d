// The kunten editor's text as it reads native data or a ".qvh" file: what reads is written
// back, the written text must read again and write the same bytes, and the passage is laid
// out and drawn.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "kunten-editor/doc/EditKanSentence.h"
#include "kunten-editor/doc/KuntenText.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  InitFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  KUNTEN_TEXT loaded = CKuntenText::Load(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!loaded.root) return 0;
  std::string written;
  CStringW why;
  if (!CKuntenText::Store(*loaded.root, written, &why)) return 0;  // a store may fail; it must not crash
  KUNTEN_TEXT again = CKuntenText::Load(written);
  if (!again.root) FuzzFailure("a written kunten text does not read back");
  std::string rewritten;
  if (!CKuntenText::Store(*again.root, rewritten, &why)) FuzzFailure("a kunten text read back does not write");
  if (rewritten != written) FuzzFailure("a kunten text read back writes other bytes");
  LayOutNode(*loaded.root, 1);
  return 0;
}
