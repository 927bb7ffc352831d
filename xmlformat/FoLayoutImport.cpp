/*
 * Import walks an XSL-FO tree and appends matching editor nodes to a target. ImportFoLayout
 * chooses a handler by element type, and the handlers call back into it with the node they have
 * just appended as the new target, so control follows the nesting of the tree. Handlers of page
 * setup and the name field act only when the target is the sheet root. The page sequence master
 * has to be visited before the static content, because it makes the page nodes that the name field
 * is copied into. Errors raised at any depth end in Import, which turns them into a message and
 * FALSE.
 */
#include "xmlformat/FoLayoutImport.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <new>
#include <vector>

#include "elements/EditFloat.h"
#include "elements/EditGai.h"
#include "elements/EditKaiPage.h"
#include "elements/EditPrint.h"
#include "elements/EditTable.h"
#include "model/EditCR.h"
#include "model/FoBlockContainer.h"
#include "model/FoFlowElements.h"
#include "model/FoPageElements.h"
#include "model/LineStartFloats.h"
#include "model/XmlElementTable.h"
#include "platform/DomEncoding.h"

namespace {

// For elements the import cannot do without: a node of another class ends the whole read instead
// of being skipped.
template <class N>
N* FoAs(CQVXMLNode* pFo) {
  auto* node = dynamic_cast<N*>(pFo);
  if (!node) throw CFoImportError("シートに読み込めない要素があります");
  return node;
}

BOOL IsNameFieldMaster(const CStringW& master) {
  return master == CStringW(u"KimeiBodyPage") || master == CStringW(u"KimeiBodyFooterPage");
}

}  // namespace

// Floats met inside the last line of a part, a float or a cell are written after its block,
// and so end it in the file: they go back before that line's end, so that it gains no line.
void KeepEndingFloatsInTheLastLine(CQVXMLNode& container) {
  CNodeArray& children = container.m_arrChildren;
  auto floats = children.end();
  while (floats != children.begin() && (*std::prev(floats))->m_nType == NTYPE_EDITFLOAT) --floats;
  // With no floats at the end, or nothing but floats, there is no line end to move them in front
  // of.
  if (floats == children.end() || floats == children.begin()) return;
  const auto lineEnd = std::prev(floats);
  // The floats keep their order: text, line end, float A, float B becomes text, float A, float B,
  // line end.
  if ((*lineEnd)->m_nType & NT_LINEBREAK) std::rotate(lineEnd, floats, children.end());
}

// Both pointers are borrowed, not owned, so they must outlive this object.
CFoLayoutImport::CFoLayoutImport(CEditPrint* pRoot, CFoItemFactory* pItems, BOOL bVertical)
    : m_pRoot(pRoot), m_pItems(pItems), m_bVertical(bVertical) {}

BOOL CFoLayoutImport::Import(CQVXMLNode* pFo, CQVXMLNode* pTarget) {
  m_strError.Empty();
  try {
    if (!pFo || !pTarget || !m_pRoot) throw CFoImportError("読み込むページの設定がありません");
    ImportFoLayout(pFo, pTarget);
    // Older sheets hold floats inside the blocks of lines; the session keeps them at line starts.
    MoveFloatsToLineStartsBelow(pTarget);
    // The name field and its page copies are members of the root, so each gets a pass of its own.
    if (pTarget == m_pRoot) {
      MoveFloatsToLineStartsBelow(&m_pRoot->m_kimeiran);
      MoveFloatsToLineStartsBelow(&m_pRoot->m_nodePageKimeiran);
    }
    return TRUE;
  } catch (const CFoImportError& e) {
    m_strError = CStringW(Utf8ToUtf16(e.what()));
  } catch (const std::bad_alloc&) {
    m_strError = CStringW(u"メモリが足りません");
  } catch (...) {
    m_strError = CStringW(u"シートの内容を読み込めません");
  }
  return FALSE;
}

