/*
 * Runs the numbering dialog under scripts: a test sets the public members, RunDialog opens the
 * dialog and lets the script work its controls, and the members are read back once it has closed.
 * The style decides which control holds the start number: a typed box for style 1, a list for the
 * others. OK writes the controls to the members, while a refused OK or a cancel must leave them as
 * they were.
 */
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestPaths.h"
#include "ui/KasenRenbanDlg.h"
#include "ui/LineStyleCombo.h"
#include "ui/SpinEdit.h"

namespace {

// The script gets the opened dialog and has to end it by PressOK or PressCancel. Checks after the
// call see what the dialog wrote back to its members.
int RunDialog(CKasenRenbanDlg& dialog, const std::function<void(CKasenRenbanDlg&)>& script) {
  CScriptedDialogs scripted([&](CModalDialog& opened) { script(dynamic_cast<CKasenRenbanDlg&>(opened)); });
  return dialog.DoModal();
}

// The style is the button's ID in the group, 0 to 5 here. An ID without a button gives a null
// pointer, which this would dereference.
void Choose(CKasenRenbanDlg& d, int nStyle) { d.GetStyleGroup()->button(nStyle)->setChecked(true); }

}  // namespace

// The digits' start number is the leading number of a text of digits and spaces, else automatic.
TEST(KasenRenbanDlgTest, StartNumbersOnOk) {
  struct CASE {
    int nStyle;
    const char* text;  // typed into 1233, or the list index as text
    int nStart;
  };
  // 0 stands for automatic. "1 2" stops at the space and gives 1, while the letter in "12a" turns
  // the whole text into 0. A number too large for an int is held at 2147483647. For the lists the
  // index is the start number itself, as entry 0 is the automatic one.
  const CASE cases[] = {{1, "12", 12}, {1, "1 2", 1}, {1, "12a", 0}, {1, "", 0}, {1, "自動", 0},
                        {1, "99999999999", 2147483647}, {3, "3", 3}, {2, "46", 46}, {4, "26", 26}, {0, "20", 20}, {5, "2", 2}};
  for (const CASE& c : cases) {
    CKasenRenbanDlg dialog(nullptr);
    // A size that OK accepts, so the start number alone decides these cases.
    dialog.m_nSize = 371;
    EXPECT_EQ(RunDialog(dialog,
                  [&](CKasenRenbanDlg& d) {
                    Choose(d, c.nStyle);
                    const QString text = QString::fromUtf8(c.text);
                    // Indexed by style. Style 1 has no list and takes the other branch, so its
                    // null is never used; styles 0 and 5 share the circled numbers.
                    QComboBox* lists[] = {d.m_pCircled, nullptr, d.m_pKana, d.m_pLower, d.m_pUpper, d.m_pCircled};
                    if (c.nStyle == 1)
                      d.m_pNumber->SetText(text);
                    else
                      lists[c.nStyle]->setCurrentIndex(text.toInt());
                    d.PressOK();
                  }),
              IDOK)
        << c.text;
    EXPECT_EQ(dialog.m_nStyle, c.nStyle) << c.text;
    EXPECT_EQ(dialog.m_nStart, c.nStart) << c.text;
  }
}

// The template lists, and the start number shown in its style's control on opening.
TEST(KasenRenbanDlgTest, OpensWithTheListsAndTheStartNumber) {
  CKasenRenbanDlg dialog(nullptr);
  dialog.m_nStyle = 3;
  dialog.m_nStart = 3;
  dialog.m_nLineStyle = 7;
  dialog.m_nSize = 423;
  RunDialog(dialog, [](CKasenRenbanDlg& d) {
    // Start number 3 of style 3 picks entry 3, the letter c, because entry 0 is the automatic one.
    // The typed box belongs to style 1 and so stays on automatic.
    EXPECT_EQ(d.m_pLower->currentText(), QStringLiteral("(ｃ)"));
    EXPECT_EQ(d.m_pNumber->GetText(), QStringLiteral("自動"));
    // The automatic entry plus twenty circled numbers; the kana list likewise has one entry more
    // than its 46 kana.
    EXPECT_EQ(d.m_pCircled->count(), 21);
    EXPECT_EQ(d.m_pCircled->itemText(20), QStringLiteral("⑳"));
    EXPECT_EQ(d.m_pKana->count(), 47);
    EXPECT_EQ(d.m_pKana->itemText(0), QStringLiteral("自動"));
    EXPECT_EQ(d.m_pKana->itemText(46), QStringLiteral("(ン)"));
    EXPECT_EQ(d.m_pUpper->itemText(26), QStringLiteral("(Ｚ)"));
    EXPECT_EQ(d.m_pLineStyle->count(), 8);
    // The stored line style 7 selects the entry whose data is 8, so the two differ by one here.
    EXPECT_EQ(d.m_pLineStyle->currentData().toInt(), 8);
    EXPECT_EQ(d.m_pSize->text(), QStringLiteral("12"));
    d.PressCancel();
  });
  CKasenRenbanDlg digits(nullptr);
  digits.m_nStyle = 1;
  digits.m_nStart = 7;
  RunDialog(digits, [](CKasenRenbanDlg& d) {
    EXPECT_EQ(d.m_pNumber->GetText(), QStringLiteral("7"));
    d.PressCancel();
  });
}

