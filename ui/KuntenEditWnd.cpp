/*
 * Implements an editing pane for a single CEditKan block, held as first child of m_root with a
 * CEditKanCR behind it. m_mapper converts between pixels and layout units, and m_caret holds the
 * caret and selection. Operations that exchange the block, its hyphen state or the writing
 * direction go through RecalcLayout, UpdateCaret and Invalidate in that order, so that the caret
 * is placed on the new layout and then painted. The text accessors pass through to the block and
 * do nothing when there is none.
 */
#include "ui/KuntenEditWnd.h"

#include <QCursor>
#include <QPainter>
#include <QPixmap>

#include <optional>

#include "elements/EditKan.h"
#include "elements/EditKanCR.h"
#include "elements/EditKunten.h"
#include "elements/EditOkurigana.h"
#include "model/DefaultFonts.h"
#include "model/FontList.h"
#include "model/GdiCache.h"
#include "model/ImeFunctions.h"
#include "model/LayoutDC.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"
#include "platform/DC.h"
#include "platform/PainterBackend.h"
#include "platform/QtInputMethod.h"
#include "platform/StockObjects.h"
#include "ui/DirectionScope.h"
#include "ui/KuntenTracker.h"

namespace {

constexpr int kKanjiHeight = 371;  // 10.5 points in 0.01 mm
constexpr int kBorderWidth = 1;

}  // namespace

CKuntenEditWnd::CKuntenEditWnd(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  // Marks and okurigana are typed in kana: the input method opens with the pane.
  m_hWnd = CQtInputMethod::Instance().Attach(this);
  ImeSetOpenStatus(m_hWnd, TRUE);
  m_mapper.m_bVertical = FALSE;
  m_mapper.SetZoom(100);
  auto* block = new CEditKan;
  block->CreateEmptyParts(FALSE);
  block->LockParts(FALSE);
  // The block has to be child 0, where GetKanbunNode looks for it; the CR node stays behind it
  // when blocks are swapped.
  m_root.AppendChild(block);
  m_root.AppendChild(new CEditKanCR);
  Reset();
  UpdateCursor();
  // The caret node is set after Reset, which resets the caret. It points into the opening
  // bracket's box, or is null when the block has no such box.
  m_caret.m_pCaretNode = block->GetOpenBracketBox() ? block->GetOpenBracketBox()->GetFirstCaretChild() : nullptr;
  UpdateCaret(TRUE);
}

// The history goes first: what it still holds outside the tree is freed with it.
CKuntenEditWnd::~CKuntenEditWnd() {
  ClearUndo();
  CQtInputMethod::Instance().Detach(m_hWnd);
}

void CKuntenEditWnd::Reset() {
  m_bPainted = 0;
  m_mapper.m_nOriginX = m_mapper.m_nOriginY = 0;
  m_ptDrawOrigin = POINT{0, 0};
  m_bLeadByteHeld = false;
  m_rcCaret = RECT{0, 0, kBorderWidth, 10 * kBorderWidth};
  m_ptIme = POINT{0, 0};
  m_caret.Reset();
  GetDefaultFont(&m_lfDefault, TRUE);
  m_lfDefault.lfHeight = -kKanjiHeight;
  const char* face = m_mapper.m_bVertical ? "@ＭＳ Ｐ明朝" : "ＭＳ Ｐ明朝";
  // Escapement and orientation count in tenths of a degree, so 2700 turns the text by 270 degrees
  // for vertical writing. The "@" before a face name selects the Windows font variant for vertical
  // text.
  if (m_mapper.m_bVertical) m_lfDefault.lfEscapement = m_lfDefault.lfOrientation = 2700;
  if (!FindFontByFaceName(face, &m_caret.m_lfNew)) m_caret.m_lfNew = m_lfDefault;
  // A negative height asks for the character height without internal leading, and width 0 lets the
  // font choose its natural width.
  m_caret.m_lfNew.lfHeight = -kKanjiHeight;
  m_caret.m_lfNew.lfWidth = 0;
  // The undo position is kept across a reset unless the list is empty, when -1 marks that there is
  // no step.
  m_nUndoIndex = m_undoList.empty() ? -1 : m_nUndoIndex;
}

void CKuntenEditWnd::SetCharHeight(int nHeight) {
  // Font heights are often negative, so the sign is dropped; 0 is refused because it would be a
  // divisor below.
  const int a = nHeight < 0 ? -nHeight : nHeight;
  if (a == 0) return;
  // Zoom falls as the height grows, which keeps characters about equally large on screen: 371
  // gives zoom 500 with margins 300 and 100, and 742 gives zoom 250 with margins 600 and 200. The
  // margins take effect at the next RecalcLayout.
  m_mapper.SetZoom(185500 / a);
  m_nMarginX = MulDiv(a, 300, kKanjiHeight);
  m_nMarginY = MulDiv(a, 100, kKanjiHeight);
}

void CKuntenEditWnd::SetVertical(BOOL bVertical) {
  m_mapper.m_bVertical = bVertical ? 1 : 0;
  UpdateCursor();
  RecalcLayout();
  UpdateCaret(FALSE);
  Invalidate();
}

