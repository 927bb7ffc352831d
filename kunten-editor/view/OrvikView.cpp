#include "kunten-editor/view/OrvikView.h"

#include <QScrollBar>

#include "kunten-editor/doc/EditKanSentence.h"
#include "kunten-editor/doc/OrvikDoc.h"
#include "kunten-editor/view/KuntenInput.h"
#include "model/DefaultFonts.h"
#include "model/EditNode.h"
#include "platform/ClipboardFormats.h"
#include "platform/DC.h"
#include "platform/QtInputMethod.h"

namespace {

const char* RegisterListCharFormat() { return kClipboardNodeListFormat; }

constexpr LPARAM kHintReset = 2;
constexpr LPARAM kHintZoom = 3;
constexpr LPARAM kHintFormat = 4;
constexpr LPARAM kHintNode = 5;

}  // namespace

const char* g_cfListChar = RegisterListCharFormat();

COrvikView::COrvikView(COrvikDoc* pDoc, QWidget* pParent) : QAbstractScrollArea(pParent), m_pDoc(pDoc) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setCursor(QCursor(QPixmap(QStringLiteral(":/cursors/352.png"))));
  m_hWnd = CQtInputMethod::Instance().Attach(this);
  connect(&m_caretTimer, &QTimer::timeout, this, &COrvikView::OnCaretBlink);
  ResetEditState();
  if (m_pDoc) m_pDoc->AddView(this);
}

COrvikView::~COrvikView() {
  CQtInputMethod::Instance().Detach(m_hWnd);
  if (m_pDoc) m_pDoc->RemoveView(this);
}

CEditKanSentence* COrvikView::GetRoot() const { return m_pDoc ? m_pDoc->GetKanSentence() : nullptr; }

int COrvikView::ClientWidth() const { return viewport()->width(); }

// The document's zoom: computed from the item's height while in place, else 100.
void COrvikView::TakeZoom() {
  if (m_pDoc) m_mapper.SetZoom(m_pDoc->m_nZoom);
}

void COrvikView::ResetEditState() {
  m_mapper.m_bVertical = 1;
  m_mapper.SetResolution(logicalDpiX(), logicalDpiY(), 100);
  m_pKuntenDialog = nullptr;
  m_bLeadByteHeld = false;
  m_nLeadByte = 0;
  m_composition.Clear();
  GetDefaultFont(&m_lfDefault, TRUE);
  m_lfDefault.lfHeight = -kDefaultInputHeight;
  m_rcCaret = RECT{0, 0, 1, 10};
  m_ptCaretOrigin = POINT{0, 0};
  m_caret.m_bKeepX = 0;
  m_caret.m_nDesiredX = 0;
  m_caret.Reset();
  m_caret.m_lfNew = m_lfDefault;
  m_caret.m_lfNew.lfWidth = 0;
  m_pRubberBand.reset();
  m_drag = DRAG_STATE{};
  m_nWheelDelta = 0;
  m_mapper.m_nOriginX = 0;
  m_mapper.m_nOriginY = 0;
  HideCaretBar();
}

// The input method here always answers Unicode, and Qt cannot tell whether it composes
// vertically: the view draws the composition itself, so neither warning has a cause.
void COrvikView::OnInitialUpdate() {
  OnUpdate(nullptr, COrvikDoc::kHintEverything, nullptr);
  ResetEditState();
  SetImeOpen(TRUE);
  TakeZoom();
  CEditKanSentence* root = GetRoot();
  if (root) SetCaretNode(root->GetFirstCaretChild());
  m_mapper.m_nOriginX = 0;
  m_mapper.m_nOriginY = 0;
  UpdateScrollSizes();
  if (root) UpdateCaret(FALSE);
  Invalidate();
}

