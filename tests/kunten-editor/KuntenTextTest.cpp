#include <gtest/gtest.h>

#include <string>

#include "elements/EditFloat.h"
#include "elements/EditKan.h"
#include "elements/EditKanCR.h"
#include "elements/EditKunten.h"
#include "elements/EditOkurigana.h"
#include "elements/EditRuby.h"
#include "elements/EditRubyBase.h"
#include "elements/EditRubyText.h"
#include "kunten-editor/doc/EditKanSentence.h"
#include "kunten-editor/doc/KuntenText.h"
#include "math/EditMath.h"
#include "math/EditMathCR.h"
#include "math/EditMathChar.h"
#include "model/EditCR.h"
#include "model/EditChar.h"
#include "model/FoBlockContainer.h"
#include "platform/DomMemoryBudget.h"
#include "platform/OleServerChannel.h"
#include "tests/support/TestPaths.h"
#include "xmlformat/FoTreeBuilder.h"
#include "xmlformat/FragmentWriter.h"

#include <QFile>

namespace {

template <class T>
T* Add(CQVXMLNode* parent, T* node) {
  parent->AppendChild(node);
  return node;
}

void AddText(CQVXMLNode* parent, const char16_t* text) {
  for (; *text; ++text) Add(parent, new CEditChar(*text));
}

void AddKanbun(CQVXMLNode* parent, char16_t kanji, const char16_t* kana, const char16_t* kaeriten) {
  auto* kan = Add(parent, new CEditKan());
  CEditChar ch(kanji);
  kan->CreatePartsFromChar(&ch, FALSE);
  if (*kaeriten) kan->SetKaeritenText(CStringW(kaeriten), nullptr);
  for (int i = 0; kana[i]; ++i) kan->GetRightKanaBox()->InsertChild(i, new CEditChar(kana[i]));
}

// Kunten, okurigana, a ruby, a numbered underline and a horizontal hatch.
void FillPassage(CEditKanSentence& root) {
  AddKanbun(&root, u'時', u"ニ", u"");
  AddKanbun(&root, u'習', u"フ", u"二");
  AddKanbun(&root, u'之', u"ヲ", u"一");
  Add(&root, new CEditCR());
  auto* ruby = Add(&root, new CEditRuby());
  auto* base = Add(ruby, new CEditRubyBase());
  AddText(base, u"漢");
  Add(base, new CEditCR());
  auto* reading = Add(ruby, new CEditRubyText());
  AddText(reading, u"かん");
  Add(reading, new CEditCR());
  for (char16_t c : std::u16string(u"文章")) {
    auto* ch = Add(&root, new CEditChar(c));
    ch->m_nUnderlineStyle = 1;
    ch->m_nUnderlineWidth = 1;
    ch->m_kasen.Modify([&](KASEN_RENBAN_FIELDS& k) { k.nNumberStyle = 1; });
  }
  Add(&root, new CEditChar(u'点'))->m_nBackgroundPattern = 1;
  Add(&root, new CEditCR());
  root.m_nWidth = 5005;
  root.m_nHeight = 3050;
}

std::string Store(CEditKanSentence& root) {
  std::string bytes;
  CStringW why;
  EXPECT_TRUE(CKuntenText::Store(root, bytes, &why));
  return bytes;
}

KUNTEN_TEXT Load(const std::string& bytes) { return CKuntenText::Load(bytes); }

std::string Document(const char* container) {
  return std::string("<?xml version=\"1.0\" encoding=\"Shift-JIS\"?>"
                     "<fo:root xmlns:fo=\"http://www.w3.org/1999/XSL/Format\" version=\"1.0\">") +
         container + "</fo:root>";
}

TEST(KuntenTextTest, StoreLoadStoreIsByteIdentical) {
  CEditKanSentence root;
  FillPassage(root);
  const std::string first = Store(root);
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first.find("width=\"50.05mm\""), std::string::npos) << first;
  EXPECT_NE(first.find("height=\"30.50mm\""), std::string::npos) << first;
  EXPECT_NE(first.find("background-image=\"horizontal\""), std::string::npos) << first;
  KUNTEN_TEXT loaded = Load(first);
  ASSERT_TRUE(loaded.root);
  EXPECT_EQ(loaded.root->m_nWidth, 5005);
  EXPECT_EQ(loaded.root->m_nHeight, 3050);
  EXPECT_EQ(Store(*loaded.root), first);
}

// What one whole build and write of the passage give, the way the text is stored.
std::string WholeWrite(CEditKanSentence& root) {
  CFoBlockContainer holder;
  CFoTreeBuilder builder;
  builder.SkipSideFiles();
  builder.LeaveFormulaContexts();
  EXPECT_TRUE(builder.BuildFoTree(&root, &holder));
  holder.m_nWidth = root.m_nWidth;
  holder.m_nHeight = root.m_nHeight;
  std::string bytes;
  EXPECT_EQ(WriteKuntenText(&holder, &bytes), 1);
  return bytes;
}

