#include <algorithm>

#include "elements/EditPrint.h"
#include "elements/EditPrintFlow.h"
#include "elements/SheetFlowRecord.h"
#include "elements/QuestionPartIndex.h"
#include "model/CoordMapper.h"
#include "model/DefaultFonts.h"
#include "model/EditBox.h"
#include "model/GdiCache.h"
#include "model/ShowCyukai.h"

// The record is not read: the page setup and the spacing are the root's own.
void CEditPrint::Measure(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM*) {
  try {
    m_pFlowRecord->BeginMeasure();
    // Each further pass shows at least one more name field, so the passes are bounded.
    for (int pass = 0; pass <= m_nodePageKimeiran.GetChildCount(); ++pass)
      if (!MeasurePass(pDC, pMapper)) break;
  } catch (...) {
    m_pFlowRecord->Forget();
  }
  m_pLayoutParts.reset();
  m_bWalkingChanged = FALSE;
}

// Answers TRUE when a name field that was hidden falls on a page now and needs measuring.
BOOL CEditPrint::MeasurePass(CDC* pDC, CCoordMapper* pMapper) {
  SIZE area;
  GetPrintableSize(&area);
  m_nWidth = area.cx;
  m_nHeight = 0;
  MeasureNameFields(pDC, pMapper);
  PAGE_FLOW flow = MakeFlow();
  const SHEET_FLOW_CONTEXT context = FlowContext(flow, pMapper);
  if (!MeasureChanged(pDC, pMapper, flow, context)) MeasureAll(pDC, pMapper, flow, context);
  m_nWidth = m_pFlowRecord->WidestChild(area.cx);
  m_nHeight = m_pFlowRecord->TotalHeight();
  return ShowPlacedNameFields(m_pFlowRecord->End().nextNameField);
}

void CEditPrint::MeasureAll(CDC* pDC, CCoordMapper* pMapper, PAGE_FLOW& flow, const SHEET_FLOW_CONTEXT& context) {
  if (!m_pLayoutParts) m_pLayoutParts = std::make_unique<CQuestionPartIndex>(*this);
  m_pFlowRecord->StartFull(context, GetChildCount());
  flow.Begin();
  BOOL afterPageBreak = FALSE;
  for (int i = 0; i < GetChildCount(); ++i) MeasureChild(pDC, pMapper, flow, i, afterPageBreak);
  m_pFlowRecord->SetEnd(flow.State());
}

// From each changed child on, the children are measured until the flow stands where it stood
// before an unchanged one: from there on all is as the last pass left it. FALSE when every
// child must be measured.
BOOL CEditPrint::MeasureChanged(CDC* pDC, CCoordMapper* pMapper, PAGE_FLOW& flow,
                                const SHEET_FLOW_CONTEXT& context) {
  std::vector<int> changed;
  const int count = GetChildCount();
  // When many children changed (a new page setup marks them all), one walk over every child
  // with the index of the parts costs less.
  if (!m_pFlowRecord->FindChanged(*this, context, &changed) || int(changed.size()) > count / 4 + 1) return FALSE;
  m_bWalkingChanged = TRUE;
  m_nRecordLookups = 0;
  for (size_t next = 0; next < changed.size();) {
    const int from = changed[next];
    BOOL afterPageBreak = m_pFlowRecord->RestoreBefore(from, flow);
    int i = from;
    for (; i < count; ++i) {
      while (next < changed.size() && changed[next] < i) ++next;
      const BOOL isChanged = next < changed.size() && changed[next] == i;
      if (!isChanged && IsInStep(flow, afterPageBreak, m_pFlowRecord->Step(i))) break;
      if (!MeasureWalkedChild(pDC, pMapper, flow, i, afterPageBreak)) {
        m_bWalkingChanged = FALSE;
        return FALSE;
      }
    }
    m_pFlowRecord->AddWalked(from, i);
    if (i == count) {
      m_pFlowRecord->SetEnd(flow.State());
      break;
    }
  }
  m_bWalkingChanged = FALSE;
  return TRUE;
}

BOOL CEditPrint::IsInStep(const PAGE_FLOW& flow, BOOL bAfterPageBreak, const SHEET_CHILD_STEP& step) {
  return bAfterPageBreak == step.bAfterPageBreak && flow.State() == step.before;
}

// A question part hands its indent to the other parts of its question. When the indent it
// hands changes, or another question part shares its numbers, a part that the walk leaves out
// could read another indent than in a pass over every child: that pass is made instead, from
// the indents as they were.
BOOL CEditPrint::MeasureWalkedChild(CDC* pDC, CCoordMapper* pMapper, PAGE_FLOW& flow, int i,
                                    BOOL& bAfterPageBreak) {
  CEditSentence* question = m_pFlowRecord->Step(i).pPart;
  if (!question || question->m_nKind != CEditSentence::KindQuestion || !question->IsVisible()) {
    MeasureChild(pDC, pMapper, flow, i, bAfterPageBreak);
    return TRUE;
  }
  std::vector<CEditSentence*> parts;
  GetQuestionParts(question, parts);
  std::vector<int> indents;
  for (CEditSentence* part : parts) {
    if (part != question && part->m_nKind == CEditSentence::KindQuestion) return FALSE;
    indents.push_back(part->m_nSharedIndent);
  }
  const int indent = m_pFlowRecord->Step(i).nSharedIndent;
  MeasureChild(pDC, pMapper, flow, i, bAfterPageBreak);
  if (question->m_nSharedIndent == indent) return TRUE;
  for (size_t k = 0; k < parts.size(); ++k) parts[k]->m_nSharedIndent = indents[k];
  return FALSE;
}

