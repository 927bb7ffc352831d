/*
 * Writes a sheet into a Word document through automation calls, by typing at Word's insertion
 * point, so the order of the calls is the order of the text. ConvertToWord prefetches the kanbun
 * groups, sets up the pages, writes the root's children in turn and then goes back to the pages
 * that take name fields. WriteWordNode makes a WALK for one container and Walk hands its children
 * to WriteChild, which comes back to WriteWordNode for nested containers. Characters gather in the
 * walk's run until something else has to be written. A failure is caught and logged at the level
 * where it happens, and the level above carries on.
 */
#include "convert/WordWriter.h"

#include <algorithm>

#include "convert/ClipboardKeeper.h"
#include "convert/ConvertProgress.h"
#include "convert/FragmentFolder.h"
#include "convert/KanbunPrefetch.h"
#include "convert/WordWalk.h"
#include "elements/EditPrint.h"
#include "model/EditCR.h"
#include "model/EditContainer.h"
#include "model/EditSentence.h"
#include "model/FoIdCounters.h"
#include "model/NodeTypes.h"
#include "model/ShowCyukai.h"

namespace {

constexpr char kWriter[] = "Word writer:";
constexpr int kDefaultAlignment = 3;

// The types whose children WriteWordNode steps through. It deals with a table before asking here;
// a node of another type writes no content of its own and still gives TRUE.
BOOL IsWalked(DWORD nType) {
  switch (nType) {
    case NTYPE_EDITSENTENCE:
    case NTYPE_EDITFLOAT:
    case NTYPE_EDITCELL:
    case NTYPE_EDITKIMEIRAN:
    case NTYPE_EDITGAI:
    case NTYPE_EDITRUBYTEXT:
    case NTYPE_EDITRUBYBASE:
    case NTYPE_EDITKASEN:
    case NTYPE_EDITCYUKAI:
    case NTYPE_EDITKUNTEN:
    case NTYPE_EDITOKURIGANA: return TRUE;
    default: return FALSE;
  }
}

// Parts of a line that are not paragraphs of their own.
BOOL TakesNoBreaks(DWORD nType) {
  switch (nType) {
    case NTYPE_EDITKUNTEN:
    case NTYPE_EDITOKURIGANA:
    case NTYPE_EDITFLOAT:
    case NTYPE_EDITRUBYTEXT:
    case NTYPE_EDITRUBYBASE:
    case NTYPE_EDITKASEN:
    case NTYPE_EDITCYUKAI: return TRUE;
    default: return FALSE;
  }
}

// A line end carries the character bit as well, so WriteChild has to ask this before its branch
// for plain characters.
BOOL IsLineEnd(const CEditNode* pNode) { return (pNode->m_nType & NT_CHARACTER) && (pNode->m_nType & NT_LINEBREAK); }

// The sentence's first line break decides for the whole sentence. Without one, or with a value
// outside 0 to 4, the default is used: 5 gives 3.
int SentenceAlignment(CEditNode* pSentence) {
  auto* container = dynamic_cast<CEditContainer*>(pSentence);
  const auto* cr = dynamic_cast<const CEditCR*>(container ? container->GetFirstLineBreak() : nullptr);
  if (!cr || cr->m_nTextAlign < 0 || cr->m_nTextAlign > 4) return kDefaultAlignment;
  return int(cr->m_nTextAlign);
}

int SentenceIndent(CEditNode* pSentence) {
  auto* sentence = dynamic_cast<CEditSentence*>(pSentence);
  return sentence ? sentence->m_nSharedIndent : 0;
}

void SetParagraphDefaults(COleDispatchDriver& format) {
  format.SetProperty("LeftIndent", COleVariant(0.0f));
  format.SetProperty("RightIndent", COleVariant(0.0f));
  format.SetProperty("LineSpacingRule", WordLong(3));
  format.SetProperty("LineSpacing", COleVariant(0.5f));
}

}  // namespace

