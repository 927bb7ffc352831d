/*
 * Stores, loads, draws and activates COleClientItem objects, with archives in memory and a fake
 * server in place of a real one. Records come in two kinds: the item's own tagged format, which is
 * checked strictly and refused when damaged, and foreign records, which are kept as bytes, drawn
 * as a labelled frame and written back unchanged. The drawing tests read either the recorded calls
 * or the pixels of an image. The session tests follow an item from the loaded state through DoVerb
 * to an active or open one, and back through Close or Release.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <random>

#include "platform/DC.h"
#include "tests/support/TestPaths.h"
#include "platform/OleClientItem.h"
#include "platform/OleDocument.h"
#include "platform/PainterBackend.h"
#include "tests/support/Bytes.h"
#include "tests/support/CompoundFileMaker.h"
#include "tests/support/FakeOleServer.h"
#include "tests/support/PngBytes.h"
#include "tests/support/RecordingBackend.h"

namespace {

// A dark blue bar inside a white border of two pixels. Its shape of 3 to 1 matches the extent of
// 3000 x 1000 that the tests give with it.
Bytes SamplePng() {
  QImage image(30, 10, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.fillRect(2, 2, 26, 6, Qt::darkBlue);
  return PngBytesOf(image);
}

Bytes Store(COleClientItem& item) {
  return StoreBytes([&](CArchive& ar) { item.Serialize(ar); });
}

void Load(COleClientItem& item, const Bytes& bytes) {
  LoadBytes(bytes, [&](CArchive& ar) { item.Serialize(ar); });
}

// Overrides the two notifications with empty bodies, so items can belong to a document that has no
// views to update and no modified state to keep.
class CTestDocument : public COleDocument {
 public:
  void UpdateAllViews(CView*, LPARAM, CObject*) override {}
  void SetModifiedFlag(BOOL) override {}
};

}  // namespace

TEST(OleClientItemTest, RecordIsTaggedVersionedAndRoundTripsByteForByte) {
  COleClientItem item;
  item.CreateFromData("Orvik.Document", {'<', 'k', '/', '>'}, SIZE{3000, 1000}, {0x89, 'P'});
  Bytes bytes = Store(item);
  // In order: four tag bytes, version 1 in two bytes, the name's length 0E (14) and the name, the
  // aspect in four bytes, the width B8 0B (3000) and height E8 03 (1000), then native data and
  // picture, each behind a four-byte length. Numbers have their low byte first. Changing this
  // layout makes stored records unreadable.
  EXPECT_EQ(ToHex(bytes),
            "51 4F 42 4A 01 00 0E 4F 72 76 69 6B 2E 44 6F 63 75 6D 65 6E 74 01 00 00 00 "
            "B8 0B 00 00 E8 03 00 00 04 00 00 00 3C 6B 2F 3E 02 00 00 00 89 50");

  COleClientItem loaded;
  Load(loaded, bytes);
  EXPECT_FALSE(loaded.IsForeign());
  EXPECT_EQ(loaded.GetServerClassName(), "Orvik.Document");
  EXPECT_EQ(loaded.GetNativeData(), Bytes({'<', 'k', '/', '>'}));
  EXPECT_EQ(loaded.GetItemState(), UINT(COleClientItem::loadedState));
  SIZE extent{};
  ASSERT_TRUE(loaded.GetExtent(&extent));
  EXPECT_EQ(extent.cx, 3000);
  EXPECT_EQ(extent.cy, 1000);
  EXPECT_EQ(Store(loaded), bytes);
}

TEST(OleClientItemTest, NoItemRecordIsReadOnlyWhereItStands) {
  // The marker for no item is the same tag with version 0, so a reader must look at both before it
  // can tell the marker from an item.
  Bytes marker = StoreBytes([](CArchive& ar) { COleClientItem::StoreNoItem(ar); });
  EXPECT_EQ(ToHex(marker), "51 4F 42 4A 00 00");
  LoadBytes(marker, [](CArchive& ar) {
    EXPECT_TRUE(COleClientItem::LoadNoItem(ar));
    EXPECT_EQ(ar.GetRemaining(), 0u);
  });

  COleClientItem item;
  item.CreateFromData("Orvik.Document", {}, SIZE{10, 10}, {});
  Bytes record = Store(item);
  LoadBytes(record, [&](CArchive& ar) {
    // On a real item LoadNoItem answers false and leaves the archive where it was. That lets a
    // caller ask first and then call Serialize on the same archive, as is done here.
    EXPECT_FALSE(COleClientItem::LoadNoItem(ar));
    EXPECT_EQ(ar.GetRemaining(), record.size());
    COleClientItem loaded;
    loaded.Serialize(ar);
    EXPECT_EQ(loaded.GetServerClassName(), "Orvik.Document");
  });
}

TEST(OleClientItemTest, DamagedRecordsFailCleanlyAndLeaveTheItemAlone) {
  COleClientItem item;
  item.CreateFromData("Orvik.Document", {1, 2, 3}, SIZE{3000, 1000}, {4, 5});
  const Bytes good = Store(item);
  // Every cut of the record runs out of data.
  for (size_t length = 0; length < good.size(); ++length) {
    COleClientItem loaded;
    Bytes cut(good.begin(), good.begin() + long(length));
    EXPECT_THROW(Load(loaded, cut), CArchiveException) << length;
    // A cut of 21 bytes or more contains the whole class name, yet the name must stay empty: a
    // load that fails part way may not leave what it has read in the item.
    EXPECT_TRUE(loaded.GetServerClassName().empty()) << length;
  }
  struct {
    const char* what;
    // Offsets into the stored record: the version at 4, the aspect at 21 after the 14-letter name,
    // the width at 25 to 28, the native length at 33 to 36 and the picture length at 40 to 43.
    // Writing to 28, 36 or 43 changes the highest byte, which makes the width negative or a length
    // far greater than the record.
    size_t offset;
    BYTE value;
  } const damages[] = {
      {"unknown version", 4, 2},
      {"unknown aspect", 21, 3},
      {"negative width", 28, 0x80},
      {"native data longer than the record", 36, 0x7F},
      {"picture longer than the record", 43, 0x40},
  };
  for (const auto& damage : damages) {
    Bytes bytes = good;
    bytes[damage.offset] = damage.value;
    COleClientItem loaded;
    EXPECT_THROW(Load(loaded, bytes), CArchiveException) << damage.what;
  }
}

TEST(OleClientItemTest, ForeignRecordLoadsAsLabelledPlaceholderAndIsWrittenBackUnchanged) {
  const Bytes record = MakeForeignItemRecord(MakeCompoundFile("Orvik Document", "Orvik.Document"));
  // Four bytes after the record stand for whatever follows an item in an archive; a load that took
  // all the remaining data would swallow them.
  Bytes withTail = record;
  withTail.insert(withTail.end(), {'T', 'A', 'I', 'L'});
  COleClientItem item;
  LoadBytes(withTail, [&](CArchive& ar) {
    item.Serialize(ar);
    EXPECT_EQ(ar.GetRemaining(), 4u);  // the record ends with its compound file
  });
  EXPECT_TRUE(item.IsForeign());
  EXPECT_EQ(item.GetServerClassName(), "Orvik.Document");
  // A foreign item can be shown and stored, but no verb can be carried out on it.
  EXPECT_FALSE(item.DoVerb(OLEIVERB_PRIMARY, nullptr));
  EXPECT_EQ(Store(item), record);

  CRecordingDC dc;
  RECT bounds{10, 20, 160, 120};
  EXPECT_TRUE(item.Draw(&dc, &bounds));
  auto lines = dc.Recorder().Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Rectangle 10,20 160,120");
  EXPECT_NE(lines[1].find("Orvik.Document"), std::string::npos) << lines[1];
}

TEST(OleClientItemTest, ForeignLabelFallsBackToUserTypeAndDataWithoutCompoundFileIsKeptWhole) {
  COleClientItem labelled;
  // With an empty class name in the compound file, the label comes from the user type, the first
  // argument.
  Load(labelled, MakeForeignItemRecord(MakeCompoundFile("Kunten Passage", "")));
  EXPECT_EQ(labelled.GetServerClassName(), "Kunten Passage");

  // Seven bytes with neither the tag nor a compound file: the item has no label, but the bytes
  // survive storing.
  const Bytes odd = HexBytes("01 02 03 04 05 06 07");
  COleClientItem unknown;
  Load(unknown, odd);
  EXPECT_TRUE(unknown.IsForeign());
  EXPECT_TRUE(unknown.GetServerClassName().empty());
  EXPECT_EQ(Store(unknown), odd);
}

TEST(OleClientItemTest, DamagedCompoundFileStillLoadsAndIsWrittenBackUnchanged) {
  const Bytes good = MakeForeignItemRecord(MakeCompoundFile("Orvik Document", "Orvik.Document"));
  // The fixed seed repeats the same damage on each run with the same standard library, so a round
  // number reported by a failure can be traced.
  std::mt19937 random(20);
  std::uniform_int_distribution<size_t> position(16, good.size() - 1);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 300; ++round) {
    Bytes damaged = good;
    // Damages one to four bytes: round 0 changes one and round 3 up to four, since positions may
    // repeat. Even rounds write 0xFF, odd rounds a random value.
    for (int n = 0; n <= round % 4; ++n) damaged[position(random)] = BYTE(round % 2 ? byte(random) : 0xFF);
    COleClientItem item;
    try {
      Load(item, damaged);
    } catch (const CArchiveException&) {
      // Refusing the record with a CArchiveException is an accepted outcome. Any other exception
      // fails the test, and a record that does load must be stored back exactly as it came.
      continue;
    }
    EXPECT_TRUE(item.IsForeign());
    EXPECT_EQ(Store(item), damaged) << round;
  }
}

TEST(OleClientItemTest, DrawsThePictureIntoTheRectangle) {
  COleClientItem item;
  item.CreateFromData("Orvik.Document", {}, SIZE{3000, 1000}, SamplePng());
  CRecordingDC dc;
  RECT bounds{5, 6, 65, 26};
  EXPECT_TRUE(item.Draw(&dc, &bounds));
  ASSERT_EQ(dc.Recorder().Lines().size(), 1u);
  // rfind with position 0 matches at the start alone, so this compares the beginning of the line
  // and ignores what the recorder adds after the rectangle.
  EXPECT_EQ(dc.Recorder().Lines()[0].rfind("Image 5,6 65,26", 0), 0u) << dc.Recorder().Lines()[0];
}

// A picture shrunk for the screen keeps its one-pixel lines (the marks of a kanbun passage).
TEST(OleClientItemTest, ShrunkPictureKeepsItsThinLines) {
  // At 40 to 10 each page pixel covers four picture rows, and rows 0 to 3 all fall in page row 0.
  // Trying each catches scaling that samples one row in four and loses the other lines.
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int x = 0; x < 40; ++x) picture.setPixel(x, row, qRgb(0, 0, 0));
    COleClientItem item;
    item.CreateFromData("Orvik.Document", {}, SIZE{1000, 1000}, PngBytesOf(picture));
    QImage page(10, 10, QImage::Format_RGB32);
    page.fill(Qt::white);
    CDC dc(MakeImageBackend(&page));
    RECT bounds{0, 0, 10, 10};
    EXPECT_TRUE(item.Draw(&dc, &bounds));
    EXPECT_LT(qGray(page.pixel(5, 0)), 255) << "the line is drawn";
    EXPECT_EQ(qGray(page.pixel(5, 5)), 255) << "and nothing else";
  }
}

TEST(OleClientItemTest, SamplePlaceholderAndPictureForAPersonToLookAt) {
  QImage page(260, 90, QImage::Format_RGB32);
  page.fill(Qt::white);
  CDC dc(MakeImageBackend(&page));
  COleClientItem picture, placeholder;
  picture.CreateFromData("Orvik.Document", {}, SIZE{3000, 1000}, SamplePng());
  Load(placeholder, MakeForeignItemRecord(MakeCompoundFile("Orvik Document", "Orvik.Document")));
  RECT left{10, 10, 120, 80}, right{140, 10, 250, 80};
  EXPECT_TRUE(picture.Draw(&dc, &left));
  EXPECT_TRUE(placeholder.Draw(&dc, &right));
  // (60, 45) lies inside the blue bar of the picture, and (140, 45) on the left edge of the
  // placeholder's frame.
  EXPECT_NE(page.pixel(60, 45), QColor(Qt::white).rgb());
  EXPECT_NE(page.pixel(140, 45), QColor(Qt::white).rgb());
  EXPECT_TRUE(page.save(QString::fromStdString(BuildPath("ole-item-sample.png"))));
}

TEST(OleClientItemTest, VerbsAndChangesGoThroughTheServerLink) {
  COleClientItem item;
  item.CreateFromData("Test.Object", {}, SIZE{100, 100}, {});
  EXPECT_FALSE(item.DoVerb(OLEIVERB_PRIMARY, nullptr));  // no server for the class yet

  // From here on the class has a server, so the same verb that failed above can succeed.
  CFakeOleServer server("Test.Object");
  server.m_miscStatus = OLEMISC_INSIDEOUT;
  CView view;
  EXPECT_TRUE(item.IsBlank());
  EXPECT_TRUE(item.DoVerb(OLEIVERB_PRIMARY, &view));
  EXPECT_EQ(item.GetItemState(), UINT(COleClientItem::activeUIState));
  EXPECT_EQ(item.GetActiveView(), &view);
  EXPECT_EQ(item.GetMiscStatus(DVASPECT_CONTENT), OLEMISC_INSIDEOUT);

  // The server reports new size, data and picture in one step; the item takes them over and is no
  // longer blank.
  server.ReportChange(&item, SIZE{2000, 500}, {'x'}, SamplePng());
  SIZE extent{};
  ASSERT_TRUE(item.GetExtent(&extent));
  EXPECT_EQ(extent.cx, 2000);
  EXPECT_EQ(item.GetNativeData(), Bytes({'x'}));
  EXPECT_FALSE(item.IsBlank());

  item.Close();
  // Close has the server save the item, whereas Release further down is recorded as a release.
  // Both end in the loaded state.
  EXPECT_EQ(server.m_saved, std::vector<COleClientItem*>({&item}));
  EXPECT_EQ(item.GetItemState(), UINT(COleClientItem::loadedState));
  EXPECT_EQ(item.GetActiveView(), nullptr);

  // Without in-place activation the server opens a window of its own, and the item's state is open
  // instead of active.
  server.m_bInPlace = false;
  EXPECT_TRUE(item.DoVerb(OLEIVERB_OPEN, &view));
  EXPECT_EQ(item.GetItemState(), UINT(COleClientItem::openState));
  item.Release();
  EXPECT_EQ(server.m_released, std::vector<COleClientItem*>({&item}));
  EXPECT_EQ(item.GetItemState(), UINT(COleClientItem::loadedState));
}

// A session in the server's window is measured from the data it began with, whatever reports
// came between; a released session leaves nothing the next one is measured from.
TEST(OleClientItemTest, ASessionsChangeIsMeasuredFromWhereItBegan) {
  CFakeOleServer server("Test.Object");
  server.m_bInPlace = false;
  CView view;
  COleClientItem item;
  item.CreateFromData("Test.Object", {'a'}, SIZE{100, 100}, {});
  ASSERT_TRUE(item.DoVerb(OLEIVERB_OPEN, &view));
  server.ReportChange(&item, SIZE{100, 100}, {'b'});
  server.ReportChange(&item, SIZE{100, 100}, {'b'});  // the save repeats the interim report
  // The second report equals the first, so a comparison with the last report would find no change.
  // The session began with 'a', and against that 'b' is one.
  EXPECT_TRUE(item.NativeDataChanged());
  item.Release();
  ASSERT_TRUE(item.DoVerb(OLEIVERB_OPEN, &view));
  server.ReportChange(&item, SIZE{100, 100}, {'b'});
  // The new session began with 'b', the data the item already held, so the same report is no
  // change now. A leftover 'a' from the released session would make this true.
  EXPECT_FALSE(item.NativeDataChanged());
}

TEST(OleClientItemTest, DocumentListsItsItemsAndKnowsTheOneActiveInPlace) {
  CFakeOleServer server;
  CView view, otherView;
  auto document = std::make_unique<CTestDocument>();
  // Created with new because Delete() below ends its life; the pointer must not be used after
  // that. The second item is on the stack and has to outlive the document.
  auto* first = new COleClientItem(document.get());
  COleClientItem second(document.get());
  first->CreateFromData("Orvik.Document", {}, SIZE{1, 1}, {});
  EXPECT_EQ(document->GetItems().size(), 2u);
  EXPECT_EQ(document->GetInPlaceActiveItem(&view), nullptr);
  first->DoVerb(OLEIVERB_PRIMARY, &view);
  EXPECT_EQ(document->GetInPlaceActiveItem(&view), first);
  EXPECT_EQ(document->GetInPlaceActiveItem(&otherView), nullptr);

  first->Delete();
  // Deleting an item that is still active releases it from its server first, and the document's
  // list no longer holds it.
  EXPECT_EQ(server.m_released.size(), 1u);
  EXPECT_EQ(document->GetItems(), std::vector<COleClientItem*>({&second}));
  document.reset();  // the item outlives its document
  // The document clears the link in its remaining items as it goes, so the item is not left with a
  // dangling pointer.
  EXPECT_EQ(second.GetDocument(), nullptr);
}