// A long passage is built and written a few thousand nodes at a time; its ids number on
// across the parts and the bytes are those of one whole write.
TEST(KuntenTextTest, LongPassageStoresAsOneWholeWrite) {
  CEditKanSentence root;
  for (int i = 0; i < 500; ++i) FillPassage(root);
  const std::string whole = WholeWrite(root);
  EXPECT_NE(whole.find("\"kanA0011500\""), std::string::npos);
  EXPECT_EQ(Store(root), whole);
  CEditKanSentence oneLine;
  for (int i = 0; i < 5000; ++i) Add(&oneLine, new CEditChar(u'之'));
  EXPECT_EQ(Store(oneLine), WholeWrite(oneLine));
  CEditKanSentence empty;
  EXPECT_EQ(Store(empty), WholeWrite(empty));
}

// A text longer than the limit is given up as soon as it is found to be, with its cause.
TEST(KuntenTextTest, StoreOverTheLimitFailsWithItsCause) {
  CEditKanSentence root;
  for (int i = 0; i < 500; ++i) FillPassage(root);
  const std::string whole = Store(root);
  std::string bytes = "old";
  CStringW why;
  EXPECT_FALSE(CKuntenText::Store(root, bytes, &why, whole.size() - 1));
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(why, CStringW(u"文章が大きすぎて、シートに入りません。文章をいくつかに分けてください。"));
  EXPECT_TRUE(CKuntenText::Store(root, bytes, &why, whole.size()));
  EXPECT_EQ(bytes, whole);
}

// One line of 8,000 kanbun blocks writes about 6 MB, and its XML takes far more while it is
// built: a limit it cannot fit is found out in pieces of the line, holding little memory; a
// long line fits a limit it fits exactly.
TEST(KuntenTextTest, ALongLineThatCannotFitIsRefusedBeforeItIsBuiltWhole) {
  CEditKanSentence root;
  for (int i = 0; i < 8000; ++i) AddKanbun(&root, u'之', u"", u"");
  Add(&root, new CEditCR());
  std::string bytes;
  CStringW why;
  {
    CDomMemoryBudget memory(16 << 20);
    EXPECT_FALSE(CKuntenText::Store(root, bytes, &why, 1 << 20));
    EXPECT_FALSE(memory.Exceeded());
  }
  EXPECT_EQ(why, CStringW(u"文章が大きすぎて、シートに入りません。文章をいくつかに分けてください。"));
  CEditKanSentence shorter;
  for (int i = 0; i < 2100; ++i) AddKanbun(&shorter, u'之', u"", u"");
  Add(&shorter, new CEditCR());
  const std::string whole = Store(shorter);
  EXPECT_TRUE(CKuntenText::Store(shorter, bytes, &why, whole.size())) << QString::fromStdU16String(why.str()).toStdString();
  EXPECT_EQ(bytes, whole);
}

// A passage that the container keeps is handed over and reads back, however many elements its
// text has: 3,000 kanbun blocks with kana and a return mark, ten to a line (some 40,000
// elements), and the 31,000 line ends of a passage the user pressed Enter in. Each comes back
// whole.
TEST(KuntenTextTest, APassageTheContainerKeepsIsHandedOverAndReadsBack) {
  CEditKanSentence marked;
  for (int i = 0; i < 3000; ++i) {
    AddKanbun(&marked, u'之', u"ヲシテ", u"レ");
    if (i % 10 == 9) Add(&marked, new CEditCR());
  }
  Add(&marked, new CEditCR());
  CEditKanSentence lineEnds;
  for (int i = 0; i < 31000; ++i) Add(&lineEnds, new CEditCR());
  for (CEditKanSentence* root : {&marked, &lineEnds}) {
    std::string bytes;
    CStringW why;
    ASSERT_TRUE(CKuntenText::Store(*root, bytes, &why, size_t(kOleMaxNativeBytes)))
        << QString::fromStdU16String(why.str()).toStdString();
    const KUNTEN_TEXT text = CKuntenText::Load(bytes);
    ASSERT_TRUE(text.root) << QString::fromStdU16String(text.message.str()).toStdString();
    EXPECT_EQ(text.root->GetChildCount(), root->GetChildCount());
  }
}

