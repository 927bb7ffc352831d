/*
 * Tests the base node through its stored record, its two font forms, hit testing and the flags
 * passed up or down the tree. The record tests share one pattern: StoreNode gives the bytes, a
 * test may alter them at a fixed offset, and a new node loads them through the same Serialize,
 * after which its fields are compared or it is stored again and the bytes matched. Offsets come
 * from the constants below or are written out as numbers, so a change to the record's layout has
 * to be followed in each test that uses them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "model/DefaultFonts.h"
#include "model/EditNode.h"
#include "model/UndoGroup.h"
#include "tests/support/Bytes.h"

namespace {

// Copies the bytes instead of casting the pointer, because the sizes after the one-byte block
// stand at odd offsets such as 377, where a LONG may not be read directly.
LONG IntAt(const Bytes& bytes, size_t offset) {
  LONG v;
  std::memcpy(&v, bytes.data() + offset, sizeof v);
  return v;
}

Bytes Slice(const Bytes& bytes, size_t from) { return Bytes(bytes.begin() + long(from), bytes.end()); }

// Calls Serialize directly, so the bytes start with the first block size at offset 0. WriteObject,
// used in the round trip, puts class information ahead of the object, and the fixed offsets would
// not fit its output.
Bytes StoreNode(CEditNode& node) {
  return StoreBytes([&](CArchive& ar) { node.Serialize(ar); });
}

// Offsets of the block sizes in a node record, in the order the groups are written.
constexpr size_t kBlockSizeOffsets[] = {0, 276, 328, 336, 372, 377, 389, 401};
// Each block is a 4-byte size followed by that many bytes, so an offset is the previous offset
// plus 4 plus the previous size: 276 + 4 + 48 = 328. The last block ends at 401 + 4 + 28 = 433,
// which is kAfterBlocks.
constexpr LONG kBlockSizes[] = {272, 48, 4, 32, 1, 8, 8, 28};
constexpr size_t kAfterBlocks = 433;

TEST(EditNodeTest, DefaultNodeRecordIsByteExact) {
  CEditNode node;
  Bytes bytes = StoreNode(node);
  for (size_t i = 0; i < std::size(kBlockSizes); ++i)
    EXPECT_EQ(IntAt(bytes, kBlockSizeOffsets[i]), kBlockSizes[i]) << "block " << i;

  // Block 1: flags, page and the default LOGFONT at their offsets.
  EXPECT_EQ(IntAt(bytes, 4 + 8), 1);    // needs measure
  EXPECT_EQ(IntAt(bytes, 4 + 12), 1);   // caret stop
  EXPECT_EQ(IntAt(bytes, 4 + 268), 1);  // page
  // The LOGFONTA takes 60 bytes from offset 84 of the block, so the text metrics start at 144.
  LOGFONTA lf;
  GetDefaultFont(&lf, FALSE);
  EXPECT_EQ(std::memcmp(bytes.data() + 4 + 84, &lf, sizeof lf), 0);
  // The 112 zeros are 56 bytes of text metrics from 144 and 56 reserved bytes from 200; nothing
  // has been measured yet.
  EXPECT_EQ(std::count(bytes.begin() + 4 + 144, bytes.begin() + 4 + 256, 0), 112);

  // The name takes 11 bytes, and 21 zeros fill its field up to 32.
  std::string zeros21;
  for (int i = 0; i < 21; ++i) zeros21 += "00 ";
  const std::string face = "82 6C 82 72 20 82 6F 96 BE 92 A9 " + zeros21;
  // Starts at 280, just past the second block's size at 276, which the loop above has already
  // checked.
  EXPECT_EQ(ToHex(Bytes(bytes.begin() + 280, bytes.begin() + kAfterBlocks)),
            ToHex(HexBytes(face + "73 01 00 00 00 00 00 00 00 00 00 00 90 01 00 00 "
                           "04 00 00 00 00 00 00 00 "
                           "20 00 00 00 FF FF FF 00 00 00 00 00 00 00 00 00 01 00 00 00 "
                           "00 00 00 00 01 00 00 00 00 00 00 00 01 00 00 00 "
                           "01 00 00 00 01 "
                           "08 00 00 00 01 00 00 00 00 00 00 00 "
                           "08 00 00 00 00 00 00 00 00 00 00 00 "
                           "1C 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                           "00 00 00 00 00 00 00 00 00 00 00 00")));
  EXPECT_EQ(ToHex(Slice(bytes, kAfterBlocks)),
            ToHex(HexBytes("FF FF FF FF 00 00 00 00 " + face + "B0 00 00 00 "
                           "02 00 00 00 00 00 "                     // number string
                           "00 00 00 00 00 00 00 00 "               // overhangs
                           "02 00 00 00 00 00 00 00 00 00 01 00 00 00 "  // node text, type, reserved
                           "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00")));
}

// A group that the loader skipped would keep a new node's values, so the round trip can notice the
// loss only if the fields set here differ from the defaults. A new group needs a line here as
// well.
void ChangeEveryGroup(CEditNode& node) {
  node.m_nReserved0 = 1;
  node.m_bHidden = 2;
  node.m_bNeedsMeasure = 0;
  node.m_nWidth = 1234;
  node.m_rcInk = RECT{1, 2, 3, 4};
  node.m_ptOrigin = POINT{5, 6};
  node.m_rcHit = RECT{7, 8, 9, 10};
  node.SetLogFontHeight(-500);
  node.m_tm.Modify([](TEXTMETRICA& tm) { tm.tmAscent = 321; });
  node.m_nPage = 3;
  node.SetFontFamily("Times New Roman");
  node.m_nFontWeight = 700;
  node.m_crColor = 0x0000FF;
  node.m_nBackgroundPattern = 5;
  node.m_nBorderAfterWidth = 3;
  node.m_nBaselineShift = 2;
  node.m_nAlignmentReserved = 0x55;
  node.m_nAreaWidth = 8000;
  node.m_nAreaHeight = 2;
  node.m_nLetterSpacing = 30;
  node.m_nLineThroughStyle = 7;
  node.m_kasen.Modify([](KASEN_RENBAN_FIELDS& k) {
    k.nForcedNumber = 4;
    k.nNumberStyle = 6;
    std::strcpy(k.szNumberFace, "Arial");
    k.nNumberSize = 200;
  });
  node.m_strKasenString = u"(ア)";
  node.m_nOverhangLeft = 11;
  node.m_nOverhangRight = 12;
  node.SetText(u"字");
}

// Compares the raw bytes of one base class inside the two nodes. That works only for a group of
// plain values: one that refers to a shared record would compare the reference instead of the
// contents, which is why the layout and font groups go through their record form below.
template <class Group>
bool SameGroup(const CEditNode& a, const CEditNode& b) {
  return std::memcmp(static_cast<const Group*>(&a), static_cast<const Group*>(&b), sizeof(Group)) == 0;
}

// The groups held in part by shared records compare as they are stored.
bool SameLayoutAndFontRecords(const CEditNode& a, const CEditNode& b) {
  BYTE layoutA[kEditPropertiesRecordSize], layoutB[kEditPropertiesRecordSize];
  BYTE fontA[kFontPropertiesRecordSize], fontB[kFontPropertiesRecordSize];
  a.CEditProperties::ToRecord(layoutA);
  b.CEditProperties::ToRecord(layoutB);
  a.ToFontRecord(fontA);
  b.ToFontRecord(fontB);
  return std::memcmp(layoutA, layoutB, sizeof layoutA) == 0 && std::memcmp(fontA, fontB, sizeof fontA) == 0;
}

TEST(EditNodeTest, RoundTripKeepsEveryGroupAndTheChildren) {
  CEditNode node(0x01001001);
  ChangeEveryGroup(node);
  auto* child = new CEditNode(0x11001002);
  child->m_nUnderlineStyle = 1;
  node.AppendChild(child);
  Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(&node); });

  std::unique_ptr<CEditNode> loaded;
  // ReadObject creates the object from the class stored with it. The cast gives null for any other
  // class, which the next assertion catches before the node is used.
  LoadBytes(bytes, [&](CArchive& ar) { loaded.reset(dynamic_cast<CEditNode*>(ar.ReadObject())); });
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(SameLayoutAndFontRecords(node, *loaded));
  EXPECT_TRUE(SameGroup<CColorRelatedProperties>(node, *loaded));
  EXPECT_TRUE(SameGroup<CBorderPaddingBackgroundProperties>(node, *loaded));
  EXPECT_TRUE(SameGroup<CAreaAlignmentProperties>(node, *loaded));
  EXPECT_TRUE(SameGroup<CAreaDimensionProperties>(node, *loaded));
  EXPECT_TRUE(SameGroup<CCharacterProperties>(node, *loaded));
  EXPECT_EQ(std::memcmp(&*node.m_kasen, &*loaded->m_kasen, sizeof(KASEN_RENBAN_FIELDS)), 0);
  EXPECT_EQ(loaded->m_strKasenString, u"(ア)");
  EXPECT_EQ(loaded->m_nOverhangLeft, 11);
  EXPECT_EQ(loaded->m_nOverhangRight, 12);
  EXPECT_EQ(loaded->m_nType, 0x01001001u);
  EXPECT_EQ(loaded->m_strText, u"字");
  ASSERT_EQ(loaded->GetChildCount(), 1);
  auto* loadedChild = loaded->GetEditChildAt(0);
  ASSERT_NE(loadedChild, nullptr);
  EXPECT_EQ(loadedChild->m_nUnderlineStyle, 1);
  // The link back to the parent must lead to the loaded node, not to the one that was stored.
  EXPECT_EQ(loadedChild->GetParent(), loaded.get());
  // Storing both nodes again also covers stored fields that have no expectation of their own
  // above.
  EXPECT_EQ(StoreNode(*loaded), StoreNode(node));
}

// Rewrites the colour block of a stored record to the given size, padding with 0xAB.
Bytes WithColourBlockSize(const Bytes& record, LONG size) {
  // The first 328 bytes end right before the colour block's size. The new size is written low byte
  // first, then up to four original colour bytes from 332, then the filler; the copy resumes at
  // 336, where the next block began. With size 12 that block moves to 328 + 4 + 12 = 344.
  Bytes out(record.begin(), record.begin() + 328);
  for (int i = 0; i < 4; ++i) out.push_back(BYTE(size >> (8 * i)));
  for (LONG i = 0; i < size; ++i) out.push_back(i < 4 ? record[332 + size_t(i)] : 0xAB);
  out.insert(out.end(), record.begin() + 336, record.end());
  return out;
}

TEST(EditNodeTest, LoaderReadsTheStoredBlockSizeAndCopiesAtMostTheGroup) {
  CEditNode node;
  node.m_crColor = 0x00112233;
  node.m_nBorderStyle = 4;
  node.m_nOverhangRight = 9;
  const Bytes record = StoreNode(node);

  struct Case {
    LONG size;
    COLORREF expected;
  };
  // A longer block is read whole; a shorter one leaves the rest of the group as it was.
  for (const Case& c : {Case{12, 0x00112233}, Case{2, 0x00AA2233}}) {
    CEditNode loaded;
    // With size 2 only the two low bytes, 33 and 22, are replaced, and the upper ones stay as set
    // here, giving 0x00AA2233. With size 12 the four colour bytes are taken and the eight filler
    // bytes dropped.
    loaded.m_crColor = 0x00AAAAAA;
    LoadBytes(WithColourBlockSize(record, c.size), [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.m_crColor, c.expected) << c.size;
    EXPECT_EQ(loaded.m_nBorderStyle, 4) << c.size;
    // The overhangs are stored behind all the blocks, so this value comes out right only if the
    // loader moved on by exactly the stored size.
    EXPECT_EQ(loaded.m_nOverhangRight, 9) << c.size;
  }
}

// Bytes that nothing here writes (the reserved metrics, the padding after the metrics' last
// field) may come in a record from elsewhere: a loaded node writes them back as it read them.
TEST(EditNodeTest, ForeignBytesInTheLayoutGroupAreWrittenBackUnchanged) {
  CEditNode node;
  Bytes record = StoreNode(node);
  // The last field of TEXTMETRICA ends at byte 53 and the structure is padded to 56, which leaves
  // these three bytes.
  std::memset(record.data() + 4 + 144 + 53, 0x5A, 3);  // after tmCharSet
  // The reserved bytes follow the metrics at 144 + 56 = 200. They get the different values 1 to
  // 56, so a shifted or swapped byte shows too.
  for (size_t i = 0; i < 56; ++i) record[4 + 200 + i] = BYTE(i + 1);
  CEditNode loaded;
  LoadBytes(record, [&](CArchive& ar) { loaded.Serialize(ar); });
  EXPECT_EQ(ToHex(StoreNode(loaded)), ToHex(record));
}

// Both face fields are kept whole as read, bytes after the name's NUL included.
TEST(EditNodeTest, BytesAfterTheFaceNamesAreWrittenBackUnchanged) {
  CEditNode node;
  Bytes record = StoreNode(node);
  // The face name is at offset 28 of the LOGFONTA. Filling bytes 20 to 30 of the field leaves the
  // name, its NUL and the last byte, 31, alone; the last one has to stay zero because loading ends
  // a face name there.
  std::memset(record.data() + 4 + 84 + 28 + 20, 0x7A, 11);  // LOGFONT face, after its name
  std::memset(record.data() + 280 + 20, 0x7B, 11);          // font group face, after its name
  CEditNode loaded;
  LoadBytes(record, [&](CArchive& ar) { loaded.Serialize(ar); });
  EXPECT_EQ(ToHex(StoreNode(loaded)), ToHex(record));
  EXPECT_STREQ(loaded.m_lf->lfFaceName, node.m_lf->lfFaceName);
  EXPECT_STREQ(loaded.m_szFontFamily, node.m_szFontFamily);
}

// So are the character group's two reserved ints, kept apart from its fields.
TEST(EditNodeTest, ForeignIntsInTheCharacterGroupAreWrittenBackUnchanged) {
  CEditNode node;
  node.m_nLetterSpacing = 30;
  node.m_nUnderlineWidth = 3;
  node.m_nLineThroughStyle = 2;
  Bytes record = StoreNode(node);
  const size_t characterAt = kBlockSizeOffsets[7] + 4;
  const LONG reserved[] = {0x11223344, -7};
  std::memcpy(record.data() + characterAt, &reserved[0], sizeof(LONG));
  std::memcpy(record.data() + characterAt + 8, &reserved[1], sizeof(LONG));
  // Read before loading, these pin the named fields at 4, 12 and 24, so the two ints written at 0
  // and 8 do not overlap them.
  EXPECT_EQ(IntAt(record, characterAt + 4), 30);   // the letter spacing
  EXPECT_EQ(IntAt(record, characterAt + 12), 3);   // the underline width
  EXPECT_EQ(IntAt(record, characterAt + 24), 2);   // the line-through style
  CEditNode loaded;
  LoadBytes(record, [&](CArchive& ar) { loaded.Serialize(ar); });
  EXPECT_EQ(loaded.m_nLetterSpacing, 30);
  EXPECT_EQ(loaded.m_nUnderlineWidth, 3);
  EXPECT_EQ(loaded.m_nLineThroughStyle, 2);
  EXPECT_EQ(ToHex(StoreNode(loaded)), ToHex(record));
}

TEST(EditNodeTest, AShortLayoutBlockLeavesTheRestOfTheGroupAsItWas) {
  CEditNode node;
  node.m_nWidth = 77;
  Bytes record = StoreNode(node);
  // The width is the LONG at bytes 20 to 23 of the block. The metrics from 144 and the page at 268
  // are then absent from the record.
  const LONG shortSize = 24;  // up to and with the width
  Bytes shortened(record.begin(), record.begin() + 4 + shortSize);
  std::memcpy(shortened.data(), &shortSize, sizeof shortSize);
  // Goes on after the full 272-byte block, so the following blocks come directly behind the
  // shortened one.
  shortened.insert(shortened.end(), record.begin() + 4 + 272, record.end());

  CEditNode loaded;
  // These values differ from a new node's and lie beyond the 24 bytes read, so they show whether
  // the loader clears what the record does not hold.
  loaded.m_tm.Modify([](TEXTMETRICA& tm) { tm.tmAscent = 40; });
  loaded.m_nPage = 6;
  LoadBytes(shortened, [&](CArchive& ar) { loaded.Serialize(ar); });
  EXPECT_EQ(loaded.m_nWidth, 77);
  EXPECT_EQ(loaded.m_tm->tmAscent, 40);
  EXPECT_EQ(loaded.m_nPage, 6);
}

TEST(EditNodeTest, DamagedBlockSizesFailCleanly) {
  CEditNode node;
  const Bytes record = StoreNode(node);
  // The sizes are written over the colour block's at 328. The whole record is 521 bytes long, so
  // even 4000 asks for more than is left.
  for (LONG size : {LONG(-1), LONG(0x7FFFFFFF), LONG(4000)}) {
    Bytes damaged = record;
    std::memcpy(damaged.data() + 328, &size, sizeof size);
    CEditNode loaded;
    EXPECT_THROW(LoadBytes(damaged, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException) << size;
  }
  // The cut at 500 lies behind the last block, which ends at 433, so here the blocks load and the
  // data runs out in the fields after them.
  CEditNode loaded;
  EXPECT_THROW(LoadBytes(Bytes(record.begin(), record.begin() + 500), [&](CArchive& ar) { loaded.Serialize(ar); }),
               CArchiveException);
}

TEST(EditNodeTest, LoadedFaceNamesAlwaysEndWithinTheirField) {
  CEditNode node;
  Bytes record = StoreNode(node);
  std::memset(record.data() + 4 + 84 + 28, 'A', 32);  // LOGFONT face
  std::memset(record.data() + 280, 'B', 32);          // font group face
  // The number face comes after two LONGs that follow the blocks, hence the 8. All three fields
  // are filled without a NUL, so a length of 31 means that the loader itself put one in the last
  // byte.
  std::memset(record.data() + kAfterBlocks + 8, 'C', 32);
  CEditNode loaded;
  LoadBytes(record, [&](CArchive& ar) { loaded.Serialize(ar); });
  EXPECT_EQ(std::strlen(loaded.m_lf->lfFaceName), 31u);
  EXPECT_EQ(std::strlen(loaded.m_szFontFamily), 31u);
  EXPECT_EQ(std::strlen(loaded.m_kasen->szNumberFace), 31u);
}

TEST(EditNodeTest, NodeFromPointUsesTheHitBoxAndItsMiddle) {
  CEditNode node;
  node.m_rcHit = RECT{100, 200, 300, 400};
  struct Case {
    int x, y;
    bool hit;
    int after;
  };
  // The left and top edges belong to the box, the right and bottom ones do not: x 300 and y 400
  // miss. The middle is (100 + 300) / 2 = 200, and a point on it still counts as before the node;
  // from 201 on it is after.
  for (const Case& c : {Case{100, 200, true, 0}, Case{200, 300, true, 0}, Case{201, 300, true, 1},
                        Case{299, 399, true, 1}, Case{300, 300, false, -1}, Case{99, 300, false, -1},
                        Case{150, 400, false, -1}}) {
    int after = -1;
    CEditNode* result = node.NodeFromPoint(c.x, c.y, &after);
    EXPECT_EQ(result != nullptr, c.hit) << c.x << "," << c.y;
    EXPECT_EQ(after, c.after) << c.x << "," << c.y;
  }
}

// A hit box kept from a damaged record, wider than the integer's half: its middle is still
// found (at 229618).
TEST(EditNodeTest, TheMiddleOfAHugeHitBoxIsFound) {
  CEditNode node;
  // The width, 3470119093, does not fit a 32-bit int, so adding half of it to the left edge would
  // overflow. The sum of the edges is only 459237, and its half gives 229618.
  node.m_rcHit = RECT{-1734829928, 0, 1735289165, 10};
  int after = -1;
  EXPECT_EQ(node.NodeFromPoint(229618, 5, &after), &node);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(node.NodeFromPoint(229619, 5, &after), &node);
  EXPECT_EQ(after, 1);
}

TEST(EditNodeTest, HiddenAncestorHidesTheSubtree) {
  CEditNode sentence(NTYPE_EDITSENTENCE);
  auto* child = new CEditNode(0x01001001);
  sentence.AppendChild(child);
  EXPECT_TRUE(child->IsCaretStop());
  // Set on the parent alone, so the child's answers below must come from looking at its ancestors.
  sentence.m_bHidden = 1;
  EXPECT_FALSE(child->IsVisible());
  EXPECT_FALSE(child->IsCaretStop());
}

TEST(EditNodeTest, SentenceModifiedReachesOnlyTheExactSentenceWord) {
  CEditNode sentence(NTYPE_EDITSENTENCE);
  auto* inSentence = new CEditNode(0x01001001);
  sentence.AppendChild(inSentence);
  inSentence->SetSentenceModified(1);
  EXPECT_EQ(sentence.m_bModified, 1);

  // With a type word other than NTYPE_EDITSENTENCE above it, the call finds no sentence to mark
  // and leaves both the box and the node it was called on unmodified.
  CEditNode textBox(0x2000100E);
  auto* inTextBox = new CEditNode(0x01001001);
  textBox.AppendChild(inTextBox);
  inTextBox->SetSentenceModified(1);
  EXPECT_EQ(textBox.m_bModified, 0);
  EXPECT_EQ(inTextBox->m_bModified, 0);
}

TEST(EditNodeTest, RecursiveFlagsReachEveryDescendant) {
  CEditNode root;
  auto* mid = new CEditNode;
  auto* leaf = new CEditNode;
  root.AppendChild(mid);
  mid->AppendChild(leaf);
  root.SetCaretStopRecursive(0);
  root.SetNeedsMeasureRecursive(0);
  for (CEditNode* node : {&root, mid, leaf}) {
    EXPECT_EQ(node->m_bCaretStop, 0);
    EXPECT_EQ(node->m_bNeedsMeasure, 0);
  }
}

TEST(EditNodeTest, FontFormsConvertBothWays) {
  CEditNode node;
  // The LOGFONT keeps the size as a negative height and the properties keep it positive: -600
  // becomes 600 here, and 450 becomes -450 in the other direction below.
  node.SetLogFontHeight(-600);
  node.m_lf.Modify([](LOGFONTA& lf) { lf.lfWeight = 700; });
  node.m_lf.Modify([](LOGFONTA& lf) { lf.lfItalic = 1; });
  node.m_lf.Modify([](LOGFONTA& lf) { lf.lfUnderline = 1; });
  node.m_lf.Modify([](LOGFONTA& lf) { lf.lfStrikeOut = 1; });
  EXPECT_EQ(node.UpdatePropsFromLogFont(), 1);
  EXPECT_EQ(node.m_nFontSize, 600);
  EXPECT_EQ(node.m_nFontWeight, 700);
  EXPECT_EQ(node.m_nFontItalic, 1);
  EXPECT_EQ(std::string(node.m_szFontFamily), std::string(node.m_lf->lfFaceName));
  EXPECT_EQ(node.m_nUnderlineStyle, 1);
  EXPECT_EQ(node.m_nUnderlineWidth, 1);
  EXPECT_EQ(node.m_nLineThroughStyle, 1);
  EXPECT_EQ(node.m_nLineThroughWidth, 1);

  CEditNode other;
  other.m_nFontSize = 450;
  other.m_nFontWeight = 700;
  other.m_nFontItalic = 2;  // only exactly 1 means italic
  // A face that is not installed does not stop the conversion: height, weight and italic are still
  // carried over, and only the LOGFONT's face stays as it was.
  other.SetFontFamily("No Such Face");
  const std::string faceBefore = other.m_lf->lfFaceName;
  other.UpdateLogFontFromProps();
  EXPECT_EQ(other.m_lf->lfHeight, -450);
  EXPECT_EQ(other.m_lf->lfWeight, 700);
  EXPECT_EQ(other.m_lf->lfItalic, 0);
  EXPECT_EQ(std::string(other.m_lf->lfFaceName), faceBefore);
}

TEST(EditNodeTest, FaceThatIsNotInstalledChangesAndRecordsNothing) {
  CEditNode node;
  // A new node starts with this flag at 1, so it is cleared first; otherwise a wrongly requested
  // measuring would not show.
  node.m_bNeedsMeasure = 0;
  const LOGFONTA before = *node.m_lf;
  CUndoGroup group;
  EXPECT_EQ(node.SetFontFace("No Such Face 123", &group), 0);
  EXPECT_EQ(std::memcmp(&before, &*node.m_lf, sizeof before), 0);
  EXPECT_EQ(group.GetCount(), 0);
  EXPECT_EQ(node.m_bNeedsMeasure, 0);
}

TEST(EditNodeTest, FontSizeStoresPositiveHeightsNegated) {
  struct Case {
    CSize size;
    LONG width, height;
  };
  // A negative LOGFONT height means the character height and a positive one the cell height, so
  // 371 is stored as -371. Negative heights and zero stay as they are, and the width is passed on
  // unchanged.
  for (const Case& c : {Case{CSize(0, 371), 0, -371}, Case{CSize(10, -200), 10, -200}, Case{CSize(0, 0), 0, 0}}) {
    CEditNode node;
    node.SetFontSize(c.size, nullptr);
    EXPECT_EQ(node.m_lf->lfWidth, c.width);
    EXPECT_EQ(node.m_lf->lfHeight, c.height);
  }
}

}  // namespace
