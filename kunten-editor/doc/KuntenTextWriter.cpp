#include "kunten-editor/doc/KuntenTextWriter.h"

#include <QDebug>
#include <QString>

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

BOOL CKuntenTextWriter::AddPart(CEditKanSentence& root, int nFirst, int nEnd, CStringW* pWhy) {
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
  std::string part;
  CStringW message;
  if (!WriteKuntenText(&holder, m_counters, &part, &message) || !Append(part)) {
    SetWhy(pWhy, message, kKuntenTextNotWritten);
    return FALSE;
  }
  if (m_strText.size() + m_strTail.size() > m_nMaxBytes) {
    SetWhy(pWhy, CStringW(), u"文章が大きすぎて、シートに入りません。文章をいくつかに分けてください。");
    return FALSE;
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
  m_strTail.assign(part, end);
  return TRUE;
}

std::string CKuntenTextWriter::TakeText() {
  std::string text = std::move(m_strText);
  text += m_strTail;
  m_strTail.clear();
  return text;
}
