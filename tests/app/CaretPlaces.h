#pragma once
// The kinds of place a caret stands at in the rich sample's first part: plain text, inside a
// formula, on a formula, in a kanbun block just made, in an answer, in a numbered underline,
// on a question number and over shown or hidden points. A command table runs its commands at
// each, with the caret on the place's node or with that node selected.

#include <QCoreApplication>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/commands/ViewCommands.h"
#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "elements/EditHaiten.h"
#include "elements/EditKan.h"
#include "elements/EditKunten.h"
#include "elements/EditPrint.h"
#include "model/EditContainer.h"
#include "model/NodeTypes.h"
#include "resources/Resource.h"
#include "ui/CmdUI.h"

namespace caret_places {

// Whether the route offers the command now.
inline bool IsOffered(CVorelView& view, UINT nID) {
  CViewCommands commands(&view);
  CCmdUI ui(nID);
  ui.DoUpdate(&commands);
  return ui.m_bEnabled;
}

// Runs the handler as a menu item would, whatever its state; what the view posts to itself
// (the kunten editing after a new block) is dropped.
inline void Invoke(CVorelView& view, UINT nID) {
  CViewCommands commands(&view);
  commands.OnCmdMsg(nID, CN_COMMAND, nullptr);
  QCoreApplication::removePostedEvents(&view, QEvent::MetaCall);
}

inline CEditNode* FirstOfType(CQVXMLNode* node, DWORD type) {
  return node ? dynamic_cast<CEditNode*>(node->FindDescendant(type)) : nullptr;
}

inline CEditNode* FirstPart(CVorelView& view) { return view.GetDocument()->GetPrint()->GetEditChildAt(0); }

inline void CaretOn(CVorelView& view, CEditNode* node) {
  view.GetCaret().ClearSelection();
  view.SetCaretNode(node);
}

// The node alone selected: the anchor on it, the caret on the node after it.
inline void Select(CVorelView& view, CEditNode* node) {
  CaretOn(view, dynamic_cast<CEditNode*>(node->GetNextSibling()));
  view.GetCaret().m_pAnchor = node;
}

// The first part's points node, shown with a total as the points command shows it.
inline CEditNode* ShownPoints(CVorelView& view) {
  auto* points = dynamic_cast<CEditHaiten*>(FirstOfType(FirstPart(view), NTYPE_EDITHAITEN));
  if (!points) return nullptr;
  points->m_haiten.m_nTotal = 10;
  points->m_haiten.m_bVisible = 1;
  points->m_bHidden = 0;
  points->m_bCaretStop = 1;
  points->RequestMeasure();
  return points;
}

// A block made of the part's second character, as the kunten frame command makes one in
// vertical writing: the caret stays on its kanji. Horizontal writing does not offer the
// command: the sample's own block stands in.
inline CEditNode* KanjiOfNewBlock(CVorelView& view) {
  CEditNode* part = FirstPart(view);
  if (view.GetCoordMapper()->m_bVertical) {
    Select(view, FirstOfType(part, NTYPE_EDITCHAR)->GetNextSibling()->ToEditNode());
    if (!IsOffered(view, ID_KUNTEN_FRAME_SETTING)) return nullptr;
    Invoke(view, ID_KUNTEN_FRAME_SETTING);
    return view.GetCaret().m_pCaretNode;
  }
  auto* block = dynamic_cast<CEditKan*>(FirstOfType(part, NTYPE_EDITKAN));
  CEditNode* box = block ? block->GetKanjiBox() : nullptr;
  return box ? box->GetEditChildAt(0) : nullptr;
}

// The part's question number, made by the number command at the part's start when it has none.
inline CEditNode* QuestionNumber(CVorelView& view) {
  CEditNode* part = FirstPart(view);
  for (int i = 0; i < part->GetChildCount(); ++i)
    if (part->GetChildAt(i)->m_nType & NT_QUESTIONNUMBER) return part->GetEditChildAt(i);
  CaretOn(view, part->GetFirstCaretDescendant());
  Invoke(view, ID_INSERT_DMONNO);
  return part->GetChildCount() > 0 && (part->GetChildAt(0)->m_nType & NT_QUESTIONNUMBER) ? part->GetEditChildAt(0)
                                                                                           : nullptr;
}

struct CARET_PLACE {
  const char* name;
  // Readies the sheet where the place needs it and answers the place's node, null when the
  // sample lacks it.
  std::function<CEditNode*(CVorelView&)> node;
};

inline void PrintTo(const CARET_PLACE& place, std::ostream* os) { *os << place.name; }

inline const std::vector<CARET_PLACE>& CaretPlaces() {
  static const std::vector<CARET_PLACE> places = {
      {"PlainText", [](CVorelView& v) { return FirstOfType(FirstPart(v), NTYPE_EDITCHAR); }},
      {"InsideAFormulaRow",
       [](CVorelView& v) {
         CEditNode* formula = FirstOfType(FirstPart(v), NTYPE_EDITFORMULA);
         return formula ? FirstOfType(formula, NTYPE_EDITMATHCHAR) : nullptr;
       }},
      {"OnAFormula", [](CVorelView& v) { return FirstOfType(FirstPart(v), NTYPE_EDITFORMULA); }},
      {"InAKanbunBlockJustMade", KanjiOfNewBlock},
      {"InAnAnswer", [](CVorelView& v) { return FirstOfType(FirstOfType(FirstPart(v), NTYPE_EDITCYUKAI), NTYPE_EDITCHAR); }},
      {"InANumberedUnderline",
       [](CVorelView& v) { return FirstOfType(FirstOfType(FirstPart(v), NTYPE_EDITKASEN), NTYPE_EDITCHAR); }},
      {"OnAQuestionNumber", QuestionNumber},
      {"OverShownPoints", ShownPoints},
      {"OverHiddenPoints", [](CVorelView& v) { return FirstOfType(FirstPart(v), NTYPE_EDITHAITEN); }},
  };
  return places;
}

}  // namespace caret_places