// A passage of as many blocks as the container draws is handed over; one block more is refused
// saying how many it may hold.
TEST(KuntenTextTest, APassageOfAtMostTheBlocksTheContainerDrawsIsHandedOver) {
  for (const int blocks : {CKuntenText::kMaxBlocks, CKuntenText::kMaxBlocks + 1}) {
    CEditKanSentence root;
    for (int i = 0; i < blocks; ++i) {
      AddKanbun(&root, u'之', u"", u"");
      if (i % 10 == 9) Add(&root, new CEditCR());
    }
    Add(&root, new CEditCR());
    std::string bytes;
    CStringW why;
    const BOOL stored = CKuntenText::Store(root, bytes, &why, size_t(1) << 30);
    EXPECT_EQ(stored, blocks <= CKuntenText::kMaxBlocks) << blocks << ": " << QString::fromStdU16String(why.str()).toStdString();
    EXPECT_EQ(bytes.empty(), !stored) << blocks;
    if (!stored) {
      EXPECT_NE(why.str().find(QString::number(CKuntenText::kMaxBlocks).toStdU16String()), std::u16string::npos);
    }
  }
}

TEST(KuntenTextTest, LengthsAreWrittenToTheHundredth) {
  struct Case {
    int width, height;
    const char* width_text;
    const char* height_text;  // null: no height
  };
  for (const Case& c : {Case{5000, 100, "50.00mm", "1.00mm"}, Case{5005, 0, "50.05mm", nullptr},
                        Case{5050, 7, "50.50mm", "0.07mm"}}) {
    CEditKanSentence root;
    root.AppendLineEnd();
    root.m_nWidth = c.width;
    root.m_nHeight = c.height;
    const std::string text = Store(root);
    EXPECT_NE(text.find(std::string("width=\"") + c.width_text + "\""), std::string::npos) << text;
    EXPECT_EQ(text.find("height="), c.height_text ? text.find(std::string("height=\"") + c.height_text + "\"")
                                                  : std::string::npos)
        << text;
  }
}

TEST(KuntenTextTest, BytesBeforeTheFirstTagAreSkipped) {
  CEditKanSentence root;
  FillPassage(root);
  const std::string text = Store(root);
  for (const std::string& prefix : {std::string("\xEF\xBB\xBF"), std::string("junk\r\n\x01")}) {
    KUNTEN_TEXT loaded = Load(prefix + text);
    ASSERT_TRUE(loaded.root);
    EXPECT_EQ(Store(*loaded.root), text);
  }
}

TEST(KuntenTextTest, TextsWithoutAPassageGiveNoRootAndNoMessage) {
  for (const std::string& bytes : {std::string(), std::string("no tag at all"), std::string(8, '\0'),
                                   std::string("<?xml version=\"1.0\"?><html><body/></html>")}) {
    KUNTEN_TEXT loaded = Load(bytes);
    EXPECT_FALSE(loaded.root);
    EXPECT_TRUE(loaded.message.IsEmpty());
  }
}

TEST(KuntenTextTest, BrokenXmlGivesTheParseMessage) {
  KUNTEN_TEXT loaded = Load("<fo:root><fo:block-container>");
  EXPECT_FALSE(loaded.root);
  EXPECT_FALSE(loaded.message.IsEmpty());
}

TEST(KuntenTextTest, ConvertedIdMarksTheLineLengthFixedEvenWithoutAWidth) {
  KUNTEN_TEXT loaded = Load(Document("<fo:block-container id=\"converted\"><fo:block>x</fo:block></fo:block-container>"));
  ASSERT_TRUE(loaded.root);
  EXPECT_TRUE(loaded.bConverted);
  EXPECT_EQ(loaded.root->m_nWidth, 0);
  KUNTEN_TEXT plain = Load(Document("<fo:block-container width=\"30mm\"><fo:block/></fo:block-container>"));
  ASSERT_TRUE(plain.root);
  EXPECT_FALSE(plain.bConverted);
  EXPECT_EQ(plain.root->m_nWidth, 3000);  // whole millimetres, as the editor's fragments write them
}

// A formula is written without its own answer context, which the main program's builder
// carries into the MathML; reading the text back drops the formula.
TEST(KuntenTextTest, FormulaIsWrittenWithoutItsContextAndDroppedOnReading) {
  CEditKanSentence root;
  AddText(&root, u"甲");
  auto* formula = Add(&root, new CEditMath());
  Add(formula, new CEditMathChar(u'x'));
  Add(formula, new CEditMathCR());
  formula->m_nContext = 2;
  Add(&root, new CEditCR());
  const std::string text = Store(root);
  EXPECT_NE(text.find("instream-foreign-object"), std::string::npos) << text;
  EXPECT_NE(text.find(">x<"), std::string::npos) << text;
  EXPECT_EQ(text.find("cyukai"), std::string::npos) << text;
  CFoBlockContainer holder;
  ASSERT_TRUE(CFoTreeBuilder().BuildFoTree(&root, &holder));
  std::string mainText;
  ASSERT_EQ(WriteKuntenText(&holder, &mainText), 1);
  EXPECT_NE(mainText.find("cyukai"), std::string::npos) << "the main program's builder keeps it: " << mainText;
  EXPECT_EQ(formula->m_nContext, 2);

  KUNTEN_TEXT loaded = Load(text);
  ASSERT_TRUE(loaded.root);
  ASSERT_EQ(loaded.root->GetChildCount(), 2);
  EXPECT_EQ(loaded.root->GetEditChildAt(0)->m_strText, CStringW(u"甲"));
}

