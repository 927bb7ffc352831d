/*
 * Checks the passage document against a scripted container that records what it is sent: data,
 * extents and closes. Passages are built block by block, laid out with RecalcLayout, and then
 * measured, drawn, stored or given a rectangle through OnSetItemRects. Layout has to come before
 * the rectangle, since the number of lines decides which length limit applies. Lengths are in
 * hundredths of a millimetre and container rectangles in pixels at 96 dpi. The passage is laid out
 * along its line and shown turned, so the root's width becomes the extent's cy and its height
 * becomes cx.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "elements/EditKan.h"
#include "elements/EditKanCR.h"
#include "kunten-editor/doc/EditKanSentence.h"
#include "kunten-editor/doc/OrvikDoc.h"
#include "kunten-editor/doc/OrvikSrvrItem.h"
#include "model/EditBox.h"
#include "model/EditChar.h"
#include "kunten-editor/server/ObjectFiles.h"
#include "platform/OleServerChannel.h"
#include "platform/OleServerItem.h"
#include "tests/elements/KanbunTestParts.h"
#include "tests/kunten-editor/ScriptedContainer.h"

namespace {

class CFailingStoreDoc : public COrvikDoc {
 public:
  // The cause is left untouched, so a caller that wants a message has to supply its own.
  BOOL StoreText(std::string& bytes, CStringW*, size_t) override {
    bytes.clear();
    return FALSE;
  }
};

// Replaces whatever the root held. A last line end is added in both modes, so two blocks with
// bLineEndEach give five children: block, end, block, end, end. The root takes over the new nodes;
// nothing here deletes them.
void AddBlocks(CEditKanSentence& root, int count, BOOL bLineEndEach = FALSE, LONG nHeight = 1000) {
  root.DeleteAllChildren();
  for (int i = 0; i < count; ++i) {
    auto* block = new CEditKan;
    CEditChar kanji(u'之');
    kanji.SetLogFontHeight(-nHeight);
    block->CreatePartsFromChar(&kanji, FALSE);
    root.AppendChild(block);
    if (bLineEndEach) root.AppendChild(new CEditKanCR);
  }
  root.AppendChild(new CEditKanCR);
}

class OrvikDocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(doc.OnNewDocument());
    doc.SetSite(&container);
  }
  SIZE Extent() { return Extent(doc); }
  static SIZE Extent(COrvikDoc& of) {
    SIZE size{};
    EXPECT_TRUE(of.GetEmbeddedItem()->OnGetExtent(DVASPECT_CONTENT, size));
    return size;
  }
  CEditKanSentence& Root() { return *doc.GetKanSentence(); }

  // Declared before the document and so destroyed after it: the site pointer the document holds
  // stays valid to its end.
  CScriptedContainer container;
  COrvikDoc doc;
};

TEST_F(OrvikDocTest, EmptyPassageIsFiftyMillimetresLong) {
  Root().m_nHeight = 300;
  // Measuring an empty passage also writes the 5000 back to the root as its line length, as the
  // check of m_nWidth shows. The height of 300 is raised to the minimum of 500, while the 800
  // further down passes unchanged.
  const SIZE size = Extent();
  EXPECT_EQ(size.cx, 500);
  EXPECT_EQ(size.cy, 5000);
  EXPECT_EQ(Root().m_nWidth, 5000);
  Root().m_nHeight = 800;
  EXPECT_EQ(Extent().cx, 800);
}

TEST_F(OrvikDocTest, ExtentIsAtLeastFiveMillimetres) {
  AddBlocks(Root(), 1);
  Root().m_nHeight = 300;
  Root().m_nWidth = 20000;
  const SIZE size = Extent();
  EXPECT_EQ(size.cx, 500);
  EXPECT_EQ(size.cy, 20000);
}

TEST_F(OrvikDocTest, ZoomMakesALineAsLongAsTheItemIsHigh) {
  struct Case {
    int length;
    int zoom;
  };
  doc.SetInPlaceActive(TRUE);
  // The zoom compares the item's height with the line's length. A length of 0 gives no ratio and a
  // length of 1 an enormous one, so both fall back to 100.
  for (const Case& c : {Case{5000, 105}, Case{0, 100}, Case{1, 100}}) {
    Root().m_nWidth = c.length;
    // Cleared so that the value of the case before cannot satisfy the check.
    doc.m_nZoom = 0;
    doc.OnShowViews(TRUE);
    EXPECT_EQ(doc.m_nZoom, c.zoom) << c.length;
  }
}

TEST_F(OrvikDocTest, OneColumnGrowsToA4AndMoreColumnsFollowTheItemHeight) {
  container.position = RECT{0, 0, 300, 200};
  doc.RecalcLayout(nullptr);
  doc.OnSetItemRects(&container.position, &container.position);
  EXPECT_EQ(doc.m_nLineLengthLimit, 29700);

  // A line end after each block puts the two blocks on separate lines, which takes the passage out
  // of the one-column rule checked above.
  AddBlocks(Root(), 2, TRUE);
  doc.RecalcLayout(nullptr);
  ASSERT_GE(Root().GetBox(0)->GetLineCount(), 2);
  doc.OnSetItemRects(&container.position, &container.position);
  EXPECT_EQ(doc.m_nLineLengthLimit, 5292 + 200);  // 200 pixels at 96 dpi, rounded, and 2 mm
}

TEST_F(OrvikDocTest, DeactivationWithoutEditsStillSavesAndCloses) {
  doc.SetInPlaceActive(TRUE);
  doc.OnDeactivate();
  // The data has gone out within the call itself, before the event loop runs.
  ASSERT_EQ(container.sent.size(), 1u);
  EXPECT_NE(container.sent[0].find("fo:block-container"), std::string::npos);
  ASSERT_EQ(container.closes.size(), 1u);
  // The flag tells whether the passage was saved; the failing store in the next test closes with
  // false.
  EXPECT_TRUE(container.closes[0]);
  QCoreApplication::processEvents();
  EXPECT_EQ(container.sent.size(), 1u);  // the queued report is not sent again
}

TEST_F(OrvikDocTest, FailedStoreSendsNothingAndStaysModified) {
  CFailingStoreDoc failing;
  ASSERT_TRUE(failing.OnNewDocument());
  failing.SetSite(&container);
  failing.OnDeactivate();
  EXPECT_TRUE(container.sent.empty());
  ASSERT_EQ(container.closes.size(), 1u);
  EXPECT_FALSE(container.closes[0]);
  // Nothing was edited, yet the failed save leaves the document marked as modified, so the passage
  // still counts as unsaved.
  EXPECT_TRUE(failing.IsModified());
}

// The passage's own failures are told in Japanese: a store that fails without a cause, no item
// to measure, no passage at all.
TEST_F(OrvikDocTest, ThePassagesOwnFailuresAreToldInJapanese) {
  QTemporaryDir folder;
  CObjectFiles files;
  ASSERT_TRUE(files.Open(folder.filePath("object.qvh").toStdString()));
  CFailingStoreDoc failing;
  ASSERT_TRUE(failing.OnNewDocument());
  std::string line;
  EXPECT_FALSE(files.WriteData(static_cast<COrvikSrvrItem*>(failing.GetEmbeddedItem()), TRUE, &line));
  EXPECT_EQ(files.GetCause(), CStringW(u"文章をシートのデータに変換できませんでした。"));
  // The same object is used again, so the second cause has to replace the first.
  EXPECT_FALSE(files.WriteData(nullptr, TRUE, &line));
  EXPECT_EQ(files.GetCause(), CStringW(u"文章の大きさを求められませんでした。"));
  // Without OnNewDocument or LoadText the document has no root at all.
  COrvikDoc empty;
  CStringW why;
  std::string bytes;
  EXPECT_FALSE(empty.StoreText(bytes, &why));
  EXPECT_EQ(why, CStringW(u"文章がありません。"));
}

TEST_F(OrvikDocTest, UpdatesReportOncePerPassOfTheEventLoop) {
  doc.UpdateAllItems();
  doc.UpdateAllItems();
  doc.UpdateAllItems();
  EXPECT_TRUE(container.sent.empty());
  QCoreApplication::processEvents();
  EXPECT_EQ(container.sent.size(), 1u);
  // The pass above cleared the pending report, so a new update can queue another; otherwise the
  // count would stay at 1.
  doc.UpdateAllItems();
  QCoreApplication::processEvents();
  EXPECT_EQ(container.sent.size(), 2u);
}

// A stored length is kept at the first layout, then the item's height takes over.
TEST_F(OrvikDocTest, SecondActivationStartsFromTheStoredLength) {
  AddBlocks(Root(), 6, TRUE);
  // Set by hand after the blocks, so that the stored text carries a length that no layout here
  // would give by chance.
  Root().m_nWidth = 7000;
  std::string stored;
  ASSERT_TRUE(doc.StoreText(stored));

  COrvikDoc again;
  again.SetSite(&container);
  again.DeleteContents();
  again.LoadText(stored);
  ASSERT_NE(again.GetKanSentence(), nullptr);
  EXPECT_EQ(again.m_bLineLengthFixed, 1);
  EXPECT_EQ(again.GetLayoutLineLength(), 7000);
  again.RecalcLayout(nullptr);
  again.SetInPlaceActive(TRUE);
  again.OnSetItemRects(&container.position, &container.position);
  EXPECT_EQ(again.GetLayoutLineLength(), 7000);  // no effect while fixed
  // Showing the view releases the stored length. The rectangle before this call changed nothing;
  // the same rectangle after it sets the line length.
  again.OnShowViews(TRUE);
  EXPECT_EQ(again.m_bLineLengthFixed, 0);
  again.RecalcLayout(nullptr);
  again.OnSetItemRects(&container.position, &container.position);
  EXPECT_EQ(again.GetLayoutLineLength(), again.m_nLineLengthLimit);
  EXPECT_NE(again.m_nLineLengthLimit, 7000);
}

TEST_F(OrvikDocTest, TextWithoutAPassageKeepsTheRootOrGivesAnEmptyOne) {
  CEditKanSentence* before = doc.GetKanSentence();
  // Empty text leaves the existing root in place, the same pointer; a new root is made below
  // because DeleteContents took the old one away.
  doc.LoadText("");
  EXPECT_EQ(doc.GetKanSentence(), before);
  doc.DeleteContents();
  EXPECT_EQ(doc.GetKanSentence(), nullptr);
  doc.LoadText("no passage");
  ASSERT_NE(doc.GetKanSentence(), nullptr);
  EXPECT_EQ(doc.GetKanSentence()->GetChildCount(), 1);
}

TEST_F(OrvikDocTest, PictureIsTransparentWithInkInsideTheExtent) {
  AddBlocks(Root(), 3);
  doc.RecalcLayout(nullptr);
  auto* item = static_cast<COrvikSrvrItem*>(doc.GetEmbeddedItem());
  SIZE extent{};
  ASSERT_TRUE(item->OnGetExtent(DVASPECT_CONTENT, extent));
  const QImage picture = item->RenderPicture();
  ASSERT_FALSE(picture.isNull());
  // The picture has 384 pixels to the inch and the division drops the fraction: an extent of 1000
  // gives 151 pixels.
  EXPECT_EQ(picture.width(), int(extent.cx * 384 / 2540));
  EXPECT_EQ(picture.height(), int(extent.cy * 384 / 2540));
  EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
  int inked = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) inked += qAlpha(picture.pixel(x, y)) != 0;
  EXPECT_GT(inked, 0);
  picture.save(QString::fromUtf8("orvik-three-blocks.png"));
}

// A block whose kana are longer than the passage's line, among short ones: the extent the
// picture is drawn at holds every kana the passage draws.
TEST_F(OrvikDocTest, TheExtentHoldsEveryKanaOfALongReading) {
  Root().DeleteAllChildren();
  std::u16string longKana;
  for (int i = 0; i < 100; ++i) longKana += u"ヨミクダシ"[i % 5];
  for (const std::u16string& kana : {std::u16string(u"ヨム"), longKana, std::u16string(u"ヨム")}) {
    CEditKan* block = MakeBlock(u"漢").release();
    block->GetRightKanaBox()->DeleteAllChildren();
    FillBox(*block->GetRightKanaBox(), kana.c_str(), 500);
    Root().AppendChild(block);
  }
  Root().AppendChild(new CEditKanCR);
  doc.RecalcLayout(nullptr);
  const SIZE extent = Extent();
  const RECT& passage = Root().m_rcInk;
  // The ink rectangle is in the layout's own, unturned direction, so its width is compared with cy
  // and its height with cx.
  EXPECT_EQ(passage.right - passage.left, extent.cy);
  EXPECT_EQ(passage.bottom - passage.top, extent.cx);
  int kana = 0;
  for (int i = 0; i + 1 < Root().GetChildCount(); ++i) {
    const CEditOkurigana* box = static_cast<CEditKan*>(Root().GetChildAt(i))->GetRightKanaBox();
    // The last child of each kana box is left out, as is the root's closing line end in the outer
    // loop. The total of 2 + 100 + 2 = 104 proves that no kana was skipped.
    for (int k = 0; k + 1 < box->GetChildCount(); ++k, ++kana) {
      const RECT& rc = box->GetEditChildAt(k)->m_rcInk;
      EXPECT_GE(rc.left, passage.left) << i << " " << k;
      EXPECT_LE(rc.right, passage.right) << i << " " << k;
      EXPECT_GE(rc.top, passage.top) << i << " " << k;
      EXPECT_LE(rc.bottom, passage.bottom) << i << " " << k;
    }
  }
  EXPECT_EQ(kana, 104);
}

// Kanbun at 900 points, a column each: the picture is drawn smaller, whole, within the pixel
// limit the container keeps, and the extent sent is scaled down whole within its limit.
TEST_F(OrvikDocTest, APassageAt900PointsFitsTheContainersLimits) {
  // A point is 1/72 inch and an inch is 2540 units, so 900 points come to exactly 31750.
  constexpr LONG k900Points = 900 * 2540 / 72;
  for (const int nColumns : {4, 40}) {
    AddBlocks(Root(), nColumns, TRUE, k900Points);
    doc.RecalcLayout(nullptr);
    auto* item = static_cast<COrvikSrvrItem*>(doc.GetEmbeddedItem());
    SIZE extent{};
    ASSERT_TRUE(item->OnGetExtent(DVASPECT_CONTENT, extent));
    const double aspect = double(extent.cx) / extent.cy;
    const SIZE sent = CObjectFiles::FitExtent(extent);
    EXPECT_LE(std::max(sent.cx, sent.cy), kOleMaxExtent) << nColumns;
    EXPECT_NEAR(double(sent.cx) / sent.cy, aspect, aspect * 0.01) << nColumns;
    // One comparison covers both outcomes: the width stays as it was exactly when it is already
    // within the limit.
    EXPECT_EQ(sent.cx == extent.cx, extent.cx <= kOleMaxExtent) << nColumns;
    // The hidden run sends that fitted extent.
    QTemporaryDir folder;
    CObjectFiles files;
    ASSERT_TRUE(files.Open(folder.filePath("object.qvh").toStdString()));
    std::string line;
    ASSERT_TRUE(files.WriteData(item, TRUE, &line)) << nColumns;
    OLE_DATA_EVENT event;
    ASSERT_TRUE(ParseOleDataEvent(line, &event)) << line;
    EXPECT_EQ(event.extent.cx, sent.cx) << nColumns;
    EXPECT_EQ(event.extent.cy, sent.cy) << nColumns;
    if (nColumns > 4) continue;  // the picture's size follows from the aspect alone
    const QImage picture = item->RenderPicture();
    ASSERT_FALSE(picture.isNull());
    EXPECT_LE(1LL * picture.width() * picture.height(), kOleMaxPicturePixels);
    // The lower bound keeps the picture from being shrunk more than needed: it has to use over 99
    // percent of the allowed pixels. The factor 1LL makes the product 64 bits wide.
    EXPECT_GT(1LL * picture.width() * picture.height(), kOleMaxPicturePixels * 99 / 100);
    EXPECT_NEAR(double(picture.width()) / picture.height(), aspect, aspect * 0.01);
  }
}

// A session without edits gives the passage back as it came, whatever rectangle the container
// shows it in; a rectangle that answers the session's own request wraps it at that height.
TEST_F(OrvikDocTest, ARectangleWrapsThePassageOnlyAfterAnEditOrAsAnAnswer) {
  AddBlocks(Root(), 6);
  Root().InsertChild(3, new CEditKanCR);  // two lines of three blocks
  doc.m_nLineLengthLimit = COrvikDoc::kA4Height;
  doc.RecalcLayout(nullptr);
  ASSERT_EQ(Root().GetBox(0)->GetLineCount(), 2);
  std::string stored;
  ASSERT_TRUE(doc.StoreText(stored));
  // 20 pixels are about 529 units, less than the character height of 1000 of a single block, so
  // wrapping to this rectangle must change the passage.
  const RECT shorter{0, 0, 40, 20};  // a line of 20 pixels: shorter than any of the passage's
  for (const char* way : {"unsolicited", "edited", "answer"}) {
    SCOPED_TRACE(way);
    CScriptedContainer site;
    COrvikDoc again;
    again.SetSite(&site);
    again.DeleteContents();
    ASSERT_TRUE(again.LoadText(stored));
    again.SetInPlaceActive(TRUE);
    // Releases the length that came with the stored text. While it is fixed a rectangle has no
    // effect, and the three ways could not differ.
    again.OnShowViews(TRUE);
    again.RecalcLayout(nullptr);
    const SIZE before = Extent(again);
    if (std::string(way) == "edited") again.SetModifiedFlag(TRUE);
    if (std::string(way) == "answer") again.RequestItemRect(RECT{0, 0, 40, 20});
    site.position = shorter;
    again.OnSetItemRects(&shorter, &shorter);
    again.OnDeactivate();
    ASSERT_EQ(site.sent.size(), 1u);
    ASSERT_EQ(site.extents.size(), 1u);
    const bool same = site.sent[0] == stored && site.extents[0].cx == before.cx && site.extents[0].cy == before.cy;
    // Unsolicited must match in both data and extent; the other two must differ in at least one of
    // them.
    EXPECT_EQ(same, std::string(way) == "unsolicited");
  }
}

// The container answers a request for a longer item with the length its line has: the passage
// wraps so that it is no longer, and keeps to it as it grows, also as one line.
TEST_F(OrvikDocTest, ALengthTheContainerCutARequestToBoundsTheLines) {
  AddBlocks(Root(), 12);
  doc.SetInPlaceActive(TRUE);
  doc.m_nLineLengthLimit = COrvikDoc::kA4Height;
  doc.RecalcLayout(nullptr);
  ASSERT_EQ(Root().GetBox(0)->GetLineCount(), 1);
  const int line = int(Root().m_nWidth);
  const int asked = MulDiv(line, 96, 2540);
  const int given = asked / 3;
  // The item stands at half the height about to be asked for, so the request is one for growth.
  container.position = RECT{100, 0, 140, asked / 2};
  doc.RequestItemRect(RECT{100, 0, 140, asked});
  container.position = RECT{100, 0, 140, given};
  doc.OnSetItemRects(&container.position, &container.position);
  // The granted pixels turned back into units. For a line of 12000, asked is 454, given 151 and
  // this length 3995, so the passage needs at least three lines.
  const int length = MulDiv(given, 2540, 96);
  EXPECT_LE(Root().m_nWidth, length);
  EXPECT_GE(Root().GetBox(0)->GetLineCount(), 3);
  // One line of more blocks, edited, and a rectangle as high as the item was asked to be: still
  // no longer.
  AddBlocks(Root(), 20, FALSE, 500);
  doc.m_nLineLengthLimit = COrvikDoc::kA4Height;
  doc.RecalcLayout(nullptr);
  ASSERT_EQ(Root().GetBox(0)->GetLineCount(), 1);
  // The edit lets the rectangle wrap the passage. Although that rectangle has the full height once
  // asked for, the bound is still the length granted earlier.
  doc.SetModifiedFlag(TRUE);
  container.position = RECT{100, 0, 140, asked};
  doc.OnSetItemRects(&container.position, &container.position);
  EXPECT_LE(Root().m_nWidth, length);
}

}  // namespace
