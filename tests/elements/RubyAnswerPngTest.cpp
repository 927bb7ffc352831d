/*
 * Builds a one-question sheet holding two ruby words and a bracketed answer, lays it out once per
 * parameter value, and saves cropped pictures of page 1. The layout is shared by both drawings;
 * between them only the global g_bShowCyukai changes. The test can fail on saving a picture, but
 * how the ruby and answers look is left to a person.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <string>

#include "elements/EditCyukai.h"
#include "tests/support/TestPaths.h"
#include "elements/EditPrint.h"
#include "elements/EditRuby.h"
#include "elements/EditRubyBase.h"
#include "elements/EditRubyText.h"
#include "model/Units.h"
#include "model/EditCR.h"
#include "model/ShowCyukai.h"
#include "tests/elements/SheetPages.h"

namespace {

constexpr int kDotsPerInch = 200;

// With points left at 0 the characters keep the height they were constructed with; a positive
// value is stored negated, in himetric units.
void AppendText(CEditNode& parent, const std::u16string& text, int points = 0) {
  for (char16_t c : text) {
    auto* ch = new CEditChar(c);
    if (points > 0) ch->SetLogFontHeight(-PointsToHimetric(points, 0));
    parent.AppendChild(ch);
  }
}

CEditRuby* MakeRuby(const std::u16string& base, const std::u16string& reading) {
  auto* ruby = new CEditRuby;
  auto* basePart = new CEditRubyBase;
  AppendText(*basePart, base);
  basePart->AppendChild(new CEditCR);
  auto* readingPart = new CEditRubyText;
  AppendText(*readingPart, reading, 5);
  auto* end = new CEditCR;
  end->SetLogFontHeight(-PointsToHimetric(5, 0));
  // The alignment is set on the reading's line end, not on its characters.
  end->m_nTextAlign = CBlockLineRelatedProperties::AlignCenter;
  readingPart->AppendChild(end);
  ruby->AppendChild(basePart);
  ruby->AppendChild(readingPart);
  return ruby;
}

CEditCyukai* MakeAnswer(const std::u16string& text) {
  auto* answer = new CEditCyukai;
  AppendText(*answer, text);
  answer->AppendLineEnd();
  return answer;
}

void BuildSheet(CEditPrint& sheet) {
  const RECT margins{1500, 1500, 1500, 1500};
  sheet.SetMargins(&margins);
  auto* part = new CEditSentence;
  part->m_nKind = CEditSentence::KindQuestion;
  part->m_nMajor = 1;
  sheet.AppendChild(part);
  AppendText(*part, u"問一　次の");
  part->AppendChild(MakeRuby(u"漢字", u"かんじ"));
  AppendText(*part, u"と");
  part->AppendChild(MakeRuby(u"曙", u"あけぼの"));
  AppendText(*part, u"の読みを書きなさい。答え（");
  part->AppendChild(MakeAnswer(u"かんじ、あけぼの"));
  AppendText(*part, u"）");
  part->AppendChild(new CEditCR);
}

// The region that holds ink, with a small white border, so the text is seen close up.
QImage InkedPart(const QImage& image) {
  // Starts null, so the first pixel that is not pure white becomes the whole rectangle and later
  // ones stretch it. Ink 200 by 100 pixels is cut out as 240 by 140; an all-white page is returned
  // whole.
  QRect ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) ink |= QRect(x, y, 1, 1);
  return ink.isEmpty() ? image : image.copy(ink.adjusted(-20, -20, 20, 20));
}

class RubyAnswerPngTest : public SheetPngTest {
 protected:
  void TearDown() override {
    SheetPngTest::TearDown();
    // The test's loop ends with 0 in this global, which would otherwise carry over into later
    // tests in the same process.
    g_bShowCyukai = 1;
  }
};

// Page 1 with the answers shown and hidden.
TEST_P(RubyAnswerPngTest, DrawsRubyAndAnswersForAPersonToLookAt) {
  BuildSheet(*m_sheet);
  LayOutSheet(*m_sheet, Vertical());
  for (int shown : {1, 0}) {
    g_bShowCyukai = shown;
    const std::string name = BuildPath("ruby-answers-") + Direction() + (shown ? "-shown" : "-hidden") + ".png";
    EXPECT_TRUE(InkedPart(DrawPageImage(*m_sheet, Vertical(), 1, kDotsPerInch)).save(QString::fromStdString(name)));
  }
}

INSTANTIATE_TEST_SUITE_P(BothDirections, RubyAnswerPngTest, ::testing::Values(0, 1));

}  // namespace
