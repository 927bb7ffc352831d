/*
 * LayoutLines writes a head line for the sheet, then sends its children and its name fields
 * through AddNode, which writes a node's line, has AddBoxes add the boxes if it is a container,
 * and goes on to the children. All append to one list in tree order, so equal layouts give equal
 * lists and FirstDifference can compare them by position.
 */
#pragma once
// The layout of a sheet as lines of text, one per node and one per box, each starting with the
// node's path: two layouts compare line by line, and a difference says where it is.

#include <sstream>
#include <string>
#include <vector>

#include "elements/EditPrint.h"
#include "model/EditBox.h"
#include "model/EditSentence.h"

namespace layout_lines {

inline std::string Rect(const RECT& rc) {
  std::ostringstream text;
  text << "(" << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom << ")";
  return text.str();
}

inline void AddBoxes(const CEditContainer& container, const std::string& path, std::vector<std::string>& lines) {
  for (int b = 0; b < container.GetBoxCount(); ++b) {
    const CEditBox* box = container.GetBox(b);
    // A missing box writes no line but keeps its number, so the boxes after it are not renumbered.
    if (!box) continue;
    std::ostringstream line;
    line << path << " box " << b << " size " << box->m_props.m_nWidth << "x" << box->m_props.m_nHeight << " page "
         << box->m_props.m_nPage << " ink " << Rect(box->m_props.m_rcInk) << " lines";
    for (int i = 0; i < box->GetLineCount(); ++i) {
      EDIT_LINE_INFO info;
      box->GetLine(i, info);
      // A line holding 12 items from the first on starts "[0+12"; all lines of a box stay on the
      // box's one line of text.
      line << " [" << info.nFirst << "+" << info.nCount << " indent " << info.nIndent << " "
           << Rect(info.props.m_rcInk) << "]";
    }
    lines.push_back(line.str());
  }
}

inline void AddNode(const CEditNode& node, const std::string& path, std::vector<std::string>& lines) {
  std::ostringstream line;
  // The stream stays in hexadecimal until told otherwise, so it is set back before the sizes.
  line << path << " type " << std::hex << node.m_nType << std::dec << " hidden " << node.m_bHidden << " size "
       << node.m_nWidth << "x" << node.m_nHeight << " ascent " << node.m_nAscent << " ink " << Rect(node.m_rcInk)
       << " hit " << Rect(node.m_rcHit) << " page " << node.m_nPage << " box " << node.m_nBox << " line "
       << node.m_nLine << " at " << node.m_nInLine;
  if (const auto* sentence = dynamic_cast<const CEditSentence*>(&node))
    line << " indent " << sentence->m_nMarginLeft << " shared " << sentence->m_nSharedIndent << " label "
         << Rect(sentence->m_label.m_rcInk);
  lines.push_back(line.str());
  if (const auto* container = dynamic_cast<const CEditContainer*>(&node)) AddBoxes(*container, path, lines);
  // Child 2 of node "0/1" gets the path "0/1/2".
  for (int i = 0; i < node.GetChildCount(); ++i)
    if (const CEditNode* child = node.GetEditChildAt(i)) AddNode(*child, path + "/" + std::to_string(i), lines);
}

inline std::vector<std::string> LayoutLines(const CEditPrint& sheet) {
  std::vector<std::string> lines;
  std::ostringstream head;
  head << "sheet pages " << sheet.m_nPageCount << " size " << sheet.m_nWidth << "x" << sheet.m_nHeight;
  lines.push_back(head.str());
  for (int i = 0; i < sheet.GetChildCount(); ++i)
    if (const CEditNode* child = sheet.GetEditChildAt(i)) AddNode(*child, std::to_string(i), lines);
  // The prefix keeps these paths apart from those of the sheet's children, which also count from
  // 0.
  for (int i = 0; i < sheet.m_nodePageKimeiran.GetChildCount(); ++i)
    if (const CEditNode* field = sheet.m_nodePageKimeiran.GetEditChildAt(i))
      AddNode(*field, "name field " + std::to_string(i), lines);
  return lines;
}

// The first line that differs, empty when none does.
inline std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i]) return a[i] + "\n" + b[i];
  // Reached only when the shorter list matches the start of the longer; a node added in between
  // already shows above as a differing line.
  if (a.size() != b.size()) return "lines " + std::to_string(a.size()) + " != " + std::to_string(b.size());
  return {};
}

}  // namespace layout_lines
