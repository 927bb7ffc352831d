/*
 * Checks paste, copy and cut in the pane through the application's clipboard, offered either as
 * stored node list bytes or as plain text. A paste test puts the caret on the first child of the
 * right kana box, notes the child count and pastes. New nodes go in before the caret node, so the
 * growth in the count tells how many children from index 0 are the pasted ones. The count must
 * therefore be taken after the caret is set and before the paste.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "elements/EditCyukai.h"
#include "model/DefaultFonts.h"
#include "model/EditCR.h"
#include "model/EditChar.h"
#include "model/NodeListArchive.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"
#include "platform/ClipboardFormats.h"
#include "tests/ui/KuntenPaneFixture.h"

namespace {

// The nodes are only read here and stay the caller's to delete. QByteArray copies the bytes, so
// the vector may go at the end of the function, and the clipboard takes ownership of the mime
// data.
void OfferNodes(const std::vector<CEditNode*>& nodes) {
  const std::vector<BYTE> bytes = CNodeListArchive::Store(nodes);
  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(kClipboardNodeListFormat),
                QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
  QGuiApplication::clipboard()->setMimeData(data);
}

std::string FaceOf(const CQVXMLNode* node) { return static_cast<const CEditNode*>(node)->m_lf->lfFaceName; }

// Asking the font getter itself keeps the expected face in step with the defaults, with no names
// repeated in the tests.
std::string DefaultFace(void (*get)(LOGFONTA*, BOOL), BOOL bVertical) {
  LOGFONTA lf{};
  get(&lf, bVertical);
  return lf.lfFaceName;
}

class KuntenPaneClipboard : public KuntenPaneTest {
 protected:
  CEditNode* Kana() const { return block->GetRightKanaBox(); }
  CEditNode* CaretAtKana() {
    auto* caret = static_cast<CEditNode*>(Kana()->GetChildAt(0));
    // An earlier step may have left an anchor, and with it the paste would meet a selection
    // instead of a bare caret.
    pane.Caret().ClearSelection();
    pane.Caret().m_pCaretNode = caret;
    return caret;
  }
  // The nodes the paste put before the caret node.
  std::vector<CEditNode*> Pasted(int countBefore) const {
    std::vector<CEditNode*> nodes;
    // This holds only while the caret node was at index 0 before the paste. With 3 children before
    // and 5 after, children 0 and 1 are the pasted ones.
    for (int i = 0; i < Kana()->GetChildCount() - countBefore; ++i)
      nodes.push_back(static_cast<CEditNode*>(Kana()->GetChildAt(i)));
    return nodes;
  }
};

}  // namespace

// Every place in the pane is a kanbun part box: characters arrive as kanbun characters, with
// the plain ones' text and format; a block and an answer are dropped whole.
TEST_F(KuntenPaneClipboard, NodeListsPasteAsKanbunCharacters) {
  struct CASE {
    const char* name;
    std::function<std::vector<CEditNode*>()> make;
    std::u16string expected;
  } cases[] = {
      {"kanbun", [] { return std::vector<CEditNode*>{new CEditKanChar(u'ア'), new CEditKanChar(u'イ')}; }, u"アイ"},
      {"plain",
       [] {
         auto* ch = new CEditChar(u'カ');
         ch->m_lf.Modify([](LOGFONTA& lf) { lf.lfWeight = FW_BOLD; });
         return std::vector<CEditNode*>{ch, new CEditChar(u'キ')};
       },
       u"カキ"},
      {"block", [] { return std::vector<CEditNode*>{MakePaneBlock(u"山").release()}; }, u""},
      {"answer",
       [] {
         auto* answer = new CEditCyukai;
         answer->AppendChild(new CEditChar(u'答'));
         answer->AppendChild(new CEditCR);
         // The answer goes together with the 答 inside it, and the closing CEditCR adds no
         // character, so only の is left.
         return std::vector<CEditNode*>{new CEditChar(u'の'), answer, new CEditCR};
       },
       u"の"},
  };
  for (CASE& c : cases) {
    std::vector<CEditNode*> nodes = c.make();
    OfferNodes(nodes);
    // The nodes are deleted before the paste, so it can work only from the stored bytes.
    for (CEditNode* node : nodes) delete node;
    CEditNode* caret = CaretAtKana();
    const int before = Kana()->GetChildCount();
    // All cases share one pane and its history, so groups are counted from here. A paste that
    // inserts nothing must not leave an empty undo step.
    const int groups = pane.GetUndoCount();
    pane.OnEditPaste();
    std::u16string text;
    for (CEditNode* node : Pasted(before)) {
      EXPECT_EQ(node->m_nType, NTYPE_EDITKANCHAR) << c.name;
      text += node->m_strText.str();
    }
    EXPECT_EQ(text, c.expected) << c.name;
    EXPECT_EQ(pane.Caret().m_pCaretNode, caret) << c.name;
    EXPECT_EQ(pane.GetUndoCount(), groups + (c.expected.empty() ? 0 : 1)) << c.name;
    if (c.expected == u"カキ") {
      EXPECT_EQ(Pasted(before)[0]->m_lf->lfWeight, FW_BOLD);
    }
  }
}

TEST_F(KuntenPaneClipboard, TextTakesTheFontOfEachCharactersClass) {
  for (BOOL bVertical : {TRUE, FALSE}) {
    pane.SetVertical(bVertical);
    // One character for each font class: a digit, a half-width letter, a kanji and U+3220. The
    // last is stored as a different character, U+FF11, in a face of its own, whose name in the
    // vertical pane starts with @, the Windows mark for a vertical font.
    QGuiApplication::clipboard()->setText(QString::fromUtf16(u"7a漢\u3220"));
    CaretAtKana();
    const int before = Kana()->GetChildCount();
    pane.OnEditPaste();
    const std::vector<CEditNode*> pasted = Pasted(before);
    ASSERT_EQ(pasted.size(), 4u);
    EXPECT_EQ(FaceOf(pasted[0]), DefaultFace(GetNumericFont, bVertical));
    EXPECT_EQ(FaceOf(pasted[1]), DefaultFace(GetHankakuFont, bVertical));
    EXPECT_EQ(FaceOf(pasted[2]), DefaultFace(GetDefaultFont, bVertical));
    EXPECT_EQ(pasted[3]->m_strText, CStringW(u"\uFF11"));
    EXPECT_EQ(FaceOf(pasted[3]), bVertical ? "@Halvern Gaiji" : "Halvern Gaiji");
  }
}

// Spaces, half and full width, are characters like any other; control characters are dropped.
TEST_F(KuntenPaneClipboard, TextKeepsItsSpacesAndDropsControlCharacters) {
  // Eleven characters go in. Tab, CR, LF and U+007F are dropped, and the other seven keep their
  // order, the space at the end included.
  QGuiApplication::clipboard()->setText(QString::fromUtf16(u"ア イ\tウ\r\n\u3000エ\u007F "));
  CaretAtKana();
  const int before = Kana()->GetChildCount();
  pane.OnEditPaste();
  std::u16string text;
  for (CEditNode* node : Pasted(before)) text += node->m_strText.str();
  EXPECT_EQ(text, u"ア イウ\u3000エ ");
}

TEST_F(KuntenPaneClipboard, CopiedCharactersPasteBackAndUndoAsOneStep) {
  CEditNode* first = static_cast<CEditNode*>(Kana()->GetChildAt(0));
  CEditNode* second = static_cast<CEditNode*>(Kana()->GetChildAt(1));
  pane.Caret().m_pAnchor = first;
  // The selection runs up to the caret node but does not include it, so children 0 and 1 are
  // copied.
  pane.Caret().m_pCaretNode = static_cast<CEditNode*>(Kana()->GetChildAt(2));
  pane.OnEditCopy();
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(data && data->hasFormat(QString::fromLatin1(kClipboardNodeListFormat)));
  EXPECT_EQ(Kana()->GetChildAt(0), first);
  EXPECT_EQ(Kana()->GetChildAt(1), second);

  CEditNode* caret = CaretAtKana();
  const int before = Kana()->GetChildCount();
  pane.OnEditPaste();
  ASSERT_EQ(Kana()->GetChildCount(), before + 2);
  pane.OnEditUndo();
  EXPECT_EQ(Kana()->GetChildCount(), before);
  // Undo must bring back the same caret node at index 0, and redo pushes it to index 2 behind the
  // two characters again.
  EXPECT_EQ(Kana()->GetChildAt(0), caret);
  pane.OnEditRedo();
  ASSERT_EQ(Kana()->GetChildCount(), before + 2);
  EXPECT_EQ(Kana()->GetChildAt(2), caret);
}

TEST_F(KuntenPaneClipboard, DamagedNodeListsPasteNothing) {
  std::vector<CEditNode*> nodes{new CEditKanChar(u'ア'), new CEditKanChar(u'イ')};
  const std::vector<BYTE> good = CNodeListArchive::Store(nodes);
  for (CEditNode* node : nodes) delete node;
  // The good bytes are cut to nothing, to one byte, to half and to one byte short of the end. Even
  // the last must paste nothing, not the characters that could still be read.
  for (size_t n : {size_t(0), size_t(1), good.size() / 2, good.size() - 1}) {
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kClipboardNodeListFormat), QByteArray(reinterpret_cast<const char*>(good.data()), qsizetype(n)));
    QGuiApplication::clipboard()->setMimeData(data);
    CaretAtKana();
    const int before = Kana()->GetChildCount();
    pane.OnEditPaste();
    EXPECT_EQ(Kana()->GetChildCount(), before) << n;
    EXPECT_EQ(pane.GetUndoCount(), 0) << n;
  }
}

TEST_F(KuntenPaneClipboard, CutRemovesTheSelectionInOneUndoStep) {
  CEditNode* first = static_cast<CEditNode*>(Kana()->GetChildAt(0));
  CEditNode* second = static_cast<CEditNode*>(Kana()->GetChildAt(1));
  const int before = Kana()->GetChildCount();
  pane.Caret().m_pAnchor = first;
  pane.Caret().m_pCaretNode = static_cast<CEditNode*>(Kana()->GetChildAt(2));
  pane.OnEditCut();
  EXPECT_EQ(Kana()->GetChildCount(), before - 2);
  pane.OnEditUndo();
  ASSERT_EQ(Kana()->GetChildCount(), before);
  // The same two node objects return, not copies, so the cut has to keep them alive for the undo.
  EXPECT_EQ(Kana()->GetChildAt(0), first);
  EXPECT_EQ(Kana()->GetChildAt(1), second);
}
