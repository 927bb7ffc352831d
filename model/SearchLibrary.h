#ifndef QR_SEARCH_LIBRARY_H
#define QR_SEARCH_LIBRARY_H
/* The boundary with the outside question-search library: the records that pass between the
   program and the library in memory, and the library's entries. Both sides include this
   header; the library is a native shared object, so the records have the native layout with
   fixed-width integers and natural alignment.

   Sizes and offsets (x86-64 / 32-bit x86):
     MONDAI_ID_NODE    24 / 16: dKey 0 / 0, bChanged 8 / 8, pNext 16 / 12
     MONDAI_ID_NODE2   48 / 40: anClass 0, nId 24, nSubId 28, bChanged 32, pNext 40 / 36
     SEARCH_REQUEST    24 / 12: pszProgId 0, pszInfoFile 8 / 4, pList 16 / 8
     SEARCH_REQUEST20  32 / 16: pszProgId 0, pszInfoFile 8 / 4, pszSheetFile 16 / 8, pList 24 / 12
     SEARCH_RESULT     16 /  8: pszResultFile 0, pList 8 / 4

   Strings are NUL-terminated 8-bit texts: the program id in CP932, paths in the file system's
   own bytes (UTF-8). The result's file name and list nodes come from the library's malloc; the
   program releases each with free. */

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#define QR_SEARCH_STATIC_ASSERT static_assert
#else
#define QR_SEARCH_STATIC_ASSERT _Static_assert
#endif

/* One question of the list, by key. */
typedef struct MONDAI_ID_NODE {
  double dKey; /* id * 100000 + sub id */
  int32_t bChanged;
  struct MONDAI_ID_NODE* pNext;
} MONDAI_ID_NODE;

/* One question of the list, with its classification. */
typedef struct MONDAI_ID_NODE2 {
  int32_t anClass[6];
  int32_t nId;
  int32_t nSubId;
  int32_t bChanged;
  struct MONDAI_ID_NODE2* pNext;
} MONDAI_ID_NODE2;

/* For "SearchProc" (pList is a MONDAI_ID_NODE*) and "SearchProc2" (a MONDAI_ID_NODE2*). */
typedef struct SEARCH_REQUEST {
  const char* pszProgId;
  const char* pszInfoFile;
  void* pList;
} SEARCH_REQUEST;

/* For "SearchProc20": the current sheet goes along as a sheet XML file. */
typedef struct SEARCH_REQUEST20 {
  const char* pszProgId;
  const char* pszInfoFile;
  const char* pszSheetFile;
  MONDAI_ID_NODE2* pList;
} SEARCH_REQUEST20;

/* Zeroed by the program before the call. pList has the node type of the request's list. */
typedef struct SEARCH_RESULT {
  char* pszResultFile;
  void* pList;
} SEARCH_RESULT;

/* Each entry answers 1 for success with a result sheet, 0 for failure. */
typedef int (*SEARCHPROC20)(SEARCH_REQUEST20*, SEARCH_RESULT*);
typedef int (*SEARCHPROC)(SEARCH_REQUEST*, SEARCH_RESULT*);

int SearchProc20(SEARCH_REQUEST20* pRequest, SEARCH_RESULT* pResult);
int SearchProc2(SEARCH_REQUEST* pRequest, SEARCH_RESULT* pResult);
int SearchProc(SEARCH_REQUEST* pRequest, SEARCH_RESULT* pResult);

