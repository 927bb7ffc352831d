#pragma once
// Reading a file whose name came from data, where anything may stand at that name: only a
// regular file is read. A folder, a pipe, a device or a socket is refused before it is opened
// and again after, by the open descriptor, which is opened without waiting for a writer; so is
// a file of the kernel's own file systems (/proc, /sys and their kind), whose contents are the
// state of the system and never a document's, whatever link leads there. No more bytes than
// the caller's bound are ever read, whatever size the file declares.

#include <sys/types.h>

#include <string>

// ReadRegularFile's answer when something other than a regular file stands at the name;
// otherwise it answers 0 or an errno (EFBIG past the bound).
inline constexpr int kNotRegularFile = -1;

using READ_CALL = ssize_t (*)(int fd, void* data, size_t size);
using OPEN_CALL = int (*)(const char* path, int flags);

// The whole file at path, links followed, into *pBytes (untouched on failure). The open call
// is the system's unless a test gives another.
int ReadRegularFile(const std::string& path, long long nLimit, std::string* pBytes, OPEN_CALL open = nullptr);
// The same from a descriptor already open, through the given read call.
int ReadRegularFd(int fd, long long nLimit, std::string* pBytes, READ_CALL read);
// What ReadRegularFd would answer for the descriptor's kind and declared size, without reading.
int CheckRegularFd(int fd, long long nLimit);
// What ReadRegularFile would answer for the file's kind and declared size, without opening it.
int CheckRegularFile(const std::string& path, long long nLimit);
// The failure in words, for messages.
std::string RegularFileErrorText(int error);
