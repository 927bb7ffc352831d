#include "app/doc/VorelCntrItem.h"

#include <QDebug>
#include <QString>

#include <utility>

#include "app/doc/ContainerView.h"
#include "app/doc/VorelDoc.h"
#include "elements/EditObject.h"
#include "model/CoordMapper.h"
#include "model/GdiCache.h"
#include "platform/OleDocument.h"
#include "platform/OleLocalServer.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "ui/MessageService.h"
#include "xmlformat/FoValueForms.h"

IMPLEMENT_SERIAL(CVorelCntrItem, CEditObjectItem, 1)

namespace {

constexpr LPARAM kHintRelayout = 0;
constexpr LPARAM kHintObject = 1;
constexpr char16_t kServerFault[] = u"オブジェクトの編集中に問題が起きました。シートには最後に受け取ったデータが残っています。\n\n";
constexpr char16_t kNotUpdated[] = u"オブジェクトを更新できませんでした。シートには前のデータが残っています。";

// The session's causes are the platform's, in English, for the log: the user reads what went
// wrong with the object in a few words, and what to do where there is something to do.
const char16_t* ServerFaultCause(const std::string& why) {
  const auto starts = [&why](const char* words) { return why.rfind(words, 0) == 0; };
  if (starts("the picture")) return u"オブジェクトの図を受け取れませんでした。シートには図が表示されないことがあります。";
  if (starts("the native data"))
    return u"編集したデータを受け取れませんでした。ディスクの空きを確かめてから、もう一度編集してください。";
  if (starts("the server ended")) return u"オブジェクトを編集するプログラムが途中で終了しました。";
  if (starts("the server")) return u"オブジェクトを編集するプログラムから正しくない応答がありました。";
  return u"オブジェクトを編集するプログラムとのやり取りに失敗しました。";
}

constexpr char16_t kNotMade[] = u"オブジェクトを作成できませんでした。";

// A run that failed after its server started says why; a server that could not start is a
// matter of its registration.
const char16_t* CreateFailureCause(OLE_RUN_FAILURE failure) {
  switch (failure) {
    case OLE_RUN_FAILURE::timedOut:
      return u"オブジェクトを編集するプログラムが時間内に図を描き終えませんでした。";
    case OLE_RUN_FAILURE::refused:
      return u"オブジェクトを編集するプログラムがデータを受け付けませんでした。大きすぎるか、読めないデータです。";
    case OLE_RUN_FAILURE::crashed: return u"オブジェクトを編集するプログラムが途中で終了しました。";
    case OLE_RUN_FAILURE::badAnswer: return u"オブジェクトを編集するプログラムから正しくない応答がありました。";
    default: return nullptr;
  }
}

// The sheet keeps an object's size in whole millimetres: a box of the extent's whole millimetres
// is what the file gave for that extent, and no change of the sheet.
bool FitsTheLength(LONG box, LONG extent) { return box == extent || box == WholeMillimetres(extent) * 100; }

bool BoxFitsTheExtent(const RECT& rect, SIZE extent) {
  return FitsTheLength(rect.right - rect.left, extent.cx) && FitsTheLength(rect.bottom - rect.top, extent.cy);
}

}  // namespace

CVorelCntrItem::CVorelCntrItem(COleDocument* pContainerDoc) : CEditObjectItem(pContainerDoc) {}

BOOL CVorelCntrItem::FitRectToExtent(RECT* pRect) {
  try {
    SIZE extent;
    if (!pRect || !GetExtent(&extent, GetDrawAspect())) return FALSE;
    if (pRect->right - pRect->left == extent.cx && pRect->bottom - pRect->top == extent.cy) return FALSE;
    pRect->right = pRect->left + extent.cx;
    pRect->bottom = pRect->top + extent.cy;
    return TRUE;
  } catch (...) {
    return FALSE;
  }
}

