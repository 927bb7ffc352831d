/*
 * Prepares text for the writers without calling the word processor itself. A writer offers
 * characters one after another to a CWriterRun; when one is refused, it types the pending text,
 * clears the run and offers that character again. The other functions turn nodes into typed text,
 * replace hidden characters with blanks of equal width, and word the log lines for content that
 * was left out.
 */
#include "convert/WriterRun.h"

#include <QLoggingCategory>

#include <cstring>
#include <exception>

#include "model/OperatorChars.h"
#include "model/EditChar.h"
#include "model/EditContainer.h"
#include "model/NodeTypes.h"
#include "platform/AnsiCodePage.h"
#include "platform/OleDispatchException.h"

Q_LOGGING_CATEGORY(lcWriters, "qr70.convert", QtWarningMsg)

namespace {

constexpr char16_t kFullWidthSpace = u'\u3000';

}  // namespace

std::u16string WriterFaceName(const char* pszFace) {
  std::u16string face = AnsiToWide(std::string_view(pszFace, strnlen(pszFace, LF_FACESIZE)));
  // Only a leading "@" goes; an empty name stays empty.
  if (!face.empty() && face[0] == u'@') face.erase(0, 1);
  return face;
}

BOOL CWriterRun::Offer(CEditNode* pChild, int nPrevStyle, BOOL bHide) {
  auto* pChar = dynamic_cast<CEditChar*>(pChild);
  if (!pChar) throw 0;
  // The first character is taken whatever its numbering, because a label goes in front of a run.
  if (!m_pFirst) {
    m_pFirst = pChar;
    m_strText = WriterCharText(*pChar, bHide);
    return TRUE;
  }
  const int nStyle = pChar->m_kasen->nNumberStyle;
  // A new numbering starts a new run, so its label can go between: style 1 after 0 is refused,
  // while 1 after 1 joins if the format matches.
  if (!m_pFirst->IsSameFormat(*pChar) || (nStyle != 0 && nStyle != nPrevStyle)) return FALSE;
  m_strText += WriterCharText(*pChar, bHide);
  return TRUE;
}

void CWriterRun::Clear() {
  m_pFirst = nullptr;
  m_strText.Empty();
}

CStringW WriterCharText(const CEditNode& child, BOOL bHide) {
  if (!bHide) return child.m_strText;
  // The first character of the text decides the width of the blank.
  return CStringW(IsHalfWidthChar(child.m_strText.GetAt(0)) ? u' ' : kFullWidthSpace);
}

BOOL StartsKasenLabel(const CEditNode& child, int nPrevStyle) {
  const int nStyle = child.m_kasen->nNumberStyle;
  return nStyle != 0 && nStyle != nPrevStyle;
}

CStringW KasenLabelText(const CEditNode& child) {
  CStringW label;
  FormatRunNumber(child, label);
  return label;
}

QUESTION_NUMBER_TEXT SplitQuestionNumber(const CEditNode& number) {
  QUESTION_NUMBER_TEXT parts;
  const BOOL bMinor = number.m_nType == NTYPE_EDITMONNO;
  CStringW text = number.m_strText;
  // Only a minor number can be left out; any other is written even if its text is empty.
  if (bMinor && text.IsEmpty()) return parts;
  parts.bWrite = TRUE;
  if (text.GetAt(0) == kFullWidthSpace) {
    parts.bLeadingSpace = TRUE;
    text.Delete(0, 1);
  }
  if (bMinor && text.GetLength() > 1 && text.GetAt(text.GetLength() - 1) == kFullWidthSpace) {
    parts.bTrailingSpace = TRUE;
    text.Delete(text.GetLength() - 1, 1);
  }
  parts.strNumber = text;
  return parts;
}

CStringW RubyString(const CQVXMLNode& rubyText, int nCount, BOOL bHide) {
  CStringW text;
  // nCount may exceed the number of children; the second test stops at the last one.
  for (int i = 0; i < nCount && i < rubyText.GetChildCount(); ++i) {
    const CQVXMLNode* child = rubyText.GetChildAt(i);
    if (!child || !(child->m_nType & NT_CHARACTER)) continue;
    if (const CEditNode* node = child->ToEditNode()) text += WriterCharText(*node, bHide);
  }
  return text;
}

QString WriterNodeName(DWORD nType) {
  switch (nType) {
    case NTYPE_EDITSENTENCE: return "question sentence";
    case NTYPE_EDITGAI: return "text box";
    case NTYPE_EDITKIMEIRAN: return "name field";
    case NTYPE_EDITCELL: return "table cell";
    case NTYPE_EDITFLOAT: return "floating frame";
    case NTYPE_EDITKUNTEN: return "kunten box";
    case NTYPE_EDITOKURIGANA: return "kana box";
    case NTYPE_EDITRUBY: return "ruby";
    case NTYPE_EDITRUBYBASE: return "ruby base";
    case NTYPE_EDITRUBYTEXT: return "ruby text";
    case NTYPE_EDITKASEN: return "numbered underline";
    case NTYPE_EDITCYUKAI: return "in-text answer";
    case NTYPE_EDITTABLE: return "table";
    case NTYPE_EDITKAN: return "kanbun group";
    case NTYPE_EDITGRAPHIC: return "picture";
    case NTYPE_EDITOBJECT: return "embedded object";
    // Formulas are recognized by a flag, after the exact types. Other types are shown as eight hex
    // digits: 0x12 reads "node 0x00000012".
    default: return (nType & NT_MATH) ? QString("formula") : QString("node 0x%1").arg(nType, 8, 16, QChar('0'));
  }
}

QString WriterFailureText() {
  try {
    // Throws the current exception again to sort it by type. Outside a catch block this would end
    // the program.
    throw;
  } catch (const COleDispatchException& e) {
    // The cast to unsigned shows a negative error code as its eight hex digits.
    QString text = QString("automation call failed (0x%1)").arg(quint32(e.m_scError), 8, 16, QChar('0'));
    if (!e.m_strDescription.empty()) text += ": " + QString::fromStdU16String(e.m_strDescription);
    return text;
  } catch (int) {
    return "a node is missing";
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown failure";
  }
}

void LogLeftOut(const char* pszWriter, const QString& what) {
  // Without noquote the text would be logged in quotation marks.
  qCWarning(lcWriters).noquote() << pszWriter << "left out" << what;
}
