#include <algorithm>
#include <memory>
#include <vector>

#include "kunten-editor/doc/EditKanSentence.h"
#include "model/EditBox.h"
#include "model/KasenRuns.h"
#include "model/LineMetrics.h"
#include "model/NodeTypes.h"

namespace {

// Margin added to the longest line's length in the measured extent.
constexpr int kExtentMargin = 200;

BOOL IsLineEnd(const CEditNode& node) { return (node.m_nType & NT_LINEBREAK) != 0; }

BOOL IsBlank(const CEditNode& node) {
  if (!(node.m_nType & NT_CHARACTER) || node.m_strText.GetLength() != 1) return FALSE;
  return node.m_strText[0] == u' ' || node.m_strText[0] == u'\u3000';
}

BOOL IsProhibitedAtLineStart(const CEditNode* node) {
  return node && (node->m_nType & NT_CHARACTER) && node->m_strText.IsAllLineStartProhibited();
}

// One letter of a Latin word: a single ASCII character that is not a space.
BOOL IsWordLetter(const CEditNode* node) {
  if (!node || node->m_strText.GetLength() != 1) return FALSE;
  const char16_t ch = node->m_strText[0];
  return ch < 0x80 && ch != u' ';
}

}  // namespace

// Breaks the children into lines of at most the available length; every line goes into the
// one box, so that no column is left unplaced. A float stands beside the lines: it takes no
// length of its own line, and the lines that start above its bottom are shorter by its length.
struct CEditKanSentence::LINE_BREAKER {
  const std::vector<CEditNode*>& children;
  const int nLength;
  const int nSpacing;
  CEditBox& box;
  EDIT_LINE_INFO line{};
  int lineNumber = 0;
  int top = 0;
  int position = 0;
  int floatBottom = 0;
  int floatLength = 0;  // a left float's far end: a question number's length moves it on
  int hangingIndent = 0;
  int longest = 0;  // of the lines, a float beside them included
  CEditNode* previous = nullptr;

  int Narrowing() const { return top < floatBottom ? floatLength : 0; }
  static BOOL IsSideFloat(const CEditNode& node) { return FloatSide(node) != 0; }

  // A closing mark stays on its line even past its end, unless it follows another one.
  BOOL EndsLineBefore(const CEditNode& c) {
    if (previous && IsLineEnd(*previous)) return TRUE;
    if (IsSideFloat(c)) return line.nCount > 0;
    if (IsProhibitedAtLineStart(&c) && !IsProhibitedAtLineStart(previous)) return FALSE;
    if (!OverrunsLine(line, c, nLength - Narrowing())) return FALSE;
    line.bEndedByWidth = 1;
    return TRUE;
  }

  // Cuts the line before the Latin word that did not fit; the index to go on from, or -1
  // when the word fills the line and is broken where it overflows.
  int WrapWord(const CEditNode& c) {
    if (!line.bEndedByWidth || !IsWordLetter(previous) || !IsWordLetter(&c)) return -1;
    for (int j = line.nLast - 1; j > line.nFirst; --j) {
      if (IsWordLetter(children[size_t(j)])) continue;
      line.nLast = j;
      line.nCount = line.nCharCount = 0;
      for (int k = line.nFirst; k <= j; ++k) {
        if (!children[size_t(k)] || IsSideFloat(*children[size_t(k)])) continue;
        ++line.nCount;
        if (!IsLineEnd(*children[size_t(k)])) ++line.nCharCount;
      }
      line.bWordWrapped = 1;
      return j + 1;
    }
    return -1;
  }

  // The maxima are gathered afresh: after a word-wrap cut the moved word no longer counts.
  void ComputeLineMetrics() {
    CEditProperties& p = line.props;
    p.m_nWidth = p.m_nHeight = p.m_nAscent = p.m_nCenter = 0;
    line.nMaxLower = line.nMaxDescent = line.nMaxFontHeight = line.nBlankCount = 0;
    int inLine = 0;
    for (int k = line.nFirst; k <= line.nLast; ++k) {
      CEditNode* c = children[size_t(k)];
      if (!c || IsSideFloat(*c)) continue;
      if (IsBlank(*c) && k != line.nLast) ++line.nBlankCount;
      AddToLine(line, *c);
      c->m_nLine = lineNumber;
      c->m_nInLine = inLine++;
      c->m_nBox = 0;
    }
    line.nRemainWidth = nLength - p.m_nWidth;
    if (nSpacing > 0) p.m_nHeight += 2 * nSpacing;
  }

  void CloseLine(int next) {
    ComputeLineMetrics();
    longest = std::max<int>(longest, line.props.m_nWidth + Narrowing());
    box.SetLine(lineNumber++, line);
    top += line.props.m_nHeight;
    box.m_props.m_nHeight = std::max(top, floatBottom);
    line.Reset();
    previous = nullptr;
    position = 0;
    line.nFirst = next;
  }

