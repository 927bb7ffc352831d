#pragma once
// Walks the selected siblings of a formatting command: one row of treatments per walk rule
// tells what each kind of node (character, ruby, kanbun block, in-text answer, other) gets.

#include <functional>

class CEditNode;
class CQVXMLNode;
class CUndoGroup;

enum class FormatWalk {
  Emphasis,     // bold, italic
  Underline,
  LineThrough,
  TextColor,
  BackColor,
  Shape,        // hatch, stretch, sub- and superscript
  FrameLine,
  FontFace,
  FontSize,
};

class CFormatWalker {
 public:
  using Apply = std::function<void(CEditNode*, CUndoGroup*)>;

  // What the command does to a node; a missing entry does nothing.
  struct ACTIONS {
    Apply set;          // the value itself
    Apply borderBefore; // kanbun blocks under the underline
    Apply borderAfter;  // containers and formulas under the underline
    Apply block;        // the kanbun block under face and size, an in-text answer under face
    Apply other;        // any other node under size
  };

  CFormatWalker(FormatWalk walk, ACTIONS actions) : m_walk(walk), m_actions(std::move(actions)) {}
  // Only the value itself.
  CFormatWalker(FormatWalk walk, Apply set) : m_walk(walk) { m_actions.set = std::move(set); }

  // The children first to last of the parent, in index order.
  void Walk(CQVXMLNode* pParent, int nFirst, int nLast, CUndoGroup* pUndo) const;
  void WalkNode(CEditNode* pNode, CUndoGroup* pUndo) const;

 private:
  void Treat(int nTreatment, CEditNode* pNode, CUndoGroup* pUndo) const;
  void EachRubyChar(CEditNode* pRuby, bool bWithMath, CUndoGroup* pUndo, bool bLineEnds = true) const;
  bool EachKanjiChild(CEditNode* pBlock, CUndoGroup* pUndo) const;
  static void Call(const Apply& apply, CEditNode* pNode, CUndoGroup* pUndo);

  FormatWalk m_walk;
  ACTIONS m_actions;
};