// 10.5 gives 371; 12 typed over another size is refused with the message and the dialog stays
// open; a stored 423 that opens as "12" and is left alone stays 423.
TEST(KasenRenbanDlgTest, SizeByThePointValueRule) {
  // All three dialogs of this test report to the same recorder, so the counts run on: one message
  // after the first dialog, two after the second, and still two after the third.
  CScriptedMessages messages;
  CKasenRenbanDlg dialog(nullptr, &messages);
  dialog.m_nSize = 300;
  RunDialog(dialog, [](CKasenRenbanDlg& d) {
    d.m_pSize->setText(QStringLiteral("12"));
    EXPECT_FALSE(d.PressOK());
    // Checked inside the script, while the dialog is still open: the refused OK hasn't touched the
    // member.
    EXPECT_EQ(d.m_nSize, 300);
    d.m_pSize->setText(QStringLiteral("10.5"));
    EXPECT_TRUE(d.PressOK());
  });
  EXPECT_EQ(dialog.m_nSize, 371);
  ASSERT_EQ(messages.m_shown.size(), 1u);
  EXPECT_EQ(messages.m_shown[0].text, CStringW(u"数値が正しくありません。"));
  EXPECT_EQ(messages.m_shown[0].caption, CStringW(u"フォントサイズ"));
  EXPECT_EQ(messages.m_shown[0].nIcon, MB_ICON_INFORMATION);

  // Cancel after a refused size changes nothing.
  CKasenRenbanDlg cancelled(nullptr, &messages);
  cancelled.m_nSize = 300;
  cancelled.m_nLineStyle = 2;
  EXPECT_EQ(RunDialog(cancelled,
                      [](CKasenRenbanDlg& d) {
                        // Changed before the refused OK, so the check for 2 below fails if a
                        // refusal followed by cancel leaves some of the fields written.
                        d.m_pLineStyle->setCurrentIndex(5);
                        d.m_pSize->setText(QStringLiteral("-3"));
                        EXPECT_FALSE(d.PressOK());
                        d.PressCancel();
                      }),
            IDCANCEL);
  EXPECT_EQ(cancelled.m_nLineStyle, 2);
  EXPECT_EQ(cancelled.m_nSize, 300);
  EXPECT_EQ(messages.m_shown.size(), 2u);

  CKasenRenbanDlg kept(nullptr, &messages);
  kept.m_nSize = 423;
  EXPECT_EQ(RunDialog(kept, [](CKasenRenbanDlg& d) { d.PressOK(); }), IDOK);
  EXPECT_EQ(kept.m_nSize, 423);
  EXPECT_EQ(messages.m_shown.size(), 2u);
}

// As defaults editor the start-number controls and the own text are greyed, nothing else.
TEST(KasenRenbanDlgTest, DisableFlagGreysTheStartAndOwnTextControls) {
  CKasenRenbanDlg dialog(nullptr);
  dialog.m_bDisable = 1;
  RunDialog(dialog, [](CKasenRenbanDlg& d) {
    // The element type is spelled out because pointers to different widget classes don't deduce to
    // one common type.
    for (QWidget* w : std::initializer_list<QWidget*>{d.m_pCircled, d.m_pNumber, d.m_pKana, d.m_pLower, d.m_pUpper,
                                                      d.m_pOwn, d.GetStyleGroup()->button(5)})
      EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    for (QWidget* w : std::initializer_list<QWidget*>{d.m_pLineStyle, d.m_pFace, d.m_pSize, d.GetStyleGroup()->button(0),
                                                      d.GetStyleGroup()->button(4)})
      EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    d.PressCancel();
  });
}

// A face that is not installed shows no selection and is kept; the first face can be chosen.
TEST(KasenRenbanDlgTest, FaceList) {
  CKasenRenbanDlg missing(nullptr);
  missing.m_strFace = CStringW(u"存在しない書体");
  missing.m_nSize = 371;
  RunDialog(missing, [](CKasenRenbanDlg& d) {
    EXPECT_GT(d.m_pFace->count(), 0);
    // With no selection the list has no face to give, so OK must keep the stored name and not
    // replace it with an empty one.
    EXPECT_EQ(d.m_pFace->currentIndex(), -1);
    d.PressOK();
  });
  EXPECT_EQ(missing.m_strFace, CStringW(u"存在しない書体"));
  CKasenRenbanDlg first(nullptr);
  first.m_nSize = 371;
  QString firstFace;
  RunDialog(first, [&](CKasenRenbanDlg& d) {
    EXPECT_GE(d.m_pFace->findText(QStringLiteral("ＭＳ Ｐゴシック")), 0);
    d.m_pFace->setCurrentIndex(0);
    // Copied out of the script so that it can be compared with the member after the dialog has
    // closed.
    firstFace = d.m_pFace->currentText();
    d.PressOK();
  });
  EXPECT_EQ(QString::fromUtf16(first.m_strFace.GetString()), firstFace);
}

// Saves a picture of the dialog to look at; the test itself checks only that the file could be
// written.
TEST(KasenRenbanDlgTest, Grab) {
  CKasenRenbanDlg dialog(nullptr);
  dialog.m_nStyle = 1;
  dialog.m_nStart = 3;
  dialog.m_nLineStyle = 7;
  dialog.m_nSize = 371;
  RunDialog(dialog, [](CKasenRenbanDlg& d) {
    d.show();
    d.adjustSize();
    // Lets the pending layout and paint events run, so the grab shows the finished dialog.
    QApplication::processEvents();
    EXPECT_TRUE(d.grab().save(QString::fromStdString(BuildPath("dialog-underline-numbering.png"))));
    d.PressCancel();
  });
}
