/* Stand-in for the outside search library. Each build exports a different set of entries. An
   entry records what it received and answers as the test told it; called without a request it
   answers a number that tells which entry it is (20, 2 or 1). */

#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include "tests/support/FindralControl.h"

/* Each build uses the helpers of its own entries only. */
#define HELPER static __attribute__((unused))

/* The record of what the entries received. Each call overwrites the entry number and the paths,
   while nCalls counts up and recorded nodes are appended until FindralReset. */
static FINDRAL_CALL s_call;
static int s_nReturn;
static int s_bEchoSheet;
static int s_nResultNodes;
static int s_bHasResultFile;
static int s_bHasCopyFrom;
/* The two texts count only while their flags are set; a reset clears the flags and leaves the
   characters. */
static char s_szResultFile[FINDRAL_MAX_PATH];
static char s_szCopyFrom[FINDRAL_MAX_PATH];

int FindralVersion(void) { return 0; }

void FindralReset(void) {
  memset(&s_call, 0, sizeof s_call);
  s_nReturn = 0;
  s_bEchoSheet = 0;
  s_nResultNodes = 0;
  s_bHasResultFile = 0;
  s_bHasCopyFrom = 0;
}

/* Resetting first also wipes the recorded call, so a test must read that before it sets the next
   answer. Both paths are copied, and the caller's strings may go away afterwards. */
void FindralSetAnswer(const FINDRAL_ANSWER* pAnswer) {
  FindralReset();
  s_nReturn = pAnswer->nReturn;
  s_bEchoSheet = pAnswer->bEchoSheet;
  s_nResultNodes = pAnswer->nResultNodes;
  s_bHasResultFile = pAnswer->pszResultFile != NULL;
  if (pAnswer->pszResultFile) snprintf(s_szResultFile, sizeof s_szResultFile, "%s", pAnswer->pszResultFile);
  s_bHasCopyFrom = pAnswer->pszCopyFrom != NULL;
  if (pAnswer->pszCopyFrom) snprintf(s_szCopyFrom, sizeof s_szCopyFrom, "%s", pAnswer->pszCopyFrom);
}

const FINDRAL_CALL* FindralGetCall(void) { return &s_call; }

/* NULL becomes an empty string, and text that is too long is cut to fit with its terminator. */
HELPER void CopyText(char* dest, size_t size, const char* src) { snprintf(dest, size, "%s", src ? src : ""); }

/* The target is opened only once the source is open, so a missing source neither creates nor
   empties it. The paths must name different files, since opening for writing truncates. */
HELPER void CopyFile(const char* from, const char* to) {
  FILE* in = fopen(from, "rb");
  FILE* out = in ? fopen(to, "wb") : NULL;
  char buffer[4096];
  size_t n;
  while (out && (n = fread(buffer, 1, sizeof buffer, in)) > 0) fwrite(buffer, 1, n, out);
  if (out) fclose(out);
  if (in) fclose(in);
}

/* The content is taken during the call, so a test can check it even if the caller deletes the file
   later. Bytes past FINDRAL_MAX_INFO are dropped. */
HELPER void RecordInfoFile(const char* path) {
  FILE* in = path ? fopen(path, "rb") : NULL;
  if (!in) return;
  s_call.nInfoBytes = (int)fread(s_call.abInfo, 1, sizeof s_call.abInfo, in);
  fclose(in);
}

HELPER void RecordFolder(const char* infoFile) {
  char folder[FINDRAL_MAX_PATH];
  CopyText(folder, sizeof folder, infoFile);
  char* slash = strrchr(folder, '/');
  /* A path without a slash names no folder, and nothing is listed. */
  if (!slash) return;
  *slash = '\0';
  DIR* dir = opendir(folder);
  if (!dir) return;
  struct dirent* entry;
  size_t used = 0;
  while ((entry = readdir(dir)) != NULL) {
    /* Leaves out "." and ".." along with other names that start with a dot. */
    if (entry->d_name[0] == '.') continue;
    int n = snprintf(s_call.szFolderFiles + used, sizeof s_call.szFolderFiles - used, "%s\n", entry->d_name);
    /* snprintf returns the length it needed, so a value reaching the remaining space means the
       name was cut, and the listing stops there. */
    if (n < 0 || (size_t)n >= sizeof s_call.szFolderFiles - used) break;
    used += (size_t)n;
  }
  closedir(dir);
}

HELPER void RecordRequest(int nEntry, const char* progId, const char* infoFile) {
  s_call.nEntry = nEntry;
  ++s_call.nCalls;
  CopyText(s_call.szProgId, sizeof s_call.szProgId, progId);
  CopyText(s_call.szInfoFile, sizeof s_call.szInfoFile, infoFile);
  RecordInfoFile(infoFile);
  RecordFolder(infoFile);
}

HELPER void RecordSheet(const char* sheetFile) {
  struct stat status;
  CopyText(s_call.szSheetFile, sizeof s_call.szSheetFile, sheetFile);
  /* Tested while the call runs; a NULL path counts as not existing. */
  s_call.bSheetExisted = sheetFile && stat(sheetFile, &status) == 0;
}

