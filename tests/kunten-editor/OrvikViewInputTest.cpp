#include <vector>

#include "model/DocumentServices.h"
#include "model/FontList.h"
#include "model/NodeTypes.h"
#include "model/UndoExecutor.h"
#include "model/UndoGroup.h"
#include "platform/DesktopImeSwitch.h"
#include "platform/QtInputMethod.h"
#include "tests/kunten-editor/OrvikViewFixture.h"

namespace {

// The document's side of undo for the executor: its history, nothing of a sheet.
class CHistoryServices : public CDocumentServices {
 public:
  explicit CHistoryServices(CUndoHistory& history) : m_history(history) {}
  int PushUndo(CUndoGroup* pGroup) override { return m_history.PushUndo(pGroup); }
  void AddPendingDelete(CEditNode* pNode) override { m_history.AddPendingDelete(pNode); }
  void RemovePendingDelete(CEditNode* pNode) override { m_history.RemovePendingDelete(pNode); }
  void SetNameFieldOnPage(int, int) override {}
  void SetKanbunHyphen(CEditNode*, int) override {}

 private:
  CUndoHistory& m_history;
};

class OrvikViewInputTest : public OrvikViewFixture {
 protected:
  void SetUp() override {
    OrvikViewFixture::SetUp();
    Show(QSize(300, 700));
  }
  void Undo() {
    CHistoryServices services(m_doc.GetHistory());
    CUndoGroup* group = m_doc.GetHistory().Undo();
    ASSERT_NE(group, nullptr);
    CUndoExecutor(services, m_view).Undo(*group);
    m_view.OnUpdate(nullptr, 0, nullptr);
  }
  std::string Types() {
    std::string types;
    for (int i = 0; i < ChildCount(); ++i) types += Child(i)->m_nType == NTYPE_EDITKAN ? 'K' : '|';
    return types;
  }
  static std::string Face(const char* face) {
    LOGFONTA lf{};
    CopyFaceName(lf.lfFaceName, face);
    return lf.lfFaceName;
  }
};

// Each typed character becomes a block; its face comes from its class, the character itself
// unchanged.
TEST_F(OrvikViewInputTest, TypedCharactersTakeTheFaceOfTheirClass) {
  LOGFONTA numeric{};
  LOGFONTA half{};
  LOGFONTA kanji{};
  GetNumericFont(&numeric, TRUE);
  GetHankakuFont(&half, TRUE);
  GetDefaultFont(&kanji, TRUE);
  struct Case {
    char16_t c;
    std::string face;
  };
  const Case cases[] = {{u'1', numeric.lfFaceName},
                        {u'a', half.lfFaceName},
                        {u'之', kanji.lfFaceName},
                        {char16_t(0x2236), Face("@Halvern Gaiji")}};
  for (const Case& c : cases) {
    PutCaret(0);
    const LOGFONTA before = Caret().m_lfNew;
    m_view.OnChar(c.c);
    CEditChar* typed = Kanji(Child(0));
    ASSERT_NE(typed, nullptr) << int(c.c);
    EXPECT_EQ(Text(typed), std::u16string(1, c.c));
    EXPECT_EQ(std::string(typed->m_lf->lfFaceName), c.face) << int(c.c);
    EXPECT_EQ(typed->m_lf->lfHeight, before.lfHeight) << int(c.c);
  }
}

TEST_F(OrvikViewInputTest, TwoBytesOfTheCodePageMakeOneBlock) {
  PutCaret(0);
  m_view.OnChar(0x88);
  EXPECT_EQ(ChildCount(), 23);
  m_view.OnChar(0x9F);
  ASSERT_EQ(ChildCount(), 24);
  EXPECT_EQ(Text(Kanji(Child(0))), u"亜");
  EXPECT_EQ(Groups(), 1);
}

TEST_F(OrvikViewInputTest, AKanjiBetweenBlocksMakesOneBlockThere) {
  CEditNode* second = Child(1);
  PutCaret(1);
  m_view.OnChar(0x6625);  // 春
  ASSERT_EQ(ChildCount(), 24);
  EXPECT_EQ(Text(Kanji(Child(1))), u"春");
  EXPECT_EQ(Child(2), second);
  EXPECT_EQ(Caret().m_pCaretNode, second);
}

// Tab and line feed change nothing; Enter ends the column; Backspace and Delete each record
// one group.
TEST_F(OrvikViewInputTest, KeysThatEditRecordOneGroupEach) {
  PutCaret(2);
  Key(Qt::Key_Tab);
  m_view.OnChar(10);
  m_view.OnChar(9);
  EXPECT_EQ(ChildCount(), 23);
  EXPECT_EQ(Groups(), 0);

  Key(Qt::Key_Return);
  EXPECT_EQ(Types(), "KK|KKKKKK|KKKKKKKK|KKKK|");
  EXPECT_EQ(Groups(), 1);
  Key(Qt::Key_Backspace);
  EXPECT_EQ(Types(), "KKKKKKKK|KKKKKKKK|KKKK|");
  EXPECT_EQ(Groups(), 2);
  Key(Qt::Key_Delete);
  EXPECT_EQ(Types(), "KKKKKKK|KKKKKKKK|KKKK|");
  EXPECT_EQ(Groups(), 3);
}

TEST_F(OrvikViewInputTest, TypingOverASelectionReplacesItInOneGroup) {
  PutCaret(4);
  Caret().m_pAnchor = Child(1);
  m_view.OnChar(0x6625);  // 春
  EXPECT_EQ(Types(), "KKKKKK|KKKKKKKK|KKKK|");
  EXPECT_EQ(Text(Kanji(Child(1))), u"春");
  EXPECT_EQ(Caret().m_pAnchor, nullptr);
  EXPECT_EQ(Groups(), 1);
  Undo();
  EXPECT_EQ(Types(), "KKKKKKKK|KKKKKKKK|KKKK|");
}

TEST_F(OrvikViewInputTest, ACommitIsUndoneInOneStep) {
  PutCaret(8);
  Commit(QStringLiteral("春夏秋"));
  ASSERT_EQ(ChildCount(), 26);
  EXPECT_EQ(Text(Kanji(Child(10))), u"秋");
  EXPECT_EQ(Groups(), 1);
  Undo();
  EXPECT_EQ(Types(), "KKKKKKKK|KKKKKKKK|KKKK|");
}

TEST_F(OrvikViewInputTest, ASurrogatePairIsOneNode) {
  PutCaret(0);
  Commit(QString::fromStdU16String(u"𠮷\t"));
  ASSERT_EQ(ChildCount(), 24);
  EXPECT_EQ(Text(Kanji(Child(0))), u"𠮷");
}

TEST_F(OrvikViewInputTest, APaletteGaijiCharacterBecomesItsSlot) {
  PutCaret(0);
  const LOGFONTA before = Caret().m_lfNew;
  m_view.OnPaletteChar(char16_t(0x2236), nullptr);
  ASSERT_EQ(ChildCount(), 24);
  CEditChar* typed = Kanji(Child(0));
  EXPECT_EQ(Text(typed), std::u16string(1, char16_t(0xFF1A)));
  EXPECT_EQ(std::string(typed->m_lf->lfFaceName), Face("@Halvern Gaiji"));
  EXPECT_STREQ(Caret().m_lfNew.lfFaceName, before.lfFaceName);
  EXPECT_EQ(Groups(), 1);
}

// An insertion the model refuses records nothing and leaves the caret's font as it was, by
// keyboard, input method and palette alike.
TEST_F(OrvikViewInputTest, ARefusedInsertionRestoresTheFont) {
  const KanbunBlockFactory factory = GetKanbunBlockFactory();
  SetKanbunBlockFactory([](const CStringW&, const LOGFONTA&) -> CEditNode* { return nullptr; });
  PutCaret(0);
  CopyFaceName(Caret().m_lfNew.lfFaceName, "Own Face");
  m_view.OnChar(u'1');
  Commit(QStringLiteral("春a"));
  m_view.OnPaletteChar(char16_t(0x2236), nullptr);
  SetKanbunBlockFactory(factory);
  EXPECT_STREQ(Caret().m_lfNew.lfFaceName, "Own Face");
  EXPECT_EQ(ChildCount(), 23);
  EXPECT_EQ(Groups(), 0);
}

// The container hears of each change once, with the new text.
TEST_F(OrvikViewInputTest, OneKeystrokeMakesOneReport) {
  QCoreApplication::processEvents();
  m_container.sent.clear();
  PutCaret(0);
  QTest::keyClicks(&m_view, QStringLiteral("a"));
  QCoreApplication::processEvents();
  ASSERT_EQ(m_container.sent.size(), 1u);
  EXPECT_NE(m_container.sent[0].find('a'), std::string::npos);
  Key(Qt::Key_Backspace);
  QCoreApplication::processEvents();
  EXPECT_EQ(m_container.sent.size(), 2u);
  EXPECT_TRUE(m_doc.IsModified());
}

// Up and Down move along the column, Left and Right to the next and previous column at the
// same place, Home and End to its ends.
TEST_F(OrvikViewInputTest, KeysMoveTheCaretAlongAndAcrossColumns) {
  struct Case {
    int from;
    Qt::Key key;
    int to;
  };
  const Case cases[] = {
      {2, Qt::Key_Down, 3},  {2, Qt::Key_Up, 1},    {2, Qt::Key_Left, 11}, {11, Qt::Key_Right, 2},
      {20, Qt::Key_Left, 20}, {3, Qt::Key_Home, 0}, {3, Qt::Key_End, 8},   {8, Qt::Key_Down, 9},
  };
  for (const Case& c : cases) {
    PutCaret(c.from);
    Key(c.key);
    EXPECT_EQ(Caret().m_pCaretNode, Child(c.to)) << c.from << " " << c.key;
    EXPECT_EQ(Caret().m_pAnchor, nullptr);
  }
  PutCaret(2);
  Key(Qt::Key_Down, Qt::ShiftModifier);
  Key(Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(Caret().m_pAnchor, Child(2));
  EXPECT_EQ(Caret().m_pCaretNode, Child(4));
}

// Left and Right keep the place along the column they started from, through a shorter column;
// Up and Down give the caret a new place, which the next Left or Right keeps.
TEST_F(OrvikViewInputTest, LeftAndRightKeepThePlaceAlongTheColumnUpAndDownMoveIt) {
  ASSERT_TRUE(m_view.hasFocus());  // the place is taken from the caret the view shows
  struct Case {
    int from;
    std::vector<Qt::Key> keys;
    int to;
  };
  const Case cases[] = {
      {6, {Qt::Key_Left, Qt::Key_Left}, 19},
      {6, {Qt::Key_Left, Qt::Key_Right}, 6},
      {2, {Qt::Key_Left, Qt::Key_Down, Qt::Key_Left}, 16},
      {17, {Qt::Key_Right, Qt::Key_Right}, 4},
  };
  // Columns of blocks 0 to 7, 9 to 11 and 13 to 20, each with its line end after it.
  FillPassage({8, 3, 8});
  m_doc.RecalcLayout(nullptr);
  m_view.OnUpdate(nullptr, 0, nullptr);
  for (const Case& c : cases) {
    Caret().m_bKeepX = 0;  // a caret put anew, as a click puts it
    PutCaret(c.from);
    for (Qt::Key key : c.keys) Key(key);
    EXPECT_EQ(Root().IndexOfChild(Caret().m_pCaretNode), c.to) << c.from << " " << c.keys.size();
  }
}

// The passage's view opens the input method, in the in-place window as in its own: the desktop's
// is told once the view has the keyboard, so that kanji can be typed at once.
class OrvikViewImeTest : public OrvikViewFixture {
 protected:
  void SetUp() override {
    OrvikViewFixture::SetUp();
    CQtInputMethod::Instance().SetSwitch([this](bool bOpen, const auto& done) {
      m_switches.push_back(bOpen);
      done(true);
    });
  }
  void TearDown() override {
    CQtInputMethod::Instance().SetSwitch(SwitchDesktopIme);
    OrvikViewFixture::TearDown();
  }
  std::vector<bool> m_switches;
};

TEST_F(OrvikViewImeTest, ThePassageOpensTheInputMethod) {
  Show(QSize(300, 700));
  ASSERT_TRUE(QTest::qWaitFor([this] { return !m_switches.empty(); }, 5000));
  EXPECT_EQ(m_switches, std::vector<bool>{true});
}

}  // namespace
