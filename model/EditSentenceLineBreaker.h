#pragma once
// The line breaker of a sentence, shared by measuring from scratch and breaking again from a
// change. Included only by the sentence's layout sources.

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "model/EditBox.h"
#include "model/EditSentence.h"
#include "model/FloatPlaces.h"
#include "model/LineMetrics.h"
#include "platform/WideChar.h"

namespace sentence_layout {

// Room of a sentence measured without pages: no line ever moves to another box.
inline constexpr int kUnlimitedRoom = INT_MAX / 2;

inline int FloatSide(const CEditNode& node) {
  auto* frame = dynamic_cast<const CEditContainer*>(&node);
  return frame ? frame->GetFloatSide() : 0;
}

// A float at a side (1 left, 2 right) stands beside the lines and takes no place on them; one
// of neither side stands in its line as any other node, which makes room for it.
inline BOOL IsFloat(const CEditNode& node) {
  return node.m_nType == NTYPE_EDITFLOAT && (FloatSide(node) == 1 || FloatSide(node) == 2);
}
inline BOOL IsLineEnd(const CEditNode& node) { return (node.m_nType & NT_LINEBREAK) != 0; }

inline BOOL IsLineStartProhibited(const CEditNode& node) {
  return (node.m_nType & NT_CHARACTER) && node.m_strText.IsAllLineStartProhibited();
}

inline BOOL IsBlank(const CEditNode& node) {
  if (!(node.m_nType & NT_CHARACTER) || node.m_strText.GetLength() != 1) return FALSE;
  return node.m_strText[0] == u' ' || node.m_strText[0] == u'\u3000';
}

// Without a line end the lines are placed flush left.
inline int TextAlignOf(const CEditNode* node) {
  const CBlockLineRelatedProperties* paragraph = node ? node->GetLineProperties() : nullptr;
  return paragraph ? paragraph->m_nTextAlign : CBlockLineRelatedProperties::AlignLeft;
}
inline int TextAlignOf(const CEditNode& node) { return TextAlignOf(&node); }

// One letter of a Latin word: a single ASCII character that is not a space.
inline BOOL IsWordLetter(const CEditNode* node) {
  if (!node || node->m_strText.GetLength() != 1) return FALSE;
  const char16_t ch = node->m_strText[0];
  return ch < 0x80 && !IsWideSpace(ch);
}

// The column box nBox lands in, counted from the first box's: the one count of every room and
// bound asked for a box.
inline int ColumnOfBox(const CColumnRooms* rooms, const CEditContainer& owner, int nBox, int nShift) {
  return rooms ? rooms->ColumnOfBox(owner, nBox, nShift) : nBox + nShift;
}

inline int RoomOfBox(const CColumnRooms* rooms, const CEditContainer& owner, int nBox, int nShift, int nPageHeight) {
  const int k = ColumnOfBox(rooms, owner, nBox, nShift);
  return rooms && k > 0 ? rooms->RoomOfColumnAfter(k) : nPageHeight;
}

}  // namespace sentence_layout

using namespace sentence_layout;

struct CEditSentence::LINE_BREAKER {
  CEditSentence& sentence;
  const int nWidth;
  const int nSpacing;
  const int nPageHeight;
  const CColumnRooms* rooms;
  CEditBox* box;
  int limit;  // room left for lines in the current box
  int columnShift = 0;  // 1 when the first box stays empty and moves on to the next column
  EDIT_LINE_INFO line{};
  int b = 0;
  int lineNumber = 0;
  int top = 0;
  int position = 0;
  int floatBottom = 0;
  CFloatPlaces floats{};  // the left and right floats standing in the current box
  CEditNode* previous = nullptr;
  BREAK_SUMMARY* summary = nullptr;  // filled with what the lines hold
  RELAYOUT* relayout = nullptr;      // set when breaking again from a line on
  BOOL bInStep = FALSE;              // back in step with the lines kept
  BOOL bFollowsKept = FALSE;         // meeting the lines kept, elsewhere than they stood
  BOOL bLeavesRest = FALSE;          // the lines from restFrom on wait to be broken
  int restFrom = -1;

  CEditNode* Child(int index) const { return sentence.EditChildAt(index); }

  // Room of box b: of the column it lands in.
  int BoxRoom() const { return RoomOfBox(rooms, sentence, b, columnShift, nPageHeight); }
  int BoxColumn() const { return ColumnOfBox(rooms, sentence, b, columnShift); }

  // The bottom of the line once c joins it: the floats beside that reach narrow it.
  int BottomWith(const CEditNode& c) const {
    EDIT_LINE_INFO joined = line;
    AddToLine(joined, c);
    return top + LineHeightWithSpacing(joined.props.m_nHeight, nSpacing);
  }