// Word's table ends each cell itself: a paragraph typed there would give the cell an empty last
// line.
BOOL CWordWriter::WALK::EndsCell(int nLineEnd) const {
  // Hidden children and children that are no line ends do not count. With visible line ends at 2
  // and 5 among seven children, index 2 gives FALSE because 5 follows, and 5 gives TRUE even
  // though child 6 comes after it.
  if (pNode->m_nType != NTYPE_EDITCELL) return FALSE;
  for (int i = nLineEnd + 1; i < pNode->GetChildCount(); ++i) {
    CEditNode* child = pNode->GetEditChildAt(i);
    if (child && child->IsVisible() && IsLineEnd(child)) return FALSE;
  }
  return TRUE;
}

CWordWriter::CWordWriter(CEditPrint* pRoot, BOOL bVertical) : m_pRoot(pRoot), m_bVertical(bVertical) {}

CWordWriter::~CWordWriter() = default;

// No failure leaves this method: the prefetch and the writing each have their own catch, so the
// sheet is still written when the prefetch fails.
void CWordWriter::ConvertToWord(COleDispatchDriver& document, const FO_ID_COUNTERS& ids, CConvertProgress* pProgress) {
  if (!m_pRoot) return;
  m_nKanbunGroups = 0;
  m_kanbunLeftOut.clear();
  try {
    PrefetchKanbun();
  } catch (...) {
    // The walk builds and draws what was not prefetched.
  }
  try {
    COleDispatchDriver selection = WordSelection(document);
    SetUpPages(document, selection);
    WriteParts(document, selection, ids, pProgress);
    // The insertion point still has the indent of the last line written; it is cleared before the
    // name fields.
    selection.SetProperty("ParagraphFormat.LeftIndent", COleVariant(0.0f));
    selection.SetProperty("ParagraphFormat.RightIndent", COleVariant(0.0f));
    WriteNameFields(document, selection, ids);
  } catch (...) {
    LogLeftOut(kWriter, QString("the rest of the sheet (%1)").arg(WriterFailureText()));
  }
  // Reached after a failure too, since both blocks above catch everything. The fragment folder is
  // not released here.
  m_pKanbun.reset();
  m_pClipboard.reset();
}

// The parts as WriteParts walks them.
void CWordWriter::PrefetchKanbun() {
  m_pKanbun = std::make_unique<CKanbunPrefetch>(Folder(), m_pRoot, m_bVertical);
  for (int i = 0; i < m_pRoot->GetChildCount(); ++i) {
    CEditNode* child = m_pRoot->GetEditChildAt(i);
    if (!child || !child->IsVisible()) continue;
    // The indents must match the contexts WriteParts builds: a sentence's shared indent, and 0 for
    // the other type.
    if (child->m_nType == NTYPE_EDITSENTENCE)
      m_pKanbun->Collect(child, SentenceIndent(child));
    else if (child->m_nType == NTYPE_EDITGAI)
      m_pKanbun->Collect(child, 0);
  }
}

