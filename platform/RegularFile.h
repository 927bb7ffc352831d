#pragma once
// Reading a file whose name came from data, where anything may stand at that name: only a
// regular file is read. A folder, a pipe, a device or a socket is refused before it is opened
// and again after, by the open descriptor, which is opened without waiting for a writer; no
// more bytes than the caller's bound are ever read, whatever size the file declares.

#include <sys/types.h>

#include <string>

// ReadRegularFile's answer when something other than a regular file stands at the name;
// otherwise it answers 0 or an errno (EFBIG past the bound).
inline constexpr int kNotRegularFile = -1;

using READ_CALL = ssize_t (*)(int fd, void* data, size_t size);

// The whole file at path, links followed, into *pBytes (untouched on failure).
int ReadRegularFile(const std::string& path, long long nLimit, std::string* pBytes);
// The same from a descriptor already open, through the given read call.
int ReadRegularFd(int fd, long long nLimit, std::string* pBytes, READ_CALL read);
// The failure in words, for messages.
std::string RegularFileErrorText(int error);
