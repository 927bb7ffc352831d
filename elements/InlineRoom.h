#pragma once
// The room a line gives a node drawn as one large character (a picture, an object): along the
// line, what the line is long; across it, the sheet's text area less the spacing a line keeps
// on both sides, the labels of the numbered underlines and the readings of the rubies holding
// the node, shared among the rows of the tables holding it. A side of 0 is not bounded.

#include "model/EditLayoutParam.h"
#include "platform/WinTypes.h"

class CEditNode;

struct INLINE_ROOM {
  long long nAlong = 0;
  long long nAcross = 0;
};

INLINE_ROOM InlineRoomOf(const CEditNode& node, const EDIT_LAYOUT_PARAM* pParam);

// Both sides shrink by the same factor until the side `length` is no longer than `room`.
void ShrinkToRoom(long long* length, long long* other, long long room);