void COrvikView::OnUpdate(COrvikDocView*, LPARAM lHint, CObject* pHint) {
  try {
    switch (lHint) {
      case COrvikDoc::kHintEverything:
      case kHintZoom:
      case kHintFormat:
        RecalcLayout();
        UpdateScrollSizes();
        Invalidate();
        AdjustInPlaceItem();
        break;
      case kHintReset: {
        ResetEditState();
        const SIZE none{0, 0};
        UpdateScrollSizes(&none);
        break;
      }
      case kHintNode:
        if (auto* node = dynamic_cast<CEditNode*>(pHint)) {
          CRect rect(node->m_rcInk);
          ModelToClientRect(&rect);
          rect.NormalizeRect();
          InvalidateRect(QRect(QPoint(rect.left - 1, rect.top - 1), QPoint(rect.right + 1, rect.bottom + 1)));
          AdjustInPlaceItem();
        }
        break;
      case COrvikDoc::kHintCloseKuntenInput:
        if (m_pKuntenInput)
          m_pKuntenInput->RequestClose();
        else if (m_pKuntenDialog)
          m_pKuntenDialog->close();
        break;
      default:
        break;
    }
  } catch (...) {
  }
}

// The document lays the passage out at 96 dots per inch and zoom 100.
void COrvikView::RecalcLayout(CDC* pDC) {
  if (!GetRoot()) return;
  try {
    m_pDoc->RecalcLayout(pDC);
    ++m_nLayoutPasses;
  } catch (...) {
  }
}

void COrvikView::SetMapping(CDC* pDC) const {
  if (!pDC) return;
  const int extent = MulDiv(2540, 100, m_mapper.GetZoom());
  pDC->SetMapMode(MM_ANISOTROPIC);
  pDC->SetViewportExt(m_mapper.GetResolutionX(), m_mapper.GetResolutionY());
  pDC->SetWindowExt(extent, extent);
}

// The mapper does all scaling and turning: the screen is drawn in pixels, the columns (at
// negative x) moved right by the client width and 3 pixels down.
void COrvikView::OnPrepareDC(CDC* pDC, BOOL bPrinting) {
  SetMapping(pDC);
  if (bPrinting || !pDC) return;
  pDC->SetMapMode(MM_TEXT);
  const POINT origin = GetWindowOrigin();
  pDC->SetWindowOrg(origin.x, origin.y);
}

// From the client's width now, not that of the last paint: the window may have been resized.
POINT COrvikView::GetWindowOrigin() const { return POINT{-ClientWidth(), kWindowOriginY}; }

void COrvikView::ClientToModel(POINT* pPoint) const {
  if (!pPoint) return;
  const POINT origin = GetWindowOrigin();
  pPoint->x += origin.x;
  pPoint->y += origin.y;
  m_mapper.DPtoLP(pPoint);
}

void COrvikView::ModelToClient(POINT* pPoint) const {
  if (!pPoint) return;
  m_mapper.LPtoDP(pPoint);
  const POINT origin = GetWindowOrigin();
  pPoint->x -= origin.x;
  pPoint->y -= origin.y;
}

void COrvikView::ModelToClientRect(RECT* pRect) const {
  if (!pRect) return;
  m_mapper.LPtoDPRect(pRect);
  const POINT origin = GetWindowOrigin();
  pRect->left -= origin.x;
  pRect->right -= origin.x;
  pRect->top -= origin.y;
  pRect->bottom -= origin.y;
}

// While in place the item grows to the left as columns are added: its right and top edges
// stay, and it is as wide as the columns and as high as the longest line at the zoom.
void COrvikView::AdjustInPlaceItem() {
  CEditKanSentence* root = GetRoot();
  if (!root || !m_pDoc->IsInPlaceActive()) return;
  RECT position{};
  if (!m_pDoc->GetItemPosition(&position)) return;
  TakeZoom();
  SIZE extent{root->m_nWidth, root->m_nHeight};
  m_mapper.LPtoDPSize(&extent);
  const RECT wanted{position.right - extent.cx, position.top, position.right, position.top + extent.cy};
  m_pDoc->RequestItemRect(wanted);
  UpdateScrollSizes();
  Invalidate();
}

void COrvikView::OnCancelEditSrvr() {
  if (m_pDoc) m_pDoc->OnDeactivateUI(FALSE);
}

void COrvikView::SetCaretNode(CEditNode* pNode) {
  m_caret.m_pCaretNode = pNode;
  m_caret.m_nCaretAfter = 0;
}
