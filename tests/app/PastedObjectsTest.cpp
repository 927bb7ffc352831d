// A kunten object copied with the whole part and pasted at the end of its line: the pasted
// object's frame opens a line of its own after the object copied, and stands apart from it.
// The same with a passage inserted from its file, pasted where the user puts the caret.

#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

#include <string>
#include <tuple>
#include <vector>

#include "app/desktop/VorelApp.h"
#include "app/doc/VorelCntrItem.h"
#include "elements/EditObject.h"
#include "model/HiddenPointsNode.h"
#include "platform/ClassStore.h"
#include "tests/app/ViewFixture.h"
#include "tests/support/FakeOleServer.h"
#include "tests/support/LayoutAudit.h"
#include "tests/support/RectRelations.h"
#include "ui/InsertObjectDlg.h"
#include "ui/ModalDialog.h"

namespace {

class PastedObjectsTest : public ViewFixture, public ::testing::WithParamInterface<bool> {
 protected:
  // A passage of 40 blocks as the kunten editor gives it: 150 mm along its line, 24 mm across.
  CEditObject* NewPassage() {
    auto* object = new CEditObject;
    object->m_rcInk = RECT{0, 0, 15000, 2400};
    auto* item = new CVorelCntrItem(&m_doc);
    item->CreateFromData("Orvik.Document", {'n', 'a', 't'}, SIZE{2400, 15000}, {});
    object->SetItem(item);
    return object;
  }
  // The index in the first part of the child that is or holds the object.
  int IndexHolding(const CEditObject* object) {
    for (int i = 0; i < FirstPart()->GetChildCount(); ++i) {
      CEditNode* child = FirstPart()->GetEditChildAt(i);
      if (child == object || (child && child->FindDescendant(NTYPE_EDITOBJECT) == object)) return i;
    }
    return -1;
  }
  std::vector<CEditObject*> Objects() {
    std::vector<CEditObject*> objects;
    for (int i = 0; i < FirstPart()->GetChildCount(); ++i)
      if (auto* object = dynamic_cast<CEditObject*>(FirstPart()->GetEditChildAt(i)->FindDescendant(NTYPE_EDITOBJECT)))
        objects.push_back(object);
    return objects;
  }
  bool LineEndBetween(int from, int to) {
    for (int i = from + 1; i < to; ++i)
      if (FirstPart()->GetEditChildAt(i)->m_nType & NT_LINEBREAK) return true;
    return false;
  }
};

// The caret after the object stands before the part's hidden points node and its line end:
// that is no line start, however the points node answers a hit.
TEST_P(PastedObjectsTest, AnObjectPastedAtTheEndOfTheLineOfTheOneCopiedStandsAfterIt) {
  MakeSheet(GetParam());
  CEditObject* copied = NewPassage();
  FirstPart()->InsertChild(0, copied);
  m_view.OnUpdate(nullptr, 0, nullptr);
  m_view.OnEditSelectAll();
  m_view.OnEditCopy();
  m_view.GetCaret().ClearSelection();
  m_view.SetCaretNode(PastHiddenPoints(copied->GetNextSibling()));
  m_view.OnEditPaste();
  m_view.OnUpdate(nullptr, 0, nullptr);
  const std::vector<CEditObject*> objects = Objects();
  ASSERT_EQ(objects.size(), 2u);
  ASSERT_EQ(objects[0], copied);
  const int first = IndexHolding(copied);
  const int pasted = IndexHolding(objects[1]);
  EXPECT_LT(first, pasted);
  EXPECT_TRUE(LineEndBetween(first, pasted));
  EXPECT_FALSE(Overlap(copied->m_rcInk, objects[1]->m_rcInk));
}

INSTANTIATE_TEST_SUITE_P(BothDirections, PastedObjectsTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Vertical" : "Horizontal"); });

// Where the user puts the caret after the copy.
enum class CaretPlace { ClickBelowTheObject, ClickBesideTheObject, EnterAfterTheObject, PartEnd, NextPart };

// The writing direction, and where the caret goes.
class PastedPassageTest : public ViewFixture, public ::testing::WithParamInterface<std::tuple<bool, CaretPlace>> {
 protected:
  PastedPassageTest() : m_savedConfig(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    CClassStore store;
    GetVorelApp()->RegisterOrvikServer(store);
    // Two lines of 20 blocks as the kunten editor reports them for a vertical sheet: 24 mm wide,
    // 150 mm long.
    m_server.m_hiddenExtent = SIZE{2400, 15000};
  }
  ~PastedPassageTest() override { qputenv("XDG_CONFIG_HOME", m_savedConfig); }

  CEditObject* InsertPassageFromFile() {
    QFile file(m_dir.filePath("passage.qvh"));
    if (!file.open(QIODevice::WriteOnly)) return nullptr;
    file.write("<fo:root/>");
    file.close();
    const QString path = file.fileName();
    CScriptedDialogs script([path](CModalDialog& opened) {
      auto& dialog = dynamic_cast<CInsertObjectDlg&>(opened);
      dialog.GetFileButton()->setChecked(true);
      dialog.GetFileEdit()->setText(path);
      EXPECT_TRUE(dialog.PressOK());
    });
    if (!m_view.InsertObjectInline()) return nullptr;
    m_view.OnUpdate(nullptr, 0, nullptr);
    return dynamic_cast<CEditObject*>(FirstPart()->FindDescendant(NTYPE_EDITOBJECT));
  }
  // A click at a point of the sheet, in its units.
  void ClickAt(POINT point) {
    m_view.DocToClient(&point);
    QTest::mouseClick(m_view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(point.x, point.y));
  }
  // Past the object's end along its line, or past its side across it.
  void PutCaret(CaretPlace place, const RECT& object) {
    const LONG middle = (object.top + object.bottom) / 2;
    switch (place) {
      case CaretPlace::ClickBelowTheObject:
        return ClickAt(POINT{object.right + 500, middle});
      case CaretPlace::ClickBesideTheObject:
        return ClickAt(POINT{(object.left + object.right) / 2, object.bottom + 300});
      case CaretPlace::EnterAfterTheObject:
        ClickAt(POINT{object.right + 500, middle});
        return Key(Qt::Key_Return);
      case CaretPlace::PartEnd:
        m_view.GetCaret().ClearSelection();
        return m_view.SetCaretNode(FirstPart()->GetLastCaretChild());
      case CaretPlace::NextPart:
        m_view.GetCaret().ClearSelection();
        return m_view.SetCaretNode(Part(1)->GetFirstCaretChild());
    }
  }
  static std::vector<const CEditObject*> ObjectsIn(const CEditNode& node) {
    std::vector<const CEditObject*> objects;
    if (const auto* object = dynamic_cast<const CEditObject*>(&node)) objects.push_back(object);
    for (int i = 0; i < node.GetChildCount(); ++i)
      for (const CEditObject* inner : ObjectsIn(*node.GetEditChildAt(i))) objects.push_back(inner);
    return objects;
  }
  static void ExpectTwoApart(const CEditNode& root) {
    const std::vector<const CEditObject*> objects = ObjectsIn(root);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_FALSE(Overlap(objects[0]->m_rcInk, objects[1]->m_rcInk));
  }

  QTemporaryDir m_config;
  QByteArray m_savedConfig;
  CFakeOleServer m_server{"Orvik.Document"};
};

// A passage inserted from its file, the part copied whole and pasted where the caret was put:
// the two objects stand apart on the screen, on every printed page, and in the sheet saved and
// opened again.
TEST_P(PastedPassageTest, TheCopyStandsApartFromTheObjectCopied) {
  MakeSheet(std::get<0>(GetParam()), 0, QSize(1400, 1000));
  const CEditObject* copied = InsertPassageFromFile();
  ASSERT_TRUE(copied);
  m_view.OnEditSelectAll();
  m_view.OnEditCopy();
  PutCaret(std::get<1>(GetParam()), copied->m_rcInk);
  m_view.OnEditPaste();
  m_view.OnUpdate(nullptr, 0, nullptr);
  ExpectTwoApart(Root());
  EXPECT_EQ(DifferenceWhenReopened(QStringLiteral("reopened")), "");
  CLayoutAudit audit(Root());
  EXPECT_EQ(audit.Faults(), "");
  ExpectTwoApart(Root());
}

std::string PlaceName(const ::testing::TestParamInfo<std::tuple<bool, CaretPlace>>& info) {
  static const char* const kNames[] = {"ClickBelowTheObject", "ClickBesideTheObject", "EnterAfterTheObject",
                                       "PartEnd", "NextPart"};
  return std::string(std::get<0>(info.param) ? "Vertical" : "Horizontal") + kNames[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(EveryCaretPlace, PastedPassageTest,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(CaretPlace::ClickBelowTheObject,
                                                              CaretPlace::ClickBesideTheObject,
                                                              CaretPlace::EnterAfterTheObject, CaretPlace::PartEnd,
                                                              CaretPlace::NextPart)),
                         PlaceName);

}  // namespace
