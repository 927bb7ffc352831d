// Every insert command at every kind of caret place of the rich sample, in both writing
// directions: a command is either refused there (not offered, and its handler changes nothing
// when run anyway) or what it makes is kept, the session holding, laying out and printing what
// its saved file reopens to.

#include <QDir>
#include <QImage>

#include <string>
#include <tuple>
#include <vector>

#include "tests/app/CaretPlaces.h"
#include "tests/app/ReopenedSheet.h"
#include "tests/app/ViewFixture.h"
#include "tests/xmlformat/RichSheet.h"
#include "ui/HaitenDialogRunner.h"
#include "ui/ModalDialog.h"
#include "ui/TableInsertDlg.h"

namespace {

struct INSERT_COMMAND {
  const char* name;
  UINT nID;
  bool bOnSelection;   // acts on the place's node selected, else on the caret there
  bool bVerticalOnly;  // not offered in horizontal writing even in plain text
};

void PrintTo(const INSERT_COMMAND& command, std::ostream* os) { *os << command.name; }

const INSERT_COMMAND kCommands[] = {
    {"MajorNumber", ID_INSERT_DMONNO, false, false},
    {"Answer", ID_INSERT_CYUKAI, false, false},
    {"ConvertToAnswer", ID_CONVERT_TO_CYUKAI, true, false},
    {"Table", ID_INSERT_TABLE, false, false},
    {"InlinePicture", ID_INSERT_INLINE_IMAGE, false, false},
    {"FloatingPicture", ID_INSERT_FLOAT_IMAGE, false, false},
    {"TextBox", ID_INSERT_TEXT_BOX, false, false},
    {"PageBreak", ID_INSERT_PAGEBREAK, false, false},
    {"Points", ID_SET_POINTS, false, false},
    {"NumberedUnderline", ID_INSERT_KASEN_RENBAN, true, false},
    {"Furigana", ID_FURIGANA, true, false},
    {"KanbunBlock", ID_KUNTEN_FRAME_SETTING, true, true},
};

// Every row comes back shown.
class CShowingPointsDialog : public CHaitenDialogRunner {
 public:
  BOOL Run(BOOL, BOOL, std::vector<HAITEN_ROW>* pRows, int* pBracket) override {
    for (HAITEN_ROW& row : *pRows) row.bShow = 1;
    *pBracket = 0;
    return TRUE;
  }
};

using INSERT_PARAM = std::tuple<INSERT_COMMAND, caret_places::CARET_PLACE, bool>;  // command, place, vertical

class InsertsAtEveryPlaceTest : public ViewFixture, public ::testing::WithParamInterface<INSERT_PARAM> {
 protected:
  // The rich sample through a file, as a user opens one; pictures come from a file of its own.
  void SetUp() override {
    const bool bVertical = std::get<2>(GetParam());
    ASSERT_NO_FATAL_FAILURE(OpenRichSample(bVertical));
    m_view.resize(QSize(800, 600));
    m_view.show();
    m_view.setFocus();
    m_view.OnInitialUpdate();
    m_view.SetHaitenDialogRunner(&m_points);
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    m_messages.m_openPath = (m_dir.path() + QStringLiteral("/picture.png")).toStdString();
    ASSERT_TRUE(picture.save(QString::fromStdString(m_messages.m_openPath)));
  }

  // The caret on the place's node, or that node selected.
  void ToPlace(CEditNode* node, bool bOnSelection) {
    if (bOnSelection)
      caret_places::Select(m_view, node);
    else
      caret_places::CaretOn(m_view, node);
  }

  std::vector<std::string> Tree() { return node_tree_lines::NodeTreeLines(Root()); }

  CShowingPointsDialog m_points;
  // A table of two rows and two columns.
  CScriptedDialogs m_dialogs{[](CModalDialog& dialog) {
    if (!dynamic_cast<CTableInsertDlg*>(&dialog)) {
      dialog.PressCancel();
    } else {
      EXPECT_TRUE(dialog.PressOK());
    }
  }};
};

std::string CaseName(const ::testing::TestParamInfo<INSERT_PARAM>& info) {
  return std::string(std::get<0>(info.param).name) + "At" + std::get<1>(info.param).name +
         (std::get<2>(info.param) ? "Vertical" : "Horizontal");
}

}  // namespace

TEST_P(InsertsAtEveryPlaceTest, IsRefusedOrKept) {
  const INSERT_COMMAND& command = std::get<0>(GetParam());
  const caret_places::CARET_PLACE& place = std::get<1>(GetParam());
  CEditNode* node = place.node(m_view);
  ASSERT_TRUE(node) << "the sample has no such place";
  m_view.OnUpdate(nullptr, 0, nullptr);
  ToPlace(node, command.bOnSelection);
  const bool bOffered = caret_places::IsOffered(m_view, command.nID);
  const bool bOfferedHere = std::get<2>(GetParam()) || !command.bVerticalOnly;
  EXPECT_TRUE(bOffered || !bOfferedHere || std::string(place.name) != "PlainText") << "plain text takes everything";
  const std::vector<std::string> before = Tree();
  caret_places::Invoke(m_view, command.nID);
  m_view.OnUpdate(nullptr, 0, nullptr);
  if (!bOffered) {
    EXPECT_EQ(layout_lines::FirstDifference(before, Tree()), "") << "the handler did what its item refused";
    return;
  }
  EXPECT_EQ(DifferenceWhenReopened(QStringLiteral("saved")), "");
}

INSTANTIATE_TEST_SUITE_P(Commands, InsertsAtEveryPlaceTest,
                         ::testing::Combine(::testing::ValuesIn(kCommands), ::testing::ValuesIn(caret_places::CaretPlaces()),
                                            ::testing::Bool()),
                         CaseName);
