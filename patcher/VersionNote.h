#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The version block that the build puts into a program: an ELF note of the owner
// "Halvern Brennowick", type 1, whose data are NUL-terminated name and value texts in turn.
// It is found through the program headers with a few small reads, whatever the file's size.
using VersionValues = std::vector<std::pair<std::string, std::string>>;

// The block's values; nothing when the file is no 64-bit little-endian ELF file or holds no
// sound block.
std::optional<VersionValues> ReadVersionNote(const std::string& path);