void CVorelCntrItem::OnChange(OLE_NOTIFICATION nCode, DWORD dwParam) {
  CEditObjectItem::OnChange(nCode, dwParam);
  try {
    switch (nCode) {
      case OLE_CHANGED:
        if (!m_pObjectNode) break;
        UpdateViews(kHintObject);
        if (IsInPlaceActive()) break;
        // The passage the object began with keeps a box the user sized; otherwise the box
        // follows the extent, and an edit that keeps the extent still has to be saved.
        if (NativeDataChanged()) {
          if (!FollowExtent()) MarkModified();
        } else if (m_bHasBoxOfActivation && !m_bUsersBox) {
          FollowExtent();
        } else {
          KeepBoxOfActivation();
        }
        break;
      case OLE_SAVED:
      case OLE_CLOSED:
        if (nCode == OLE_CLOSED) m_bHasBoxOfActivation = FALSE;
        // A node the server moved goes back to its place in the lines.
        MarkForLayout();
        UpdateViews(kHintRelayout);
        if (m_pObjectNode) UpdateViews(kHintObject);
        break;
      case OLE_RENAMED:
      case OLE_CHANGED_STATE:
      case OLE_CHANGED_ASPECT:
        if (m_pObjectNode) UpdateViews(kHintObject);
        break;
    }
  } catch (...) {
  }
}

BOOL CVorelCntrItem::GetTurnedExtent(SIZE* pExtent) {
  if (!GetExtent(pExtent, GetDrawAspect())) return FALSE;
  if (g_bVerticalWriting) std::swap(pExtent->cx, pExtent->cy);
  return TRUE;
}

// Without an extent to follow, the box is the user's.
BOOL CVorelCntrItem::BoxHasTheExtent() {
  SIZE extent;
  return GetTurnedExtent(&extent) && BoxFitsTheExtent(m_pObjectNode->m_rcInk, extent);
}

BOOL CVorelCntrItem::FollowExtent() {
  SIZE extent;
  if (IsInPlaceActive() || !GetTurnedExtent(&extent)) return FALSE;
  RECT& rect = m_pObjectNode->m_rcInk;
  if (BoxFitsTheExtent(rect, extent)) return FALSE;
  UpdateViews(kHintObject);
  rect.right = rect.left + extent.cx;
  rect.bottom = rect.top + extent.cy;
  MarkForLayout();
  UpdateViews(kHintObject);
  MarkModified();
  return TRUE;
}

// A session that moved or sized the in-place window without changing the passage leaves a box
// the user sized as it was when the session began.
void CVorelCntrItem::KeepBoxOfActivation() {
  if (!m_bHasBoxOfActivation) return;
  RECT& rect = m_pObjectNode->m_rcInk;
  if (rect.right - rect.left == m_sizeBoxOfActivation.cx && rect.bottom - rect.top == m_sizeBoxOfActivation.cy) return;
  rect.right = rect.left + m_sizeBoxOfActivation.cx;
  rect.bottom = rect.top + m_sizeBoxOfActivation.cy;
  MarkForLayout();
  UpdateViews(kHintObject);
}

// The view's inverse of DocToClientRect turns the client rectangle back into layout.
BOOL CVorelCntrItem::OnChangeItemPosition(const CRect& rectPos) {
  if (!CEditObjectItem::OnChangeItemPosition(rectPos)) return FALSE;
  try {
    UpdateViews(kHintObject);
    auto* view = dynamic_cast<CContainerView*>(GetActiveView());
    if (m_pObjectNode && view) {
      RECT rect = rectPos;
      view->ClientToDocRect(&rect);
      // A vertical sheet's mapping hands the corners back in the other order.
      if (rect.left > rect.right) std::swap(rect.left, rect.right);
      if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);
      // The server asks for what its passage takes; the item gets no more than its line's
      // length, from its start, and the server wraps its passage at that length.
      const int room = m_pObjectNode->GetLineRoom();
      if (room > 0 && rect.right - rect.left > room) rect.right = rect.left + room;
      m_pObjectNode->m_rcInk = rect;
      MarkForLayout();
      UpdateViews(kHintObject);
      MarkModified();
    }
  } catch (...) {
  }
  return TRUE;
}