  int WidthLimit(const CEditNode& c) const {
    return top < floatBottom ? nWidth - floats.WidthBeside(top, BottomWith(c)) : nWidth;
  }

  BOOL RightFloatBeside(const CEditNode& c) const {
    if (top >= floatBottom) return FALSE;
    const int bottom = BottomWith(c);
    return floats.WidthBeside(top, bottom) > floats.LeftBeside(top, bottom);
  }

  // At most one prohibited character stands out past the line end, and never into a right
  // float.
  BOOL StandsOut(const CEditNode& c) const {
    if (!IsLineStartProhibited(c) || RightFloatBeside(c)) return FALSE;
    return !FollowsProhibited();
  }

  BOOL FollowsProhibited() const { return previous && previous->m_strText.IsAllLineStartProhibited(); }

  BOOL EndsLineBefore(const CEditNode& c) {
    if (previous && IsLineEnd(*previous)) return TRUE;
    if (LeftFloatAfterChildren(c)) return TRUE;
    if (!OverrunsLine(line, c, WidthLimit(c)) || StandsOut(c)) return FALSE;
    line.bEndedByWidth = 1;
    return TRUE;
  }

  // A left float stands at its line's start: after children of that line it would stand over
  // them, so it opens the next line instead. The question number is no such child: left floats
  // stand after it. A right float the line's children reach ends the line by its width.
  BOOL LeftFloatAfterChildren(const CEditNode& c) const {
    return IsFloat(c) && FloatSide(c) == 1 && line.nCount > 0 && line.props.m_nWidth > sentence.m_nMarginLeft;
  }

  // The line is cut after child nLast, the children after it going on to the next line.
  void CutLineAfter(int nLast) {
    line.nLast = nLast;
    line.nCount = 0;
    line.nCharCount = 0;
    for (int k = line.nFirst; k <= nLast; ++k) {
      const CEditNode* node = Child(k);
      if (!node || IsFloat(*node)) continue;
      ++line.nCount;
      if (!IsLineEnd(*node)) ++line.nCharCount;
    }
  }

  // Cuts the line after the last node before the word that did not fit; answers the index
  // laying out continues from, or -1 when the word fills the line and is cut at the limit.
  int WrapWord(const CEditNode& c) {
    if (!line.bEndedByWidth || !IsWordLetter(previous) || !IsWordLetter(&c)) return -1;
    for (int j = line.nLast - 1; j > line.nFirst; --j) {
      if (IsWordLetter(Child(j))) continue;
      CutLineAfter(j);
      line.bWordWrapped = 1;
      return j + 1;
    }
    return -1;
  }

  // A prohibited character that may not stand out (beside a right float) takes the character
  // before it on to the next line, so that it does not open a line alone; answers the index
  // laying out continues from, or -1.
  int CarryPrevious(const CEditNode& c) {
    if (!line.bEndedByWidth || !IsLineStartProhibited(c) || FollowsProhibited()) return -1;
    if (line.nCount < 2 || !previous || IsFloat(*previous) || IsLineEnd(*previous)) return -1;
    CutLineAfter(line.nLast - 1);
    return line.nLast + 1;
  }

  void StartBox() {
    auto fresh = std::make_unique<CEditBox>();
    fresh->m_props.m_nWidth = nWidth;
    sentence.m_arrBoxes.push_back(fresh.get());
    box = fresh.release();
    ++b;
  }

  // The letters of a word moved on to the next line were stamped with the line before.
  void StampMovedWord(int nFrom, int nTo) {
    for (int k = nFrom; k < nTo; ++k) {
      if (CEditNode* node = Child(k)) {
        node->m_nBox = b;
        node->m_nLine = lineNumber;
        node->m_nInLine = k - nFrom;
      }
    }
  }

  // A line that moved into a new box: its children follow it there.
  void RestampLine() {
    for (int k = line.nFirst; k <= line.nLast; ++k) {
      if (CEditNode* node = Child(k)) {
        node->m_nBox = b;
        node->m_nLine = 0;
      }
    }
  }

  // A line that does not fit into the room left goes into a new box; an empty box keeps it
  // whatever its height, and the sheet root moves that box on. A box holding only floats is
  // not empty for a line that went below them.
  void CloseLine(int next) {
    sentence.ComputeLineMetrics(line, nWidth, nSpacing, b, lineNumber);
    ++summary->nLinesBroken;
    if (MovesOnForLine(line.props.m_nHeight)) RestampLine();
    PutLine(line);
    line.Reset();
    previous = nullptr;
    position = 0;
    line.nFirst = next;
  }

