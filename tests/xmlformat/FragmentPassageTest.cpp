#include "elements/EditKan.h"
#include "elements/EditOkurigana.h"
#include "tests/support/TestPaths.h"
#include "tests/xmlformat/FoBuildFixture.h"
#include "tests/xmlformat/FragmentFixture.h"

namespace {

// A kanbun block for the kanji with its right kana and kaeriten.
void AddKanbun(CQVXMLNode* parent, char16_t kanji, const char16_t* kana, const char16_t* kaeriten) {
  auto* kan = AddNode(parent, new CEditKan());
  CEditChar ch(kanji);
  ch.m_lf.Modify([&](LOGFONTA& lf) { CopyFaceName(lf.lfFaceName, "K"); });
  kan->CreatePartsFromChar(&ch, FALSE);
  if (*kaeriten) kan->SetKaeritenText(CStringW(kaeriten), nullptr);
  for (int i = 0; kana[i]; ++i) kan->GetRightKanaBox()->InsertChild(i, new CEditChar(kana[i]));
}

// 時ニ之ヲ習フ as three kanbun blocks, built from the edit tree as the conversions build it,
// left in the build folder for a person to read.
TEST_F(FoBuildTest, ThreeBlockKuntenPassage) {
  CEditSentence* s = NewSentence();
  AddKanbun(s, u'時', u"ニ", u"");
  AddKanbun(s, u'習', u"フ", u"二");
  AddKanbun(s, u'之', u"ヲ", u"一");
  AddLineEnd(s);
  CFoBlockContainer root;
  root.m_nWidth = 3000;
  root.m_nHeight = 1500;
  CFoTreeBuilder builder(&m_print);
  ASSERT_TRUE(builder.BuildFoTree(s, &root));
  const std::string path = BuildPath("kunten-fragment.qvh");
  ASSERT_EQ(WriteKuntenFragment(&root, path.c_str()), 1);

  CDomDocument doc;
  ASSERT_TRUE(doc.load(QString::fromStdString(path).toStdU16String()));
  doc.setProperty(u"SelectionNamespaces", u"xmlns:fo='http://www.w3.org/1999/XSL/Format'");
  EXPECT_EQ(doc.selectSingleNode(u"/fo:root/fo:block-container/@id").nodeValue(), u"converted");
  CDomNodeList blocks = doc.selectNodes(u"//fo:inline-container");
  ASSERT_EQ(blocks.length(), 3);
  const char16_t* texts[] = {u"ニ時", u"フ習二", u"ヲ之一"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(blocks.item(i).selectSingleNode(u"@id").nodeValue(), u"kanA001" + std::u16string(1, u'1' + i));
    EXPECT_EQ(blocks.item(i).text(), texts[i]);
  }
}

}  // namespace