// A damaged text without blocks still loads into a passage that ends with a line end; no file
// that the text names is opened.
TEST(KuntenTextTest, DamagedPassageEndsWithALineEndAndOpensNoFile) {
  KUNTEN_TEXT loaded = Load(Document(
      "<fo:block-container><fo:block><fo:external-graphic src=\"/etc/passwd\"/>a</fo:block>"
      "<fo:table-and-caption/></fo:block-container>"));
  ASSERT_TRUE(loaded.root);
  ASSERT_GT(loaded.root->GetChildCount(), 0);
  const CQVXMLNode* last = loaded.root->GetChildAt(loaded.root->GetChildCount() - 1);
  EXPECT_TRUE(last->m_nType & NT_LINEBREAK);
  KUNTEN_TEXT empty = Load(Document("<fo:block-container/>"));
  ASSERT_TRUE(empty.root);
  ASSERT_EQ(empty.root->GetChildCount(), 1);
  EXPECT_EQ(empty.root->GetChildAt(0)->m_nType, NTYPE_EDITKANCR);
}

}  // namespace

namespace {

// The main program's kunten fragment, written for the word processors, reads as a passage.
TEST(KuntenTextTest, MainProgramFragmentReads) {
  CEditKanSentence source;
  AddKanbun(&source, u'時', u"ニ", u"");
  AddKanbun(&source, u'習', u"フ", u"二");
  AddKanbun(&source, u'之', u"ヲ", u"一");
  Add(&source, new CEditCR());
  CFoBlockContainer holder;
  holder.m_nWidth = 3000;
  holder.m_nHeight = 1500;
  CFoTreeBuilder builder;
  ASSERT_TRUE(builder.BuildFoTree(&source, &holder));
  const std::string path = BuildPath("kunten-text-main.qvh");
  ASSERT_EQ(WriteKuntenFragment(&holder, path.c_str()), 1);
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();

  KUNTEN_TEXT loaded = CKuntenText::Load(std::string_view(bytes.constData(), size_t(bytes.size())));
  ASSERT_TRUE(loaded.root);
  EXPECT_TRUE(loaded.bConverted);
  EXPECT_EQ(loaded.root->m_nWidth, 3000);
  EXPECT_EQ(loaded.root->m_nHeight, 1500);
  ASSERT_EQ(loaded.root->GetChildCount(), 4);
  auto* kan = dynamic_cast<CEditKan*>(loaded.root->GetEditChildAt(1));
  ASSERT_NE(kan, nullptr);
  CStringW kaeriten;
  kan->GetKaeritenText(kaeriten);
  EXPECT_EQ(kaeriten, CStringW(u"二"));
}

}  // namespace

namespace {

// A text without blocks reads as an empty passage, which writes and reads back unchanged.
TEST(KuntenTextTest, EmptyPassageRoundTrips) {
  KUNTEN_TEXT loaded = CKuntenText::Load(Document("<fo:block-container width=\"50.24mm\">&gt;</fo:block-container>"));
  ASSERT_TRUE(loaded.root);
  const std::string first = Store(*loaded.root);
  KUNTEN_TEXT again = CKuntenText::Load(first);
  ASSERT_TRUE(again.root);
  EXPECT_EQ(Store(*again.root), first);
}

// A float at the left end of the columns keeps its side through the text.
TEST(KuntenTextTest, FloatKeepsItsSide) {
  CEditKanSentence root;
  auto* frame = Add(&root, new CEditFloat());
  frame->m_floatDim.m_nAreaHeight = 1;
  AddText(frame, u"注");
  Add(frame, new CEditCR());
  AddKanbun(&root, u'之', u"ヲ", u"");
  Add(&root, new CEditCR());
  const std::string first = Store(root);
  KUNTEN_TEXT loaded = Load(first);
  ASSERT_TRUE(loaded.root);
  auto* read = dynamic_cast<CEditFloat*>(loaded.root->GetEditChildAt(0));
  ASSERT_NE(read, nullptr) << first;
  EXPECT_EQ(read->GetFloatSide(), 1);
  EXPECT_EQ(Store(*loaded.root), first);
}

}  // namespace
