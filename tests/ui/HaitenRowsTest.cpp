#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "ui/HaitenRows.h"

namespace {

// A major row of the form and total with its minors.
std::vector<HAITEN_ROW> Question(int nMajor, int nForm, int nTotal, int nMinors, int nMinorRows) {
  std::vector<HAITEN_ROW> rows{{nMajor, 0, nForm, 1, 0, 0, nTotal, nMinors}};
  for (int m = 1; m <= nMinorRows; ++m) rows.push_back({nMajor, m, nForm, 0, 0, 1, 0, 0});
  return rows;
}

CHaitenRows Rows(const std::vector<HAITEN_ROW>& rows) {
  CHaitenRows model;
  model.SetRows(rows.data(), int(rows.size()));
  return model;
}

struct FORM_CASE {
  const char* name;
  int nMinors;     // as the major row says
  int nMinorRows;  // as the rows hold
  int nForm;
  int nEdit, nTyped;  // 0: no typing
  int nEach, nCount, nTotal;
};

}  // namespace

// A form chosen on a major row of total 10, then a number typed.
TEST(HaitenRowsTest, FormsAndTypedValues) {
  const FORM_CASE cases[] = {
      {"form 2, 3 minors", 3, 3, 2, 0, 0, 3, 3, 10},
      {"form 2, 3 minors, 4 each", 3, 3, 2, 2, 4, 4, 3, 12},
      {"form 2, count typed", 3, 3, 2, 3, 5, 3, 5, 15},
      {"form 2, count typed 0 falls back", 3, 3, 2, 3, 0, 3, 3, 9},
      {"form 2 without minors", 0, 0, 2, 0, 0, 10, 1, 10},
      {"form 2 without minors, 4 each", 0, 0, 2, 2, 4, 4, 1, 4},
      {"form 3, 4 minors, 5 each", 4, 4, 3, 5, 5, 5, 4, 20},
      {"form 3 without minors, 5 each", 0, 0, 3, 5, 5, 5, 1, 5},
      {"form 1, total typed", 2, 2, 1, 1, 7, 3, 2, 7},
      {"minor count beyond the rows", 5, 2, 2, 0, 0, 5, 2, 10},
      {"form 4 spreads", 4, 4, 4, 7, 12, 0, 0, 12},
  };
  for (const FORM_CASE& c : cases) {
    std::vector<HAITEN_ROW> rows = Question(1, 1, 10, c.nMinors, c.nMinorRows);
    const std::vector<HAITEN_ROW> next = Question(2, 1, 6, 1, 1);
    rows.insert(rows.end(), next.begin(), next.end());
    CHaitenRows model = Rows(rows);
    model.ChangeForm(0, c.nForm);
    if (c.nEdit) model.ChangeValue(0, c.nEdit, c.nTyped);
    const HAITEN_ROW& major = model.GetRow(0);
    if (c.nForm != 4) {
      EXPECT_EQ(major.nEach, c.nEach) << c.name;
      EXPECT_EQ(major.nCount, c.nCount) << c.name;
    }
    EXPECT_EQ(major.nTotal, c.nTotal) << c.name;
    // The next question is no minor of this one.
    const HAITEN_ROW& after = model.GetRow(c.nMinorRows + 1);
    EXPECT_EQ(after.nForm, 1) << c.name;
    EXPECT_EQ(after.nTotal, 6) << c.name;
    EXPECT_EQ(model.GetGrandTotal(), c.nTotal + 6) << c.name;
  }
}

// Form 4 gives each of 4 minors 2 of 10 points; a minor typed to 5 makes the major 11.
TEST(HaitenRowsTest, FormFourSplitsAndSumsTheMinors) {
  CHaitenRows model = Rows(Question(1, 1, 10, 4, 4));
  model.ChangeForm(0, 4);
  for (int m = 1; m <= 4; ++m) {
    EXPECT_EQ(model.GetRow(m).nForm, 4);
    EXPECT_EQ(model.GetRow(m).nTotal, 2);
    EXPECT_EQ(model.GetRow(m).bShow, 1);
  }
  model.ChangeValue(1, 7, 5);
  EXPECT_EQ(model.GetRow(1).nTotal, 5);
  EXPECT_EQ(model.GetRow(0).nTotal, 11);
  EXPECT_EQ(model.GetGrandTotal(), 11);
  // Back to form 1: the minors are cleared.
  model.ChangeForm(0, 1);
  for (int m = 1; m <= 4; ++m) {
    EXPECT_EQ(model.GetRow(m).nForm, 1);
    EXPECT_EQ(model.GetRow(m).nTotal, 0);
    EXPECT_EQ(model.GetRow(m).bShow, 0);
  }
}

// Typed numbers and their products and sums stay in the int range.
TEST(HaitenRowsTest, ValuesAreClampedToTheIntRange) {
  std::vector<HAITEN_ROW> rows = Question(1, 2, 10, 3, 3);
  const std::vector<HAITEN_ROW> next = Question(2, 1, INT_MAX, 0, 0);
  rows.insert(rows.end(), next.begin(), next.end());
  CHaitenRows model = Rows(rows);
  model.ChangeValue(0, 2, INT_MAX);
  EXPECT_EQ(model.GetRow(0).nTotal, INT_MAX);
  EXPECT_EQ(model.GetGrandTotal(), INT_MAX);
}

TEST(HaitenRowsTest, GetRowsCopiesAtMostTheRowsHeld) {
  CHaitenRows model = Rows(Question(3, 1, 10, 1, 1));
  std::vector<HAITEN_ROW> out(4, HAITEN_ROW{-1, -1, -1, -1, -1, -1, -1, -1});
  EXPECT_TRUE(model.GetRows(out.data(), 4));
  EXPECT_EQ(out[0].nMajor, 3);
  EXPECT_EQ(out[1].nMinor, 1);
  EXPECT_EQ(out[2].nMajor, -1);
  EXPECT_FALSE(model.GetRows(out.data(), 0));
  CHaitenRows empty;
  EXPECT_FALSE(empty.GetRows(out.data(), 4));
}