void CEditPrint::MeasureChild(CDC* pDC, CCoordMapper* pMapper, PAGE_FLOW& flow, int i, BOOL& bAfterPageBreak) {
  CQVXMLNode* node = m_arrChildren[size_t(i)];
  m_pFlowRecord->NoteBefore(i, node, flow.State(), bAfterPageBreak);
  CEditNode* child = node ? node->ToEditNode() : nullptr;
  const BOOL visible = child && child->IsVisible();
  if (visible) {
    FlowChild(flow, *child, bAfterPageBreak, [&](CEditNode& c) {
      EDIT_LAYOUT_PARAM childParam = ChildMeasureParam(flow);
      const CFlowColumnRooms rooms(flow, childParam.nPage, childParam.nColumn);
      childParam.pColumnRooms = &rooms;
      c.Measure(pDC, pMapper, &childParam);
    });
  }
  m_pFlowRecord->KeepMeasured(i, visible);
}

SHEET_FLOW_CONTEXT CEditPrint::FlowContext(const PAGE_FLOW& flow, const CCoordMapper* pMapper) const {
  SHEET_FLOW_CONTEXT c{};
  c.nWidth = flow.geometry.nWidth;
  c.nHeight = flow.geometry.nHeight;
  c.nColumns = flow.geometry.nColumns;
  c.nColumnWidth = flow.geometry.nColumnWidth;
  c.nColumnGap = flow.geometry.nColumnGap;
  c.nLineSpacing = m_nLineSpacing;
  c.nLetterSpacing = m_nLetterSpacing;
  c.nFieldSequence = GetFieldSequence();
  c.bVertical = pMapper ? pMapper->m_bVertical : -1;
  c.bVerticalWriting = g_bVerticalWriting;
  c.bShowAnswers = g_bShowCyukai;
  c.bHidden = !IsVisible();
  GetGuiLogFont(&c.labelFont);
  for (int page = 1; page <= kPageTableSize; ++page)
    if (IsNameFieldPage(page)) c.nameFieldPages.push_back(page);
  for (const CEditKimeiran* field : flow.nameFields) {
    const CEditBox* box = field->GetBox(0);
    c.nameFields.push_back({field, field->m_bHidden, box ? int(box->m_props.m_nHeight) : 0});
  }
  return c;
}

void CEditPrint::MeasureNameFields(CDC* pDC, CCoordMapper* pMapper) {
  SIZE area;
  GetPrintableSize(&area);
  EDIT_LAYOUT_PARAM fieldParam{};
  fieldParam.nWidth = fieldParam.nWidth2 = fieldParam.nColumnWidth = area.cx;
  fieldParam.nHeight = fieldParam.nPageHeight = area.cy;
  fieldParam.nPage = 1;
  fieldParam.nColumn = 1;
  fieldParam.nLineSpacing = m_nLineSpacing;
  fieldParam.nLetterSpacing = m_nLetterSpacing;
  EDIT_LAYOUT_PARAM templateParam = fieldParam;
  m_kimeiran.Measure(pDC, pMapper, &templateParam);
  for (CEditKimeiran* field : PageNameFields()) {
    EDIT_LAYOUT_PARAM copyParam = fieldParam;
    field->Measure(pDC, pMapper, &copyParam);
  }
}

EDIT_LAYOUT_PARAM CEditPrint::ChildMeasureParam(const PAGE_FLOW& flow) const {
  EDIT_LAYOUT_PARAM p{};
  flow.NextStart(&p.nPage, &p.nColumn, &p.nY);
  p.nWidth = p.nColumnWidth = flow.geometry.nColumnWidth;
  p.nWidth2 = flow.geometry.nWidth;
  p.nHeight = p.nPageHeight = flow.geometry.nHeight;
  p.nLineSpacing = m_nLineSpacing;
  p.nLetterSpacing = m_nLetterSpacing;
  return p;
}

// The copies on the pages reached are shown, the rest hidden (2), so that no copy is drawn
// where it was placed for a page that no longer exists.
BOOL CEditPrint::ShowPlacedNameFields(int nPlaced) {
  BOOL shown = FALSE;
  const std::vector<CEditKimeiran*> fields = PageNameFields();
  for (int i = 0; i < int(fields.size()); ++i) {
    CEditKimeiran* field = fields[size_t(i)];
    if (i >= nPlaced) {
      field->m_bHidden = 2;
    } else if (field->m_bHidden) {
      field->m_bHidden = 0;
      field->SetNeedsMeasureRecursive(1);
      shown = TRUE;
    }
  }
  return shown;
}
