/*
 * Holds one passage and keeps its line length in step with the container's rectangle. LoadText or
 * OnNewDocument supplies the root, and RecalcLayout measures and arranges it with either the fixed
 * length or the limit, in units of 1/2540 inch. During a session RequestItemRect queues what was
 * asked; OnSetItemRects pairs the next answer with the oldest request, derives a new limit and
 * lays out again where needed. The end of in-place activation goes through OnDeactivate, which may
 * wait in m_bDeactivatePending until OnKuntenInputEnded resumes it.
 */
#include "kunten-editor/doc/OrvikDoc.h"

#include <QImage>

#include <algorithm>
#include <optional>

#include "kunten-editor/doc/EditKanSentence.h"
#include "kunten-editor/doc/KuntenText.h"
#include "kunten-editor/doc/OrvikDocView.h"
#include "kunten-editor/doc/OrvikSrvrItem.h"
#include "elements/EditKan.h"
#include "model/CoordMapper.h"
#include "model/EditBox.h"
#include "model/EditNode.h"
#include "model/GdiCache.h"
#include "model/UndoGroup.h"
#include "platform/DC.h"
#include "platform/PainterBackend.h"

namespace {

constexpr double kInchesPerLayoutUnit = 0.0003937007874015748;  // 1 / 2540
constexpr int kLargestZoom = 254000;  // the mapper's limit: one device unit per layout unit at most
constexpr int kLineMargin = 200;
constexpr int kCutTolerance = 2;  // pixels
constexpr size_t kMostRequestsOpen = 64;

}  // namespace

COrvikDoc::COrvikDoc() { g_bVerticalWriting = 1; }

COrvikDoc::~COrvikDoc() { m_history.ClearUndo({m_pRoot.get()}); }

BOOL COrvikDoc::StoreText(std::string& bytes, CStringW* pWhy, size_t nMaxBytes) {
  if (!m_pRoot) {
    bytes.clear();
    if (pWhy) *pWhy = CStringW(u"文章がありません。");
    return FALSE;
  }
  return CKuntenText::Store(*m_pRoot, bytes, pWhy, nMaxBytes);
}

BOOL COrvikDoc::LoadText(std::string_view bytes, CStringW* pMessage) {
  KUNTEN_TEXT text = CKuntenText::Load(bytes);
  if (pMessage) *pMessage = text.message;
  if (!text.root) {
    if (!m_pRoot) NewPassage();
    return FALSE;
  }
  // The history is cleared while the old root it is handed still exists; the assignment after it
  // destroys that root.
  m_history.ClearUndo({m_pRoot.get()});
  m_pRoot = std::move(text.root);
  if (text.bConverted) m_bLineLengthFixed = 1;
  // A stored width of 8000 becomes both lengths, so GetLayoutLineLength gives 8000 even if only
  // the fixed flag is cleared later.
  if (m_pRoot->m_nWidth > 0) {
    m_bLineLengthFixed = 1;
    m_nFixedLineLength = m_nLineLengthLimit = m_pRoot->m_nWidth;
  }
  return TRUE;
}

void COrvikDoc::NewPassage() {
  m_pRoot = std::make_unique<CEditKanSentence>();
  m_pRoot->AppendLineEnd();
}

int COrvikDoc::GetLayoutLineLength() const { return m_bLineLengthFixed ? m_nFixedLineLength : m_nLineLengthLimit; }

void COrvikDoc::RecalcLayout(CDC* pDC) {
  if (!m_pRoot) return;
  QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
  CDC own(MakeImageBackend(&scratch));
  CDC* dc = pDC ? pDC : &own;
  EDIT_LAYOUT_PARAM param{};
  param.nWidth = GetLayoutLineLength();
  param.nPageHeight = kA4Height;
  const int saved = dc->SaveDC();
  dc->SetMapMode(MM_ANISOTROPIC);
  // 2540 logical units map to 96 pixels, the same inch as the mapper's; SaveDC and RestoreDC keep
  // these settings out of the caller's context.
  dc->SetWindowExt(2540, 2540);
  dc->SetViewportExt(96, 96);
  CCoordMapper mapper;
  mapper.SetResolution(96, 96, 100);
  mapper.m_bVertical = 1;
  m_pRoot->Measure(dc, &mapper, &param);
  dc->RestoreDC(saved);
  m_pRoot->Arrange(&param, 1);
}

void COrvikDoc::AddView(COrvikDocView* pView) {
  if (pView && std::find(m_views.begin(), m_views.end(), pView) == m_views.end()) m_views.push_back(pView);
}

void COrvikDoc::RemoveView(COrvikDocView* pView) { std::erase(m_views, pView); }

// A view may leave the list while the hint runs: the list is walked as a copy.
void COrvikDoc::UpdateAllViews(COrvikDocView* pSender, LPARAM lHint, CObject* pHint) {
  const std::vector<COrvikDocView*> views = m_views;
  for (COrvikDocView* view : views)
    if (view != pSender && std::find(m_views.begin(), m_views.end(), view) != m_views.end())
      view->OnUpdate(pSender, lHint, pHint);
}

void COrvikDoc::DeleteContents() {
  m_bLineLengthFixed = 0;
  m_history.ClearUndo({m_pRoot.get()});
  m_pRoot.reset();
  COleServerDoc::DeleteContents();
  // The views are told last, when GetKanSentence already gives null, so their OnUpdate must cope
  // with a missing root.
  UpdateAllViews(kHintEverything);
}

BOOL COrvikDoc::OnNewDocument() {
  if (!COleServerDoc::OnNewDocument()) return FALSE;
  if (!m_pRoot) NewPassage();
  return TRUE;
}

