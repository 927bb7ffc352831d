#pragma once
// The node tree of a sheet as lines of text, one per node, each starting with the node's path:
// what the sheet holds (types, texts, flags, fonts, question numbers and points), without the
// layout state that the next layout pass recomputes. Two trees compare line by line.

#include <QString>

#include <sstream>
#include <string>
#include <vector>

#include "elements/EditHaiten.h"
#include "elements/EditPrint.h"
#include "model/EditSentence.h"

namespace node_tree_lines {

inline std::string Utf8(const CStringW& text) { return QString::fromStdU16String(text.str()).toStdString(); }

// A question part's own font is held nowhere in the file and sizes nothing (its lines take the
// sizes of their characters and line ends): only its face and direction count.
inline void AddFont(const CEditNode& node, std::ostringstream& line) {
  const LOGFONTA& lf = *node.m_lf;
  if (!dynamic_cast<const CEditSentence*>(&node))
    line << " font " << lf.lfHeight << " " << lf.lfWeight << (lf.lfItalic ? " italic" : "")
         << (lf.lfUnderline ? " underline" : "") << (lf.lfStrikeOut ? " strike" : "");
  line << " esc " << lf.lfEscapement << " " << lf.lfFaceName;
}

// A points node draws in a colour of its own, set as it draws: its colour says nothing.
inline void AddNode(const CEditNode& node, const std::string& path, std::vector<std::string>& lines) {
  std::ostringstream line;
  line << path << " type " << std::hex << node.m_nType << std::dec << " hidden " << node.m_bHidden << " stop "
       << node.m_bCaretStop;
  if (!node.m_strText.IsEmpty()) line << " text " << Utf8(node.m_strText);
  AddFont(node, line);
  if (node.m_nType != NTYPE_EDITHAITEN)
    line << " colour " << node.m_crColor << " back " << node.m_crBackground << " pattern " << node.m_nBackgroundPattern;
  line << " stretch " << node.m_nFontStretch << " shift " << node.m_nBaselineShift << " border " << node.m_nBorderStyle
       << "/" << node.m_nBorderWidth;
  if (const auto* part = dynamic_cast<const CEditSentence*>(&node))
    line << " part " << part->m_nKind << " " << part->m_nMajor << "." << part->m_nMinor;
  if (const auto* points = dynamic_cast<const CEditHaiten*>(&node)) {
    const HAITEN_INFO& h = points->m_haiten;
    line << " points " << h.m_nForm << " " << h.m_nEach << " " << h.m_nCount << " " << h.m_nTotal << " "
         << h.m_bVisible << " " << Utf8(h.m_strFence);
  }
  lines.push_back(line.str());
  for (int i = 0; i < node.GetChildCount(); ++i)
    if (const CEditNode* child = node.GetEditChildAt(i)) AddNode(*child, path + "/" + std::to_string(i), lines);
}

inline std::vector<std::string> NodeTreeLines(const CEditPrint& sheet) {
  std::vector<std::string> lines;
  for (int i = 0; i < sheet.GetChildCount(); ++i)
    if (const CEditNode* child = sheet.GetEditChildAt(i)) AddNode(*child, std::to_string(i), lines);
  return lines;
}

}  // namespace node_tree_lines
