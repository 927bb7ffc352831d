#pragma once
// What the Word and the Ichitaro writers share about the text they type: the pending run of
// neighbouring characters of one format, the blanks that stand for hidden in-text answers,
// the labels of numbered underlines, the parts of a question number, the text of a ruby, the
// font's face and size, and the log line of content that a writer left out.

#include <QString>

#include <string>

#include "model/StringW.h"
#include "platform/WinTypes.h"

class CEditChar;
class CEditNode;
class CQVXMLNode;

// 0.01 mm in points.
constexpr double kWriterPointsPerHimetric = 0.028346456692913385;

// The face name of a font without the "@" of a vertical face.
std::u16string WriterFaceName(const char* pszFace);

// The characters waiting to be typed; the first one's format applies to all of them.
class CWriterRun {
 public:
  BOOL IsPending() const { return m_pFirst != nullptr; }
  CEditChar* GetFirst() const { return m_pFirst; }
  const CStringW& GetText() const { return m_strText; }
  // Starts a run with the character, or adds it to the pending run when it has the run's
  // format and no other numbering than the previous child. FALSE when the pending run has to
  // be written first; the character is then offered again. Raises an int for a node that is
  // no character.
  BOOL Offer(CEditNode* pChild, int nPrevStyle, BOOL bHide);
  void Clear();

 private:
  CEditChar* m_pFirst = nullptr;
  CStringW m_strText;
};

// The character's text, or with bHide one blank of its width: " " or "　".
CStringW WriterCharText(const CEditNode& child, BOOL bHide);
// TRUE when the label of a numbered underline goes before the character.
BOOL StartsKasenLabel(const CEditNode& child, int nPrevStyle);
CStringW KasenLabelText(const CEditNode& child);

// A question number as the writers type it: its leading "　" and, for a minor number, its
// trailing "　" each go in the format of a blank, the rest in the number's format.
struct QUESTION_NUMBER_TEXT {
  BOOL bWrite = FALSE;  // a minor number without text sends nothing
  BOOL bLeadingSpace = FALSE;
  CStringW strNumber;
  BOOL bTrailingSpace = FALSE;
};
QUESTION_NUMBER_TEXT SplitQuestionNumber(const CEditNode& number);

// The texts of the character children among the first nCount children (blanks with bHide).
CStringW RubyString(const CQVXMLNode& rubyText, int nCount, BOOL bHide);

// What the log calls a node of the walk ("question sentence", "table cell", ...).
QString WriterNodeName(DWORD nType);
// Inside a catch block: what failed.
QString WriterFailureText();
// One warning line for each thing a document lacks; the export still succeeds.
void LogLeftOut(const char* pszWriter, const QString& what);
