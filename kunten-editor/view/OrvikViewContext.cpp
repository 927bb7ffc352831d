#include <QMetaObject>

#include <vector>

#include "kunten-editor/doc/EditKanSentence.h"
#include "kunten-editor/view/OrvikView.h"
#include "model/NodeTypes.h"
#include "resources/MenuTable.h"
#include "ui/CmdTarget.h"
#include "ui/CmdUI.h"
#include "ui/IconMenu.h"

namespace {

// The kunten editor's text menu: the clipboard and the numbered underlines, with the texts of
// the kanbun menu, whose items it shares.
constexpr RESOURCE_ID kTextMenuItems[] = {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0, ID_INSERT_KASEN_RENBAN,
                                          ID_KASEN_RENBAN_SETTINGS_POPUP, ID_REMOVE_KASEN_RENBAN};

// A menu text without its "\t" and accelerator.
QString MenuText(const char16_t* text) { return QString::fromUtf16(text ? text : u"").section(u'\t', 0, 0); }

// The commands of the menu's first popup, 0 for a separator.
std::vector<RESOURCE_ID> MenuCommands(RESOURCE_ID nMenu) {
  if (nMenu == IDR_MENU_TEXT) return {std::begin(kTextMenuItems), std::end(kTextMenuItems)};
  std::vector<RESOURCE_ID> commands;
  int depth = 0;
  for (const MENU_ITEM& item : FindMenu(nMenu)) {
    if (item.kind == MENU_ITEM::Popup && ++depth == 1) continue;
    if (item.kind == MENU_ITEM::EndPopup && --depth == 0) break;
    if (depth != 1) continue;
    if (item.kind == MENU_ITEM::Separator) commands.push_back(0);
    if (item.kind == MENU_ITEM::Command) commands.push_back(item.nID);
  }
  return commands;
}

// The command route, then the view's own commands that the route does not take.
class CViewRoute : public CCmdTarget {
 public:
  CViewRoute(COrvikView& view, CCmdTarget* pNext) : m_view(view), m_pNext(pNext) {}
  BOOL OnCmdMsg(UINT nID, CmdCode nCode, CCmdUI* pCmdUI) override {
    return (m_pNext && m_pNext->OnCmdMsg(nID, nCode, pCmdUI)) || m_view.OnKuntenCmdMsg(nID, nCode, pCmdUI);
  }

 private:
  COrvikView& m_view;
  CCmdTarget* m_pNext;
};

}  // namespace

// A right click inside the selection keeps it, with the kanbun menu when a block of the
// selection comes before the node hit; elsewhere the caret goes to the node hit. The menu
// follows the caret's place.
void COrvikView::OnRButtonDown(POINT point) {
  CEditKanSentence* root = GetRoot();
  if (!root) return;
  try {
    POINT model = point;
    ClientToModel(&model);
    int after = 0;
    CEditNode* r = root->NodeFromPoint(model.x, model.y, &after);
    if (!r) return;
    BOOL bPassedKanbun = FALSE;
    const BOOL bFound = m_caret.m_pAnchor && FindInSelection(r, &bPassedKanbun);
    if (bFound && bPassedKanbun) {
      ShowContextMenu(IDR_MENU_KANBUN, point);
      return;
    }
    if (!bFound) {
      m_caret.ClearSelection();
      SetCaretNode(r);
      UpdateCaret(TRUE);
      Invalidate();
    }
    ShowContextMenu(MenuForCaret(), point);
  } catch (...) {
  }
}

// Whether the node is one of the selected run or inside one, and whether a kanbun block of
// the run comes before it.
BOOL COrvikView::FindInSelection(CEditNode* pNode, BOOL* pPassedKanbun) {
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
    if (selected->m_nType == NTYPE_EDITKAN) *pPassedKanbun = TRUE;
  }
  return FALSE;
}

RESOURCE_ID COrvikView::MenuForCaret() const {
  for (CQVXMLNode* node = m_caret.m_pCaretNode; node; node = node->GetParent())
    if (node->m_nType == NTYPE_EDITKAN) return IDR_MENU_KANBUN;
  return IDR_MENU_TEXT;
}

// Each item's state comes from the command route; commands without a handler show disabled.
void COrvikView::ShowContextMenu(RESOURCE_ID nMenu, POINT point) {
  CIconMenu menu(nullptr, this);
  for (RESOURCE_ID nID : MenuCommands(nMenu)) {
    if (nID == 0) {
      menu.addSeparator();
      continue;
    }
    CCmdUI state(nID, menu.AppendCommand(nID, MenuText(FindMenuItemText(IDR_MENU_KANBUN, nID))));
    CViewRoute route(*this, m_pCommandTarget);
    state.DoUpdate(&route);
  }
  connect(&menu, &COwnerDrawMenu::commandChosen, this, [this](UINT nID) { RunCommand(nID); });
  const QPoint screen = viewport()->mapToGlobal(QPoint(point.x, point.y));
  if (m_popupRunner)
    m_popupRunner(menu, nMenu, screen);
  else
    menu.exec(screen);
}

void COrvikView::RunCommand(UINT nID) {
  CViewRoute route(*this, m_pCommandTarget);
  CCmdUI state(nID);
  state.DoUpdate(&route);
  if (state.m_bEnabled) route.OnCmdMsg(nID, CN_COMMAND, nullptr);
}

// Runs after the current event, when the route enables it.
void COrvikView::PostCommand(UINT nID) {
  QMetaObject::invokeMethod(this, [this, nID] { RunCommand(nID); }, Qt::QueuedConnection);
}
