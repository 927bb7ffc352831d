/*
 * Exercises CEditObject, the node that holds an embedded item, through measuring, arranging,
 * drawing, ownership and archiving. The fixture drives Measure, Arrange and Draw with zeroed
 * parameters and a recording device context, so sizes and drawn calls can be compared exactly.
 * Measure takes the size from m_rcInk, and Arrange then moves that rectangle to the given place,
 * which is where Draw puts the item. The archive tests store a node, load it into a new one and
 * store it again, expecting the same bytes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "elements/EditObject.h"
#include "elements/EditObjectItem.h"
#include "model/CoordMapper.h"
#include "model/EditSentence.h"
#include "model/NodeTypes.h"
#include "tests/support/Bytes.h"
#include "tests/support/CompoundFileMaker.h"
#include "tests/support/RecordingBackend.h"

namespace {

// An item that tells when it is deleted.
class CWatchedItem : public CEditObjectItem {
 public:
  // The flag must outlive the item, because the destructor writes through this pointer.
  explicit CWatchedItem(bool* pDeleted) : m_pDeleted(pDeleted) {
    CreateFromData("Orvik.Document", {'k'}, SIZE{4000, 3000}, {});
  }
  ~CWatchedItem() override { *m_pDeleted = true; }
  bool* m_pDeleted;
};

class EditObjectTest : public ::testing::Test {
 protected:
  void Measure(CEditObject& node) {
    // The zeroed parameter gives no line width; the thin box test calls Measure itself to set one.
    EDIT_LAYOUT_PARAM param{};
    node.Measure(&m_dc, &m_mapper, &param);
  }
  void Arrange(CEditObject& node, int x, int y) {
    EDIT_LAYOUT_PARAM param{};
    param.nX = x;
    param.nY = y;
    node.Arrange(&param, 0);
  }
  void Draw(CEditObject& node) {
    EDIT_LAYOUT_PARAM param{};
    node.Draw(&m_dc, &m_mapper, &param);
  }

  CRecordingDC m_dc;
  CCoordMapper m_mapper;
  bool m_bDeleted = false;
};

// Returns a raw pointer that nobody owns yet; callers hand it to SetItem, after which the node
// deletes it.
CEditObjectItem* NewItem() {
  auto* item = new CEditObjectItem;
  item->CreateFromData("Orvik.Document", {'<', 'k', '/', '>'}, SIZE{4000, 3000}, {});
  return item;
}

std::unique_ptr<CEditObject> Reload(const Bytes& bytes) {
  // Serialize is called directly, with no class record in front, so the node must exist before
  // loading. If loading throws, the unique_ptr frees the half-loaded node.
  auto loaded = std::make_unique<CEditObject>();
  LoadBytes(bytes, [&](CArchive& ar) { loaded->Serialize(ar); });
  return loaded;
}

Bytes Store(CEditObject& node) {
  return StoreBytes([&](CArchive& ar) { node.Serialize(ar); });
}

}  // namespace

TEST_F(EditObjectTest, WithoutItemMeasuresAndDrawsNothing) {
  CEditObject node;
  EXPECT_EQ(node.m_nType, NTYPE_EDITOBJECT);
  // A usable ink rectangle and odd sizes are set beforehand, so the test can tell that Measure
  // returns without touching them when there is no item.
  node.m_rcInk = RECT{0, 0, 4000, 3000};
  node.m_nWidth = 7;
  node.m_nHeight = 9;
  Measure(node);
  EXPECT_EQ(node.m_nWidth, 7);
  EXPECT_EQ(node.m_nHeight, 9);
  m_dc.SetTextAlign(TA_BASELINE | TA_CENTER);
  Draw(node);
  EXPECT_TRUE(m_dc.Recorder().Calls().empty());
  EXPECT_EQ(m_dc.GetTextAlign(), TA_BASELINE | TA_CENTER);
}

TEST_F(EditObjectTest, MeasuresItsInkRectangleAndIsPlacedAtItsTopLeft) {
  CEditObject node;
  node.SetItem(NewItem());
  node.m_rcInk = RECT{0, 0, 4000, 3000};
  Measure(node);
  EXPECT_EQ(node.m_nWidth, 4000);
  EXPECT_EQ(node.m_nHeight, 3000);
  // Ascent and centre are both half the height, 3000 / 2 = 1500, so the object sits centred on its
  // line.
  EXPECT_EQ(node.m_nAscent, 1500);
  EXPECT_EQ(node.m_nCenter, 1500);
  Arrange(node, 700, 900);
  EXPECT_EQ(CRect(node.m_rcInk), CRect(700, 900, 4700, 3900));

  // The item draws into the mapped rectangle (96 pixels an inch), and the alignment comes back.
  m_dc.SetTextAlign(TA_BASELINE);
  Draw(node);
  ASSERT_FALSE(m_dc.Recorder().Lines().empty());
  // Units are hundredths of a millimetre, 2540 to the inch: 700 * 96 / 2540 = 26.5 gives 26, 900
  // gives 34, 4700 gives 177.6 and so 178, and 3900 gives 147.
  EXPECT_EQ(m_dc.Recorder().Lines()[0], "Rectangle 26,34 178,147");
  EXPECT_EQ(m_dc.GetTextAlign(), TA_BASELINE);
}

// A damaged record's ink rectangle (the fuzzer's case: edges of opposite signs near the type's
// ends) gives a size between a millimetre and a metre, in its proportions, without overflow,
// and places within range.
TEST_F(EditObjectTest, ADamagedInkRectangleGivesABoundedSize) {
  struct CASE {
    RECT ink;
    LONG width, height;
  };
  // The first width is 1768453231 + 1610608830 = 3379062061, more than a 32-bit LONG holds. It is
  // capped at 100000, and the height of 3000 shrinks in proportion to less than 1, then is raised
  // to 100. The last two rectangles are reversed, and their negative extents give the minimum of
  // 100 on both sides.
  const CASE cases[] = {
      {{-1610608830, 0, 1768453231, 3000}, 100000, 100},
      {{0, INT_MIN, 4000, INT_MAX}, 100, 100000},
      {{4000, 3000, 0, 0}, 100, 100},
      {{INT_MAX, INT_MAX, INT_MIN, INT_MIN}, 100, 100},
  };
  for (const CASE& c : cases) {
    CEditObject node;
    node.SetItem(NewItem());
    node.m_rcInk = c.ink;
    Measure(node);
    EXPECT_EQ(node.m_nWidth, c.width) << c.ink.left << "," << c.ink.right;
    EXPECT_EQ(node.m_nHeight, c.height) << c.ink.top << "," << c.ink.bottom;
    Arrange(node, 700, 900);
    EXPECT_EQ(CRect(node.m_rcInk), CRect(700, 900, 700 + c.width, 900 + c.height));
  }
}

// A long thin box, as a passage of thousands of blocks whose extent its server capped, shrunk
// to a metre and into its line keeps a millimetre on its thin side: it draws, and the sheet,
// which keeps whole millimetres, reopens it so.
TEST_F(EditObjectTest, AThinBoxShrunkIntoItsLineKeepsAMillimetre) {
  struct CASE {
    RECT ink;
    LONG width, height;
  };
  // In the second case the width ends at the line's 17000 and the height at 6 * 17000 / 1000000 =
  // 0.1, which is raised to 100. The third is under a millimetre on both sides, so each is raised
  // on its own and the proportions are lost.
  const CASE cases[] = {
      {{0, 0, 1, 1000000}, 100, 100000},
      {{0, 0, 1000000, 6}, 17000, 100},
      {{0, 0, 60, 40}, 100, 100},
  };
  for (const CASE& c : cases) {
    CEditObject node;
    node.SetItem(NewItem());
    node.m_rcInk = c.ink;
    EDIT_LAYOUT_PARAM param{};
    param.nWidth = 17000;
    node.Measure(&m_dc, &m_mapper, &param);
    EXPECT_EQ(node.m_nWidth, c.width) << c.ink.right << "x" << c.ink.bottom;
    EXPECT_EQ(node.m_nHeight, c.height) << c.ink.right << "x" << c.ink.bottom;
  }
}

TEST_F(EditObjectTest, SetItemBindsBothWaysAndTheNodeDeletesItsItem) {
  // Declared outside the block, like the fixture's m_bDeleted, since both flags are written while
  // the nodes in the block are destroyed.
  bool firstDeleted = false;
  {
    CEditObject node;
    auto* item = new CWatchedItem(&m_bDeleted);
    EXPECT_EQ(node.SetItem(item), item);
    EXPECT_EQ(node.m_pItem, item);
    EXPECT_EQ(item->m_pObjectNode, &node);
    // Taking another item lets the first go.
    CEditObject other;
    other.SetItem(new CWatchedItem(&firstDeleted));
    other.SetItem(nullptr);
    EXPECT_TRUE(firstDeleted);
    // The first node still holds its item here; only the end of the block destroys the node and
    // the item with it.
    EXPECT_FALSE(m_bDeleted);
  }
  EXPECT_TRUE(m_bDeleted);
}

TEST_F(EditObjectTest, LoadingCreatesAnItemBoundToTheLoadedNode) {
  CEditObject node;
  node.m_strDataFile = "sheet-01.bin";
  node.SetItem(NewItem());
  node.m_rcInk = RECT{0, 0, 4000, 3000};
  const Bytes bytes = Store(node);
  auto loaded = Reload(bytes);
  ASSERT_NE(loaded->m_pItem, nullptr);
  // The back pointer has to name the new node, not the one that was stored.
  EXPECT_EQ(loaded->m_pItem->m_pObjectNode, loaded.get());
  EXPECT_EQ(loaded->m_pItem->GetServerClassName(), "Orvik.Document");
  EXPECT_EQ(loaded->m_strDataFile, "sheet-01.bin");
  EXPECT_EQ(CRect(loaded->m_rcInk), CRect(0, 0, 4000, 3000));
  EXPECT_EQ(Store(*loaded), bytes);
}

TEST_F(EditObjectTest, NodeWithoutItemStoresTheNoItemRecordAndLoadsBackWithoutItem) {
  CEditObject node;
  const Bytes bytes = Store(node);
  // Only the first seven bytes are spelled out; the comparison after reloading covers the rest of
  // the record.
  EXPECT_EQ(ToHex(Bytes(bytes.begin(), bytes.begin() + 7)), "00 51 4F 42 4A 00 00");
  auto loaded = Reload(bytes);
  EXPECT_EQ(loaded->m_pItem, nullptr);
  EXPECT_EQ(Store(*loaded), bytes);
}

TEST_F(EditObjectTest, ForeignItemInsideATreeIsKeptAndTheTreeLoadsOnAfterIt) {
  const Bytes record = MakeForeignItemRecord(MakeCompoundFile("Orvik Document", "Orvik.Document"));
  auto* item = new CEditObjectItem;
  LoadBytes(record, [&](CArchive& ar) { item->Serialize(ar); });
  CEditSentence sentence;
  auto* object = new CEditObject;
  object->SetItem(item);
  sentence.AppendChild(object);
  // This empty node follows the foreign item in the stream, so it loads only if reading the item
  // stopped exactly at its record's end.
  sentence.AppendChild(new CEditObject);
  const Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(&sentence); });

  std::unique_ptr<CObject> loaded;
  LoadBytes(bytes, [&](CArchive& ar) { loaded.reset(ar.ReadObject(RUNTIME_CLASS(CEditSentence))); });
  auto* tree = dynamic_cast<CEditSentence*>(loaded.get());
  ASSERT_NE(tree, nullptr);
  ASSERT_EQ(tree->GetChildCount(), 2);
  auto* first = dynamic_cast<CEditObject*>(tree->GetChildAt(0));
  ASSERT_TRUE(first && first->m_pItem);
  EXPECT_TRUE(first->m_pItem->IsForeign());
  EXPECT_EQ(first->m_pItem->GetServerClassName(), "Orvik.Document");
  EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar.WriteObject(tree); }), bytes);
}

TEST_F(EditObjectTest, DamagedRecordFailsTheLoadCleanly) {
  CEditObject node;
  node.SetItem(NewItem());
  const Bytes good = Store(node);
  // The cuts run from an empty stream to one that lacks just its last byte, so a load that ignored
  // a short tail would show up too.
  for (size_t length : {size_t(0), size_t(1), size_t(5), size_t(20), good.size() - 1}) {
    Bytes cut(good.begin(), good.begin() + long(length));
    EXPECT_THROW(Reload(cut), CArchiveException) << length;
  }
}
