// A kunten object copied with the whole part and pasted at the end of its line: the pasted
// object's frame opens a line of its own after the object copied, and stands apart from it.

#include <string>
#include <vector>

#include "app/doc/VorelCntrItem.h"
#include "elements/EditObject.h"
#include "model/HiddenPointsNode.h"
#include "tests/app/ViewFixture.h"
#include "tests/support/RectRelations.h"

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

}  // namespace
