#pragma once
// The files of one object served to a container: the object's file the container wrote and the
// native data and picture this program writes back, all in the session's private folder (see
// platform/PrivateFolder.h). Nothing outside that folder is read or written, and whatever is
// sent keeps within the limits the container enforces: an extent over the largest one is
// scaled down whole, a picture over the largest pixel count is drawn smaller.

#include <string>

#include "model/StringW.h"
#include "platform/FolderLock.h"
#include "platform/GdiTypes.h"
#include "platform/PrivateFolder.h"

class COrvikSrvrItem;

class CObjectFiles {
 public:
  // Checks the folder of the object's file. FALSE with the cause in GetError.
  BOOL Open(const std::string& path);
  BOOL IsOpen() const { return m_folder.IsOpen(); }
  // The object's file: a regular file, not a link, within the native data's limit.
  BOOL ReadObject(std::string* pBytes);
  // Writes the item's native data and picture; *pLine is the data line that names them.
  // Native data over the container's limit are not written.
  // bFast writes a quickly compressed picture of the same pixels.
  BOOL WriteData(COrvikSrvrItem* pItem, BOOL bFast, std::string* pLine);

  // The cause for the log; GetCause is the user's when the passage failed, empty when the
  // folder did (its causes are the platform's).
  const std::string& GetError() const { return m_strError; }
  const CStringW& GetCause() const { return m_strCause; }

  // The extent scaled down whole until both sides fit the container's limit.
  static SIZE FitExtent(SIZE extent);

 private:
  BOOL Fail(const std::string& why);
  BOOL FailWith(const CStringW& cause);

  CPrivateFolder m_folder;
  CFolderLock m_lock;  // the folder is in use while this program serves its object
  std::string m_strName;
  std::string m_strError;
  CStringW m_strCause;
};
