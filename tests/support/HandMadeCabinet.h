#pragma once
// Cabinets made byte by byte, for what the packer never writes.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The first entry's bytes stored plainly in a folder of their own, then a second folder of
// MSZIP blocks of zeros holding entries of the given names and sizes end to end: a package
// of a few megabytes that unpacks to gigabytes.
std::string CabinetWithZeroEntries(const std::string& firstName, const std::string& firstBytes,
                                   const std::vector<std::pair<std::string, uint32_t>>& zeros);
