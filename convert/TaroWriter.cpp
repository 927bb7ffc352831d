#include "convert/TaroWriter.h"

#include <algorithm>

#include "convert/TaroCalls.h"
#include "convert/TaroFont.h"
#include "convert/TaroWalk.h"
#include "model/EditChar.h"
#include "model/EditContainer.h"
#include "model/NodeTypes.h"
#include "model/ShowCyukai.h"

namespace {

constexpr char kWriter[] = "Ichitaro writer:";

BOOL IsWalked(DWORD nType) {
  switch (nType) {
    case NTYPE_EDITSENTENCE:
    case NTYPE_EDITGAI:
    case NTYPE_EDITKIMEIRAN:
    case NTYPE_EDITCELL:
    case NTYPE_EDITFLOAT:
    case NTYPE_EDITKUNTEN:
    case NTYPE_EDITOKURIGANA:
    case NTYPE_EDITRUBYBASE:
    case NTYPE_EDITRUBYTEXT:
    case NTYPE_EDITKASEN:
    case NTYPE_EDITCYUKAI: return TRUE;
    default: return FALSE;
  }
}

// Parts of a line that are not paragraphs of their own.
BOOL TakesNoBreaks(DWORD nType) {
  switch (nType) {
    case NTYPE_EDITKUNTEN:
    case NTYPE_EDITOKURIGANA:
    case NTYPE_EDITFLOAT:
    case NTYPE_EDITRUBYBASE:
    case NTYPE_EDITRUBYTEXT:
    case NTYPE_EDITKASEN:
    case NTYPE_EDITCYUKAI: return TRUE;
    default: return FALSE;
  }
}

BOOL IsLineEnd(const CEditNode* pNode) {
  return (pNode->m_nType & NT_CHARACTER) && (pNode->m_nType & NT_LINEBREAK);
}

}  // namespace

void CTaroWriter::WriteTaroNode(CEditNode* pNode, COleDispatchDriver& lib, FO_ID_COUNTERS* pIds,
                                TARO_WRITE_CONTEXT* pContext) {
  if (!pNode || !pContext || !pNode->IsVisible()) return;
  if (pNode->m_nType == NTYPE_EDITTABLE) {
    TARO_WRITE_CONTEXT copy = *pContext;
    WriteTaroKeisenTable(pNode, lib, pIds, &copy);
    return;
  }
  if (!IsWalked(pNode->m_nType) || pNode->GetChildCount() == 0) return;
  WALK walk(pNode, lib, pIds, pContext);
  try {
    Walk(walk);
  } catch (...) {
    // The text waiting to be typed is lost with the children not yet written.
    int nFirstLost = walk.nIndex;
    const int nRunStart = walk.run.IsPending() ? pNode->IndexOfChild(walk.run.GetFirst()) : -1;
    if (nRunStart >= 0) nFirstLost = std::min(nFirstLost, nRunStart);
    LogLeftOut(kWriter, QString("%1: children %2 to %3 (%4)")
                            .arg(WriterNodeName(pNode->m_nType))
                            .arg(nFirstLost + 1)
                            .arg(pNode->GetChildCount())
                            .arg(WriterFailureText()));
  }
}

void CTaroWriter::Walk(WALK& walk) {
  while (walk.nIndex < walk.pNode->GetChildCount()) {
    CEditNode* child = walk.pNode->GetEditChildAt(walk.nIndex);
    if (!child) throw walk.nIndex;
    walk.nIndex = WriteChild(walk, child);
  }
}

// The index of the child to take next: the same one when it is to be taken again.
int CTaroWriter::WriteChild(WALK& walk, CEditNode* pChild) {
  const int nIndex = walk.nIndex;
  if (!pChild->IsVisible()) return nIndex + 1;
  if (pChild->m_nType == NTYPE_EDITFLOAT) {
    WriteFloat(walk, pChild);
    return nIndex + 1;
  }
  if (walk.pNode->m_nType == NTYPE_EDITCYUKAI && !g_bShowCyukai) walk.pContext->bHideText = TRUE;
  if (!(pChild->m_nType & NT_CHARACTER)) WriteRun(walk);
  if (IsLineEnd(pChild)) {
    WriteLineEnd(walk);
    walk.nPrevStyle = 0;
    return nIndex + 1;
  }
  if (pChild->m_nType & NT_CHARACTER) {
    const BOOL bTaken = WriteCharacter(walk, pChild);
    walk.nPrevStyle = pChild->m_kasen->nNumberStyle;
    return bTaken ? nIndex + 1 : nIndex;
  }
  const int nNext = WriteObject(walk, pChild);
  // A kanbun group may end at a child that the walk takes next: like a line end, it leaves
  // no numbering behind.
  walk.nPrevStyle = pChild->m_nType == NTYPE_EDITKAN ? 0 : pChild->m_kasen->nNumberStyle;
  return nNext;
}

