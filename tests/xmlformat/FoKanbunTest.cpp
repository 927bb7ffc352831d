/*
 * Builds FO objects from an edit tree holding one kanbun block and compares their dump with the
 * expected one. AddKanbun makes the same character with or without a hyphen, and the two tests
 * show how the hyphen changes the list of mark inlines. The dumps pass through Normalised first,
 * so fonts play no part in the comparison.
 */
#include "elements/EditKan.h"
#include "elements/EditKunten.h"
#include "elements/EditOkurigana.h"
#include "tests/xmlformat/FoBuildFixture.h"

namespace {

// A kanbun block for 人 with a right kana ト and the kaeriten 二, 150 wide.
CEditKan* AddKanbun(CQVXMLNode* parent, BOOL bHyphen) {
  auto* kan = AddNode(parent, new CEditKan());
  CEditChar kanji(u'人');
  kanji.m_lf.Modify([&](LOGFONTA& lf) { CopyFaceName(lf.lfFaceName, "K"); });
  kan->m_bHyphen = bHyphen;
  kan->CreatePartsFromChar(&kanji, bHyphen);
  kan->SetKaeritenText(CStringW(u"二"), nullptr);
  // Comes back in the dump as letter=-150 on the kaeriten's inline.
  kan->GetKaeritenBox()->m_nWidth = 150;
  // Index 0 puts the kana ahead of whatever the box already holds.
  kan->GetRightKanaBox()->InsertChild(0, new CEditChar(u'ト'));
  if (bHyphen) kan->m_HyphenMark.SetText(CStringW(u"-"));
  return kan;
}

std::string Normalised(std::string dump) {
  // The kanbun characters' faces and sizes come from the block's own defaults.
  for (size_t at; (at = dump.find(" face=")) != std::string::npos;) {
    // A face name may contain blanks, so the cut runs from " face=" to the end of the size value:
    // " face=K size=9 'x'" becomes " 'x'". This relies on a size following each face.
    size_t end = dump.find(" size=", at);
    size_t stop = dump.find_first_of(" \n", end + 1);
    dump.erase(at, stop - at);
  }
  return dump;
}

// The middle block has a fixed place for each mark: the character is second and the kaeriten
// fourth, with empty inlines keeping the other places. The last inline of the dump comes from the
// line end.
TEST_F(FoBuildTest, KanbunWithoutHyphenHasFiveMarkInlines) {
  CEditSentence* s = NewSentence();
  AddKanbun(s, FALSE);
  AddLineEnd(s);
  EXPECT_EQ(Normalised(Build(s)),
            "fo:block-container\n"
            "  fo:block line=71\n"
            "    fo:inline-container kind=5\n"
            "      fo:block line=71\n"
            "        fo:block line=71\n"
            "          fo:inline 'ト'\n"
            "      fo:block line=71\n"
            "        fo:inline\n"
            "        fo:inline '人'\n"
            "        fo:inline\n"
            "        fo:inline shift=1 letter=-150 '二'\n"
            "        fo:inline\n"
            "      fo:block line=71\n"
            "        fo:block line=71\n"
            "          fo:inline\n"
            "    fo:inline\n");
}

// The hyphen takes the third place with its own shift, the kaeriten stays fourth and the fifth
// inline is gone. The container's kind changes from 5 to 6.
TEST_F(FoBuildTest, KanbunWithHyphenHasFourMarkInlines) {
  CEditSentence* s = NewSentence();
  AddKanbun(s, TRUE);
  AddLineEnd(s);
  EXPECT_EQ(Normalised(Build(s)),
            "fo:block-container\n"
            "  fo:block line=71\n"
            "    fo:inline-container kind=6\n"
            "      fo:block line=71\n"
            "        fo:block line=71\n"
            "          fo:inline 'ト'\n"
            "      fo:block line=71\n"
            "        fo:inline\n"
            "        fo:inline '人'\n"
            "        fo:inline shift=2 '-'\n"
            "        fo:inline shift=1 letter=-150 '二'\n"
            "      fo:block line=71\n"
            "        fo:block line=71\n"
            "          fo:inline\n"
            "    fo:inline\n");
}

}  // namespace
