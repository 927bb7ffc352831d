// A float larger than the column or the page, after two lines of text and before one: it is
// cut to the printable area and stands on a page of its own, with no text over it; what the
// cut leaves out is not drawn. A float that fits is drawn whole.

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <tuple>
#include <vector>

#include "elements/EditFloat.h"
#include "elements/EditPrint.h"
#include "model/CoordMapper.h"
#include "model/EditBox.h"
#include "model/EditCR.h"
#include "model/EditSentence.h"
#include "platform/Brush.h"
#include "platform/DC.h"
#include "platform/PainterBackend.h"
#include "tests/model/LayoutTestNodes.h"
#include "tests/support/RecordingBackend.h"
#include "tests/support/RectRelations.h"

namespace {

// A sheet with one text part is built, measured and arranged, then checked in two ways: by
// comparing the rectangles of the float and the letters page by page, and by painting the float
// alone into an image and sampling pixels near its right edge. Rectangles hold for the page
// arranged last, so the helpers arrange a page before they read any. One fixture serves both
// oversized and fitting floats; only the parameters and the block's overhang differ.
constexpr int kMargin = 1000;
constexpr int kColumnWidth = 19000;

struct BOX {
  RECT rect;
  std::string name;
};

// A float's content that paints its whole extent black, and as far again past its end as
// its overhang, as a glyph's tail does.
class CBlackBlock : public CSizedNode {
 public:
  CBlackBlock(int width, int height, int overhang = 0)
      : CSizedNode(width, height, height * 8 / 10, height / 2), m_nOverhang(overhang) {}
  // The overhang is added to a copy in logical units, before the conversion to device units, so
  // the node's own rectangle keeps its laid-out size and only the paint reaches further. The third
  // argument is never read.
  void Draw(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM*) override {
    RECT rect = m_rcInk;
    rect.right += m_nOverhang;
    pMapper->LPtoDPRect(&rect);
    CBrush black(RGB(0, 0, 0));
    pDC->FillRect(&rect, &black);
  }

 private:
  int m_nOverhang;
};

// Side 1 or 2, and the float's width and height.
class FloatLargerThanPageTest : public ::testing::TestWithParam<std::tuple<bool, int, SIZE>> {
 protected:
  // GoogleTest sets the parameter before it constructs the fixture, so Vertical() can be used here
  // already. Both pages are 19000 + 2 * 1000 = 21000 wide; only the height depends on the
  // direction.
  FloatLargerThanPageTest() {
    const SIZE page = Vertical() ? SIZE{kColumnWidth + 2 * kMargin, 21000} : SIZE{kColumnWidth + 2 * kMargin, 29700};
    sheet.SetPageSize(&page);
    const RECT margins{kMargin, kMargin, kMargin, kMargin};
    sheet.SetMargins(&margins);
    sheet.m_nLineSpacing = 0;
    mapper.m_bVertical = Vertical();
  }
  bool Vertical() const { return std::get<0>(GetParam()); }

  // Line ends are appended but not recorded: the list holds just the letters whose boxes are
  // compared.
  void AddLetters(CEditSentence& part, int count) {
    for (int k = 0; k < count; ++k) {
      auto* letter = new CSizedNode(1000, 1000, 800, 500);
      part.AppendChild(letter);
      letters.push_back(letter);
    }
    part.AppendChild(new CEditCR);
  }
  void Build(int overhang = 0) {
    auto* part = new CEditSentence;
    sheet.AppendChild(part);
    AddLetters(*part, 2);
    AddLetters(*part, 2);
    frame = new CEditFloat;
    // This member takes the side, 1 or 2, from the parameter.
    frame->m_floatDim.m_nAreaHeight = std::get<1>(GetParam());
    const SIZE size = std::get<2>(GetParam());
    frame->AppendChild(new CBlackBlock(size.cx, size.cy, overhang));
    part->AppendChild(frame);
    AddLetters(*part, 1);
    // Measure has to come before Arrange, and both after the tree is complete.
    EDIT_LAYOUT_PARAM measure{};
    sheet.Measure(&dc, &mapper, &measure);
    EDIT_LAYOUT_PARAM arrange{};
    sheet.Arrange(&arrange, Vertical());
  }
  // Arranging the page first is a needed side effect: it refreshes the rectangles copied below.
  // Letters are numbered in text order, so 0 to 3 come before the float and 4 after it.
  std::vector<BOX> BoxesOnPage(int nPage) {
    EDIT_LAYOUT_PARAM print{};
    print.nPage = nPage;
    sheet.ArrangePage(&print, Vertical());
    std::vector<BOX> boxes;
    if (frame->m_nPage == nPage) boxes.push_back(BOX{frame->m_rcInk, "the float"});
    for (size_t i = 0; i < letters.size(); ++i)
      if (letters[i]->m_nPage == nPage) boxes.push_back(BOX{letters[i]->m_rcInk, "letter " + std::to_string(i)});
    return boxes;
  }
  // The float drawn alone on its page, unturned, so that its place is the image's.
  QImage DrawnFloat(CCoordMapper& screen) {
    // Called only to arrange the float's page; the returned boxes are dropped.
    BoxesOnPage(frame->m_nPage);
    QImage target(1400, 1400, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
      // The DC lives only in this block, so it is gone before the image is returned and read.
      CDC image(MakeImageBackend(&target));
      frame->Draw(&image, &screen, nullptr);
    }
    return target;
  }

