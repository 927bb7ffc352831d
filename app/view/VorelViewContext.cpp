#include <QMetaObject>

#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "elements/EditObject.h"
#include "elements/EditObjectItem.h"
#include "elements/EditPrint.h"
#include "model/NodeTypes.h"
#include "resources/MenuTable.h"
#include "ui/CmdTarget.h"
#include "ui/CmdUI.h"
#include "ui/IconMenu.h"
#include "ui/MainFrame.h"

namespace {

CEditNode* AsEditNode(CQVXMLNode* node) { return dynamic_cast<CEditNode*>(node); }

// A menu text without its "\t" and accelerator.
QString MenuText(const char16_t* text) { return QString::fromUtf16(text).section(u'\t', 0, 0); }

}  // namespace

// A page's name field opens its mode from any mode; a character is selected, an object opened
// (in its own window with Ctrl), a picture or a kanbun block gets its command.
void CVorelView::OnLButtonDblClk(UINT nFlags, POINT point) {
  CEditPrint* root = GetSheetRoot();
  if (!root) return;
  try {
    POINT doc = point;
    ClientToDoc(&doc);
    int after = 0;
    if (m_nViewMode != VIEWMODE_KIMEIRAN) {
      if (CEditKimeiran* field = root->PageNameFieldFromPoint(doc.x, doc.y, &after)) {
        EnterNameFieldAt(field, doc);
        return;
      }
    }
    if (m_nViewMode != VIEWMODE_TEXT && m_nViewMode != VIEWMODE_KIMEIRAN) return;
    // The first click put the caret after a character hit in its right half: the character
    // under the pointer is the one to select.
    CEditNode* target = m_nViewMode == VIEWMODE_KIMEIRAN ? m_pKimeiran : root;
    CEditNode* hit = target ? target->NodeFromPoint(doc.x, doc.y, &after) : nullptr;
    if (hit && (hit->m_nType == NTYPE_EDITCHAR || hit->m_nType == NTYPE_EDITMATHCHAR)) SetCaretNode(hit);
    CEditNode* node = m_caret.m_pCaretNode;
    if (!node) return;
    switch (node->m_nType) {
      case NTYPE_EDITGRAPHIC: PostCommand(ID_IMAGE_SIZE_MODE); break;
      case NTYPE_EDITOBJECT:
        if (CEditObjectItem* item = static_cast<CEditObject*>(node)->m_pItem)
          item->DoVerb((nFlags & MK_CONTROL) ? OLEIVERB_OPEN : OLEIVERB_PRIMARY, this);
        break;
      case NTYPE_EDITCHAR:
      case NTYPE_EDITMATHCHAR:
        m_caret.m_pAnchor = AsEditNode(m_caret.m_nCaretAfter ? node->GetPrevSibling() : node->GetNextSibling());
        m_caret.m_nAnchorAfter = 0;
        InvertSelection();
        break;
      case NTYPE_EDITKANCHAR:
      case NTYPE_EDITKANCR:
      case NTYPE_EDITKAN: PostCommand(ID_KUNTEN_FRAME); break;
      default: break;
    }
  } catch (...) {
  }
}

void CVorelView::OnRButtonDown(UINT, POINT point) {
  CEditPrint* root = GetSheetRoot();
  if (!root || (m_nViewMode != VIEWMODE_TEXT && m_nViewMode != VIEWMODE_KIMEIRAN)) return;
  try {
    POINT doc = point;
    ClientToDoc(&doc);
    int after = 0;
    CEditNode* r = root->NodeFromPoint(doc.x, doc.y, &after);
    if (!r && m_nViewMode == VIEWMODE_KIMEIRAN) {
      CEditKimeiran* field = root->PageNameFieldFromPoint(doc.x, doc.y, &after);
      if (!field) return;
      r = field->NodeFromPoint(doc.x, doc.y, &after);
    }
    if (!r) {
      if (CEditKimeiran* field = root->PageNameFieldFromPoint(doc.x, doc.y, &after)) {
        m_pKimeiran = field;
        ShowContextMenu(IDR_MENU_KIMEIRAN, point);
      }
      return;
    }
    BOOL bPassedKanbun = FALSE;
    const BOOL bFound = m_caret.m_pAnchor && FindInSelection(r, &bPassedKanbun);
    if (bPassedKanbun) {
      ShowContextMenu(IDR_MENU_KANBUN, point);
      return;
    }
    if (!bFound) {
      m_caret.ClearSelection();
      SetCaretNode(r);
      UpdateCaret(TRUE);
      auto* object = r->m_nType == NTYPE_EDITOBJECT ? static_cast<CEditObject*>(r) : nullptr;
      SetSelection(object ? object->m_pItem : nullptr);
      OnUpdate(nullptr, 0, nullptr);
    }
    ShowContextMenu(MenuForCaret(), point);
  } catch (...) {
  }
}

