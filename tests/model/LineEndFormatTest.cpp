/*
 * Checks that CLineEndFormat::Take gives a line end the whole character format of another node and
 * that undoing the recorded group brings the old format back. The fixture hangs a character and a
 * line end under one sentence and sets the character's format group by group. RunFormat flattens a
 * node's format into one string, so a single comparison covers all the fields it prints. Take
 * records into a CUndoGroup, which the executor then undoes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "model/LineEndFormat.h"
#include "model/UndoExecutor.h"
#include "tests/support/FakeDocumentServices.h"

namespace {

// Every field reading gives a line end from the run before it, in one line.
std::string RunFormat(const CEditNode& node) {
  const LOGFONTA& lf = *node.m_lf;
  const KASEN_RENBAN_FIELDS& k = *node.m_kasen;
  std::ostringstream out;
  // lfItalic is a byte, which a stream would print as a raw character, hence the cast to int. The
  // kasen string enters only by its length, which is 1 for the "ア" set below.
  out << lf.lfHeight << ' ' << lf.lfWeight << ' ' << int(lf.lfItalic) << ' ' << lf.lfEscapement << ' ' << lf.lfFaceName
      << " stretch " << node.m_nFontStretch << " colour " << node.m_crColor << ' ' << node.m_crBackground << ' '
      << node.m_nBackgroundPattern << " lines " << node.m_nUnderlineStyle << '/' << node.m_nUnderlineWidth << ' '
      << node.m_nLineThroughStyle << '/' << node.m_nLineThroughWidth << ' ' << node.m_nBorderStyle << '/'
      << node.m_nBorderWidth << ' ' << node.m_nBorderBeforeStyle << '/' << node.m_nBorderBeforeWidth << ' '
      << node.m_nBorderAfterStyle << '/' << node.m_nBorderAfterWidth << " kasen " << k.nNumberStyle << ' '
      << k.nNumberSize << ' ' << k.nForcedNumber << ' ' << k.szNumberFace << ' ' << node.m_strKasenString.str().size()
      << " shift " << node.m_nBaselineShift;
  return out.str();
}

// A character in a format of its own in every group, the shift included.
void FormatEveryGroup(CEditNode& c) {
  // The face name is a fixed array of LF_FACESIZE (32) bytes with its terminator; "@MS Gothic"
  // takes 11 of them.
  c.m_lf.Modify([](LOGFONTA& lf) {
    lf.lfHeight = -480;
    lf.lfWeight = 700;
    lf.lfItalic = 1;
    lf.lfEscapement = 2700;
    std::strcpy(lf.lfFaceName, "@MS Gothic");
  });
  c.m_nFontStretch = CEditNode::StretchCondensed;
  c.m_crColor = 0x0000FF;
  c.m_crBackground = 0x00FF00;
  c.m_nBackgroundPattern = 3;
  c.m_nUnderlineStyle = LS_DOUBLE;
  c.m_nUnderlineWidth = 1;
  c.m_nLineThroughStyle = LS_SOLID;
  c.m_nLineThroughWidth = 3;
  c.m_nBorderStyle = LS_DOTTED;
  c.m_nBorderBeforeStyle = LS_WAVE;
  c.m_nBorderAfterStyle = LS_DASHED;
  c.m_nBorderAfterWidth = 3;
  c.m_kasen.Modify([](KASEN_RENBAN_FIELDS& k) {
    k.nNumberStyle = CKasenRenbanProperties::NumberString;
    k.nNumberSize = 7;
    k.nForcedNumber = 4;
    std::strcpy(k.szNumberFace, "MS Mincho");
  });
  c.m_strKasenString = CStringW(u"ア");
  c.m_nBaselineShift = CEditNode::ShiftSuper;
}

class LineEndFormatTest : public ::testing::Test {
 protected:
  LineEndFormatTest() {
    m_part.AppendChild(m_char = new CEditNode(NTYPE_EDITCHAR));
    m_part.AppendChild(m_end = new CEditNode(NTYPE_EDITCR));
    FormatEveryGroup(*m_char);
  }

  CFakeDocumentServices m_document;
  CFakeEditView m_view;
  // Built from the two services above, so it has to stay declared after them: members are
  // constructed in the order of declaration.
  CUndoExecutor m_executor{m_document, m_view};
  CEditNode m_part{NTYPE_EDITSENTENCE};
  CEditNode* m_char = nullptr;
  CEditNode* m_end = nullptr;
};

// Both ways, through records undo takes back: the line end from a new one's format to the
// character's, and from the character's to a new one's.
TEST_F(LineEndFormatTest, TakesEveryGroupInTheUndoGroup) {
  for (bool bToPlain : {false, true}) {
    SCOPED_TRACE(bToPlain ? "back to a new line end's format" : "to the character's format");
    CEditNode* source = m_char;
    CEditNode plain(NTYPE_EDITCHAR);
    if (bToPlain) {
      // The second pass first puts the line end into the character's format. The null group keeps
      // this preparation out of the records that are undone later.
      CLineEndFormat::Take(*m_end, *m_char, nullptr);
      source = &plain;
    }
    const std::string before = RunFormat(*m_end);
    // Without a difference at the start, a Take that did nothing would pass the comparisons below.
    ASSERT_NE(before, RunFormat(*source));
    CUndoGroup group;
    CLineEndFormat::Take(*m_end, *source, &group);
    EXPECT_EQ(RunFormat(*m_end), RunFormat(*source));
    EXPECT_EQ(m_executor.Undo(group), UndoResult::Applied);
    EXPECT_EQ(RunFormat(*m_end), before);
  }
}

}  // namespace
