// The version block of a program: an ELF note that stays through strip and that the patch program
// reads back from the program headers. The build names the program; QR_FILE_VERSION overrides the
// version for test programs.
#include <cstdint>

#ifndef QR_FILE_VERSION
#if defined(QR_PROGRAM_QR70)
#define QR_FILE_VERSION "2.10.0000"
#elif defined(QR_PROGRAM_ORVIK)
#define QR_FILE_VERSION "1.30.0000"
#else
#error "name the program: QR_PROGRAM_QR70 or QR_PROGRAM_ORVIK"
#endif
#endif

namespace {

constexpr std::uint32_t Padded(std::uint32_t size) { return (size + 3) & ~3u; }

constexpr char kOwner[] = "Halvern Brennowick";
// Name and value pairs, each text ending in NUL.
constexpr char kPairs[] = "FileVersion\0" QR_FILE_VERSION;

struct VersionNote {
  std::uint32_t namesz = sizeof kOwner;
  std::uint32_t descsz = sizeof kPairs;
  std::uint32_t type = 1;
  char owner[Padded(sizeof kOwner)];
  char pairs[Padded(sizeof kPairs)];
};

constexpr VersionNote MakeNote() {
  VersionNote note{};
  for (std::uint32_t i = 0; i < sizeof kOwner; ++i) note.owner[i] = kOwner[i];
  for (std::uint32_t i = 0; i < sizeof kPairs; ++i) note.pairs[i] = kPairs[i];
  return note;
}

}  // namespace

// AddressSanitizer would pad the note with a red zone and break the note list.
#if defined(__clang__)
#define QR_NOTE_UNPADDED __attribute__((no_sanitize("address")))
#else
#define QR_NOTE_UNPADDED
#endif

QR_NOTE_UNPADDED __attribute__((section(".note.halvern.version"), used, aligned(4))) const VersionNote g_versionNote = MakeNote();