void CVorelCntrItem::OnGetItemPosition(CRect& rPosition) {
  auto* view = dynamic_cast<CContainerView*>(GetActiveView());
  if (!m_pObjectNode || !view) return;
  rPosition = m_pObjectNode->m_rcInk;
  view->DocToClientRect(&rPosition);
}

void CVorelCntrItem::OnActivate() {
  try {
    if (COleDocument* document = GetDocument()) {
      COleClientItem* other = document->GetInPlaceActiveItem(GetActiveView());
      if (other && other != this) other->Close(OLECLOSE_SAVEIFDIRTY);
    }
    if (m_pObjectNode) {
      const RECT& rect = m_pObjectNode->m_rcInk;
      m_sizeBoxOfActivation = SIZE{rect.right - rect.left, rect.bottom - rect.top};
      m_bHasBoxOfActivation = TRUE;
      m_bUsersBox = !std::exchange(m_bBoxOfInsertion, FALSE) && !BoxHasTheExtent();
    }
  } catch (...) {
  }
  CEditObjectItem::OnActivate();
}

void CVorelCntrItem::OnDeactivateUI(BOOL bUndoable) {
  CEditObjectItem::OnDeactivateUI(bUndoable);
  try {
    if ((GetMiscStatus(GetDrawAspect()) & OLEMISC_INSIDEOUT) && !DoVerb(OLEIVERB_HIDE, GetActiveView()))
      OnHiddenRunFailed();
  } catch (...) {
  }
}

// The item keeps its data; the user learns that they are not the server's, and the log why.
void CVorelCntrItem::OnHiddenRunFailed() {
  LogServerError("the object was not updated:");
  ShowWarning(CStringW(kNotUpdated));
}

void CVorelCntrItem::LogServerError(const char* pszWhat) const {
  if (auto* server = dynamic_cast<COleLocalServer*>(FindOleServer(GetServerClassName())))
    qWarning().noquote() << pszWhat << QString::fromStdString(server->GetLastError());
}

CStringW CVorelCntrItem::CreateFailureText() const {
  const auto* server = dynamic_cast<COleLocalServer*>(FindOleServer(GetServerClassName()));
  const char16_t* cause = server ? CreateFailureCause(server->GetLastFailure()) : nullptr;
  if (!cause) return CStringW(FindResourceString(IDP_FAILED_TO_CREATE));
  CStringW text(kNotMade);
  text += cause;
  return text;
}

// The user learns what the sheet holds now: the data kept, the picture perhaps not.
void CVorelCntrItem::OnServerFault(const std::string& why) {
  qWarning().noquote() << "the object's server failed:" << QString::fromStdString(why);
  CStringW text(kServerFault);
  text += ServerFaultCause(why);
  ShowWarning(text);
}

void CVorelCntrItem::ShowWarning(const CStringW& text) {
  auto* document = dynamic_cast<CVorelDoc*>(GetDocument());
  CMessageService* messages = document ? document->GetMessageService() : nullptr;
  if (messages) messages->ShowMessage(text, CStringW(kLibraryCaption), MB_BUTTONS_OK, MB_ICON_EXCLAMATION);
}

void CVorelCntrItem::UpdateViews(LPARAM lHint) {
  if (COleDocument* document = GetDocument())
    document->UpdateAllViews(nullptr, lHint, lHint == kHintObject ? m_pObjectNode : nullptr);
}

// The sheet keeps the layout of a sentence whose nodes carry no mark: the node and the
// containers above it are marked, so that the next layout pass measures and places it again.
void CVorelCntrItem::MarkForLayout() {
  for (CEditNode* node = m_pObjectNode; node; node = dynamic_cast<CEditNode*>(node->GetParent()))
    node->RequestMeasure();
}

void CVorelCntrItem::MarkModified() {
  if (COleDocument* document = GetDocument()) document->SetModifiedFlag(TRUE);
  if (m_pObjectNode) m_pObjectNode->SetSentenceModified(1);
}
