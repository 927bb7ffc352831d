#pragma once
// The state of one walk of the Word writer over a node's children, and short forms of the
// calls it makes at the insertion point.

#include <vector>

#include "convert/WordFont.h"
#include "convert/WordWriter.h"
#include "convert/WriterRun.h"
#include "platform/OleDispatchDriver.h"

inline COleVariant WordLong(LONG value) { return COleVariant(value); }
inline std::vector<COleVariant> WordMissing(int nCount) { return std::vector<COleVariant>(size_t(nCount), COleVariant::Missing()); }

inline void WordTypeText(COleDispatchDriver& selection, const CStringW& text) {
  selection.InvokeMethod("TypeText", {COleVariant(text.str())});
}
inline void WordLeftIndent(COleDispatchDriver& selection, int nHimetric) {
  selection.SetProperty("ParagraphFormat.LeftIndent", COleVariant(WordPoints(nHimetric)));
}

struct CWordWriter::WALK {
  WALK(CEditNode* node, COleDispatchDriver& doc, FO_ID_COUNTERS* ids, WORD_WRITE_CONTEXT* context)
      : pNode(node), document(doc), pIds(ids), pContext(context), nIndent(context->nHangingIndent) {}

  CEditNode* pNode;
  COleDispatchDriver& document;
  COleDispatchDriver selection;
  FO_ID_COUNTERS* pIds;
  WORD_WRITE_CONTEXT* pContext;  // as received; a hidden in-text answer sets its blank-out flag
  int nIndent;                   // after a question number, that number's width
  int nPrevStyle = 0;            // numbering style of the child handled last
  int nIndex = 0;
  CWriterRun run;

  // The received context with the walk's hanging indent.
  WORD_WRITE_CONTEXT Copy() const {
    WORD_WRITE_CONTEXT context = *pContext;
    context.nHangingIndent = nIndent;
    return context;
  }
  // Whether the line end at the index is the walked cell's last one, the cell's own end.
  BOOL EndsCell(int nLineEnd) const;
};

// The selection of the document's active window: Word's insertion point.
inline COleDispatchDriver WordSelection(COleDispatchDriver& document) {
  return document.GetDispatch("ActiveWindow.ActivePane.Selection");
}
