#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

#include "model/DefaultFonts.h"
#include "platform/Profile.h"
#include "tests/app/PartContentView.h"
#include "ui/KasenRenbanDlg.h"
#include "ui/LineStyleCombo.h"

namespace {

using DIALOG_STEP = std::function<void(CKasenRenbanDlg&)>;

class VorelViewKasenDlgTest : public PartContentView {
 protected:
  VorelViewKasenDlgTest() : m_savedFonts(g_DefaultFonts) {}
  ~VorelViewKasenDlgTest() override { g_DefaultFonts = m_savedFonts; }

  // Runs the settings command with the dialog worked by the step; answers whether it opened.
  bool OpenSettings(const DIALOG_STEP& step) {
    CScriptedDialogs scripted([&](CModalDialog& opened) { step(dynamic_cast<CKasenRenbanDlg&>(opened)); });
    m_view.OnKasenRenbanSettings();
    return scripted.m_nRuns == 1;
  }
  // Numbers "ab" with the style and the line, then selects both again.
  void NumberBoth(const CKasenRenbanProperties& style, int nLineStyle, int nLineWidth) {
    Fill(u"ab");
    CCharacterProperties line;
    line.m_nUnderlineStyle = nLineStyle;
    line.m_nUnderlineWidth = nLineWidth;
    Select(0, 1);
    m_view.InsertKasenRenban(&style, &line);
    Select(0, 1);
  }
  static CKasenRenbanProperties Style(int nStyle) {
    CKasenRenbanProperties style;
    style.m_kasen.Modify([&](KASEN_RENBAN_FIELDS& k) {
      k.nNumberStyle = nStyle;
      k.nForcedNumber = -1;
      k.nNumberSize = 176;
    });
    return style;
  }
  // The defaults as a profile on disk gives them back.
  CVorelAppSettings SavedAndLoaded() {
    QTemporaryDir dir;
    const QString path = dir.filePath("QR70.ini");
    {
      CProfile profile(path);
      m_settings.SaveProfile(profile);
    }
    CVorelAppSettings loaded;
    loaded.LoadProfile(CProfile(path), CRect(0, 0, 1024, 768));
    return loaded;
  }
  static void Choose(CKasenRenbanDlg& d, int nStyle, int nItem) {
    d.GetStyleGroup()->button(nStyle)->setChecked(true);
    d.m_pLineStyle->setCurrentIndex(nItem);
  }