void CKuntenEditWnd::SetMapping(CDC* pDC) const {
  // 2540 units of 0.01 mm make one inch, which is mapped to the resolution in pixels. At zoom 500
  // the extent shrinks to 508, so each unit covers five times as many pixels.
  const int nExtent = MulDiv(2540, 100, m_mapper.GetZoom());
  // The mode comes first, as window and viewport extents can be set freely only in a mode such as
  // MM_ANISOTROPIC.
  pDC->SetMapMode(MM_ANISOTROPIC);
  pDC->SetWindowExt(nExtent, nExtent);
  pDC->SetViewportExt(m_mapper.GetResolutionX(), m_mapper.GetResolutionY());
}

void CKuntenEditWnd::RecalcLayout(CDC* pDC) {
  CDirectionScope direction(m_mapper.m_bVertical);
  SIZE room{width(), height()};
  m_mapper.DPtoLPSize(&room);
  try {
    // Without a device context from the caller, one is made here; the optional keeps it alive
    // until Arrange is done.
    std::optional<CLayoutDC> own;
    if (!pDC) pDC = &own.emplace();
    EDIT_LAYOUT_PARAM param{};
    param.nWidth = param.nWidth2 = room.cx;
    param.nHeight = room.cy;
    param.nX = m_nMarginX;
    param.nY = m_nMarginY;
    // The mapping is needed just for measuring, so the caller's settings are saved and brought
    // back around it.
    pDC->SaveDC();
    SetMapping(pDC);
    m_root.Measure(pDC, &m_mapper, &param);
    pDC->RestoreDC(-1);
    // Measure gets param by pointer and may move the position, so Arrange is given the margins
    // afresh.
    param.nX = m_nMarginX;
    param.nY = m_nMarginY;
    m_root.Arrange(&param, m_mapper.m_bVertical);
  } catch (...) {
  }
}

POINT CKuntenEditWnd::ClientToLayout(POINT point) const {
  // In vertical writing the layout starts at the right edge, so x is counted from there: in a pane
  // 300 wide, client x 290 becomes -10 before scaling.
  if (m_mapper.m_bVertical) point.x -= width();
  m_mapper.DPtoLP(&point);
  return point;
}

POINT CKuntenEditWnd::LayoutToClient(POINT point) const {
  // Undoes ClientToLayout in reverse order, scaling first and then shifting by the width, since
  // the width is in pixels.
  m_mapper.LPtoDP(&point);
  if (m_mapper.m_bVertical) point.x += width();
  return point;
}

CEditKan* CKuntenEditWnd::GetKanbunNode() const {
  // Only the first child counts, and the type is checked before the cast; an empty tree or another
  // kind of node gives null, which callers must expect.
  CQVXMLNode* first = m_root.GetChildCount() > 0 ? m_root.GetChildAt(0) : nullptr;
  return first && first->m_nType == NTYPE_EDITKAN ? static_cast<CEditKan*>(first) : nullptr;
}

// The old block, or null, is taken out of the tree and returned to the caller. A null pBlock just
// removes the present one.
CEditKan* CKuntenEditWnd::SwapKanbun(CEditKan* pBlock) {
  CEditKan* old = GetKanbunNode();
  if (old) m_root.RemoveChild(old);
  if (pBlock) {
    m_root.InsertChild(0, pBlock);
    pBlock->LockParts(FALSE);
  }
  // The caret and the selection may still point into the removed block, so both are renewed before
  // the layout and caret update.
  m_caret.ClearSelection();
  m_caret.m_pCaretNode = m_root.GetFirstCaretChild();
  RecalcLayout();
  UpdateCaret(TRUE);
  Invalidate();
  return old;
}

void CKuntenEditWnd::SetHyphen(BOOL bHyphen) {
  CEditKan* block = GetKanbunNode();
  if (!block) return;
  block->SetHyphen(bHyphen, &m_caret, nullptr);
  // The caret goes back to the first position in the tree, so it doesn't depend on the nodes that
  // were there before the change.
  m_caret.ClearSelection();
  m_caret.m_pCaretNode = m_root.GetFirstCaretChild();
  RecalcLayout();
  UpdateCaret(TRUE);
  Invalidate();
}

BOOL CKuntenEditWnd::GetHyphen() const {
  CEditKan* block = GetKanbunNode();
  return block ? block->m_bHyphen : FALSE;
}

// This and the three getters below return 0 without touching text when there is no block.
BOOL CKuntenEditWnd::GetOpenBracketText(CStringW& text) const {
  CEditKan* block = GetKanbunNode();
  return block ? block->GetOpenBracketText(text) : 0;
}

BOOL CKuntenEditWnd::GetCloseBracketText(CStringW& text) const {
  CEditKan* block = GetKanbunNode();
  return block ? block->GetCloseBracketText(text) : 0;
}

BOOL CKuntenEditWnd::GetPunctuationText(CStringW& text) const {
  CEditKan* block = GetKanbunNode();
  return block ? block->GetPunctuationText(text) : 0;
}

