// Japanese entering a formula row of the rich sample by every way a character gets there, with
// a caret font turned as text's is in vertical writing: the session holds, lays out and prints
// what its saved file reopens to, in both writing directions.

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>

#include <functional>
#include <string>
#include <tuple>

#include "model/NodeTypes.h"
#include "tests/app/CaretPlaces.h"
#include "tests/app/ReopenedSheet.h"
#include "tests/app/ViewFixture.h"

namespace {

class FormulaCharacterTurnTest;

struct ENTRY_WAY {
  const char* name;
  size_t nCharacters;  // how many enter the formula
  std::function<void(FormulaCharacterTurnTest&)> enter;
};

void PrintTo(const ENTRY_WAY& way, std::ostream* os) { *os << way.name; }

using TURN_PARAM = std::tuple<ENTRY_WAY, bool>;  // way, vertical

class FormulaCharacterTurnTest : public ViewFixture, public ::testing::WithParamInterface<TURN_PARAM> {
 public:
  using ViewFixture::Commit;
  using ViewFixture::m_view;
  using ViewFixture::TypeKeys;

  // The caret in the first formula's row, its font turned as one taken from vertical text or a
  // name field's.
  void CaretInFormula() {
    CEditNode* formula = caret_places::FirstOfType(FirstPart(), NTYPE_EDITFORMULA);
    ASSERT_TRUE(formula);
    m_pFormula = formula;
    caret_places::CaretOn(m_view, caret_places::FirstOfType(formula, NTYPE_EDITMATHCHAR));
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

  std::u16string FormulaText() {
    CStringW text;
    m_pFormula->GetText(text);
    return text.str();
  }

  CEditNode* m_pFormula = nullptr;
};

const ENTRY_WAY kWays[] = {
    {"Keys", 2, [](FormulaCharacterTurnTest& t) { t.TypeKeys(QString::fromUtf16(u"は本")); }},
    {"InputMethod", 2, [](FormulaCharacterTurnTest& t) { t.Commit(QString::fromUtf16(u"漢字")); }},
    {"Palette", 1,
     [](FormulaCharacterTurnTest& t) {
       LOGFONTA lf = t.m_view.GetCaret().m_lfNew;
       t.m_view.OnPaletteChar(u'ぼ', &lf);
     }},
    {"PastedText", 2,
     [](FormulaCharacterTurnTest& t) {
       QGuiApplication::clipboard()->setText(QString::fromUtf16(u"あけ"));
       t.m_view.OnEditPaste();
     }},
    {"PastedSheetText", 1, [](FormulaCharacterTurnTest& t) { t.m_view.OnEditPaste(); }},
};

std::string CaseName(const ::testing::TestParamInfo<TURN_PARAM>& info) {
  return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Vertical" : "Horizontal");
}

}  // namespace

TEST_P(FormulaCharacterTurnTest, SessionHoldsWhatItsFileReopensTo) {
  const ENTRY_WAY& way = std::get<0>(GetParam());
  ASSERT_NO_FATAL_FAILURE(OpenRichSample(std::get<1>(GetParam())));
  m_view.resize(QSize(800, 600));
  m_view.show();
  m_view.setFocus();
  m_view.OnInitialUpdate();
  ASSERT_NO_FATAL_FAILURE(CopyTextCharacter());
  ASSERT_NO_FATAL_FAILURE(CaretInFormula());
  const std::u16string before = FormulaText();
  way.enter(*this);
  m_view.OnUpdate(nullptr, 0, nullptr);
  ASSERT_EQ(FormulaText().size(), before.size() + way.nCharacters) << "the characters entered the formula";
  QDir().mkpath(m_dir.path() + QStringLiteral("/saved"));
  CReopenedSheet reopened;
  ASSERT_TRUE(reopened.Open(m_doc, m_view, &m_settings, (m_dir.path() + QStringLiteral("/saved/sheet.qvp")).toStdString()))
      << reopened.Failure();
  EXPECT_EQ(reopened.TreeDifference(m_doc), "");
  EXPECT_EQ(reopened.LayoutDifference(m_doc), "");
  EXPECT_EQ(reopened.PageDifference(m_doc, m_view), "");
}

INSTANTIATE_TEST_SUITE_P(Ways, FormulaCharacterTurnTest, ::testing::Combine(::testing::ValuesIn(kWays), ::testing::Bool()),
                         CaseName);