void CWordWriter::SetUpPages(COleDispatchDriver& document, COleDispatchDriver& selection) {
  // Caught here so that a refused setting costs only the settings after it and the text is still
  // written.
  try {
    RECT margins{};
    SIZE page{};
    m_pRoot->GetMargins(&margins);
    m_pRoot->GetPageSize(&page);
    COleDispatchDriver setup = document.GetDispatch("PageSetup");
    setup.SetProperty("LineNumbering.Active", WordLong(0));
    setup.SetProperty("Orientation", WordLong(0));
    // When the document is a CWordOfficeObject, it notes margins and page size as they pass and
    // works out the width for formula pictures from them, so they must be set before any formula
    // is written.
    setup.SetProperty("TopMargin", COleVariant(WordPoints(margins.top)));
    setup.SetProperty("BottomMargin", COleVariant(WordPoints(margins.bottom)));
    setup.SetProperty("LeftMargin", COleVariant(WordPoints(margins.left)));
    setup.SetProperty("RightMargin", COleVariant(WordPoints(margins.right)));
    for (const char* name : {"Gutter", "HeaderDistance", "FooterDistance"}) setup.SetProperty(name, COleVariant(0.0f));
    setup.SetProperty("PageWidth", COleVariant(WordPoints(page.cx)));
    setup.SetProperty("PageHeight", COleVariant(WordPoints(page.cy)));
    setup.SetProperty("FirstPageTray", WordLong(0));
    setup.SetProperty("OtherPagesTray", WordLong(0));
    setup.SetProperty("SectionStart", WordLong(2));
    for (const char* name : {"OddAndEvenPagesHeaderFooter", "DifferentFirstPageHeaderFooter", "VerticalAlignment",
                             "SuppressEndnotes", "MirrorMargins"})
      setup.SetProperty(name, WordLong(0));
    setup.SetProperty("TwoPagesOnOne", COleVariant::Bool(FALSE));
    setup.SetProperty("131", WordLong(0));
    // The direction of the text belongs to the selection. The page setup's own Orientation stays 0
    // either way, and the page's shape comes from its width and height.
    selection.SetProperty("Orientation", WordLong(m_bVertical ? 1 : 0));
    // More than two columns become two: a count of 3 is sent as 2.
    setup.InvokeMethod("TextColumns.SetCount", {WordLong(m_pRoot->m_page.m_nColumnCount > 1 ? 2 : 1)});
    COleDispatchDriver whole = document.InvokeForDispatch("Range", WordMissing(2));
    whole.InvokeMethod("Select");
    COleDispatchDriver format = whole.GetDispatch("ParagraphFormat");
    SetParagraphDefaults(format);
  } catch (...) {
    LogLeftOut(kWriter, QString("part of the page setup (%1)").arg(WriterFailureText()));
  }
}

void CWordWriter::WriteParts(COleDispatchDriver& document, COleDispatchDriver& selection, const FO_ID_COUNTERS& ids,
                             CConvertProgress* pProgress) {
  const int nCount = m_pRoot->GetChildCount();
  if (pProgress) pProgress->SetRange32(0, nCount);
  for (int i = 0; i < nCount; ++i) {
    if (pProgress) {
      pProgress->SetPos(i);
      pProgress->Repaint();
    }
    CEditNode* child = m_pRoot->GetEditChildAt(i);
    if (!child || !child->IsVisible()) continue;
    // A fresh copy for each part, so what one part changes in the counters reaches neither the
    // next part nor the caller.
    FO_ID_COUNTERS counters = ids;
    if (child->m_nType == NTYPE_EDITSENTENCE) {
      selection.SetProperty("ParagraphFormat.Alignment", WordLong(SentenceAlignment(child)));
      WORD_WRITE_CONTEXT context{SentenceIndent(child), FALSE, TRUE, FALSE};
      WriteWordNode(child, document, &counters, &context);
    } else if (child->m_nType == NTYPE_EDITGAI) {
      WORD_WRITE_CONTEXT context;
      WriteWordNode(child, document, &counters, &context);
      // This part gets a closing paragraph here, while a sentence relies on its own line ends.
      selection.InvokeMethod("TypeParagraph");
    } else if (child->m_nType == NTYPE_EDITKAIPAGE) {
      selection.InvokeMethod("InsertBreak", {WordLong(7)});
    }
  }
}

// Sheets set in columns have no name fields in Word.
void CWordWriter::WriteNameFields(COleDispatchDriver& document, COleDispatchDriver& selection,
                                  const FO_ID_COUNTERS& ids) {
  if (m_pRoot->m_page.m_nColumnCount > 1) return;
  for (int page = 1; page <= CEditPrint::kPageTableSize; ++page) {
    if (!m_pRoot->IsNameFieldPage(page)) continue;
    // Moves the insertion point to the page; WriteWordNode then fetches the selection again and
    // writes there. The pages have to exist by now, which is why this follows WriteParts.
    selection.InvokeMethod("GoTo", {WordLong(1), WordLong(2), COleVariant::Missing(), WordLong(page)});
    FO_ID_COUNTERS counters = ids;
    WORD_WRITE_CONTEXT context;
    WriteWordNode(&m_pRoot->m_kimeiran, document, &counters, &context);
  }
}

