#pragma once
// Sheet packages: single cabinet files ("MSCF") of MSZIP folders, over libgcab. Both
// routines report by their result only; a failure leaves no partial file behind.

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/WinTypes.h"

// An entry that is exactly this closes the current folder: the next file starts a new one.
inline const std::string kCabinetFolderBreak = "+";
// A package never continues into a second cabinet: its files may hold this much in all.
constexpr uint64_t kCabinetMaxSize = 0x20000000;
// A folder that holds this much starts no further file; the next one opens a new folder.
constexpr uint64_t kCabinetFolderThreshold = 900000;

// Makes the buffer a package file is written through; tests give one whose writes fail.
using PackageBufferMaker = std::unique_ptr<std::filebuf> (*)();

// Packs the files under their bare names, in order, into folder/name. An existing package
// of that name is replaced only by a complete new one, written through a plain file buffer
// unless makeBuffer gives another.
BOOL PackCabinet(const std::vector<std::string>& files, const std::string& folder, const std::string& name,
                 PackageBufferMaker makeBuffer = nullptr);
// Writes every file of the package into the folder (given with or without a final
// separator), replacing files of the same names; *pFirst receives the path of the first one
// (empty when none). Every entry is checked before anything is written.
BOOL ExtractCabinet(const std::string& package, const std::string& folder, std::string* pFirst);

// The most bytes the package's entry of this bare name, at this place in the package, may
// hold; 0 leaves it unwritten.
using CabinetEntryLimit = std::function<uint64_t(const std::string& name, size_t index)>;
// The bytes the folder can still take: the file system's count; tests swap in a smaller one.
using CabinetFreeSpace = uint64_t (*)(const std::string& folder);
CabinetFreeSpace& CabinetFreeSpaceProbe();

// Why an extraction failed, for the user.
enum class CabinetFault {
  None,
  Damaged,       // not a cabinet, or its tables or data do not read
  BadName,       // an entry's name is no bare file name (it would leave the folder)
  SameName,      // two entries of one name
  SharedBytes,   // entries on the same bytes
  EntryTooLarge, // an entry holds more than its limit
  TooLarge,      // the chosen entries hold more than one cabinet may
  NoRoom,        // the folder has no room for the chosen entries
  Empty,         // no entry at all
};

struct CAB_EXTRACT_FAULT {
  BOOL bTooLarge = FALSE;  // an entry holds more than its limit, or all of them more than a cabinet
  int nErrno = 0;          // ENOSPC when the folder has no room for the entries
  CabinetFault nFault = CabinetFault::None;
  std::string strEntry;    // the entry at fault, its name as decoded (as stored when it does not decode)
  size_t nEntry = 0;       // its place in the package
};

// Writes the entries the limit chooses as ExtractCabinet does, after checking every entry of
// the package, each chosen one against its limit and all of them against the folder's free
// space. *pWritten receives a path for each entry of the package, empty for those left out.
BOOL ExtractCabinetEntries(const std::string& package, const std::string& folder, const CabinetEntryLimit& limit,
                           std::vector<std::string>* pWritten, CAB_EXTRACT_FAULT* pFault);
// Whether the file begins with "MSCF".
BOOL IsCabinetFile(const std::string& path);
