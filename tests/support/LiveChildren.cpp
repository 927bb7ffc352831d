/*
 * Reads the stat file of each /proc entry and compares the parent id with our own; entries where
 * the reading fails are passed over.
 */
#include "tests/support/LiveChildren.h"

#include <dirent.h>
#include <unistd.h>

#include <fstream>
#include <string>

int LiveChildren() {
  int count = 0;
  DIR* proc = opendir("/proc");
  for (dirent* entry; proc && (entry = readdir(proc));) {
    std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
    std::string pid, name, state;
    long ppid = 0;
    if (stat >> pid >> name >> state >> ppid && ppid == getpid() && state != "Z") ++count;
  }
  if (proc) closedir(proc);
  return count;
}
