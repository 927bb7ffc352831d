// Every format command over every kind of place of the rich sample, in both writing directions:
// a command is either refused there (not offered, and its handler changes nothing when run
// anyway) or what it formats is kept, the session holding, laying out and printing what its
// saved file reopens to, and undo bringing back the sheet before it.

#include <QComboBox>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "tests/app/CaretPlaces.h"
#include "tests/app/ViewFixture.h"
#include "tests/support/LayoutLines.h"
#include "tests/support/NodeTreeLines.h"
#include "ui/FontSizeCombo.h"
#include "ui/FormatToolBar.h"
#include "tests/app/FramedView.h"
#include "ui/MainFrame.h"

namespace {

class FormatsAtEveryPlaceTest;

struct FORMAT_COMMAND {
  const char* name;
  UINT nID;  // 0: the format bar's box, run by apply
  void (*apply)(FormatsAtEveryPlaceTest&);
};

void PrintTo(const FORMAT_COMMAND& command, std::ostream* os) { *os << command.name; }

using FORMAT_PARAM = std::tuple<FORMAT_COMMAND, caret_places::CARET_PLACE, bool>;  // command, place, vertical

class FormatsAtEveryPlaceTest : public ViewFixture, public ::testing::WithParamInterface<FORMAT_PARAM> {
 public:
  // The face after the one the box shows.
  void NextFace() {
    QComboBox* box = m_frame->GetFormatToolBar()->GetNameBox();
    ASSERT_GT(box->count(), 1);
    box->setCurrentIndex((box->currentIndex() + 1) % box->count());
    m_view.ApplyFontName();
  }
  void Size18() {
    m_frame->GetFormatToolBar()->GetSizeBox()->setEditText(QStringLiteral("18"));
    LRESULT result = 0;
    m_view.OnNotifyApplyFontSize(&result);
  }

 protected:
  // The rich sample sheet through a file, in a main window for the format bar.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenRichSample(std::get<2>(GetParam())));
    m_frame = ShowInMainFrame(m_view);
  }
  void TearDown() override { m_frame->takeCentralWidget(); }

  std::vector<std::string> Tree() { return node_tree_lines::NodeTreeLines(Root()); }

  std::unique_ptr<CMainFrame> m_frame;
};

const FORMAT_COMMAND kCommands[] = {
    {"Face", 0, [](FormatsAtEveryPlaceTest& t) { t.NextFace(); }},
    {"Size", 0, [](FormatsAtEveryPlaceTest& t) { t.Size18(); }},
    {"Bold", ID_FORMAT_BOLD, nullptr},
    {"Italic", ID_FORMAT_ITALIC, nullptr},
    {"Underline", ID_UNDERLINE_DOUBLE, nullptr},
    {"StrikeOut", ID_STRIKEOUT_SINGLE, nullptr},
    {"FrameLine", ID_FRAMELINE_DOTTED, nullptr},
    {"Superscript", ID_FORMAT_SUPERSCRIPT, nullptr},
    {"AlignCentre", ID_ALIGN_CENTER, nullptr},
    {"AlignRight", ID_ALIGN_RIGHT, nullptr},
};

std::string CaseName(const ::testing::TestParamInfo<FORMAT_PARAM>& info) {
  return std::string(std::get<0>(info.param).name) + "Over" + std::get<1>(info.param).name +
         (std::get<2>(info.param) ? "Vertical" : "Horizontal");
}

}  // namespace

TEST_P(FormatsAtEveryPlaceTest, IsRefusedOrKept) {
  const FORMAT_COMMAND& command = std::get<0>(GetParam());
  const caret_places::CARET_PLACE& place = std::get<1>(GetParam());
  CEditNode* node = place.node(m_view);
  ASSERT_TRUE(node) << "the sample has no such place";
  m_view.OnUpdate(nullptr, 0, nullptr);
  caret_places::Select(m_view, node);
  const std::vector<std::string> before = Tree();
  const int groupsBefore = m_doc.GetHistory().GetGroupCount();
  if (command.apply) {
    command.apply(*this);
  } else {
    if (!caret_places::IsOffered(m_view, command.nID)) {
      caret_places::Invoke(m_view, command.nID);
      m_view.OnUpdate(nullptr, 0, nullptr);
      EXPECT_EQ(layout_lines::FirstDifference(before, Tree()), "") << "the handler did what its item refused";
      return;
    }
    caret_places::Invoke(m_view, command.nID);
  }
  m_view.OnUpdate(nullptr, 0, nullptr);
  EXPECT_EQ(DifferenceWhenReopened(QStringLiteral("saved")), "");
  // Undo takes back whatever the command changed, line ends kept as read included.
  for (int i = m_doc.GetHistory().GetGroupCount(); i > groupsBefore; --i) m_view.OnEditUndo();
  EXPECT_EQ(layout_lines::FirstDifference(before, Tree()), "") << "undo";
}

INSTANTIATE_TEST_SUITE_P(Commands, FormatsAtEveryPlaceTest,
                         ::testing::Combine(::testing::ValuesIn(kCommands), ::testing::ValuesIn(caret_places::CaretPlaces()),
                                            ::testing::Bool()),
                         CaseName);