BOOL CKuntenEditWnd::GetKaeritenText(CStringW& text) const {
  CEditKan* block = GetKanbunNode();
  return block ? block->GetKaeritenText(text) : 0;
}

namespace {

// The installed font of the face, or null when none is installed under it.
const LOGFONTA* FontOfFace(const char* pszFace, LOGFONTA* pFont) {
  // The result is pFont itself, so it is valid only as long as the caller's LOGFONTA; the setters
  // below therefore declare theirs outside the if.
  return pszFace && FindFontByFaceName(pszFace, pFont) ? pFont : nullptr;
}

}  // namespace

void CKuntenEditWnd::SetOpenBracketText(const CStringW& text, const char* pszFace) {
  LOGFONTA lf{};
  if (CEditKan* block = GetKanbunNode()) block->SetOpenBracketText(text, FontOfFace(pszFace, &lf));
  Invalidate();
}

void CKuntenEditWnd::SetCloseBracketText(const CStringW& text, const char* pszFace) {
  LOGFONTA lf{};
  if (CEditKan* block = GetKanbunNode()) block->SetCloseBracketText(text, FontOfFace(pszFace, &lf));
  Invalidate();
}

void CKuntenEditWnd::SetPunctuationText(const CStringW& text, const char* pszFace) {
  LOGFONTA lf{};
  if (CEditKan* block = GetKanbunNode()) block->SetPunctuationText(text, FontOfFace(pszFace, &lf));
  Invalidate();
}

void CKuntenEditWnd::SetKaeritenText(const CStringW& text, const char* pszFace) {
  LOGFONTA lf{};
  if (CEditKan* block = GetKanbunNode()) block->SetKaeritenText(text, FontOfFace(pszFace, &lf));
  Invalidate();
}

// A null box, or one without a caret position, leaves the caret and selection as they are.
void CKuntenEditWnd::CaretToBox(CEditNode* pBox) {
  CEditNode* first = pBox ? pBox->GetFirstCaretChild() : nullptr;
  if (!first) return;
  m_caret.ClearSelection();
  m_caret.m_pCaretNode = first;
  m_caret.m_nCaretAfter = 0;
  UpdateCaret(TRUE);
  Invalidate();
}

void CKuntenEditWnd::CaretToOpenBracket() {
  if (CEditKan* block = GetKanbunNode()) CaretToBox(block->GetOpenBracketBox());
}

void CKuntenEditWnd::CaretToCloseBracket() {
  if (CEditKan* block = GetKanbunNode()) CaretToBox(block->GetCloseBracketBox());
}

void CKuntenEditWnd::CaretToPunctuation() {
  if (CEditKan* block = GetKanbunNode()) CaretToBox(block->GetPunctuationBox());
}

void CKuntenEditWnd::CaretToKaeriten() {
  if (CEditKan* block = GetKanbunNode()) CaretToBox(block->GetKaeritenBox());
}

void CKuntenEditWnd::SelectKuntenText() {
  CEditKan* block = GetKanbunNode();
  CEditNode* kanji = block ? block->GetKanjiBox() : nullptr;
  if (!kanji || !kanji->GetFirstCaretChild()) return;
  // The selection runs from the anchor to the caret node, so the caret ends up on the last
  // position of the box.
  m_caret.m_pAnchor = kanji->GetFirstCaretChild();
  m_caret.m_pCaretNode = kanji->GetLastCaretChild();
  UpdateCaret(TRUE);
  Invalidate();
}

void CKuntenEditWnd::SelectKanbunSentence() {
  // Climbs from the caret to the nearest enclosing sentence node and selects all of it; outside a
  // sentence nothing changes.
  for (CQVXMLNode* node = m_caret.m_pCaretNode; node; node = node->GetParent()) {
    if (node->m_nType != NTYPE_EDITKANSENTENCE) continue;
    auto* sentence = static_cast<CEditNode*>(node);
    m_caret.m_pAnchor = sentence->GetFirstCaretChild();
    m_caret.m_pCaretNode = sentence->GetLastCaretChild();
    Invalidate();
    return;
  }
}

void CKuntenEditWnd::SetKanbunHyphen(CEditNode* pKanbunBlock, int bHyphen) {
  // Sets the flag alone, without the layout and caret work of SetHyphen; a null node or one of
  // another class is ignored.
  if (auto* kan = dynamic_cast<CEditKan*>(pKanbunBlock)) kan->m_bHyphen = bHyphen;
}

// Moves the caret without clearing the selection or updating the display, so a caller that needs
// either must do it, as CaretToBox does.
void CKuntenEditWnd::SetCaretNode(CEditNode* pNode) {
  m_caret.m_pCaretNode = pNode;
  m_caret.m_nCaretAfter = 0;
}

// update() schedules a repaint instead of painting at once, and Qt merges several requests, so
// calling this after each change is cheap.
void CKuntenEditWnd::Invalidate() { update(); }

// In vertical writing the I-beam lies across, as the lines do.
void CKuntenEditWnd::UpdateCursor() {
  if (m_mapper.m_bVertical)
    setCursor(QCursor(QPixmap(QStringLiteral(":/cursors/352.png"))));
  else
    setCursor(Qt::IBeamCursor);
}
