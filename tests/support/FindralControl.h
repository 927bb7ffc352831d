#ifndef QR_FINDRAL_CONTROL_H
#define QR_FINDRAL_CONTROL_H
/* How the tests steer the stand-in search library and what it saw of the last call. The
   library exports FindralSetAnswer, FindralGetCall and FindralReset beside its entries. */

#include "model/SearchLibrary.h"

#ifdef __cplusplus
extern "C" {
#endif

enum { FINDRAL_MAX_NODES = 32, FINDRAL_MAX_PATH = 1024, FINDRAL_MAX_INFO = 2048 };

typedef struct FINDRAL_ANSWER {
  int nReturn;
  const char* pszResultFile; /* handed back as a malloc'd copy; NULL hands back none; a bare
                                name is put in the information file's folder */
  const char* pszCopyFrom;   /* copied to pszResultFile first; NULL copies nothing */
  int bEchoSheet;            /* 1 copies the request's sheet file to pszResultFile instead; 2
                                hands back the request's sheet file itself */
  int nResultNodes;          /* list nodes handed back, each a malloc of its own */
} FINDRAL_ANSWER;

typedef struct FINDRAL_CALL {
  int nEntry; /* 20, 2 or 1: the entry called last; 0 before any call */
  int nCalls;
  char szProgId[256];
  char szInfoFile[FINDRAL_MAX_PATH];
  unsigned char abInfo[FINDRAL_MAX_INFO]; /* the information file as it was during the call */
  int nInfoBytes;
  char szSheetFile[FINDRAL_MAX_PATH];
  int bSheetExisted;
  char szFolderFiles[FINDRAL_MAX_INFO]; /* each name in the information file's folder, then '\n' */
  char szResultFile[FINDRAL_MAX_PATH]; /* as handed back */
  int nNodes;
  MONDAI_ID_NODE aNodes[FINDRAL_MAX_NODES];   /* "SearchProc" */
  MONDAI_ID_NODE2 aNodes2[FINDRAL_MAX_NODES]; /* "SearchProc2", "SearchProc20" */
} FINDRAL_CALL;

typedef void (*FINDRALSETANSWER)(const FINDRAL_ANSWER*);
typedef const FINDRAL_CALL* (*FINDRALGETCALL)(void);
typedef void (*FINDRALRESET)(void);

#ifdef __cplusplus
}
#endif

#endif