  // TRUE when the line of the height moves on into a new box.
  BOOL MovesOnForLine(int height) {
    if (top + height <= limit) return FALSE;
    box->m_props.m_nHeight = std::max<int>(box->m_props.m_nHeight, floatBottom);
    const BOOL moves = box->GetLineCount() > 0 || top > 0;
    if (moves && box->GetLineCount() == 0) GiveFloatsALine();
    if (moves)
      StartBox();
    else if (b == 0)
      columnShift = 1;
    top = 0;
    lineNumber = 0;
    floatBottom = 0;
    floats.Clear();
    limit = BoxRoom();
    return moves;
  }

  // The floats left in a box without lines get an empty line there, so that Arrange places them.
  void GiveFloatsALine() {
    EDIT_LINE_INFO empty;
    empty.props.m_nHeight = LineHeightWithSpacing(0, nSpacing);
    empty.nRemainWidth = nWidth;
    box->SetLine(0, empty);
  }

  void PutLine(const EDIT_LINE_INFO& closed) {
    box->SetLine(lineNumber++, closed);
    top += closed.props.m_nHeight;
    box->m_props.m_nHeight = std::max(top, floatBottom);
  }

  // A kept line holds the same children wherever it stands: it is only put where it now falls,
  // and the placing of its box stamps its children with that; their positions in the line
  // stay. nShift: how far its children moved on in index.
  void PutKeptLine(const EDIT_LINE_INFO& kept, int nShift) {
    MovesOnForLine(kept.props.m_nHeight);
    const int at = lineNumber;
    PutLine(kept);
    EDIT_LINE_INFO& put = box->m_arrLines[size_t(at)];
    if (put.nFirst >= 0) put.nFirst += nShift;
    if (put.nLast >= 0) put.nLast += nShift;
    box->MarkUnstampedFrom(at);
    sentence.m_bUnstampedLines = TRUE;
  }

  // Beside or below the floats still standing, as the placing puts it. A float without height
  // still narrows the line at its top, as the placing counts it.
  void StandFloat(const CEditNode& c, int side, int at) {
    const FLOAT_SPOT spot = floats.Place(side, c.m_nWidth, c.m_nHeight, at, nWidth - sentence.m_nMarginLeft);
    floatBottom = std::max<int>(floatBottom, spot.nTop + std::max<int>(c.m_nHeight, 1));
  }

  // A float wider than the column or taller than a page is cut to them: its drawing is clipped
  // to what is left, and nothing else is placed over that.
  void FitFloat(CEditNode& c) const {
    c.m_nWidth = std::clamp<int>(nWidth - sentence.m_nMarginLeft, 0, c.m_nWidth);
    c.m_nHeight = std::min<int>(c.m_nHeight, nPageHeight);
  }

  void AddFloat(CEditNode& c, int index) {
    const int side = FloatSide(c);
    const int standingBottom = floatBottom;
    sentence.m_nWidth = std::max<int>(sentence.m_nWidth, nWidth);
    StandFloat(c, side, top);
    if (floatBottom > limit) MoveFloatToNewBox(c, side, standingBottom, index);
    c.m_nBox = b;
    c.m_nLine = lineNumber;
    c.m_nInLine = 0;
  }

  // The float goes on into a new box, and the text after it follows. The question numbers
  // opening its line go on with it and with the floats of the line before it.
  void MoveFloatToNewBox(const CEditNode& c, int side, int standingBottom, int index) {
    if (box->GetLineCount() == 0)
      MoveEmptyBoxOn();
    else if (line.nCount > 0)
      StartBoxWithLine(index);
    else
      StartBoxWithFloat(c, side, standingBottom);
    limit = BoxRoom();
    if (line.nCount == 0) line.Reset();
  }

  // The line begun so far, its floats to index among them, opens a new box. The box left keeps
  // the height its lines and the floats of its earlier lines gave it.
  void StartBoxWithLine(int index) {
    StartBox();
    top = 0;
    lineNumber = 0;
    floatBottom = 0;
    floats.Clear();
    for (int k = line.nFirst; k <= index; ++k) {
      CEditNode* node = Child(k);
      if (!node) continue;
      node->m_nBox = b;
      if (!IsFloat(*node)) continue;
      StandFloat(*node, FloatSide(*node), 0);
      floatBottom = std::max<int>(floatBottom, node->m_nHeight);
    }
    box->m_props.m_nHeight = floatBottom;
  }

