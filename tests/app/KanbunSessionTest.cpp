// Sessions of the built kunten editor on a kanbun object of a vertical sheet, from the sheet's
// side: what the sheet holds, shows and marks once a session ends (skipped where the editor is
// not built).

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include "app/doc/VorelCntrItem.h"
#include "elements/EditObject.h"
#include "elements/EditPrint.h"
#include "platform/OleLocalServer.h"
#include "platform/OleServerSession.h"
#include "platform/OleServerLink.h"
#include "model/Units.h"
#include "tests/app/QuestionNumberLook.h"
#include "tests/app/ViewFixture.h"
#include "tests/support/TestImages.h"
#include "tests/support/TestPaths.h"

namespace {

bool WaitFor(const std::function<bool()>& done, int ms = 15000) {
  QDeadlineTimer deadline(ms);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

class KanbunSessionTest : public ViewFixture {
 protected:
  void SetUp() override {
    if (!QFileInfo(QString::fromStdString(BuildPath("Orvik"))).isExecutable()) GTEST_SKIP() << "Orvik is not built";
    RegisterOleServer("Orvik.Document", &m_kunten);
    MakeSheet(true);
  }
  void TearDown() override {
    if (m_pItem) m_pItem->Release();
    RegisterOleServer("Orvik.Document", nullptr);
  }

  // A kanbun object at the start of the first part, with the passage, extent and picture that
  // the editor drew for it, sized as its extent gives.
  void AddKanbunObject() {
    QFile fragment(QString::fromStdString(DataPath("fragments/kanbun.xml")));
    ASSERT_TRUE(fragment.open(QIODevice::ReadOnly));
    const QByteArray passage = fragment.readAll();
    m_pObject = new CEditObject;
    m_pItem = new CVorelCntrItem(&m_doc);
    m_pItem->CreateFromData("Orvik.Document", std::vector<BYTE>(passage.begin(), passage.end()), SIZE{1000, 1000}, {});
    m_pObject->SetItem(m_pItem);
    FirstPart()->InsertChild(0, m_pObject);
    ASSERT_TRUE(m_pItem->DoVerb(OLEIVERB_HIDE, &m_view));
    m_view.OnUpdate(nullptr, 0, nullptr);
    m_doc.SetModifiedFlag(FALSE);
  }
  void StartInPlace() {
    ASSERT_TRUE(m_pItem->DoVerb(OLEIVERB_PRIMARY, &m_view)) << m_kunten.GetLastError();
    ASSERT_TRUE(m_pItem->IsInPlaceActive());
  }
  bool Ended() { return WaitFor([&] { return !m_pItem->IsInPlaceActive() && !m_kunten.FindSession(m_pItem); }); }
  // The node's rectangle as a layout from scratch places it.
  RECT FreshLayoutRect() {
    const RECT kept = m_pObject->m_rcInk;
    m_doc.GetPrint()->SetNeedsMeasure(TRUE);
    m_view.OnUpdate(nullptr, 0, nullptr);
    const RECT fresh = m_pObject->m_rcInk;
    m_pObject->m_rcInk = kept;
    return fresh;
  }
  // Dark pixels of the sheet inside the node's place.
  int InkInNode() {
    const QImage shown = Grab();
    CRect box(m_pObject->m_rcInk);
    m_view.DocToClientRect(&box);
    box.NormalizeRect();
    return DarkPixels(shown, QRect(box.left, box.top, box.Width(), box.Height()), 128);
  }

  COleLocalServer m_kunten{BuildPath("Orvik")};
  CEditObject* m_pObject = nullptr;
  CVorelCntrItem* m_pItem = nullptr;
};

// Keys the started editor plays once its view has the focus (tests/support/keyscript).
class CKeyScript {
 public:
  explicit CKeyScript(const char* steps) {
    for (const char* name : kNames) m_saved.push_back(qgetenv(name));
    qputenv("QT_QPA_GENERIC_PLUGINS", "keyscript");
    qputenv("QT_PLUGIN_PATH", QByteArray::fromStdString(BuildPath("tests/plugins")));
    qputenv("QR_KEY_SCRIPT", steps);
  }
  ~CKeyScript() {
    for (size_t i = 0; i < m_saved.size(); ++i) {
      if (m_saved[i].isNull())
        qunsetenv(kNames[i]);
      else
        qputenv(kNames[i], m_saved[i]);
    }
  }

 private:
  static constexpr const char* kNames[] = {"QT_QPA_GENERIC_PLUGINS", "QT_PLUGIN_PATH", "QR_KEY_SCRIPT"};
  std::vector<QByteArray> m_saved;
};

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The server moves its window away from the item's place while the passage is edited; once the
// session ends, the node stands in its line again at the size of its extent, and the sheet
// shows the new picture there.
TEST_F(KanbunSessionTest, AnItemTheServerMovedComesBackIntoItsLineWithTheNewPicture) {
  AddKanbunObject();
  StartInPlace();
  ASSERT_TRUE(WaitFor([&] { return !m_pItem->GetPicture().empty(); }));
  CRect away(m_pObject->m_rcInk);
  m_view.DocToClientRect(&away);
  away.NormalizeRect();
  away.OffsetRect(-300, 40);
  ASSERT_TRUE(m_pItem->OnChangeItemPosition(away));  // as the server's position line does
  m_pItem->Close();
  ASSERT_TRUE(Ended());
  SIZE extent{};
  ASSERT_TRUE(m_pItem->GetExtent(&extent));
  const RECT shown = m_pObject->m_rcInk;
  // Turned on a vertical sheet, in the whole millimetres the sheet keeps.
  EXPECT_EQ(shown.right - shown.left, extent.cy / 100 * 100);
  EXPECT_EQ(shown.bottom - shown.top, extent.cx / 100 * 100);
  EXPECT_TRUE(SameRect(shown, FreshLayoutRect()));
  EXPECT_GT(InkInNode(), 20);
  EXPECT_TRUE(m_doc.IsModified());
  Grab().save(QString::fromStdString(BuildPath("kanbun-session-after.png")));
}

// "山川" typed in the editor (UTF-8 in the script).
constexpr char kTyped[] = "type:\xe5\xb1\xb1\xe5\xb7\x9d";
// Each kanji typed is a kanbun block of its own; the passage holds them in the ANSI code page.
bool HoldsTyped(const std::vector<BYTE>& native) {
  const std::string text(native.begin(), native.end());
  return text.find("\x8e\x52") != std::string::npos && text.find("\x90\xec") != std::string::npos;
}

// However the in-place session ends (Esc, the close box, or a click elsewhere in the sheet,
// which deactivates the object), what was typed comes back: the item's data and picture are new
// and the sheet is modified.
class KanbunSessionEndTest : public KanbunSessionTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(KanbunSessionEndTest, TypedInPlaceComesBack) {
  AddKanbunObject();
  const std::vector<BYTE> picture = m_pItem->GetPicture();
  const std::string end = GetParam();
  {
    CKeyScript keys((std::string(kTyped) + "|" + end).c_str());
    StartInPlace();
  }
  if (end.empty()) {
    ASSERT_TRUE(WaitFor([&] { return HoldsTyped(m_pItem->GetNativeData()); }));
    QTest::mouseClick(m_view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 300));
  }
  ASSERT_TRUE(Ended());
  EXPECT_TRUE(HoldsTyped(m_pItem->GetNativeData()));
  EXPECT_NE(m_pItem->GetPicture(), picture);
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_GT(InkInNode(), 20);
}

INSTANTIATE_TEST_SUITE_P(Ends, KanbunSessionEndTest, ::testing::Values("key:Escape", "close", ""), [](const auto& info) {
  const std::string end = info.param;
  return end.empty() ? std::string("ClickOutside") : end == "close" ? std::string("CloseBox") : std::string("Escape");
});

// A session without edits, ended by Esc or the close box, hands back the same data: the sheet
// stays unmodified.
TEST_F(KanbunSessionTest, WithoutEditsTheSheetStaysUnmodified) {
  for (const char* end : {"key:Escape", "close"}) {
    SCOPED_TRACE(end);
    if (!m_pItem) AddKanbunObject();
    const std::vector<BYTE> native = m_pItem->GetNativeData();
    {
      CKeyScript keys(end);
      StartInPlace();
    }
    ASSERT_TRUE(Ended());
    EXPECT_EQ(m_pItem->GetNativeData(), native);
    EXPECT_FALSE(m_doc.IsModified());
  }
}

// The own window: 更新 (Ctrl+S) sends the passage while the window stays; closed without
// edits, it sends the same data and the sheet stays unmodified.
TEST_F(KanbunSessionTest, OwnWindowUpdatesAndClosesWithTheSameData) {
  AddKanbunObject();
  {
    CKeyScript keys("close");
    ASSERT_TRUE(m_pItem->DoVerb(OLEIVERB_OPEN, &m_view));
  }
  ASSERT_TRUE(Ended());
  const std::vector<BYTE> native = m_pItem->GetNativeData();
  EXPECT_FALSE(m_doc.IsModified());
  {
    CKeyScript keys((std::string(kTyped) + "|key:Ctrl+S").c_str());
    ASSERT_TRUE(m_pItem->DoVerb(OLEIVERB_OPEN, &m_view));
  }
  ASSERT_TRUE(WaitFor([&] { return HoldsTyped(m_pItem->GetNativeData()); }));
  EXPECT_NE(m_kunten.FindSession(m_pItem), nullptr);
  EXPECT_TRUE(m_doc.IsModified());
  m_pItem->Close();
  ASSERT_TRUE(Ended());
  EXPECT_TRUE(HoldsTyped(m_pItem->GetNativeData()));
  EXPECT_NE(m_pItem->GetNativeData(), native);
}

// A resize of the in-place window asks the sheet for a new rectangle: the node takes it.
TEST_F(KanbunSessionTest, AResizedWindowGivesTheNodeANewRectangle) {
  AddKanbunObject();
  const RECT before = m_pObject->m_rcInk;
  {
    CKeyScript keys("grow:40x60");
    StartInPlace();
  }
  ASSERT_TRUE(WaitFor([&] { return !SameRect(m_pObject->m_rcInk, before); }));
  CRect shown(m_pObject->m_rcInk);
  m_view.DocToClientRect(&shown);
  shown.NormalizeRect();
  CRect was(before);
  m_view.DocToClientRect(&was);
  was.NormalizeRect();
  EXPECT_GE(shown.Width(), was.Width() + 40);
  EXPECT_GE(shown.Height(), was.Height() + 60);
  EXPECT_TRUE(m_doc.IsModified());
  m_pItem->Close();
  ASSERT_TRUE(Ended());
}

// The numbers of the part the object stands in, one before the text and one after its second
// character, in a bracketed style that inks well: what they show stays the same while the
// object is edited in place, when its new passage comes back, and after the session.
TEST_F(KanbunSessionTest, QuestionNumbersKeepTheirSizeThroughASession) {
  SetDefaultHeight(PointsToHimetric(14, 0));
  MakeSheet(true, 1);
  AddKanbunObject();
  for (int index : {1, 4}) {
    m_view.GetCaret().ClearSelection();
    m_view.SetCaretNode(FirstPart()->GetEditChildAt(index));
    m_view.OnInsertDmonno();
  }
  Root().SetAllMajorNumberFormat(9);
  m_view.OnUpdate(nullptr, 0, nullptr);
  const std::vector<NUMBER_LOOK> shown = NumberLooks(m_view, FirstPart());
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_TRUE(shown[0].bInkInside) << shown[0];
  EXPECT_EQ(shown[1], shown[0]);
  {
    CKeyScript keys(kTyped);
    StartInPlace();
  }
  ASSERT_TRUE(WaitFor([&] { return HoldsTyped(m_pItem->GetNativeData()); }));
  m_view.OnUpdate(nullptr, 0, nullptr);
  EXPECT_EQ(NumberLooks(m_view, FirstPart()), shown) << "during the session";
  m_pItem->Close();
  ASSERT_TRUE(Ended());
  EXPECT_EQ(NumberLooks(m_view, FirstPart()), shown) << "after the session";
}

}  // namespace