  DEFAULT_FONTS m_savedFonts;
};

// The dialog's line items, each (style, width) in list order.
constexpr std::pair<int, int> kItems[] = {{1, 1}, {2, 1}, {1, 3}, {4, 1}, {3, 1}, {5, 1}, {6, 1}, {7, 1}};

// Opened on a numbered selection the dialog shows its line and style; OK without a change
// leaves both as they were: dotted stays dotted, thick is solid at width 3.
TEST_F(VorelViewKasenDlgTest, EveryLineAndNumberStyleComesBackUnchanged) {
  for (int item = 0; item < 8; ++item)
    for (int style = 1; style <= 6; ++style) {
      const auto [nLineStyle, nLineWidth] = kItems[item];
      NumberBoth(Style(style), nLineStyle, nLineWidth);
      const std::string name = std::to_string(item) + "/" + std::to_string(style);
      ASSERT_TRUE(OpenSettings([&](CKasenRenbanDlg& d) {
        EXPECT_EQ(d.m_pLineStyle->currentIndex(), item) << name;
        EXPECT_EQ(d.GetStyleGroup()->checkedId(), style - 1) << name;
        EXPECT_TRUE(d.m_pOwn->isEnabled()) << name;
        d.PressOK();
      }));
      for (int i : {0, 1}) {
        EXPECT_EQ(Child(i)->m_nUnderlineStyle, nLineStyle) << name;
        EXPECT_EQ(Child(i)->m_nUnderlineWidth, nLineWidth) << name;
        EXPECT_EQ(Child(i)->m_kasen->nNumberStyle, style) << name;
        EXPECT_EQ(Child(i)->m_kasen->nNumberSize, 176) << name;
      }
    }
}

// A ruby and a formula keep their line in border-after, a kanbun block in border-before: the
// dialog opens on that line and OK keeps it.
TEST_F(VorelViewKasenDlgTest, BoxesOpenOnTheirOwnLine) {
  for (int index : {1, 2, 3}) {
    Fill(u"aRKMb");
    CCharacterProperties dotted;
    dotted.m_nUnderlineStyle = 3;
    dotted.m_nUnderlineWidth = 1;
    const CKasenRenbanProperties style = Style(2);
    Select(0, 4);
    m_view.InsertKasenRenban(&style, &dotted);
    Select(index, index);
    ASSERT_TRUE(OpenSettings([&](CKasenRenbanDlg& d) {
      EXPECT_EQ(d.m_pLineStyle->currentIndex(), 4) << index;
      d.PressOK();
    }));
    const CEditNode* node = Child(index);
    const LONG line = index == 2 ? node->m_nBorderBeforeStyle : node->m_nBorderAfterStyle;
    EXPECT_EQ(line, 3) << index;
  }
}

// Records outside the list's lines open on the nearest item; each item comes back as its line.
TEST_F(VorelViewKasenDlgTest, RecordsMapToTheLineItems) {
  struct ROW {
    int nStyle, nWidth, nItem;
  };
  const ROW rows[] = {{0, 1, 0}, {0, 3, 2}, {1, 1, 0}, {1, 3, 2}, {9, 1, 0}, {9, 3, 2},
                      {2, 3, 1}, {3, 1, 4}, {4, 1, 3}, {5, 3, 5}, {7, 1, 7}, {-1, 0, 0}};
  for (const ROW& row : rows) {
    CKasenRenbanProperties style = Style(1);
    CCharacterProperties line;
    line.m_nUnderlineStyle = row.nStyle;
    line.m_nUnderlineWidth = row.nWidth;
    CScriptedDialogs scripted([&](CModalDialog& opened) {
      auto& d = dynamic_cast<CKasenRenbanDlg&>(opened);
      EXPECT_EQ(d.m_pLineStyle->currentIndex(), row.nItem) << row.nStyle << "," << row.nWidth;
      EXPECT_FALSE(d.m_pOwn->isEnabled());
      d.PressOK();
    });
    EXPECT_EQ(m_view.RunKasenRenbanDlg(TRUE, &style, &line), IDOK);
    EXPECT_EQ(std::pair(int(line.m_nUnderlineStyle), int(line.m_nUnderlineWidth)), kItems[row.nItem]);
  }
}

// The own text reaches the dialog and comes back unchanged, also outside the ANSI code page;
// a start number goes both ways, and none is -1 on the record.
TEST_F(VorelViewKasenDlgTest, OwnTextAndStartNumberGoBothWays) {
  const CStringW text(u"𠮷問😀");
  CKasenRenbanProperties style = Style(CKasenRenbanProperties::NumberString);
  style.m_strKasenString = text;
  style.m_kasen.Modify([&](KASEN_RENBAN_FIELDS& k) { k.nForcedNumber = 5; });
  NumberBoth(style, 1, 1);
  ASSERT_TRUE(OpenSettings([&](CKasenRenbanDlg& d) {
    EXPECT_EQ(d.m_pOwn->text(), QString::fromStdU16String(text.str()));
    EXPECT_EQ(d.m_nStart, 5);
    d.PressOK();
  }));
  EXPECT_EQ(Child(0)->m_strKasenString, text);
  EXPECT_EQ(Child(0)->m_kasen->nForcedNumber, 5);

  CKasenRenbanProperties counted = Style(CKasenRenbanProperties::NumberCircled);
  CCharacterProperties line;
  CScriptedDialogs scripted([&](CModalDialog& opened) {
    auto& d = dynamic_cast<CKasenRenbanDlg&>(opened);
    EXPECT_EQ(d.m_pCircled->currentIndex(), 0);
    EXPECT_TRUE(d.m_pOwn->text().isEmpty());
    d.PressOK();
  });
  ASSERT_EQ(m_view.RunKasenRenbanDlg(FALSE, &counted, &line), IDOK);
  EXPECT_EQ(counted.m_kasen->nForcedNumber, -1);
}

// Without a selection the dialog edits the defaults only; they reach the profile.
TEST_F(VorelViewKasenDlgTest, WithoutASelectionOnlyTheDefaultsChange) {
  Fill(u"ab");
  const Bytes before = Snapshot();
  ASSERT_TRUE(OpenSettings([](CKasenRenbanDlg& d) {
    EXPECT_FALSE(d.m_pOwn->isEnabled());
    Choose(d, CKasenRenbanDlg::StyleKana, 4);
    d.PressOK();
  }));
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(Steps(), 0);
  const CVorelAppSettings loaded = SavedAndLoaded();
  for (const CVorelAppSettings* settings : {static_cast<const CVorelAppSettings*>(&m_settings), &loaded}) {
    EXPECT_EQ(settings->m_DefaultBango.m_kasen->nNumberStyle, CKasenRenbanProperties::NumberKatakana);
    EXPECT_EQ(settings->m_DefaultBango.m_kasen->nForcedNumber, -1);
    EXPECT_TRUE(settings->m_DefaultBango.m_strKasenString.IsEmpty());
    EXPECT_EQ(settings->m_DefaultUnderline.m_nUnderlineStyle, 3);
    EXPECT_EQ(settings->m_DefaultUnderline.m_nUnderlineWidth, 1);
  }
  EXPECT_STREQ(loaded.m_DefaultBango.m_kasen->szNumberFace, m_settings.m_DefaultBango.m_kasen->szNumberFace);
  EXPECT_EQ(loaded.m_DefaultBango.m_kasen->nNumberSize, m_settings.m_DefaultBango.m_kasen->nNumberSize);
}

// Confirmed on a selection: the style numbers it and becomes the default, except an own text,
// which numbers the selection only. Cancel changes nothing.
TEST_F(VorelViewKasenDlgTest, ConfirmedStylesBecomeTheDefaultButNotAnOwnText) {
  struct ROW {
    int nStyle;  // the dialog's choice
    bool bCancel;
    int nNodeStyle;     // on the selection afterwards
    int nDefaultStyle;  // of the defaults afterwards
  };
  const ROW rows[] = {{CKasenRenbanDlg::StyleDigits, false, 2, 2},
                      {CKasenRenbanDlg::StyleOwn, false, 6, 1},
                      {CKasenRenbanDlg::StyleUpper, true, 0, 1}};
  for (const ROW& row : rows) {
    m_settings.m_DefaultBango.m_kasen.Modify([&](KASEN_RENBAN_FIELDS& k) { k.nNumberStyle = 1; });
    m_settings.m_DefaultUnderline.m_nUnderlineStyle = 1;
    Fill(u"ab");
    Select(0, 1);
    CEditNode* anchor = m_view.GetCaret().m_pAnchor;
    ASSERT_TRUE(OpenSettings([&](CKasenRenbanDlg& d) {
      EXPECT_TRUE(d.m_pOwn->isEnabled());
      Choose(d, row.nStyle, 1);
      d.m_pOwn->setText(QStringLiteral("甲"));
      if (row.bCancel)
        d.PressCancel();
      else
        d.PressOK();
    }));
    EXPECT_EQ(Child(0)->m_kasen->nNumberStyle, row.nNodeStyle) << row.nStyle;
    EXPECT_EQ(m_view.GetCaret().m_pAnchor, row.bCancel ? anchor : nullptr) << row.nStyle;
    const CVorelAppSettings loaded = SavedAndLoaded();
    EXPECT_EQ(loaded.m_DefaultBango.m_kasen->nNumberStyle, row.nDefaultStyle) << row.nStyle;
    EXPECT_EQ(loaded.m_DefaultUnderline.m_nUnderlineStyle, row.nDefaultStyle == 2 ? 2 : 1) << row.nStyle;
    EXPECT_TRUE(loaded.m_DefaultBango.m_strKasenString.IsEmpty()) << row.nStyle;
  }
  EXPECT_EQ(Child(0)->m_strKasenString, CStringW());
}

}  // namespace