/* Nodes are copied by value up to the array's size. Their pNext still points into the caller's
   list, so tests should walk the array by index and not follow it. */
HELPER void RecordNodes2(const MONDAI_ID_NODE2* node) {
  for (; node && s_call.nNodes < FINDRAL_MAX_NODES; node = node->pNext) s_call.aNodes2[s_call.nNodes++] = *node;
}

/* Shares the counter nNodes with RecordNodes2 but fills the other array; nEntry tells which one to
   read. */
HELPER void RecordNodes(const MONDAI_ID_NODE* node) {
  for (; node && s_call.nNodes < FINDRAL_MAX_NODES; node = node->pNext) s_call.aNodes[s_call.nNodes++] = *node;
}

/* The answer: the result file, a list of nodes of the given size, the return value. */
HELPER int Answer(SEARCH_RESULT* result, const char* sheetFile, size_t nodeSize) {
  if (s_bHasResultFile) {
    char* path = s_call.szResultFile;
    CopyText(path, sizeof s_call.szResultFile, s_szResultFile);
    const char* slash = strrchr(s_call.szInfoFile, '/');
    const size_t folderLength = slash ? (size_t)(slash - s_call.szInfoFile) : 0;
    const size_t nameLength = strlen(s_szResultFile);
    /* Joins a bare name to the information file's folder: "/tmp/q/info.dat" and "out.dat" give
       "/tmp/q/out.dat". The length test leaves room for the final zero; a name that does not fit
       stays bare. */
    if (!strchr(s_szResultFile, '/') && nameLength && slash && folderLength + 1 + nameLength < sizeof s_call.szResultFile) {
      memcpy(path, s_call.szInfoFile, folderLength);
      path[folderLength] = '/';
      memcpy(path + folderLength + 1, s_szResultFile, nameLength + 1);
    }
    /* The first source that applies wins: the sheet's own path, a copy of the sheet, then the
       prepared file. Entries without a sheet pass NULL and so fall through to the prepared file. */
    if (s_bEchoSheet == 2 && sheetFile)
      CopyText(path, sizeof s_call.szResultFile, sheetFile);
    else if (s_bEchoSheet && sheetFile)
      CopyFile(sheetFile, path);
    else if (s_bHasCopyFrom)
      CopyFile(s_szCopyFrom, path);
    /* The caller gets an allocation of its own, separate from the path kept in the record. Without
       a configured result file the field keeps the value the caller gave it. */
    result->pszResultFile = malloc(strlen(path) + 1);
    if (result->pszResultFile) strcpy(result->pszResultFile, path);
  }
  void* next = NULL;
  /* Each new node becomes the head, so the list is built from its end. If an allocation fails, the
     nodes made so far are handed back. */
  for (int i = 0; i < s_nResultNodes; ++i) {
    void* node = calloc(1, nodeSize);
    if (!node) break;
    /* Size is the only sign of the node type here, so the two structures must differ in size
       unless pNext has the same offset in both. */
    if (nodeSize == sizeof(MONDAI_ID_NODE))
      ((MONDAI_ID_NODE*)node)->pNext = next;
    else
      ((MONDAI_ID_NODE2*)node)->pNext = next;
    next = node;
  }
  result->pList = next;
  return s_nReturn;
}

#if defined(FINDRAL_PROC20)
int SearchProc20(SEARCH_REQUEST20* request, SEARCH_RESULT* result) {
  /* A call without a request returns before anything is recorded, so probing for the entry leaves
     the record unchanged. */
  if (!request || !result) return 20;
  RecordRequest(20, request->pszProgId, request->pszInfoFile);
  RecordSheet(request->pszSheetFile);
  RecordNodes2(request->pList);
  return Answer(result, request->pszSheetFile, sizeof(MONDAI_ID_NODE2));
}
#endif

#if defined(FINDRAL_PROC20) || defined(FINDRAL_PROC2)
/* Builds nest: one with FINDRAL_PROC20 has all three entries, one with FINDRAL_PROC2 has this and
   SearchProc, and one with FINDRAL_PROC has SearchProc alone. */
int SearchProc2(SEARCH_REQUEST* request, SEARCH_RESULT* result) {
  if (!request || !result) return 2;
  RecordRequest(2, request->pszProgId, request->pszInfoFile);
  RecordNodes2(request->pList);
  return Answer(result, NULL, sizeof(MONDAI_ID_NODE2));
}
#endif

#if defined(FINDRAL_PROC20) || defined(FINDRAL_PROC2) || defined(FINDRAL_PROC)
/* Takes the same request type as SearchProc2 but reads and returns its list as MONDAI_ID_NODE, so
   the caller must build the list for the entry it calls. */
int SearchProc(SEARCH_REQUEST* request, SEARCH_RESULT* result) {
  if (!request || !result) return 1;
  RecordRequest(1, request->pszProgId, request->pszInfoFile);
  RecordNodes(request->pList);
  return Answer(result, NULL, sizeof(MONDAI_ID_NODE));
}
#endif
