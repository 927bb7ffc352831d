#pragma once
// A passage's kunten text written in parts of whole lines, so that no more than one part's FO
// nodes and XML document live at a time. Each part is written as a fragment of its own with
// the running numbers of the whole; the text before the first part's blocks, the blocks of
// every part and the text after the last part's blocks give the bytes of one whole write.

#include <string>

#include "model/FoIdCounters.h"
#include "model/StringW.h"
#include "platform/WinTypes.h"

class CEditKanSentence;

// What the user reads when the passage's text cannot be written; the log has the cause.
inline constexpr char16_t kKuntenTextNotWritten[] = u"文章をシートのデータに変換できませんでした。";
// What the user reads when the text would be longer than the sheet takes.
inline constexpr char16_t kKuntenTextTooLarge[] = u"文章が大きすぎて、シートに入りません。文章をいくつかに分けてください。";

class CKuntenTextWriter {
 public:
  // The passage's size goes into every part's block container, as one whole write gives it.
  explicit CKuntenTextWriter(const CEditKanSentence& root);

  // Appends the text of the passage's children from nFirst up to nEnd, which starts after a
  // line end or at 0; FALSE with the cause in *pWhy when the part cannot be built or written,
  // or when the text would be longer than nMaxBytes.
  BOOL AddPart(CEditKanSentence& root, int nFirst, int nEnd, CStringW* pWhy);
  // FALSE with the cause in *pWhy when the text of the children from nFirst up to nEnd cannot
  // fit the rest of nMaxBytes: found out in pieces of nPiece children, so that a long line is
  // not built whole only to be refused. Nothing is added.
  BOOL MayFit(CEditKanSentence& root, int nFirst, int nEnd, int nPiece, CStringW* pWhy);
  // The whole text; the writer is spent.
  std::string TakeText();

  size_t m_nMaxBytes = std::string::npos;

 private:
  BOOL Append(const std::string& part);
  BOOL BuildPart(CEditKanSentence& root, int nFirst, int nEnd, FO_ID_COUNTERS& counters, std::string* pPart,
                 CStringW* pWhy) const;
  BOOL Overflows(size_t nMore, CStringW* pWhy) const;

  LONG m_nWidth;
  LONG m_nHeight;
  FO_ID_COUNTERS m_counters;
  std::string m_strText;  // up to the end of the last part's blocks
  std::string m_strTail;  // after them
  BOOL m_bClosed = FALSE;  // the first part's container had no blocks: nothing can follow
};
