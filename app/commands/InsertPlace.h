#pragma once
// What the sheet file keeps at the place where a command puts a node: the container the node
// goes into is written in a form of its own. A formula writes formula content alone, a kanbun
// block its characters alone, a page break nothing but its mark. The insert commands' update
// handlers and the handlers themselves ask it, so that the session never holds a node that
// its file cannot keep.

#include "platform/WinTypes.h"

class CEditNode;
class CQVXMLNode;

enum class INSERTED {
  Answer,          // an in-text answer of text, or of a formula inside a formula
  TextAnswer,      // an in-text answer of text between parentheses
  QuestionNumber,
  Table,
  Picture,         // a picture or an embedded object in the line
  Float,           // a floating frame
  Ruby,
  KanbunBlock,
  Numbering,       // a numbered underline over the selection
};

class CInsertPlace {
 public:
  // The place before the caret node, where a node inserted at the caret goes.
  static CInsertPlace BeforeNode(CEditNode* pCaretNode);

  BOOL CanHold(INSERTED what) const;
  // Inside a formula: an answer made there is a formula answer.
  BOOL IsInFormula() const;

 private:
  explicit CInsertPlace(CQVXMLNode* pContainer) : m_pContainer(pContainer) {}

  BOOL HoldsOnlyItsOwnForm() const;

  CQVXMLNode* m_pContainer;
};
