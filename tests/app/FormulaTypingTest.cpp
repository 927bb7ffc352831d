// Characters entering or leaving the rich sample's first formula by every way they get there:
// Japanese amid the row with a caret font turned as text's is in vertical writing, and edits
// at the row's end (an answer inserted there too), whose last token the formula's line end is
// read with. The session holds, lays out and prints what its saved file reopens to, in both
// writing directions, and undo takes the whole edit back.

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "model/NodeTypes.h"
#include "tests/app/CaretPlaces.h"
#include "tests/app/ReopenedSheet.h"
#include "tests/app/ViewFixture.h"

namespace {

class FormulaTypingTest;

struct FORMULA_EDIT {
  const char* name;
  bool bAtLineEnd;  // the caret on the formula's line end, else on its first character
  int nCharacters;  // how many more the formula holds after
  std::function<void(FormulaTypingTest&)> enter;
};

void PrintTo(const FORMULA_EDIT& way, std::ostream* os) { *os << way.name; }

using TYPING_PARAM = std::tuple<FORMULA_EDIT, bool>;  // way, vertical

class FormulaTypingTest : public ViewFixture, public ::testing::WithParamInterface<TYPING_PARAM> {
 public:
  using ViewFixture::Commit;
  using ViewFixture::Key;
  using ViewFixture::m_view;
  using ViewFixture::TypeKeys;

  // The caret in the first formula's row, its font turned as one taken from vertical text or a
  // name field's.
  void CaretInFormula(bool bAtLineEnd) {
    CEditNode* formula = caret_places::FirstOfType(FirstPart(), NTYPE_EDITFORMULA);
    ASSERT_TRUE(formula);
    m_pFormula = formula;
    caret_places::CaretOn(m_view, bAtLineEnd ? formula->GetEditChildAt(formula->GetChildCount() - 1)
                                             : caret_places::FirstOfType(formula, NTYPE_EDITMATHCHAR));
    m_view.UpdateCaret(TRUE);
    m_view.GetCaret().m_lfNew.lfEscapement = m_view.GetCaret().m_lfNew.lfOrientation = 2700;
  }

  // A character of the sheet's text copied, as the sheet holds it in its writing direction.
  void CopyTextCharacter() {
    CEditNode* text = caret_places::FirstOfType(FirstPart(), NTYPE_EDITCHAR);
    ASSERT_TRUE(text);
    caret_places::Select(m_view, text);
    m_view.OnEditCopy();
  }

  // The formula's first character copied with a turn of its own, as an older clipboard brings
  // one, and pasted where the caret stands.
  void PasteTurnedFormulaCharacter() {
    CEditNode* caret = m_view.GetCaret().m_pCaretNode;
    CEditNode* glyph = caret_places::FirstOfType(m_pFormula, NTYPE_EDITMATHCHAR);
    const LOGFONTA kept = *glyph->m_lf;
    glyph->m_lf.Modify([](LOGFONTA& lf) { lf.lfEscapement = lf.lfOrientation = 900; });
    caret_places::Select(m_view, glyph);
    m_view.OnEditCopy();
    glyph->m_lf = kept;
    caret_places::CaretOn(m_view, caret);
    m_view.OnEditPaste();
  }

  std::u16string FormulaText() {
    CStringW text;
    m_pFormula->GetText(text);
    return text.str();
  }

  CEditNode* m_pFormula = nullptr;
};

const FORMULA_EDIT kWays[] = {
    {"Keys", false, 2, [](FormulaTypingTest& t) { t.TypeKeys(QString::fromUtf16(u"は本")); }},
    {"InputMethod", false, 2, [](FormulaTypingTest& t) { t.Commit(QString::fromUtf16(u"漢字")); }},
    {"Palette", false, 1,
     [](FormulaTypingTest& t) {
       LOGFONTA lf = t.m_view.GetCaret().m_lfNew;
       t.m_view.OnPaletteChar(u'ぼ', &lf);
     }},
    {"PastedText", false, 2,
     [](FormulaTypingTest& t) {
       QGuiApplication::clipboard()->setText(QString::fromUtf16(u"あけ"));
       t.m_view.OnEditPaste();
     }},
    {"PastedSheetText", false, 1, [](FormulaTypingTest& t) { t.m_view.OnEditPaste(); }},
    {"PastedTurnedFormulaCharacter", false, 1, [](FormulaTypingTest& t) { t.PasteTurnedFormulaCharacter(); }},
    {"DigitAtLineEnd", true, 1, [](FormulaTypingTest& t) { t.TypeKeys(QStringLiteral("2")); }},
    {"BackspaceAtLineEnd", true, 1,
     [](FormulaTypingTest& t) {
       t.TypeKeys(QStringLiteral("x2"));
       t.Key(Qt::Key_Backspace);
     }},
    {"PastedSheetTextAtLineEnd", true, 1, [](FormulaTypingTest& t) { t.m_view.OnEditPaste(); }},
    {"AnswerAtLineEnd", true, 0, [](FormulaTypingTest& t) { caret_places::Invoke(t.m_view, ID_INSERT_CYUKAI); }},
};

std::string CaseName(const ::testing::TestParamInfo<TYPING_PARAM>& info) {
  return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Vertical" : "Horizontal");
}

}  // namespace

TEST_P(FormulaTypingTest, SessionHoldsWhatItsFileReopensTo) {
  const FORMULA_EDIT& way = std::get<0>(GetParam());
  ASSERT_NO_FATAL_FAILURE(OpenRichSample(std::get<1>(GetParam())));
  m_view.resize(QSize(800, 600));
  m_view.show();
  m_view.setFocus();
  m_view.OnInitialUpdate();
  ASSERT_NO_FATAL_FAILURE(CopyTextCharacter());
  ASSERT_NO_FATAL_FAILURE(CaretInFormula(way.bAtLineEnd));
  const std::u16string before = FormulaText();
  const std::vector<std::string> treeBefore = node_tree_lines::NodeTreeLines(Root());
  const int groupsBefore = m_doc.GetHistory().GetGroupCount();
  way.enter(*this);
  m_view.OnUpdate(nullptr, 0, nullptr);
  ASSERT_EQ(FormulaText().size(), before.size() + size_t(way.nCharacters)) << "the characters entered the formula";
  QDir().mkpath(m_dir.path() + QStringLiteral("/saved"));
  CReopenedSheet reopened;
  ASSERT_TRUE(reopened.Open(m_doc, m_view, &m_settings, (m_dir.path() + QStringLiteral("/saved/sheet.qvp")).toStdString()))
      << reopened.Failure();
  EXPECT_EQ(reopened.TreeDifference(m_doc), "");
  EXPECT_EQ(reopened.LayoutDifference(m_doc), "");
  EXPECT_EQ(reopened.PageDifference(m_doc, m_view), "");
  // Undo takes back the line end's format with the characters.
  for (int i = m_doc.GetHistory().GetGroupCount(); i > groupsBefore; --i) m_view.OnEditUndo();
  EXPECT_EQ(layout_lines::FirstDifference(treeBefore, node_tree_lines::NodeTreeLines(Root())), "");
}

INSTANTIATE_TEST_SUITE_P(Ways, FormulaTypingTest, ::testing::Combine(::testing::ValuesIn(kWays), ::testing::Bool()),
                         CaseName);
