// Short command runs on a sample sheet, each followed by a save and a reopening: the session
// must hold the node tree its file reopens to, and lay it out and print it the same. A row of
// the table is a name and the steps; each runs in both writing directions, with the default
// text size at 10.5 and at 8 points.

#include <QDir>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "model/DefaultFonts.h"
#include "model/NodeTypes.h"
#include "tests/app/ReopenedSheet.h"
#include "tests/app/ViewFixture.h"
#include "tests/xmlformat/RichSheet.h"

namespace {

class SessionMatchesReopenedTest;

struct SESSION_CASE {
  const char* name;
  std::function<void(SessionMatchesReopenedTest&)> steps;
};

using SESSION_PARAM = std::tuple<SESSION_CASE, bool, int>;  // case, vertical, default height

class SessionMatchesReopenedTest : public ViewFixture, public ::testing::WithParamInterface<SESSION_PARAM> {
 public:
  using ViewFixture::Key;
  using ViewFixture::m_view;
  using ViewFixture::Root;
  using ViewFixture::TypeKeys;

  // The rich sample sheet through a file, as a user opens one.
  void SetUp() override {
    const bool bVertical = std::get<1>(GetParam());
    CEditPrint sample;
    ASSERT_TRUE(CSheetReader().LoadDefaultPrint(&sample, bVertical));
    rich_sheet::FillRichSheet(sample, m_dir.path());
    QDir().mkpath(m_dir.path() + QStringLiteral("/sample"));
    const std::string path = (m_dir.path() + QStringLiteral("/sample/sample.qvp")).toStdString();
    ASSERT_TRUE(WriteSheetXml(&sample, path.c_str()));
    m_view.SetAppSettings(&m_settings);
    ASSERT_TRUE(m_doc.OpenDocument(path));
    m_view.resize(QSize(800, 600));
    m_view.show();
    m_view.setFocus();
    m_view.OnInitialUpdate();
    SetDefaultHeight(std::get<2>(GetParam()));
  }

  CEditNode* Part(int index) { return Root().GetEditChildAt(index); }
  void CaretAtStartOf(CEditNode* part) {
    m_view.GetCaret().ClearSelection();
    m_view.SetCaretNode(part->GetFirstCaretDescendant());
  }
  void CaretAtFirstLineEndOf(CEditNode* part) {
    m_view.GetCaret().ClearSelection();
    m_view.SetCaretNode(dynamic_cast<CEditContainer*>(part)->GetFirstLineBreak());
  }
  // The node before the part's first line end, the points node passed over.
  void CaretBeforePointsOf(CEditNode* part) {
    CQVXMLNode* node = dynamic_cast<CEditContainer*>(part)->GetFirstLineBreak()->GetPrevSibling();
    if (node && node->m_nType == NTYPE_EDITHAITEN) node = node->GetPrevSibling();
    m_view.GetCaret().ClearSelection();
    m_view.SetCaretNode(dynamic_cast<CEditNode*>(node));
  }
  void Press(Qt::Key key, int times = 1, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    for (int i = 0; i < times; ++i) Key(key, modifiers);
  }
};

const SESSION_CASE kCases[] = {
    {"InsertMajor", [](SessionMatchesReopenedTest& t) { t.m_view.OnInsertMajorQuestion(); }},
    {"InsertMajorThrice",
     [](SessionMatchesReopenedTest& t) {
       for (int i = 0; i < 3; ++i) t.m_view.OnInsertMajorQuestion();
     }},
    {"InsertMinor",
     [](SessionMatchesReopenedTest& t) {
       t.CaretAtStartOf(t.Part(0));
       t.m_view.OnInsertMinorQuestion();
       t.m_view.OnInsertMinorQuestion();
     }},
    {"InsertMajorThenUndoAndRedo",
     [](SessionMatchesReopenedTest& t) {
       t.m_view.OnInsertMajorQuestion();
       t.m_view.OnEditUndo();
       t.m_view.OnEditRedo();
     }},
    {"SelectToLineEndAndDeleteOnward",
     [](SessionMatchesReopenedTest& t) {
       t.CaretAtStartOf(t.Part(0));
       t.Press(Qt::Key_End, 1, Qt::ShiftModifier);
       t.Press(Qt::Key_Delete, 6);
     }},
    {"DeleteOnwardBeforeThePoints",
     [](SessionMatchesReopenedTest& t) {
       t.CaretBeforePointsOf(t.Part(0));
       t.Press(Qt::Key_Delete, 3);
     }},
    {"BackspaceFromTheLineEnd",
     [](SessionMatchesReopenedTest& t) {
       t.CaretAtFirstLineEndOf(t.Part(0));
       t.Press(Qt::Key_Backspace, 3);
     }},
    {"SelectWholePartAndDelete",
     [](SessionMatchesReopenedTest& t) {
       t.CaretAtStartOf(t.Part(0));
       t.Press(Qt::Key_Down, 40, Qt::ShiftModifier);
       t.Press(Qt::Key_Delete, 2);
     }},
    {"InsertPageBreak",
     [](SessionMatchesReopenedTest& t) {
       t.CaretAtStartOf(t.Part(1));
       t.m_view.OnInsertPageBreak();
     }},
    {"InsertTextBox",
     [](SessionMatchesReopenedTest& t) {
       t.CaretAtStartOf(t.Part(0));
       t.m_view.OnInsertTextBox();
     }},
    {"CondensedOverALineEnd",
     [](SessionMatchesReopenedTest& t) {
       t.CaretAtStartOf(t.Part(0));
       t.Press(Qt::Key_Down, 40, Qt::ShiftModifier);
       t.m_view.OnFormatCondensed();
     }},
};

std::string CaseName(const ::testing::TestParamInfo<SESSION_PARAM>& info) {
  return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Vertical" : "Horizontal") +
         std::to_string(std::get<2>(info.param));
}

}  // namespace

TEST_P(SessionMatchesReopenedTest, HoldsWhatItsFileReopensTo) {
  std::get<0>(GetParam()).steps(*this);
  m_view.OnUpdate(nullptr, 0, nullptr);
  QDir().mkpath(m_dir.path() + QStringLiteral("/saved"));
  CReopenedSheet reopened;
  ASSERT_TRUE(reopened.Open(m_doc, m_view, &m_settings, (m_dir.path() + QStringLiteral("/saved/sheet.qvp")).toStdString()))
      << reopened.Failure();
  EXPECT_EQ(reopened.TreeDifference(m_doc), "");
  EXPECT_EQ(reopened.LayoutDifference(m_doc), "");
  EXPECT_EQ(reopened.PageDifference(m_doc, m_view), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, SessionMatchesReopenedTest,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool(), ::testing::Values(371, 282)),
                         CaseName);