void CFoLayoutImport::ImportFoLayout(CQVXMLNode* pFo, CQVXMLNode* pTarget) {
  switch (pFo->m_nType) {
    case XE_FO_ROOT:
      for (CQVXMLNode* child : pFo->m_arrChildren)
        if (child->m_nType == XE_FO_LAYOUT_MASTER_SET || child->m_nType == XE_FO_PAGE_SEQUENCE)
          ImportFoLayout(child, pTarget);
      break;
    case XE_FO_LAYOUT_MASTER_SET:
    case XE_FO_PAGE_SEQUENCE:
      for (CQVXMLNode* child : pFo->m_arrChildren) ImportFoLayout(child, pTarget);
      break;
    case XE_FO_SIMPLE_PAGE_MASTER:
      ImportPageMaster(pFo, pTarget);
      break;
    case XE_FO_REGION_BODY:
      // ImportPageMaster comes through here before it checks the page, so the column count is part
      // of that check.
      if (pTarget == m_pRoot) m_pRoot->m_page.m_nColumnCount = FoAs<CFoRegionBody>(pFo)->m_pageProps.m_nColumnCount;
      break;
    case XE_FO_PAGE_SEQUENCE_MASTER:
      ImportPageReferences(pFo, pTarget);
      break;
    case XE_FO_STATIC_CONTENT:
      ImportNameField(pFo, pTarget);
      break;
    case XE_FO_FLOW:
      ImportFlow(pFo, pTarget);
      break;
    // These elements add no node here; whoever called has already made the target that takes their
    // children.
    case XE_FO_BLOCK_CONTAINER:
    case XE_FO_FLOAT:
    case XE_FO_INLINE_CONTAINER:
    case XE_FO_TABLE_CELL:
      for (CQVXMLNode* child : pFo->m_arrChildren) ImportContainerChild(child, pTarget);
      break;
    default:
      break;
  }
}

void CFoLayoutImport::ImportPageMaster(CQVXMLNode* pFo, CQVXMLNode* pTarget) {
  if (pTarget != m_pRoot) return;
  auto* master = FoAs<CFoSimplePageMaster>(pFo);
  SIZE page = {master->m_pageProps.m_nPageWidth, master->m_pageProps.m_nPageHeight};
  const CBlockMarginProperties& margins = master->m_marginProps;
  // The rectangle carries four margin widths, not the corners of an area.
  RECT rect = {margins.m_nMarginLeft, margins.m_nMarginTop, margins.m_nMarginRight, margins.m_nMarginBottom};
  m_pRoot->SetPageSize(&page);
  m_pRoot->SetMargins(&rect);
  for (CQVXMLNode* child : pFo->m_arrChildren)
    if (child->m_nType == XE_FO_REGION_BODY) ImportFoLayout(child, pTarget);
  CheckPageSetup();
}

// Page size, margins and columns from a file must leave room to lay out.
void CFoLayoutImport::CheckPageSetup() const {
  // The sums are made in long long so that extreme values from a file cannot overflow an int.
  const CPageProperties& page = m_pRoot->m_page;
  long long width = (long long)page.m_nPageWidth - m_pRoot->m_nMarginLeft - m_pRoot->m_nMarginRight;
  long long height = (long long)page.m_nPageHeight - m_pRoot->m_nMarginTop - m_pRoot->m_nMarginBottom;
  if (width <= 0 || height <= 0 || m_pRoot->m_nMarginLeft < 0 || m_pRoot->m_nMarginTop < 0 ||
      m_pRoot->m_nMarginRight < 0 || m_pRoot->m_nMarginBottom < 0)
    throw CFoImportError("用紙の大きさと余白では印刷する場所が残りません");
  long long columns = page.m_nColumnCount;
  if (columns < 1) throw CFoImportError("段数が1より少なくなっています");
  // A width of 17000 with 2 columns and a gap of 1000 gives (17000 - 1000) / 2 = 8000 for each
  // column. The division drops fractions, so 2 units shared by 3 columns count as 0 and are
  // refused too.
  if (columns > 1 && (width - (columns - 1) * page.m_nColumnGap) / columns <= 0)
    throw CFoImportError("段数と段の間隔では段の幅が残りません");
}

void CFoLayoutImport::ImportPageReferences(CQVXMLNode* pFo, CQVXMLNode* pTarget) {
  if (pTarget != m_pRoot) return;
  // A child's position gives its page number, the first child being page 1, and children of other
  // kinds count as well.
  for (int i = 0; i < pFo->GetChildCount(); ++i) {
    auto* reference = dynamic_cast<CFoSinglePageMasterReference*>(pFo->GetChildAt(i));
    // Pages past the page table carry no name field.
    if (reference && IsNameFieldMaster(reference->m_strMasterReference)) m_pRoot->SetNameFieldPage(i + 1, 1);
    // The copy is appended empty; ImportNameField fills it from the template.
    if (m_pRoot->IsNameFieldPage(i + 1)) AppendImported(&m_pRoot->m_nodePageKimeiran, new CEditKimeiran);
  }
}