  CEditPrint sheet;
  CRecordingDC dc;
  CCoordMapper mapper;
  CEditFloat* frame = nullptr;
  std::vector<CSizedNode*> letters;
};

TEST_P(FloatLargerThanPageTest, IsCutToThePrintableAreaWithNoTextOverIt) {
  Build();
  SIZE area{};
  sheet.GetPrintableSize(&area);
  const RECT printable{kMargin, kMargin, kMargin + area.cx, kMargin + area.cy};
  // A float on no page would be missing from every list of boxes below, and the loop would pass
  // without having checked it.
  EXPECT_GT(frame->m_nPage, 0) << "the float is placed on a page";
  for (int page = 1; page <= sheet.m_nPageCount; ++page) {
    const std::vector<BOX> boxes = BoxesOnPage(page);
    EXPECT_FALSE(boxes.empty()) << "page " << page << " is blank";
    for (size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_TRUE(Inside(boxes[i].rect, printable)) << boxes[i].name << " on page " << page << " ends at "
                                                    << boxes[i].rect.right << ", " << boxes[i].rect.bottom;
      // Starting below i compares each pair once and no box with itself.
      for (size_t j = 0; j < i; ++j)
        EXPECT_FALSE(Overlap(boxes[i].rect, boxes[j].rect))
            << boxes[j].name << " and " << boxes[i].name << " on page " << page;
    }
  }
}

TEST_P(FloatLargerThanPageTest, DrawsNothingPastItsPlace) {
  Build();
  CCoordMapper screen;
  const QImage target = DrawnFloat(screen);
  // These rectangles serve as points: only left and top are read after the conversion. Both block
  // widths exceed the 19000 column by at least 2100, so without a cut the point 100 past the edge
  // would be black.
  RECT inside{frame->m_rcInk.right - 100, frame->m_rcInk.bottom - 100, 0, 0};
  RECT past{frame->m_rcInk.right + 100, frame->m_rcInk.bottom + 100, 0, 0};
  screen.LPtoDPRect(&inside);
  screen.LPtoDPRect(&past);
  // Reading a pixel outside the image gives no usable colour, so the test stops here. The outer
  // point lies further along both axes, which covers the inner one too.
  ASSERT_TRUE(target.rect().contains(past.left, past.top));
  EXPECT_EQ(target.pixel(inside.left, inside.top), QColor(Qt::black).rgb());
  EXPECT_EQ(target.pixel(past.left, inside.top), QColor(Qt::white).rgb())
      << "drawn past the float's place";
}

// Two directions, two sides and two sizes make eight cases, with names such as
// VerticalLeft42300x26500. The first size is also higher than the vertical page, the second is too
// wide only.
INSTANTIATE_TEST_SUITE_P(Cases, FloatLargerThanPageTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(1, 2),
                                            ::testing::Values(SIZE{42300, 26500}, SIZE{21100, 6300})),
                         [](const auto& info) {
                           const SIZE size = std::get<2>(info.param);
                           return std::string(std::get<0>(info.param) ? "Vertical" : "Horizontal") +
                                  (std::get<1>(info.param) == 1 ? "Left" : "Right") +
                                  std::to_string(size.cx) + "x" + std::to_string(size.cy);
                         });

// Floats that fit the column, the second exactly: they are not cut, so what their content draws
// past their box is drawn.
using FloatThatFitsTest = FloatLargerThanPageTest;

TEST_P(FloatThatFitsTest, DrawsItsContentWhole) {
  const int overhang = 300;
  Build(overhang);
  // An uncut width is the precondition: if the float had been narrowed, the sample below would say
  // nothing about a fitting one.
  ASSERT_EQ(frame->m_nWidth, std::get<2>(GetParam()).cx);
  CCoordMapper screen;
  const QImage target = DrawnFloat(screen);
  // Halfway into the overhang: with 300 the sample lies 150 past the float's edge, where only the
  // block's tail can have painted.
  RECT tail{frame->m_rcInk.right + overhang / 2, frame->m_rcInk.bottom - 100, 0, 0};
  screen.LPtoDPRect(&tail);
  ASSERT_TRUE(target.rect().contains(tail.left, tail.top));
  EXPECT_EQ(target.pixel(tail.left, tail.top), QColor(Qt::black).rgb()) << "the content's overhang is clipped";
}

// The alias gives these parameters a suite of their own, so the oversized cases don't run on them.
// The direction is fixed to horizontal and therefore left out of the names.
INSTANTIATE_TEST_SUITE_P(Cases, FloatThatFitsTest,
                         ::testing::Combine(::testing::Values(false), ::testing::Values(1, 2),
                                            ::testing::Values(SIZE{6000, 3000}, SIZE{kColumnWidth, 3000})),
                         [](const auto& info) {
                           const SIZE size = std::get<2>(info.param);
                           return std::string(std::get<1>(info.param) == 1 ? "Left" : "Right") +
                                  std::to_string(size.cx) + "x" + std::to_string(size.cy);
                         });

}  // namespace
