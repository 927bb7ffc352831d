#pragma once
// Formulas read from MathML element nodes: the inverse of the export, with the special forms
// of integral and summation signs, stretchable marks and the combination and permutation
// symbols.

class CDomNode;
class CEditNode;
class CMathMLToken;
class CQVXMLNode;

// Deepest MathML nesting that is read; deeper input fails cleanly.
constexpr int kMaxMathMLDepth = 200;

// Appends the conversion of the MathML node to the target; answers the last token of the
// conversion or null. Raises CMathMLTooDeep beyond the depth limit, CMathMLUnreadable for
// scripts no formula element holds.
CMathMLToken* ConvertMathMLToNodes(CQVXMLNode* pMathML, CEditNode* pTarget, int nDepth = 0);
// Converts a math node into the formula and closes its line with a slot end; the end, and the
// formula, take the size of the line's last token. Raises as ConvertMathMLToNodes.
void ConvertMathMLFormula(CQVXMLNode* pMath, CEditNode* pFormula);
// Fills the node tree from a DOM element; raises on DOM failures and beyond the depth limit.
void LoadXmlNodeTree(CQVXMLNode* pTarget, const CDomNode& element, int nDepth = 0);
// Font, colour, border and background, character and numbered-underline groups.
void CopyMathStyle(CEditNode* pElement, const CQVXMLNode* pMathML);

struct CMathMLTooDeep {};
struct CMathMLUnreadable {};