// FALSE means only that the node is hidden. A null argument or a logged failure also gives TRUE,
// so the result does not tell whether the text arrived.
BOOL CWordWriter::WriteWordNode(CEditNode* pNode, COleDispatchDriver& document, FO_ID_COUNTERS* pIds,
                                WORD_WRITE_CONTEXT* pContext) {
  if (!pNode || !pContext) return TRUE;
  if (!pNode->IsVisible()) return FALSE;
  WALK walk(pNode, document, pIds, pContext);
  try {
    walk.selection = WordSelection(document);
    try {
      // Has its own try block, because a failure here would otherwise give up the whole node.
      walk.selection.SetProperty("Font.Name", COleVariant(u"Halvern Gaiji"));
      walk.selection.InvokeMethod("TypeText", {COleVariant(u" ")});
      walk.selection.InvokeMethod("TypeBackspace");
    } catch (...) {
    }
    // A table passed in as the node itself goes to the grid writer; one met as a child goes
    // through WriteObject to WriteWordTable.
    if (pNode->m_nType == NTYPE_EDITTABLE) {
      WORD_WRITE_CONTEXT copy = *pContext;
      WriteWordGridTable(pNode, document, pIds, &copy);
      return TRUE;
    }
    if (IsWalked(pNode->m_nType)) Walk(walk);
  } catch (...) {
    // The text waiting to be typed is lost with the children not yet written.
    int nFirstLost = walk.nIndex;
    // A failure at index 9 of 12 children, with a run pending since index 4, is logged as children
    // 5 to 12, counted from 1.
    const int nRunStart = walk.run.IsPending() ? pNode->IndexOfChild(walk.run.GetFirst()) : -1;
    if (nRunStart >= 0) nFirstLost = std::min(nFirstLost, nRunStart);
    LogLeftOut(kWriter, QString("%1: children %2 to %3 (%4)")
                            .arg(WriterNodeName(pNode->m_nType))
                            .arg(nFirstLost + 1)
                            .arg(pNode->GetChildCount())
                            .arg(WriterFailureText()));
  }
  return TRUE;
}

void CWordWriter::Walk(WALK& walk) {
  while (walk.nIndex < walk.pNode->GetChildCount()) {
    CEditNode* child = walk.pNode->GetEditChildAt(walk.nIndex);
    // Ends the walk: WriteWordNode catches it and logs the children from this index on.
    if (!child) throw walk.nIndex;
    walk.nIndex = WriteChild(walk, child);
  }
}

// The index of the child to take next: the same one when it is to be taken again.
int CWordWriter::WriteChild(WALK& walk, CEditNode* pChild) {
  const int nIndex = walk.nIndex;
  if (!pChild->IsVisible()) return nIndex + 1;
  if (pChild->m_nType == NTYPE_EDITFLOAT) {
    // The text before the frame on its line goes in first, so that the frame does not come
    // between the words typed before it.
    WriteRun(walk);
    WORD_WRITE_CONTEXT copy = walk.Copy();
    WriteWordNode(pChild, walk.document, walk.pIds, &copy);
    walk.nPrevStyle = 0;
    return nIndex + 1;
  }
  // Stays set for the rest of this walk and goes into the copies for nested nodes. The parent
  // passed a copy, so its own text is not blanked.
  if (walk.pNode->m_nType == NTYPE_EDITCYUKAI && !g_bShowCyukai) walk.pContext->bHideText = TRUE;
  if (!(pChild->m_nType & NT_CHARACTER)) WriteRun(walk);
  if (IsLineEnd(pChild)) {
    WriteLineEnd(walk);
    walk.nPrevStyle = 0;
    return nIndex + 1;
  }
  if (pChild->m_nType & NT_CHARACTER) {
    const BOOL bTaken = WriteCharacter(walk, pChild);
    // Noted even when the character was not taken, so the second offer compares it with its own
    // style and not with that of the child before it.
    walk.nPrevStyle = pChild->m_kasen->nNumberStyle;
    return bTaken ? nIndex + 1 : nIndex;
  }
  const int nNext = WriteObject(walk, pChild);
  // A kanbun group may end at a child that the walk takes next: like a line end, it leaves
  // no numbering behind.
  walk.nPrevStyle = pChild->m_nType == NTYPE_EDITKAN ? 0 : pChild->m_kasen->nNumberStyle;
  return nNext;
}

