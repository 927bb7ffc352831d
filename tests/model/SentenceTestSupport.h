/*
 * The Add helpers create a node, append it and return a pointer for further setup, while the
 * parent owns the node. The fixture turns a few plain values into layout parameters and runs the
 * sentence through Measure and then Arrange, after which Line and Child give access to the
 * results. Its device context and mapper serve all measuring within one fixture object.
 */
#pragma once
// Building blocks for sentence tests: characters with a 1000 em (wide 1000, narrow 500,
// height 1000, ascent 800), question numbers, and a sheet root that answers the question parts.

#include <string>
#include <vector>

#include "model/CoordMapper.h"
#include "model/EditBox.h"
#include "model/EditCR.h"
#include "model/EditSentence.h"
#include "model/QuestionSheet.h"
#include "tests/model/LayoutTestNodes.h"
#include "tests/support/RecordingBackend.h"

constexpr DWORD kTestMajorNumberType = 0x4000100A;

// Tree node and question sheet in one, so that ToQuestionSheet on the root can hand out the sheet.
class CTestSheet : public CEditNode, public CQuestionSheet {
 public:
  explicit CTestSheet(int sequence) : CEditNode(NTYPE_EDITPRINT), m_nSequence(sequence) {}
  CQuestionSheet* ToQuestionSheet() override { return this; }
  int GetFieldSequence() const override { return m_nSequence; }
  int GetQuestionParts(CEditSentence* pSentence, std::vector<CEditSentence*>& parts) override {
    parts.clear();
    for (CQVXMLNode* child : m_arrChildren) {
      auto* part = dynamic_cast<CEditSentence*>(child);
      // Only direct children of exactly this type count, with the same major and minor number.
      // They come in child order, and pSentence is among them if it is a child itself.
      if (part && part->m_nType == NTYPE_EDITSENTENCE && part->m_nMajor == pSentence->m_nMajor &&
          part->m_nMinor == pSentence->m_nMinor)
        parts.push_back(part);
    }
    return int(parts.size());
  }
  CEditNode* FindEmptyFloatNode() const override { return FindEmptyFloat(this); }
  // The minor number keeps its default, so parts added with the same major belong to one question.
  CEditSentence* AddPart(int kind, int major) {
    auto* part = new CEditSentence;
    part->m_nKind = kind;
    part->m_nMajor = major;
    AppendChild(part);
    return part;
  }
  int m_nSequence;
};

inline CEditChar* AddChar(CEditNode& parent, char16_t c, int emHeight = 1000) {
  auto* ch = new CEditChar(c);
  // A negative LOGFONT height means the em height, not the cell height.
  ch->SetLogFontHeight(-emHeight);
  parent.AppendChild(ch);
  return ch;
}

inline CEditCR* AddLineEnd(CEditNode& parent, int align = 0) {
  auto* cr = new CEditCR;
  cr->SetLogFontHeight(-1000);
  cr->m_nTextAlign = align;
  parent.AppendChild(cr);
  return cr;
}

// '\n' stands for a line end with the given alignment.
inline void AddText(CEditNode& parent, const std::u16string& text, int align = 0) {
  for (char16_t c : text) {
    if (c == u'\n')
      AddLineEnd(parent, align);
    else
      AddChar(parent, c);
  }
}

inline CSizedNode* AddSized(CEditNode& parent, int width, int height = 1000) {
  // A height of 1000 gives 800 and 500 for the last two arguments.
  auto* node = new CSizedNode(width, height, height * 8 / 10, height / 2);
  parent.AppendChild(node);
  return node;
}

inline CSizedNode* AddQuestionNumber(CEditNode& parent, int width) {
  CSizedNode* number = AddSized(parent, width);
  // Only the type changes, so the node keeps its fixed size but is found as a number.
  number->m_nType = kTestMajorNumberType;
  return number;
}

struct SENTENCE_LAYOUT {
  // Room for ten wide characters of 1000.
  int nWidth = 10000;
  int nPageHeight = 0;
  int nY = 0;
  int nLineSpacing = 0;
  const CColumnRooms* pColumnRooms = nullptr;
};

class CSentenceLayoutFixture {
 protected:
  void Measure(CEditSentence& sentence, const SENTENCE_LAYOUT& layout) {
    // Zeroes the fields that are not set below.
    EDIT_LAYOUT_PARAM param{};
    param.nWidth = layout.nWidth;
    param.nPageHeight = layout.nPageHeight;
    param.nY = layout.nY;
    param.nLineSpacing = layout.nLineSpacing;
    param.pColumnRooms = layout.pColumnRooms;
    sentence.Measure(&dc, &mapper, &param);
  }
  void Arrange(CEditSentence& sentence, int box = 0, int x = 1000, int y = 2000, int page = 1, int spacing = 0) {
    EDIT_LAYOUT_PARAM param{};
    param.nLineSpacing = spacing;
    param.nX = x;
    param.nY = y;
    param.nBox = box;
    param.nPage = page;
    sentence.Arrange(&param, 0);
  }
  void Layout(CEditSentence& sentence, const SENTENCE_LAYOUT& layout) {
    Measure(sentence, layout);
    // The layout's nY goes to Measure alone; arranging starts at 1000, 2000 on page 1. The line
    // spacing is passed to both steps so that they agree.
    Arrange(sentence, 0, 1000, 2000, 1, layout.nLineSpacing);
  }
  static const EDIT_LINE_INFO& Line(const CEditSentence& sentence, int box, int line) {
    // at() throws for a line that does not exist, so a wrong line count shows up as a test
    // failure.
    return sentence.GetBox(box)->m_arrLines.at(size_t(line));
  }
  static CEditNode* Child(const CEditSentence& sentence, int index) { return sentence.GetEditChildAt(index); }

  CRecordingDC dc;
  CCoordMapper mapper;
};
