/*
 * Turns the name a save was given into the absolute path of the file it would replace, then tests
 * whether that file may be written. FollowLinks runs first and CheckWritable gets its result, so
 * the permissions tested are those of the chain's end. Nothing is created or opened for writing
 * here, and the caller's target is set only on success.
 */
#include "platform/SaveTarget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinks = 40;

int ErrnoOf(const std::error_code& error) {
  return error.category() == std::generic_category() || error.category() == std::system_category() ? error.value()
                                                                                                   : EIO;
}

// The file the chain of links ends in, which need not exist.
int FollowLinks(fs::path path, fs::path* pEnd) {
  for (int hops = 0;; ++hops) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    // Tested before error, because a missing name may set error as well; a link to a file not
    // there yet still has a valid end.
    if (status.type() == fs::file_type::not_found) break;
    if (error) return ErrnoOf(error);
    if (!fs::is_symlink(status)) break;
    // Forty links are followed; meeting a forty-first, as a loop must, ends the walk.
    if (hops == kMaxLinks) return ELOOP;
    const fs::path next = fs::read_symlink(path, error);
    if (error) return ErrnoOf(error);
    // A relative link counts from the folder that holds it: /a/b/link containing ../c becomes
    // /a/b/../c.
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  // The folder as the system finds it: a ".." after a linked folder leads out of the folder
  // the link names, which a lexical tidy-up would not see.
  const fs::path name = path.filename();
  if (name.empty() || name == "." || name == "..") return EISDIR;
  std::error_code error;
  const fs::path folder = fs::weakly_canonical(path.parent_path(), error);
  if (error) return ErrnoOf(error);
  *pEnd = folder / name;
  return 0;
}

int CheckWritable(const fs::path& file) {
  struct stat info;
  if (::stat(file.c_str(), &info) != 0) return errno == ENOENT ? 0 : errno;
  if (S_ISDIR(info.st_mode)) return EISDIR;
  if (!S_ISREG(info.st_mode)) return EINVAL;
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
  // AT_EACCESS asks for the effective user, as a real open would.
  return ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

}  // namespace

int ResolveSaveTarget(const std::string& path, fs::path* pTarget) {
  if (path.empty()) return ENOENT;
  std::error_code error;
  const fs::path absolute = fs::absolute(fs::path(path), error);
  if (error) return ErrnoOf(error);
  fs::path end;
  if (const int failure = FollowLinks(absolute, &end)) return failure;
  if (const int failure = CheckWritable(end)) return failure;
  *pTarget = end;
  return 0;
}
