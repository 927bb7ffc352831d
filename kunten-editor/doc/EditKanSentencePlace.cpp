/*
 * Puts the measured lines in position, aligned as their paragraph asks and clear of the floats.
 * Arrange goes through the lines from the top and places the floats of a line first, then its
 * other nodes. FLOAT_STATE and ALIGNMENT_SCAN carry results from line to line, so the lines must
 * be taken in order.
 */
#include <algorithm>

#include "kunten-editor/doc/EditKanSentence.h"
#include "model/EditBox.h"
#include "model/LineMetrics.h"
#include "model/NodeTypes.h"

namespace {

BOOL IsBlank(const CEditNode& node) {
  if (!(node.m_nType & NT_CHARACTER) || node.m_strText.GetLength() != 1) return FALSE;
  return node.m_strText[0] == u' ' || node.m_strText[0] == u'\u3000';
}

struct LINE_START {
  int x = 0;
  int extraPerBlank = 0;
  int extraPerGap = 0;
};

// Beside a float the line is shorter by its length, x0 already past a float on the left.
LINE_START ComputeLineStart(int align, int x0, int length, int narrowing, const EDIT_LINE_INFO& line) {
  LINE_START start;
  const int used = line.props.m_nWidth;
  // nRemainWidth was measured against the full length, so the float's share comes off here. With
  // length 1000, used 700, narrowing 100 and no indent, spare is 200: a right-aligned line starts
  // at x0 + 200, a centred one at x0 + 100.
  const int spare = line.nRemainWidth - line.nIndent - narrowing;
  length -= narrowing;
  start.x = x0 + line.nIndent;
  if (align == CBlockLineRelatedProperties::AlignCenter) {
    start.x = x0 + (line.nIndent + length - used) / 2;
  } else if (align == CBlockLineRelatedProperties::AlignRight) {
    start.x = x0 + length - used;
  } else if (align == CBlockLineRelatedProperties::AlignJustify) {
    // A line closed by a line end keeps its natural spacing. A spare of 200 over 3 blanks adds 66
    // to each.
    if (line.bEndedByWidth && spare > 0 && line.nBlankCount >= 1) start.extraPerBlank = spare / line.nBlankCount;
  } else if (align == CBlockLineRelatedProperties::AlignDistribute && line.nRemainWidth > 0 && spare > 0) {
    start.extraPerGap = line.nCharCount >= 2 ? spare / (line.nCharCount - 1) : line.nCharCount == 1 ? 0 : spare;
  }
  return start;
}

}  // namespace

int CEditKanSentence::AlignmentFrom(int index, ALIGNMENT_SCAN& scan) const {
  const int from = std::max(index, 0);
  // With a line end at index 40, lines starting at 0 and 15 share one scan, and a line starting at
  // 41 scans again. The initial range, -1 to -2, holds no index.
  if (from >= scan.from && from <= scan.to) return scan.align;
  scan.from = from;
  scan.align = CBlockLineRelatedProperties::AlignLeft;
  int k = from;
  for (; k < GetChildCount(); ++k) {
    const CEditNode* child = GetEditChildAt(k);
    if (!child || !(child->m_nType & NT_LINEBREAK)) continue;
    const CBlockLineRelatedProperties* paragraph = child->GetLineProperties();
    if (paragraph) scan.align = int(paragraph->m_nTextAlign);
    break;
  }
  scan.to = k;
  return scan.align;
}

// The floats of a line stand at its start, before the line is placed beside them.
void CEditKanSentence::PlaceFloats(const EDIT_LINE_INFO& line, int y, int boxLength, const EDIT_LAYOUT_PARAM& param,
                                   int bVertical, FLOAT_STATE& floats) {
  for (int k = std::max(line.nFirst, 0); k <= line.nLast && k < GetChildCount(); ++k) {
    CEditNode* c = GetEditChildAt(k);
    const int side = c ? FloatSide(*c) : 0;
    if (side == 0) continue;
    const int x = side == kFloatLeft ? param.nX + floats.hangingIndent : param.nX + boxLength - c->m_nWidth;
    floats.bottom = std::max<int>(floats.bottom, y + c->m_nHeight);
    // The hanging indent counts in the length because lines beside a left float start at its far
    // end: indent 40 and width 100 move them by 140.
    floats.length = c->m_nWidth + (side == kFloatLeft ? floats.hangingIndent : 0);
    floats.side = side;
    EDIT_LAYOUT_PARAM p = LineChildParam(line, param, x, y);
    c->Arrange(&p, bVertical);
    c->m_nPage = param.nPage;
  }
}

void CEditKanSentence::PlaceLine(CEditBox& box, const EDIT_LINE_INFO& line, int lineNumber, int y,
                                 const EDIT_LAYOUT_PARAM& param, int bVertical, FLOAT_STATE& floats, int align) {
  if (line.nFirst < 0) return;
  const BOOL beside = floats.Beside(y);
  const int shift = beside && floats.side == kFloatLeft ? floats.length : 0;
  const LINE_START start = ComputeLineStart(align, param.nX + shift, box.m_props.m_nWidth,
                                            beside ? floats.length : 0, line);
  // Measuring added the spacing to the line's height twice; starting one spacing down leaves the
  // other below the nodes.
  const int childY = y + std::max(param.nLineSpacing, 0);
  int x = start.x;
  BOOL first = TRUE;
  for (int k = line.nFirst; k <= line.nLast && k < GetChildCount(); ++k) {
    CEditNode* c = GetEditChildAt(k);
    if (!c || FloatSide(*c) != 0) continue;
    EDIT_LAYOUT_PARAM p = LineChildParam(line, param, x, childY);
    c->Arrange(&p, bVertical);
    c->m_nPage = param.nPage;
    c->m_rcHit = RECT{x, childY, x + c->m_nWidth, childY + line.props.m_nHeight};
    if (first) {
      first = FALSE;
      // The line here is a copy, so its ink rectangle has to be stored in the box, where
      // NodeFromPoint looks for it.
      EDIT_LINE_INFO placed = line;
      placed.props.m_rcInk = RECT{x, childY, x + line.props.m_nWidth, childY + line.props.m_nHeight};
      box.SetLine(lineNumber, placed);
    }
    if (c->m_nType & NT_QUESTIONNUMBER) floats.hangingIndent = c->m_nWidth;
    x += c->m_nWidth;
    const CEditNode* next = k + 1 <= line.nLast ? GetEditChildAt(k + 1) : nullptr;
    // No gap goes before a line end, so 5 characters get 4 gaps, matching the division by
    // nCharCount - 1.
    if (next && !(next->m_nType & NT_LINEBREAK)) x += start.extraPerGap;
    if (line.bEndedByWidth && IsBlank(*c)) x += start.extraPerBlank;
  }
}