void CFoLayoutImport::ImportNameField(CQVXMLNode* pFo, CQVXMLNode* pTarget) {
  if (pTarget != m_pRoot) return;
  auto* content = FoAs<CFoStaticContent>(pFo);
  CQVXMLNode* first = content->GetFirstChild();
  if (!first || content->m_strFlowName != CStringW(u"kimei-region") || first->m_nType != XE_FO_BLOCK_CONTAINER)
    return;
  CEditKimeiran& templ = m_pRoot->m_kimeiran;
  templ.CopyPropsFromFo(FoAs<CFoBlockContainer>(first));
  templ.DeleteAllChildren();
  ImportFoLayout(first, &templ);
  // Only page nodes that exist by now receive the name field; each is emptied first, so old
  // content does not stay beside the new.
  for (CQVXMLNode* page : m_pRoot->m_nodePageKimeiran.m_arrChildren) {
    page->DeleteAllChildren();
    if (!templ.CopyInto(page)) throw CFoImportError("氏名欄を各ページに写せません");
  }
}

// Each container's content goes once it is imported: the nodes made after it take its memory,
// and none is left free between them when the read is over.
void CFoLayoutImport::ImportFlow(CQVXMLNode* pFo, CQVXMLNode* pTarget) {
  for (CQVXMLNode* child : pFo->m_arrChildren) {
    if (child->m_nType != XE_FO_BLOCK_CONTAINER) continue;
    ImportFlowContainer(child, pTarget);
    // This empties the child but leaves it in the list, so the loop over the flow stays valid.
    child->DeleteAllChildren();
  }
}

void CFoLayoutImport::ImportFlowContainer(CQVXMLNode* pContainer, CQVXMLNode* pTarget) {
  auto* fo = FoAs<CFoBlockContainer>(pContainer);
  if (fo->m_nBlockKind == BK_KAIPAGE) {
    auto* pageBreak = AppendImported(pTarget, new CEditKaiPage);
    pageBreak->Init();
    if (pageBreak->GetChildCount() == 0) throw CFoImportError("改ページを作れません");
    return;
  }
  CEditSentence* sentence = fo->m_nBlockKind == BK_GAI ? new CEditGai : new CEditSentence;
  // The part joins the tree before its content is read: ImportSpacing looks at its parent, and an
  // error further down leaves it owned.
  AppendImported(pTarget, sentence);
  sentence->CopyPropsFromFo(fo);
  ImportFoLayout(fo, sentence);
  // This must precede the check below: a float still standing last would bring in a second line
  // end, and with it an extra line.
  KeepEndingFloatsInTheLastLine(*sentence);
  CQVXMLNode* last = sentence->GetLastChild();
  if (last && !(last->m_nType & NT_LINEBREAK)) AppendImported(sentence, new CEditCR);
}

void CFoLayoutImport::ImportContainerChild(CQVXMLNode* pChild, CQVXMLNode* pTarget) {
  switch (pChild->m_nType) {
    case XE_FO_BLOCK:
      ImportFoBlocks(pChild, pTarget);
      break;
    case XE_FO_FLOAT:
      ImportFloat(pChild, pTarget);
      break;
    case XE_FO_TABLE_AND_CAPTION:
      ImportFoTable(pChild, AppendImported(pTarget, new CEditTable));
      break;
    case XE_FO_INITIAL_PROPERTY_SET:
      ImportSpacing(pChild, pTarget);
      break;
    default:
      break;
  }
}

void CFoLayoutImport::ImportSpacing(CQVXMLNode* pSet, CQVXMLNode* pTarget) {
  auto* set = FoAs<CFoInitialPropertySet>(pSet);
  auto apply = [set](CQVXMLNode* node) {
    if (auto* container = dynamic_cast<CEditContainer*>(node)) {
      container->m_nLineSpacing = set->m_lineProps.m_nLineSpacing;
      container->m_nLetterSpacing = set->m_charProps.m_nLetterSpacing;
    }
  };
  apply(pTarget);
  // A part directly under the root hands its spacing to the root as well, so the last such part
  // read decides the root's values.
  if (pTarget->GetParent() == m_pRoot) apply(m_pRoot);
}

void CFoLayoutImport::ImportFloat(CQVXMLNode* pFo, CQVXMLNode* pTarget) {
  // The frame is appended before it is known to have content, and is taken out again below if it
  // has none.
  auto* frame = AppendImported(pTarget, new CEditFloat);
  frame->CopyFromFoFloat(pFo);
  ImportFoLayout(pFo, frame);
  KeepEndingFloatsInTheLastLine(*frame);
  // A frame that holds only its closing line end is not kept.
  if (frame->GetChildCount() <= 1) frame->Delete();
}