#if UINTPTR_MAX == 0xFFFFFFFFFFFFFFFFu
QR_SEARCH_STATIC_ASSERT(sizeof(MONDAI_ID_NODE) == 24, "MONDAI_ID_NODE size");
QR_SEARCH_STATIC_ASSERT(offsetof(MONDAI_ID_NODE, bChanged) == 8, "MONDAI_ID_NODE.bChanged");
QR_SEARCH_STATIC_ASSERT(offsetof(MONDAI_ID_NODE, pNext) == 16, "MONDAI_ID_NODE.pNext");
QR_SEARCH_STATIC_ASSERT(sizeof(MONDAI_ID_NODE2) == 48, "MONDAI_ID_NODE2 size");
QR_SEARCH_STATIC_ASSERT(offsetof(MONDAI_ID_NODE2, pNext) == 40, "MONDAI_ID_NODE2.pNext");
QR_SEARCH_STATIC_ASSERT(sizeof(SEARCH_REQUEST) == 24, "SEARCH_REQUEST size");
QR_SEARCH_STATIC_ASSERT(offsetof(SEARCH_REQUEST, pszInfoFile) == 8, "SEARCH_REQUEST.pszInfoFile");
QR_SEARCH_STATIC_ASSERT(offsetof(SEARCH_REQUEST, pList) == 16, "SEARCH_REQUEST.pList");
QR_SEARCH_STATIC_ASSERT(sizeof(SEARCH_REQUEST20) == 32, "SEARCH_REQUEST20 size");
QR_SEARCH_STATIC_ASSERT(offsetof(SEARCH_REQUEST20, pszInfoFile) == 8, "SEARCH_REQUEST20.pszInfoFile");
QR_SEARCH_STATIC_ASSERT(offsetof(SEARCH_REQUEST20, pszSheetFile) == 16, "SEARCH_REQUEST20.pszSheetFile");
QR_SEARCH_STATIC_ASSERT(offsetof(SEARCH_REQUEST20, pList) == 24, "SEARCH_REQUEST20.pList");
QR_SEARCH_STATIC_ASSERT(sizeof(SEARCH_RESULT) == 16, "SEARCH_RESULT size");
QR_SEARCH_STATIC_ASSERT(offsetof(SEARCH_RESULT, pList) == 8, "SEARCH_RESULT.pList");
#elif UINTPTR_MAX == 0xFFFFFFFFu
QR_SEARCH_STATIC_ASSERT(sizeof(MONDAI_ID_NODE) == 16, "MONDAI_ID_NODE size");
QR_SEARCH_STATIC_ASSERT(offsetof(MONDAI_ID_NODE, bChanged) == 8, "MONDAI_ID_NODE.bChanged");
QR_SEARCH_STATIC_ASSERT(offsetof(MONDAI_ID_NODE, pNext) == 12, "MONDAI_ID_NODE.pNext");
QR_SEARCH_STATIC_ASSERT(sizeof(MONDAI_ID_NODE2) == 40, "MONDAI_ID_NODE2 size");
QR_SEARCH_STATIC_ASSERT(offsetof(MONDAI_ID_NODE2, pNext) == 36, "MONDAI_ID_NODE2.pNext");
QR_SEARCH_STATIC_ASSERT(sizeof(SEARCH_REQUEST) == 12, "SEARCH_REQUEST size");
QR_SEARCH_STATIC_ASSERT(offsetof(SEARCH_REQUEST, pszInfoFile) == 4, "SEARCH_REQUEST.pszInfoFile");
QR_SEARCH_STATIC_ASSERT(offsetof(SEARCH_REQUEST, pList) == 8, "SEARCH_REQUEST.pList");
QR_SEARCH_STATIC_ASSERT(sizeof(SEARCH_REQUEST20) == 16, "SEARCH_REQUEST20 size");
QR_SEARCH_STATIC_ASSERT(offsetof(SEARCH_REQUEST20, pszInfoFile) == 4, "SEARCH_REQUEST20.pszInfoFile");
QR_SEARCH_STATIC_ASSERT(offsetof(SEARCH_REQUEST20, pszSheetFile) == 8, "SEARCH_REQUEST20.pszSheetFile");
QR_SEARCH_STATIC_ASSERT(offsetof(SEARCH_REQUEST20, pList) == 12, "SEARCH_REQUEST20.pList");
QR_SEARCH_STATIC_ASSERT(sizeof(SEARCH_RESULT) == 8, "SEARCH_RESULT size");
QR_SEARCH_STATIC_ASSERT(offsetof(SEARCH_RESULT, pList) == 4, "SEARCH_RESULT.pList");
#endif
QR_SEARCH_STATIC_ASSERT(offsetof(MONDAI_ID_NODE2, nId) == 24, "MONDAI_ID_NODE2.nId");
QR_SEARCH_STATIC_ASSERT(offsetof(MONDAI_ID_NODE2, nSubId) == 28, "MONDAI_ID_NODE2.nSubId");
QR_SEARCH_STATIC_ASSERT(offsetof(MONDAI_ID_NODE2, bChanged) == 32, "MONDAI_ID_NODE2.bChanged");
QR_SEARCH_STATIC_ASSERT(offsetof(MONDAI_ID_NODE, dKey) == 0, "MONDAI_ID_NODE.dKey");
QR_SEARCH_STATIC_ASSERT(offsetof(SEARCH_REQUEST20, pszProgId) == 0, "SEARCH_REQUEST20.pszProgId");
QR_SEARCH_STATIC_ASSERT(offsetof(SEARCH_REQUEST, pszProgId) == 0, "SEARCH_REQUEST.pszProgId");
QR_SEARCH_STATIC_ASSERT(offsetof(SEARCH_RESULT, pszResultFile) == 0, "SEARCH_RESULT.pszResultFile");

#undef QR_SEARCH_STATIC_ASSERT
#ifdef __cplusplus
}
#endif

#endif
