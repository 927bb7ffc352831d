#pragma once
// The node tree of a sheet as lines of text, one per node, each starting with the node's path:
// what the sheet holds (types, texts, flags, fonts, question numbers and points), without the
// layout state that the next layout pass recomputes. Two trees compare line by line.

#include <QString>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "elements/EditHaiten.h"
#include "elements/EditPrint.h"
#include "elements/EditQuestionNumber.h"
#include "model/EditSentence.h"
#include "model/NodeTypes.h"

namespace node_tree_lines {

inline std::string Utf8(const CStringW& text) { return QString::fromStdU16String(text.str()).toStdString(); }

// A question part's own font is held nowhere in the file and sizes nothing (its lines take the
// sizes of their characters and line ends): only its face and direction count.
// A formula's elements size their slots by their own fonts: those count in full. Another
// container's own font is neither written nor used: it is left out.
inline void AddFont(const CEditNode& node, std::ostringstream& line) {
  const LOGFONTA& lf = *node.m_lf;
  if ((node.m_nType & NT_CONTAINER) && !(node.m_nType & NT_MATH) && !dynamic_cast<const CEditSentence*>(&node)) return;
  if (!dynamic_cast<const CEditSentence*>(&node))
    line << " font " << lf.lfHeight << " " << lf.lfWeight << (lf.lfItalic ? " italic" : "")
         << (lf.lfUnderline ? " underline" : "") << (lf.lfStrikeOut ? " strike" : "");
  line << " esc " << lf.lfEscapement << " " << lf.lfFaceName;
}

// Underlines, strokes, the borders before and after, letter spacing and a numbered underline's
// number: what is drawn beside the text.
inline void AddLines(const CEditNode& node, std::ostringstream& line) {
  // The width of a line of no style draws nothing.
  auto side = [&line](const char* name, LONG style, LONG width) {
    line << " " << name << " " << style;
    if (style != 0) line << "/" << width;
  };
  side("under", node.m_nUnderlineStyle, node.m_nUnderlineWidth);
  side("through", node.m_nLineThroughStyle, node.m_nLineThroughWidth);
  side("before", node.m_nBorderBeforeStyle, node.m_nBorderBeforeWidth);
  side("after", node.m_nBorderAfterStyle, node.m_nBorderAfterWidth);
  line << " spacing " << node.m_nLetterSpacing;
  // A number of no style draws nothing: its face, size and text are not compared.
  const KASEN_RENBAN_FIELDS& kasen = *node.m_kasen;
  line << " kasen " << kasen.nNumberStyle;
  if (kasen.nNumberStyle != 0)
    line << " " << kasen.nForcedNumber << " " << kasen.nNumberSize << " "
         << std::string(kasen.szNumberFace, strnlen(kasen.szNumberFace, LF_FACESIZE)) << " "
         << Utf8(CStringW(node.m_strKasenString));
}

// A points node draws in a colour of its own, set as it draws: its colour says nothing.
inline void AddNode(const CEditNode& node, const std::string& path, std::vector<std::string>& lines) {
  std::ostringstream line;
  // A question number is hidden or shown by its part as the part is measured.
  const bool bNumber = node.m_nType & NT_QUESTIONNUMBER;
  line << path << " type " << std::hex << node.m_nType << std::dec << " hidden "
       << (bNumber ? std::string("by part") : std::to_string(node.m_bHidden)) << " stop " << node.m_bCaretStop;
  // The texts of points nodes and question numbers are built as they are measured.
  const bool bBuilt = node.m_nType == NTYPE_EDITHAITEN || bNumber;
  if (!node.m_strText.IsEmpty() && !bBuilt) line << " text " << Utf8(node.m_strText);
  AddFont(node, line);
  // A hatch of -1, as the hatch command removes one, and 0, as a sheet reads, are both none.
  if (node.m_nType != NTYPE_EDITHAITEN)
    line << " colour " << node.m_crColor << " back " << node.m_crBackground << " pattern "
         << std::max(node.m_nBackgroundPattern, LONG(0));
  line << " stretch " << node.m_nFontStretch << " shift " << node.m_nBaselineShift << " border " << node.m_nBorderStyle
       << "/" << node.m_nBorderWidth;
  AddLines(node, line);
  if (const auto* number = dynamic_cast<const CEditQuestionNumber*>(&node)) line << " format " << number->m_nFormat;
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