  // The floats standing before it stay, and their box reaches down to their bottom: the next
  // box is placed below them, never over them.
  void StartBoxWithFloat(const CEditNode& c, int side, int standingBottom) {
    box->m_props.m_nHeight = std::max<int>(box->m_props.m_nHeight, standingBottom);
    StartBox();
    box->m_props.m_nHeight = c.m_nHeight;
    top = 0;
    lineNumber = 0;
    floatBottom = c.m_nHeight;
    floats.Clear();
    StandFloat(c, side, 0);
  }

  // A box without lines cannot stay behind: it moves on whole, every float in it standing
  // where it stands, and it is as tall as they reach.
  void MoveEmptyBoxOn() {
    if (b == 0) columnShift = 1;
    box->m_props.m_nHeight = std::max<int>(box->m_props.m_nHeight, floatBottom);
  }

  void AddChild(CEditNode& c, int index) {
    const BOOL isNumber = (c.m_nType & NT_QUESTIONNUMBER) != 0;
    if (isNumber) {
      sentence.m_nMarginLeft = c.m_nWidth;
      summary->nLastNumber = index;
    }
    const BOOL questionFirstLine = sentence.m_nKind == KindQuestion && b == 0 && lineNumber == 0;
    if (position == 0 && !questionFirstLine && !isNumber) {
      line.nIndent = sentence.m_nMarginLeft;
      line.props.m_nWidth += line.nIndent;
    }
    if (position == 0) DropBelowFloats(c);
    if (line.nFirst < 0) line.nFirst = index;
    ++line.nCount;
    if (!IsLineEnd(c)) ++line.nCharCount;
    if (IsBlank(c)) ++line.nBlankCount;
    AddToLine(line, c);
    c.m_nBox = b;
    c.m_nLine = lineNumber;
    c.m_nInLine = position++;
  }

  // A line whose first child is wider than the room beside the floats goes down below them
  // until it has that room.
  void DropBelowFloats(const CEditNode& c) {
    if (top >= floatBottom) return;
    const int height = LineHeightWithSpacing(c.m_nHeight, nSpacing);
    top = floats.TopWithRoom(top, height, line.props.m_nWidth + c.m_nWidth, nWidth);
  }

  void Join(CEditNode& c, int index) {
    line.nLast = index;
    if (IsLineEnd(c)) {
      if (relayout) sentence.MeasureLineEnd(*relayout, index);
      FitLineEnd(c, previous, line.nCount == 0);
      summary->arrLineEnds.push_back(index);
      summary->arrLineEndAligns.push_back(TextAlignOf(c));
    }
    if (IsFloat(c) || c.m_kasen->nNumberStyle > 0) summary->bPlain = FALSE;
    if (c.m_nType == NTYPE_EDITFLOAT) FitFloat(c);
    if (IsFloat(c))
      AddFloat(c, index);
    else
      AddChild(c, index);
    previous = &c;
  }

  // A float after the last line gets an empty line, so that Arrange has a line for it.
  void Finish(int lastIndex) {
    if (line.nCount > 0) {
      line.nLast = lastIndex;
      CloseLine(-1);
    } else if (previous && IsFloat(*previous)) {
      line.props.m_nHeight = LineHeightWithSpacing(line.props.m_nHeight, nSpacing);
      line.nRemainWidth = nWidth - line.props.m_nWidth;
      box->SetLine(lineNumber, line);
      box->m_props.m_nHeight = std::max<int>(top + line.props.m_nHeight, floatBottom);
    }
  }

  // From child nFrom on, until the end or, breaking again, back in step with the lines kept.
  void Run(int nFrom = 0) {
    int last = -1;
    const int count = sentence.GetChildCount();
    for (int i = nFrom; i < count;) {
      CEditNode* c = Child(i);
      if (!c) {
        summary->bPlain = FALSE;
        break;
      }
      if (EndsLineBefore(*c)) {
        int restart = WrapWord(*c);
        if (restart < 0) restart = CarryPrevious(*c);
        const int next = restart >= 0 ? restart : i;
        CloseLine(next);
        if (relayout && sentence.MeetsKeptLines(*this, next, *relayout)) {
          StampMovedWord(next, i);
          bInStep = TRUE;
          return;
        }
        if (relayout && sentence.MeetsKeptLinesElsewhere(*this, next, *relayout)) {
          StampMovedWord(next, i);
          bFollowsKept = TRUE;
          return;
        }
        if (relayout && sentence.LeavesLinesFrom(*this, next, *relayout)) {
          bLeavesRest = TRUE;
          restFrom = next;
          return;
        }
        if (restart >= 0) {
          i = restart;
          continue;
        }
      }
      Join(*c, i);
      last = i++;
    }
    Finish(last);
  }
};

