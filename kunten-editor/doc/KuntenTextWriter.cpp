/*
 * Builds a passage's text part by part: AddPart turns a range of the root's children into a
 * complete fragment through BuildPart, and Append cuts the blocks out of it and joins them to
 * m_strText, while m_strTail keeps the closing tags. m_counters runs on through the added parts,
 * so they must be added in passage order. MayFit is the trial for a long line and belongs before
 * the AddPart of that range; TakeText comes last.
 */
#include "kunten-editor/doc/KuntenTextWriter.h"

#include <QDebug>
#include <QString>

#include <algorithm>
#include <string_view>

#include "kunten-editor/doc/EditKanSentence.h"
#include "model/FoBlockContainer.h"
#include "xmlformat/FoTreeBuilder.h"
#include "xmlformat/FragmentWriter.h"

namespace {

constexpr std::string_view kContainerStart = "<fo:block-container";
constexpr std::string_view kContainerEnd = "</fo:block-container>";

void SetWhy(CStringW* pWhy, const CStringW& why, const char16_t* fallback) {
  if (pWhy) *pWhy = why.IsEmpty() ? CStringW(fallback) : why;
}

}  // namespace

CKuntenTextWriter::CKuntenTextWriter(const CEditKanSentence& root) : m_nWidth(root.m_nWidth), m_nHeight(root.m_nHeight) {}

BOOL CKuntenTextWriter::BuildPart(CEditKanSentence& root, int nFirst, int nEnd, FO_ID_COUNTERS& counters,
                                  std::string* pPart, CStringW* pWhy) const {
  CFoBlockContainer holder;
  CFoTreeBuilder builder;
  builder.SkipSideFiles();
  builder.LeaveFormulaContexts();
  if (!builder.BuildFoChildren(&root, nFirst, nEnd, &holder)) {
    qWarning().noquote() << "the kunten text could not be built:" << QString::fromStdU16String(builder.GetError().str());
    SetWhy(pWhy, builder.GetUserMessage(), kKuntenTextNotWritten);
    return FALSE;
  }
  holder.m_nWidth = m_nWidth;
  holder.m_nHeight = m_nHeight;
  CStringW message;
  if (!WriteKuntenText(&holder, counters, pPart, &message)) {
    SetWhy(pWhy, message, kKuntenTextNotWritten);
    return FALSE;
  }
  return TRUE;
}

// The text written so far and nMore bytes would be longer than the limit.
BOOL CKuntenTextWriter::Overflows(size_t nMore, CStringW* pWhy) const {
  const size_t written = m_strText.size() + m_strTail.size();
  // Subtracting after the first test cannot wrap, whereas adding nMore to the written size could.
  if (written <= m_nMaxBytes && nMore <= m_nMaxBytes - written) return FALSE;
  SetWhy(pWhy, CStringW(), kKuntenTextTooLarge);
  return TRUE;
}

BOOL CKuntenTextWriter::AddPart(CEditKanSentence& root, int nFirst, int nEnd, CStringW* pWhy) {
  std::string part;
  if (!BuildPart(root, nFirst, nEnd, m_counters, &part, pWhy)) return FALSE;
  if (!Append(part)) {
    SetWhy(pWhy, CStringW(), kKuntenTextNotWritten);
    return FALSE;
  }
  return !Overflows(0, pWhy);
}

// Each piece's blocks are at most one block's tags and one split run's tags longer than
// their share of the whole line's blocks.
BOOL CKuntenTextWriter::MayFit(CEditKanSentence& root, int nFirst, int nEnd, int nPiece, CStringW* pWhy) {
  constexpr size_t kPieceTags = 2048;
  size_t least = 0;
  for (int first = nFirst; first < nEnd; first += nPiece) {
    // Each piece is numbered on a copy, so a trial leaves m_counters as the real write needs it.
    // nPiece must be above 0, or first would not advance.
    FO_ID_COUNTERS counters = m_counters;
    std::string piece;
    if (!BuildPart(root, first, std::min(nEnd, first + nPiece), counters, &piece, pWhy)) return FALSE;
    const size_t start = piece.find(kContainerStart);
    const size_t body = start == std::string::npos ? start : piece.find('>', start);
    const size_t end = piece.rfind(kContainerEnd);
    // A distance of 5000 from body to end counts as 2952 bytes after the 2048 allowed for tags; a
    // piece within the allowance counts as nothing. The sum errs on the low side, so that a line
    // that fits is not refused.
    if (body != std::string::npos && end != std::string::npos && end > body + kPieceTags)
      least += end - body - kPieceTags;
    if (Overflows(least, pWhy)) return FALSE;
  }
  return TRUE;
}

// The part's blocks stand between the end of its container's start tag and its end tag; a
// container without blocks is written as one empty tag.
BOOL CKuntenTextWriter::Append(const std::string& part) {
  const size_t start = part.find(kContainerStart);
  const size_t body = start == std::string::npos ? start : part.find('>', start);
  const size_t end = part.rfind(kContainerEnd);
  if (body == std::string::npos || m_bClosed) return FALSE;
  // As the first part such a fragment is kept whole and closes the writer; after other text it is
  // refused.
  if (end == std::string::npos || end <= body) {
    if (!m_strText.empty()) return FALSE;
    m_strText = part;
    m_bClosed = TRUE;
    return TRUE;
  }
  if (m_strText.empty())
    m_strText.assign(part, 0, end);
  else
    m_strText.append(part, body + 1, end - body - 1);
  // Each part's tail replaces the one before, so TakeText can end the text after any part.
  m_strTail.assign(part, end);
  return TRUE;
}

std::string CKuntenTextWriter::TakeText() {
  std::string text = std::move(m_strText);
  text += m_strTail;
  m_strTail.clear();
  return text;
}