// The zoom at which one line is as long as the item is high; 100 where that has no sound value.
int COrvikDoc::ZoomForItemHeight(int height) const {
  const int length = m_pRoot ? int(m_pRoot->m_nWidth) : 0;
  if (length <= 0 || m_nScreenDpi <= 0) return 100;
  // At 96 dpi a height of 378 pixels is 3.94 inches and a length of 5000 units is 1.97 inches,
  // which gives a zoom of 200.
  const double zoom = double(height) / m_nScreenDpi * 100.0 / (length * kInchesPerLayoutUnit);
  return zoom >= 1 && zoom <= kLargestZoom ? int(zoom) : 100;
}

void COrvikDoc::OnShowViews(BOOL bVisible) {
  if (bVisible) {
    RECT position{};
    if (IsInPlaceActive()) {
      if (GetItemPosition(&position)) m_nZoom = ZoomForItemHeight(position.bottom - position.top);
    } else {
      m_nLineLengthLimit = kA4Height;
    }
    // Once shown, the passage follows the item: with the flag still set, OnSetItemRects would
    // leave the line length alone.
    m_bLineLengthFixed = 0;
  }
  COleServerDoc::OnShowViews(bVisible);
}

// A one-line passage grows freely up to an A4 height, more lines follow the item's height; never
// longer than the length the container once cut a request to.
int COrvikDoc::LineLengthForItem(int w, int h, const RECT* pAsked) {
  CCoordMapper mapper;
  mapper.SetResolution(m_nScreenDpi, m_nScreenDpi, m_nZoom);
  mapper.m_bVertical = 1;
  SIZE size{w, h};
  mapper.DPtoLPSize(&size);
  // Asked for 400 pixels and given 192, at 96 dpi and zoom 100, the item is about 5080 units long
  // and the container's length becomes 4880; a passage of several lines would get 5280 and is held
  // to 4880.
  const int itemLength = int(size.cx);  // along the line: from the item's height
  // A pixel or two is the rounding of the container's own units.
  if (pAsked && h < pAsked->bottom - pAsked->top - kCutTolerance)
    m_nContainerLength = std::max(1, itemLength - kLineMargin);
  const CEditBox* box = m_pRoot->GetBox(0);
  const int length = box && box->GetLineCount() <= 1 ? kA4Height : itemLength + kLineMargin;
  return m_nContainerLength > 0 ? std::min(length, m_nContainerLength) : length;
}

void COrvikDoc::OnSetItemRects(const RECT* pPosRect, const RECT* pClipRect) {
  std::optional<RECT> asked;
  if (!m_requests.empty()) {
    // One call uses up one request, even when no rectangle comes with it, so the queue keeps pace
    // with the answers.
    asked = m_requests.front();
    m_requests.pop_front();
  }
  try {
    const int w = pPosRect ? pPosRect->right - pPosRect->left : 0;
    const int h = pPosRect ? pPosRect->bottom - pPosRect->top : 0;
    if (pPosRect && !m_bLineLengthFixed && w > 0 && h > 0 && m_pRoot) {
      m_nLineLengthLimit = LineLengthForItem(w, h, asked ? &*asked : nullptr);
      if (asked || IsModified()) {
        m_pRoot->SetNeedsMeasureRecursive(1);
        RecalcLayout(nullptr);
        UpdateAllItems(DVASPECT_CONTENT);
      }
    }
  } catch (...) {
  }
  COleServerDoc::OnSetItemRects(pPosRect, pClipRect);
}

BOOL COrvikDoc::RequestItemRect(const RECT& rect) {
  CRect now;
  // Nothing is queued for a rectangle the item already has, or a later call with another cause
  // would be taken for its answer.
  if (GetItemPosition(&now) && now == rect) return TRUE;
  if (m_requests.size() >= kMostRequestsOpen) m_requests.pop_front();
  // Queued before the request goes out, so an answer that comes during the call finds it.
  m_requests.push_back(rect);
  return RequestPositionChange(rect);
}

void COrvikDoc::OnDeactivateUI(BOOL bUndoable) {
  UpdateAllViews(kHintCloseKuntenInput);
  UpdateAllItems(DVASPECT_CONTENT);
  COleServerDoc::OnDeactivateUI(bUndoable);
}

// Every end of in-place activation saves the passage back and closes the object; during the
// kunten input only once its loop has been left as a close.
void COrvikDoc::OnDeactivate() {
  for (COrvikDocView* view : m_views)
    if (view->IsInKuntenInput()) {
      // Set before the hint, as the input may end while the hint runs and OnKuntenInputEnded acts
      // only on this flag.
      m_bDeactivatePending = TRUE;
      UpdateAllViews(kHintCloseKuntenInput);
      return;
    }
  // OLECLOSE_SAVEIFDIRTY saves only a modified document, so the flag makes the save happen without
  // edits too.
  SetModifiedFlag(TRUE);
  UpdateAllItems(DVASPECT_CONTENT);
  COleServerDoc::OnDeactivate();
  OnClose(OLECLOSE_SAVEIFDIRTY);
}

void COrvikDoc::OnKuntenInputEnded() {
  if (!m_bDeactivatePending) return;
  // Cleared first, since OnDeactivate sets it again if another view is still in the input.
  m_bDeactivatePending = FALSE;
  OnDeactivate();
}

COleServerItem* COrvikDoc::OnGetEmbeddedItem() { return new COrvikSrvrItem(this); }

void COrvikDoc::SetKanbunHyphen(CEditNode* pKanbunBlock, int bHyphen) {
  // Null and nodes of other types fail the cast and are left alone.
  if (auto* kan = dynamic_cast<CEditKan*>(pKanbunBlock)) kan->m_bHyphen = bHyphen;
}