// The text before the frame on its line goes in first, so that the frame does not come
// between the words typed before it.
void CTaroWriter::WriteFloat(WALK& walk, CEditNode* pFloat) {
  WriteRun(walk);
  TARO_WRITE_CONTEXT copy = walk.Copy();
  WriteTaroNode(pFloat, walk.lib, walk.pIds, &copy);
  walk.nPrevStyle = 0;
}

void CTaroWriter::WriteRun(WALK& walk) {
  if (!walk.run.IsPending()) return;
  SetTaroFont(walk.lib, walk.run.GetFirst(), walk.pContext, FALSE);
  TaroCall(walk.lib, "Insert", {COleVariant(walk.run.GetText().str())});
  walk.run.Clear();
}

void CTaroWriter::WriteLineEnd(WALK& walk) {
  WriteRun(walk);
  const DWORD nType = walk.pNode->m_nType;
  const int nFollowing = walk.pNode->GetChildCount() - (walk.nIndex + 1);
  // A cell's closing line end, or one followed only by it, ends no paragraph.
  const BOOL bBreak = !TakesNoBreaks(nType) && (nType != NTYPE_EDITCELL || nFollowing > 1);
  if (bBreak) TaroCall(walk.lib, "InsertReturn", {TaroLong(1), TaroLong(1)});
  walk.run.Clear();
  if (TaroIsTextLine(walk.lib) && nType != NTYPE_EDITCELL) TaroIndent(walk.lib, walk.nIndent);
}

// FALSE when the pending run was written and the character is to be taken again.
BOOL CTaroWriter::WriteCharacter(WALK& walk, CEditNode* pChild) {
  const BOOL bTaken = walk.run.Offer(pChild, walk.nPrevStyle, walk.pContext->bHideText);
  if (!bTaken) WriteRun(walk);
  if (StartsKasenLabel(*pChild, walk.nPrevStyle)) WriteKasenLabel(walk, *pChild);
  return bTaken;
}

int CTaroWriter::WriteObject(WALK& walk, CEditNode* pChild) {
  const int nNext = walk.nIndex + 1;
  if (pChild->m_nType & NT_MATH) return RunHook(walk, pChild);
  TARO_WRITE_CONTEXT copy = walk.Copy();
  switch (pChild->m_nType) {
    case NTYPE_EDITDMONNO:
    case NTYPE_EDITMONNO: WriteQuestionNumber(walk, pChild); break;
    case NTYPE_EDITHAITEN: WritePoints(walk, pChild); break;
    case NTYPE_EDITCYUKAI:
    case NTYPE_EDITKASEN: WriteTaroNode(pChild, walk.lib, walk.pIds, &copy); break;
    case NTYPE_EDITRUBY: WriteTaroRuby(pChild, walk.lib, walk.pIds, &copy); break;
    case NTYPE_EDITTABLE: WriteTaroTable(pChild, walk.lib, walk.pIds, &copy); break;
    case NTYPE_EDITKAN:
    case NTYPE_EDITGRAPHIC:
    case NTYPE_EDITOBJECT: return RunHook(walk, pChild);
    default: break;
  }
  return nNext;
}

int CTaroWriter::RunHook(WALK& walk, CEditNode* pChild) {
  const TARO_CHILD child{dynamic_cast<CEditContainer*>(walk.pNode), pChild, walk.nIndex, &walk.lib,
                         walk.pIds, walk.pContext, walk.nIndent};
  try {
    if (pChild->m_nType & NT_MATH) WriteTaroMath(child);
    else if (pChild->m_nType == NTYPE_EDITKAN) return WriteTaroKanbun(child);
    else if (pChild->m_nType == NTYPE_EDITGRAPHIC) WriteTaroGraphic(child);
    else WriteTaroObject(child);
  } catch (...) {
    LogLeftOut(kWriter, QString("%1 %2 of a %3 (%4)")
                            .arg(WriterNodeName(pChild->m_nType))
                            .arg(walk.nIndex + 1)
                            .arg(WriterNodeName(walk.pNode->m_nType))
                            .arg(WriterFailureText()));
  }
  return walk.nIndex + 1;
}