// Whether the node is one of the selected run or inside one; a kanbun block met before it
// stops the search.
BOOL CVorelView::FindInSelection(CEditNode* pNode, BOOL* pPassedKanbun) {
  *pPassedKanbun = FALSE;
  int first = 0;
  int last = 0;
  CEditNode* caret = m_caret.m_pCaretNode;
  if (!caret || !caret->GetSelectionRange(&m_caret, &first, &last)) return FALSE;
  CQVXMLNode* parent = caret->GetParent();
  for (int i = first; parent && i <= last; ++i) {
    CQVXMLNode* selected = parent->GetChildAt(i);
    if (!selected) continue;
    if (selected == pNode || selected->IsDescendant(pNode)) return TRUE;
    if (selected->m_nType == NTYPE_EDITKAN) {
      *pPassedKanbun = TRUE;
      return FALSE;
    }
  }
  return FALSE;
}

RESOURCE_ID CVorelView::MenuForCaret() const {
  for (CQVXMLNode* node = m_caret.m_pCaretNode; node; node = node->GetParent()) {
    switch (node->m_nType) {
      case NTYPE_EDITKAN: return IDR_MENU_KANBUN;
      case NTYPE_EDITFLOAT: return IDR_MENU_FLOAT;
      case NTYPE_EDITGAI: return IDR_MENU_TEXTBOX;
      case NTYPE_EDITKAIPAGE: return IDR_MENU_PAGEBREAK;
      default: break;
    }
  }
  return IDR_MENU_TEXT;
}

// The menu's first popup, with the frame's icons, its items' states from the frame's route;
// a chosen item runs through the frame.
void CVorelView::ShowContextMenu(RESOURCE_ID nMenu, POINT point) {
  const auto items = FindMenu(nMenu);
  if (items.empty()) return;
  CMainFrame* frame = GetParentFrame();
  CCmdTarget* route = frame ? static_cast<CCmdTarget*>(frame) : m_pCommandTarget;
  CIconMenu menu(frame ? &frame->GetMenuIconTable() : nullptr, frame ? static_cast<QWidget*>(frame) : this);
  int depth = 0;
  for (const MENU_ITEM& item : items) {
    if (item.kind == MENU_ITEM::Popup && ++depth == 1) continue;
    if (item.kind == MENU_ITEM::EndPopup && --depth == 0) break;
    if (depth != 1) continue;
    if (item.kind == MENU_ITEM::Separator) menu.addSeparator();
    if (item.kind != MENU_ITEM::Command) continue;
    CCmdUI state(item.nID, menu.AppendCommand(item.nID, MenuText(item.text)));
    state.DoUpdate(route);
  }
  connect(&menu, &COwnerDrawMenu::commandChosen, this, [this](UINT nID) { RunCommand(nID); });
  const QPoint screen = viewport()->mapToGlobal(QPoint(point.x, point.y));
  if (m_popupRunner)
    m_popupRunner(menu, nMenu, screen);
  else
    menu.exec(screen);
}

void CVorelView::RunCommand(UINT nID) {
  if (CMainFrame* frame = GetParentFrame()) {
    frame->OnCommand(nID);
    return;
  }
  if (!m_pCommandTarget) return;
  CCmdUI state(nID);
  state.DoUpdate(m_pCommandTarget);
  if (state.m_bEnabled) m_pCommandTarget->OnCmdMsg(nID, CN_COMMAND, nullptr);
}

// Runs after the current event, through the view's place on the route, when enabled.
void CVorelView::PostCommand(UINT nID) {
  QMetaObject::invokeMethod(
      this,
      [this, nID] {
        CCmdTarget* target = m_pCommandTarget;
        if (!target) {
          RunCommand(nID);
          return;
        }
        CCmdUI state(nID);
        state.DoUpdate(target);
        if (state.m_bEnabled) target->OnCmdMsg(nID, CN_COMMAND, nullptr);
      },
      Qt::QueuedConnection);
}
