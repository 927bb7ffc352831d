#include <QGuiApplication>
#include <QInputMethod>

#include <string>
#include <vector>

#include "platform/DesktopImeSwitch.h"
#include "platform/QtInputMethod.h"
#include "tests/app/ViewFixture.h"
#include "tests/support/ConvertingComposition.h"

namespace {

// Either writing direction: typing moves the caret forward along the line, the key before it
// brings it back.
class VorelViewImeTest : public ViewFixture, public ::testing::WithParamInterface<bool> {
 protected:
  static QRectF CursorRectangle() { return QGuiApplication::inputMethod()->cursorRectangle(); }
  // How far along the line the rectangle lies.
  qreal Along(const QRectF& rect) const { return GetParam() ? rect.top() : rect.left(); }
};

// The input method hears of every caret move, by typing and by keys, and its cursor rectangle
// stands where the caret is, so that the candidate window follows the caret. A rectangle
// without width or height counts as none: the input method would leave its window where it
// was, so typing at a line's end must answer one too.
TEST_P(VorelViewImeTest, EveryCaretMoveTellsTheInputMethodWhereTheCursorIs) {
  MakeSheet(GetParam(), 1);
  m_view.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m_view));
  m_view.setFocus();
  ASSERT_EQ(QGuiApplication::focusObject(), &m_view);
  m_view.SetCaretNode(FirstPart()->GetEditChildAt(FirstPart()->GetChildCount() - 1));
  m_view.UpdateCaret(TRUE);
  int nChanges = 0;
  QObject::connect(QGuiApplication::inputMethod(), &QInputMethod::cursorRectangleChanged, &m_view,
                   [&nChanges] { ++nChanges; });
  const QRectF start = CursorRectangle();
  EXPECT_TRUE(start.isValid());
  EXPECT_TRUE(QRectF(m_view.rect()).contains(start.topLeft())) << start.x() << "," << start.y();

  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("あ"));
  QCoreApplication::sendEvent(&m_view, &commit);
  EXPECT_GT(nChanges, 0);
  const QRectF typed = CursorRectangle();
  EXPECT_TRUE(typed.isValid());
  EXPECT_GT(Along(typed), Along(start));

  nChanges = 0;
  Key(GetParam() ? Qt::Key_Up : Qt::Key_Left);
  EXPECT_GT(nChanges, 0);
  EXPECT_EQ(Along(CursorRectangle()), Along(start));
}

// The segment being converted is drawn on the input method's highlight, apart from the rest of
// the composition, and the input method's cursor rectangle lies on it, so that its candidates
// open beside that segment and not at the end of the composition.
TEST_P(VorelViewImeTest, TheConvertedSegmentIsMarkedAndTheCursorLiesOnIt) {
  MakeSheet(GetParam(), 1);
  m_view.SetCaretNode(FirstPart()->GetEditChildAt(1));
  m_view.UpdateCaret(TRUE);
  QInputMethodEvent event = ConvertingComposition();
  QCoreApplication::sendEvent(&m_view, &event);
  const QRect cursor = static_cast<QWidget&>(m_view).inputMethodQuery(Qt::ImCursorRectangle).toRect();
  ExpectCursorOnSegment(cursor.translated(-m_view.viewport()->pos()),
                        PixelsOf(Grab(), CONVERTING_COMPOSITION::kHighlight), GetParam());
}

// A sheet shown opens the input method: the desktop's is told once the view has the keyboard,
// so that kanji can be typed at once.
TEST_P(VorelViewImeTest, ShowingASheetSwitchesTheInputMethodOn) {
  std::vector<bool> switches;
  CQtInputMethod::Instance().SetSwitch([&switches](bool bOpen, const auto& done) {
    switches.push_back(bOpen);
    done(true);
  });
  MakeSheet(GetParam(), 1);
  m_view.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m_view));
  m_view.setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&switches] { return !switches.empty(); }, 5000));
  EXPECT_EQ(switches, std::vector<bool>{true});
  EXPECT_TRUE(m_view.IsImeOpen());
  CQtInputMethod::Instance().SetSwitch(SwitchDesktopIme);
}

INSTANTIATE_TEST_SUITE_P(BothDirections, VorelViewImeTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Vertical" : "Horizontal");
                         });

}  // namespace