  // A float starts its line and narrows the lines from its own on, until its bottom.
  void AddFloat(CEditNode& c, int index) {
    floatLength = c.m_nWidth + (FloatSide(c) == kFloatLeft ? hangingIndent : 0);
    floatBottom = std::max<int>(floatBottom, top + c.m_nHeight);
    longest = std::max<int>(longest, FloatSide(c) == kFloatRight ? std::max<int>(nLength, c.m_nWidth) : floatLength);
    box.m_props.m_nHeight = std::max(box.m_props.m_nHeight, floatBottom);
    line.nLast = index;
    if (line.nFirst < 0) line.nFirst = index;
    c.m_nBox = 0;
    c.m_nLine = lineNumber;
    c.m_nInLine = 0;
    previous = &c;
  }

  void Join(CEditNode& c, int index) {
    if (IsSideFloat(c)) return AddFloat(c, index);
    if (IsLineEnd(c)) FitLineEnd(c, previous, line.nCount == 0);
    if (c.m_nType & NT_QUESTIONNUMBER) hangingIndent = c.m_nWidth;
    line.nLast = index;
    if (line.nFirst < 0) line.nFirst = index;
    ++line.nCount;
    if (!IsLineEnd(c)) ++line.nCharCount;
    if (IsBlank(c)) ++line.nBlankCount;
    AddToLine(line, c);
    c.m_nBox = 0;
    c.m_nLine = lineNumber;
    c.m_nInLine = position++;
    previous = &c;
  }

  void Run() {
    int last = -1;
    for (int i = 0; i < int(children.size());) {
      CEditNode* c = children[size_t(i)];
      if (!c) {
        ++i;
        continue;
      }
      if (EndsLineBefore(*c)) {
        const int restart = WrapWord(*c);
        CloseLine(restart >= 0 ? restart : i);
        if (restart >= 0) {
          i = restart;
          continue;
        }
      }
      Join(*c, i);
      last = i++;
    }
    if (line.nCount > 0 || (previous && IsSideFloat(*previous))) {
      line.nLast = last;
      CloseLine(-1);
    }
  }
};

void CEditKanSentence::Measure(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) {
  const EDIT_LAYOUT_PARAM param = pParam ? *pParam : EDIT_LAYOUT_PARAM{};
  if (!StartMeasure()) return;
  try {
    NumberKasen();
    const std::vector<CEditNode*> children = EditChildren();
    SetKasenRunFlags(children);
    const int length = m_nAreaWidth > 0 ? int(m_nAreaWidth) : param.nWidth;
    EDIT_LAYOUT_PARAM childParam{};
    childParam.nWidth = length;
    childParam.nHeight = param.nPageHeight - param.nY;
    childParam.nLineSpacing = param.nLineSpacing;
    childParam.nLetterSpacing = param.nLetterSpacing;
    MeasureChildren(pDC, pMapper, childParam);

    RemoveAllBoxes();
    auto first = std::make_unique<CEditBox>();
    first->m_props.m_nWidth = length;
    m_arrBoxes.push_back(first.get());
    CEditBox& box = *first.release();
    LINE_BREAKER breaker{children, length, param.nLineSpacing, box};
    breaker.Run();
    m_nHeight = box.m_props.m_nHeight;
    m_nWidth = breaker.longest + kExtentMargin;
  } catch (...) {
    RemoveAllBoxes();
  }
}

void CEditKanSentence::Arrange(EDIT_LAYOUT_PARAM* pParam, int bVertical) {
  if (!pParam || !IsVisible()) return;
  try {
    CEditBox* box = GetBox(pParam->nBox);
    if (!box) return;
    const int x0 = pParam->nX, y0 = pParam->nY;
    if (pParam->nBox == 0) {
      m_rcInk = RECT{x0, y0, x0 + m_nWidth, y0 + m_nHeight};
      m_rcHit = m_rcInk;
    }
    box->m_props.m_rcInk = RECT{x0, y0, x0 + box->m_props.m_nWidth, y0 + box->m_props.m_nHeight};
    box->m_props.m_rcHit = box->m_props.m_rcInk;
    int y = y0;
    FLOAT_STATE floats;
    ALIGNMENT_SCAN scan;
    for (int number = 0; number < box->GetLineCount(); ++number) {
      const EDIT_LINE_INFO line = box->m_arrLines[size_t(number)];
      PlaceFloats(line, y, box->m_props.m_nWidth, *pParam, bVertical, floats);
      PlaceLine(*box, line, number, y, *pParam, bVertical, floats, AlignmentFrom(line.nFirst, scan));
      y += line.props.m_nHeight;
    }
  } catch (...) {
  }
}