void CWordWriter::WriteRun(WALK& walk) {
  if (!walk.run.IsPending()) return;
  // The whole run is typed in the format of its first character, so it may hold only characters
  // that share it.
  SetWordFont(walk.selection, walk.run.GetFirst(), walk.pContext, FALSE);
  WordTypeText(walk.selection, walk.run.GetText());
  // Cleared only after the typing succeeded; if that throws, the run is still pending and is
  // counted among the lost children.
  walk.run.Clear();
}

void CWordWriter::WriteLineEnd(WALK& walk) {
  WriteRun(walk);
  const DWORD nType = walk.pNode->m_nType;
  const BOOL bCellJoined = nType == NTYPE_EDITCELL && !walk.pContext->bCellParagraphs;
  if (!bCellJoined && !TakesNoBreaks(nType) && !walk.EndsCell(walk.nIndex))
    walk.selection.InvokeMethod("TypeParagraph");
  walk.run.Clear();
  // Comes after the new paragraph, so the indent falls on the line that follows and not on the one
  // just ended.
  WordLeftIndent(walk.selection, walk.nIndent);
}

// FALSE when the pending run was written and the character is to be taken again.
BOOL CWordWriter::WriteCharacter(WALK& walk, CEditNode* pChild) {
  // Once the run is empty, Offer has to take the character in the end, or Walk would stay at this
  // index.
  const BOOL bTaken = walk.run.Offer(pChild, walk.nPrevStyle, walk.pContext->bHideText);
  if (!bTaken) WriteRun(walk);
  if (StartsKasenLabel(*pChild, walk.nPrevStyle)) WriteKasenLabel(walk, *pChild);
  return bTaken;
}

int CWordWriter::WriteObject(WALK& walk, CEditNode* pChild) {
  // A bit test, made before the switch because the switch compares whole type values.
  if (pChild->m_nType & NT_MATH) {
    WriteMath(walk, pChild);
    return walk.nIndex + 1;
  }
  // Nested writers get a copy and cannot change the context of the children after them; the
  // methods given the walk itself can change its state, such as the indent.
  WORD_WRITE_CONTEXT copy = walk.Copy();
  switch (pChild->m_nType) {
    case NTYPE_EDITDMONNO:
    case NTYPE_EDITMONNO: WriteQuestionNumber(walk, pChild); break;
    case NTYPE_EDITHAITEN: WritePoints(walk, pChild); break;
    case NTYPE_EDITCYUKAI: WriteWordNode(pChild, walk.document, walk.pIds, &copy); break;
    case NTYPE_EDITKASEN: WriteKasenElement(walk, pChild); break;
    // The only case that chooses the next index itself, since a group can span several children.
    case NTYPE_EDITKAN: return WriteKanbun(walk, pChild);
    case NTYPE_EDITRUBY: WriteWordRuby(pChild, walk.document, walk.pIds, &copy); break;
    case NTYPE_EDITTABLE: WriteWordTable(pChild, walk.document, walk.pIds, &copy); break;
    case NTYPE_EDITGRAPHIC: WriteGraphic(walk, pChild); break;
    case NTYPE_EDITOBJECT: WriteObjectItem(walk, pChild); break;
    default: break;
  }
  return walk.nIndex + 1;
}

CFragmentFolder& CWordWriter::Folder() {
  // Made at the first call and then shared by later ones, a second conversion included.
  if (!m_pFolder) m_pFolder = std::make_unique<CFragmentFolder>();
  return *m_pFolder;
}
