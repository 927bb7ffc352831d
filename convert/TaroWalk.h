#pragma once
// The state of one walk of the Ichitaro writer over a node's children.

#include "convert/TaroWriter.h"
#include "convert/WriterRun.h"

struct CTaroWriter::WALK {
  WALK(CEditNode* node, COleDispatchDriver& driver, FO_ID_COUNTERS* ids, TARO_WRITE_CONTEXT* context)
      : pNode(node), lib(driver), pIds(ids), pContext(context), nIndent(context->nHangingIndent) {}

  CEditNode* pNode;
  COleDispatchDriver& lib;
  FO_ID_COUNTERS* pIds;
  TARO_WRITE_CONTEXT* pContext;  // as received; a hidden in-text answer sets its hide flag
  int nIndent;                   // after a question number, that number's width
  int nPrevStyle = 0;            // numbering style of the child handled last
  int nIndex = 0;
  CWriterRun run;

  // The received context with the walk's hanging indent.
  TARO_WRITE_CONTEXT Copy() const {
    TARO_WRITE_CONTEXT context = *pContext;
    context.nHangingIndent = nIndent;
    return context;
  }
};
