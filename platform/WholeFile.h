#pragma once
// Writing a file whole or not at all. The bytes go to an exclusive temporary name in the
// target's folder; every write, the fsync and the close are checked, the target's mode is
// kept, and the rename over the target comes last. A target that is a symbolic link is
// written where the link points and the link stays; a target the user may not write is left
// as it is. Any failure leaves the old file byte for byte and no temporary file behind.

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// The system calls behind the writing; tests swap in ones that fail.
struct WHOLE_FILE_CALLS {
  ssize_t (*write)(int fd, const void* data, size_t size);
  int (*fsync)(int fd);
  int (*close)(int fd);
};
WHOLE_FILE_CALLS& WholeFileCalls();

// Writes every byte to fd, going on after short writes and interrupts. Returns 0 or the errno.
int WriteAllToFd(int fd, std::string_view bytes);
// Makes what was written durable and closes fd, which is closed whatever happens. Returns 0 or
// the errno of the first step that failed.
int SyncAndCloseFd(int fd);
// Both of the above on a new file's descriptor: the whole content, synced and closed.
int FinishFd(int fd, std::string_view bytes);

// Replaces the content of the file at path (or makes it) with bytes. Returns 0 or the errno.
int WriteWholeFile(const std::string& path, std::string_view bytes);
// All of WriteWholeFile but the rename, for a writer that puts several names in place
// together: the bytes in a new file beside target (a path ResolveSaveTarget gave), synced,
// closed, with the target's mode. Returns 0 and that file's path in *pTemporary, or the errno
// with nothing left behind.
int WriteBesideTarget(const std::filesystem::path& target, std::string_view bytes, std::string* pTemporary);
// Tries new names "<folder>/.<name>.<random>" (a long name cut short) beside target until
// make, given one, makes something there; make fails with errno EEXIST for a name already
// taken. Returns 0 and the name in *pName, or the errno.
int MakeBeside(const std::filesystem::path& target, const std::function<bool(const std::string&)>& make,
               std::string* pName);
// One name inside a folder: no folders, no parent, nothing empty.
bool IsPlainFileName(const std::string& name);
// Makes the renames in a folder durable.
void SyncFolder(const std::filesystem::path& folder);
