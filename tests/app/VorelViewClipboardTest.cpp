// Copy, cut and paste through the system clipboard: node lists between editors, text and
// pictures with other programs.

#include <QBuffer>
#include <QClipboard>
#include <QMimeData>

#include "elements/EditCyukai.h"
#include "elements/EditGraphic.h"
#include "elements/EditHaiten.h"
#include "elements/EditKan.h"
#include "elements/EditKanChar.h"
#include "elements/EditKunten.h"
#include "elements/EditOkurigana.h"
#include "elements/EditTable.h"
#include "math/EditFrac.h"
#include "math/EditMath.h"
#include "math/EditMathCR.h"
#include "math/EditMathChar.h"
#include "model/NodeListArchive.h"
#include "platform/ClipboardFormats.h"
#include "tests/app/ViewFixture.h"
#include "tests/support/RealisticSheet.h"

namespace {

template <class T>
T* BeforeLineEnd(CEditNode* part, T* node) {
  // Before the hidden points node, as reading the sheet places it.
  part->InsertChild(part->GetChildCount() - 2, node);
  return node;
}

CEditMath* NewFormula(const std::u16string& text) {
  auto* formula = new CEditMath;
  formula->InitMath(TRUE);
  for (char16_t c : text) formula->GetEditChildAt(formula->GetChildCount() - 1)->InsertBefore(new CEditMathChar(c));
  return formula;
}

int CountOfType(CQVXMLNode* node, DWORD type) {
  int count = node->m_nType == type ? 1 : 0;
  for (CQVXMLNode* child : node->m_arrChildren) count += CountOfType(child, type);
  return count;
}

using realistic_sheet::NestFractions;

Bytes NodeBytes(const std::vector<CEditNode*>& nodes) { return CNodeListArchive::Store(nodes); }

std::vector<CEditNode*> ChildrenOf(CQVXMLNode* parent, int first, int count) {
  std::vector<CEditNode*> nodes;
  for (int i = first; i < first + count; ++i) nodes.push_back(parent->GetChildAt(i)->ToEditNode());
  return nodes;
}

void SetClipboardData(const QString& format, const QByteArray& bytes) {
  auto* data = new QMimeData;
  data->setData(format, bytes);
  QGuiApplication::clipboard()->setMimeData(data);
}

}  // namespace

class VorelViewClipboardTest : public ViewFixture {
 protected:
  void SetUp() override {
    MakeSheet(false);
    for (char16_t c : std::u16string(u"春はあけぼの")) BeforeLineEnd(FirstPart(), new CEditChar(c));
    m_view.OnUpdate(nullptr, 0, nullptr);
    k = FirstPart()->GetChildCount() - 8;
  }

  // The part's text without its hidden points node's.
  std::u16string Text() {
    std::u16string text = PartText();
    const size_t open = text.find(u'（');
    const size_t close = text.find(u'）');
    if (open != std::u16string::npos && close != std::u16string::npos) text.erase(open, close + 1 - open);
    return text;
  }

  // Selects children [first, first + count) of the parent and copies them.
  void CopyChildren(CQVXMLNode* parent, int first, int count) {
    m_view.SetCaretNode(parent->GetChildAt(first + count)->ToEditNode());
    m_view.GetCaret().m_pAnchor = parent->GetChildAt(first)->ToEditNode();
    m_view.OnEditCopy();
    m_view.GetCaret().ClearSelection();
  }
  void PasteBefore(CEditNode* caret) {
    m_view.SetCaretNode(caret);
    m_view.OnEditPaste();
  }
  CEditNode* LineEnd() { return FirstPart()->GetEditChildAt(FirstPart()->GetChildCount() - 1); }
  Bytes Snapshot() {
    FirstPart()->SetSentenceModified(1);
    return TreeBytes();
  }
  int k = 0;  // index of the first character
  int UndoCount() { return m_doc.GetHistory().GetGroupCount() - std::max(m_doc.GetHistory().GetUndoIndex(), 0); }
};

// Reading a sheet converts formulas nested so deep only: a paste into a formula that would
// nest it deeper is dropped, as the sheet could be saved but not opened again.
TEST_F(VorelViewClipboardTest, APasteNestingAFormulaPastWhatReadingTakesIsDropped) {
  CEditMath* formula = BeforeLineEnd(FirstPart(), NewFormula(u""));
  const std::vector<CEditNode*> fractions = NestFractions(formula->GetEditChildAt(0), 50);
  m_view.OnUpdate(nullptr, 0, nullptr);
  CEditNode* innermostEnd = realistic_sheet::SlotEnds(fractions.back())[0];
  // 50 more fractions make 100, one past what reading takes; 49 more make 99.
  for (int first : {0, 1}) {
    CopyChildren(fractions[size_t(first)]->GetParent(), fractions[size_t(first)]->GetParent()->IndexOfChild(fractions[size_t(first)]), 1);
    PasteBefore(innermostEnd);
  }
  EXPECT_EQ(CountOfType(formula, NTYPE_EDITFRAC), 99);
}

// Pasted over the copied run, the new nodes lie where the old ones lay: their records,
// layout included, are the same.
TEST_F(VorelViewClipboardTest, CopyThenPasteMakesEqualNewNodesUndoneInOneStep) {
  CopyChildren(FirstPart(), k + 1, 3);
  const Bytes copied = NodeBytes(ChildrenOf(FirstPart(), k + 1, 3));
  const QByteArray offered = QGuiApplication::clipboard()->mimeData()->data(kClipboardNodeListFormat);
  EXPECT_EQ(Bytes(offered.begin(), offered.end()), copied);
  // The object list's count, then the first record with its new-class tag and class name.
  EXPECT_TRUE(offered.startsWith(QByteArray("\x03\x00\xFF\xFF\x01\x00\x09\x00" "CEditChar", 17)));
  const Bytes before = Snapshot();
  const int steps = UndoCount();
  CEditNode* old = FirstPart()->GetEditChildAt(k + 1);
  m_view.SetCaretNode(FirstPart()->GetEditChildAt(k + 4));
  m_view.GetCaret().m_pAnchor = old;
  m_view.OnEditPaste();
  EXPECT_EQ(Text(), u"春はあけぼの\r\n");
  EXPECT_EQ(NodeBytes(ChildrenOf(FirstPart(), k + 1, 3)), copied);
  EXPECT_NE(FirstPart()->GetEditChildAt(k + 1), old);
  EXPECT_EQ(UndoCount(), steps + 1);
  EXPECT_TRUE(m_doc.IsModified());
  m_view.OnEditUndo();
  EXPECT_EQ(FirstPart()->GetEditChildAt(k + 1), old);
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(VorelViewClipboardTest, CutRemovesTheSelectionAndLeavesItOnTheClipboard) {
  const Bytes copied = NodeBytes(ChildrenOf(FirstPart(), k, 2));
  m_view.SetCaretNode(FirstPart()->GetEditChildAt(k + 2));
  m_view.GetCaret().m_pAnchor = FirstPart()->GetEditChildAt(k);
  m_view.OnEditCut();
  EXPECT_EQ(Text(), u"あけぼの\r\n");
  PasteBefore(FirstPart()->GetEditChildAt(k));
  EXPECT_EQ(Text(), u"春はあけぼの\r\n");
  EXPECT_EQ(NodeBytes(ChildrenOf(FirstPart(), k, 2)), copied);
  PasteBefore(LineEnd());
  EXPECT_EQ(Text(), u"春はあけぼの春は\r\n");
}

// Each caret place adapts what is pasted to itself.
TEST_F(VorelViewClipboardTest, PastedNodesTakeTheKindOfTheCaretPlace) {
  CEditMath* formula = BeforeLineEnd(FirstPart(), NewFormula(u"x+1"));
  auto* kan = BeforeLineEnd(FirstPart(), new CEditKan);
  CEditChar kanji(u'人');
  kan->CreatePartsFromChar(&kanji, FALSE);
  kan->GetRightKanaBox()->InsertChild(0, new CEditKanChar(u'ト'));
  auto* answer = BeforeLineEnd(FirstPart(), new CEditCyukai);
  answer->AppendChild(new CEditChar(u'答'));
  answer->AppendChild(new CEditCR);
  auto* table = BeforeLineEnd(FirstPart(), new CEditTable);
  table->CreateCells(1, 1);
  m_view.OnUpdate(nullptr, 0, nullptr);
  CEditNode* formulaEnd = formula->GetEditChildAt(formula->GetChildCount() - 1);
  CEditNode* kanaEnd = kan->GetRightKanaBox()->GetEditChildAt(kan->GetRightKanaBox()->GetChildCount() - 1);
  CEditNode* answerEnd = answer->GetEditChildAt(1);
  CEditNode* cell = table->GetEditChildAt(0)->GetFirstCaretChild();

  // Plain characters and a line end.
  CopyChildren(FirstPart(), k + 4, 2);  // "ぼの"
  PasteBefore(formulaEnd);
  EXPECT_EQ(CountOfType(formula, NTYPE_EDITMATHCHAR), 5);
  PasteBefore(kanaEnd);
  EXPECT_EQ(CountOfType(kan->GetRightKanaBox(), NTYPE_EDITKANCHAR), 3);
  CEditNode* kanjiBox = kan->GetKanjiBox();
  const int boxSize = kanjiBox->GetChildCount();
  PasteBefore(kanjiBox->GetEditChildAt(boxSize - 1));  // the box is full with its one kanji
  EXPECT_EQ(kanjiBox->GetChildCount(), boxSize);
  PasteBefore(answerEnd);
  EXPECT_EQ(answer->GetChildCount(), 4);
  PasteBefore(cell);
  EXPECT_EQ(CountOfType(table, NTYPE_EDITCHAR), 2);

  // A formula into a formula leaves its slot ends behind; into text it stays a formula.
  CopyChildren(FirstPart(), FirstPart()->IndexOfChild(formula), 1);
  const int slotEnds = CountOfType(formula, NTYPE_EDITMATHCR);
  auto* other = BeforeLineEnd(FirstPart(), NewFormula(u"y"));
  m_view.OnUpdate(nullptr, 0, nullptr);
  PasteBefore(other->GetEditChildAt(1));
  EXPECT_EQ(CountOfType(other, NTYPE_EDITMATHCR), 1);
  EXPECT_EQ(CountOfType(other, NTYPE_EDITMATHCHAR), 1 + 5);
  EXPECT_EQ(CountOfType(formula, NTYPE_EDITMATHCR), slotEnds);
  const int formulas = CountOfType(FirstPart(), NTYPE_EDITFORMULA);
  PasteBefore(LineEnd());
  EXPECT_EQ(CountOfType(FirstPart(), NTYPE_EDITFORMULA), formulas + 1);

  // Kanbun characters become plain ones in running text.
  CopyChildren(kan->GetRightKanaBox(), 0, 1);
  const int plain = CountOfType(FirstPart(), NTYPE_EDITCHAR);
  PasteBefore(LineEnd());
  EXPECT_EQ(CountOfType(FirstPart(), NTYPE_EDITCHAR), plain + 1);
  EXPECT_EQ(ShownBefore(LineEnd())->m_nType, NTYPE_EDITCHAR);
}

TEST_F(VorelViewClipboardTest, InsideAnAnswerTheAnswerFrameAndLineEndsAreDropped) {
  auto* answer = BeforeLineEnd(FirstPart(), new CEditCyukai);
  answer->AppendChild(new CEditChar(u'答'));
  answer->AppendChild(new CEditChar(u'え'));
  answer->AppendChild(new CEditCR);
  auto* target = BeforeLineEnd(FirstPart(), new CEditCyukai);
  target->AppendChild(new CEditCR);
  m_view.OnUpdate(nullptr, 0, nullptr);
  CopyChildren(FirstPart(), k + 5, 2);  // "の" and the answer
  PasteBefore(target->GetEditChildAt(0));
  CStringW text;
  target->GetText(text);
  EXPECT_EQ(text.str(), u"の答え\r\n");
  EXPECT_EQ(CountOfType(target, NTYPE_EDITCYUKAI), 1);
  EXPECT_EQ(CountOfType(target, NTYPE_EDITCR), 1);
}

// Damaged node lists, and lists of classes this program does not build, change nothing.
TEST_F(VorelViewClipboardTest, DamagedNodeListsChangeNothing) {
  const Bytes good = NodeBytes(ChildrenOf(FirstPart(), k, 3));
  std::vector<Bytes> damaged;
  for (size_t n : {size_t(0), size_t(1), size_t(2), good.size() / 2, good.size() - 1}) damaged.emplace_back(good.begin(), good.begin() + long(n));
  Bytes manyCount = good;
  manyCount[0] = 0xFF;
  manyCount[1] = 0x7F;
  damaged.push_back(manyCount);
  Bytes hugeCount = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
  damaged.push_back(hugeCount);
  Bytes foreign = {0x01, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x10, 0x00};
  for (char c : std::string("CEditKanSentence")) foreign.push_back(BYTE(c));
  damaged.push_back(foreign);
  const Bytes before = TreeBytes();
  const int steps = UndoCount();
  for (const Bytes& bytes : damaged) {
    SetClipboardData(kClipboardNodeListFormat, QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    PasteBefore(LineEnd());
    EXPECT_EQ(TreeBytes(), before);
    EXPECT_EQ(UndoCount(), steps);
  }
}

TEST_F(VorelViewClipboardTest, SelectAllTakesTheWholeSentenceOnlyInside) {
  m_view.SetCaretNode(FirstPart()->GetEditChildAt(k + 2));
  m_view.OnEditSelectAll();
  EXPECT_EQ(m_view.GetCaret().m_pAnchor, FirstPart()->GetFirstCaretChild());
  EXPECT_EQ(m_view.GetCaret().m_pCaretNode, FirstPart()->GetLastCaretChild());
  m_view.GetCaret().ClearSelection();
  m_view.SetCaretNode(nullptr);
  m_view.OnEditSelectAll();
  EXPECT_EQ(m_view.GetCaret().m_pAnchor, nullptr);
}

TEST_F(VorelViewClipboardTest, TextCopyEndsLinesWithNewline) {
  BeforeLineEnd(FirstPart(), new CEditCR);
  BeforeLineEnd(FirstPart(), new CEditChar(u'夏'));
  m_view.OnUpdate(nullptr, 0, nullptr);
  m_view.SetCaretNode(FirstPart()->GetEditChildAt(k + 8));
  m_view.GetCaret().m_pAnchor = FirstPart()->GetEditChildAt(k + 5);
  m_view.OnCopyText();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf16(u"の\n夏"));
  EXPECT_EQ(QGuiApplication::clipboard()->text().size(), 5 - 2);
}

TEST_F(VorelViewClipboardTest, PastedTextKeepsSpacesLineEndsTabsAndPairs) {
  QGuiApplication::clipboard()->setText(QString::fromUtf16(u"a b\r\nb\rc\nd\te\u0001𠮷"));
  const Bytes before = Snapshot();
  PasteBefore(LineEnd());
  EXPECT_EQ(Text(), u"春はあけぼのa b\r\nb\r\nc\r\nd\te𠮷\r\n");
  m_view.OnEditUndo();
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(VorelViewClipboardTest, LoneSurrogatesNeverEnterTheTree) {
  const char16_t lone[] = {u'x', char16_t(0xD842), u'y', char16_t(0xDFB7), 0};
  QGuiApplication::clipboard()->setText(QString::fromUtf16(lone));
  PasteBefore(LineEnd());
  EXPECT_EQ(Text(), u"春はあけぼのxy\r\n");
}

TEST_F(VorelViewClipboardTest, HtmlOnlyDataPastesItsText) {
  auto* data = new QMimeData;
  data->setHtml(QStringLiteral("<p><b>夏</b>は夜</p>"));
  QGuiApplication::clipboard()->setMimeData(data);
  PasteBefore(LineEnd());
  EXPECT_EQ(Text(), u"春はあけぼの夏は夜\r\n");
}

// A passage's worth of kanbun blocks, as the kunten editor copies them all, pastes whole; the
// same list cut short on its way is refused with a word, and the sheet stays unmarked.
TEST_F(VorelViewClipboardTest, ALongListOfKanbunBlocksPastesWholeOrIsRefusedWithAWord) {
  std::vector<std::unique_ptr<CEditNode>> owned;
  std::vector<CEditNode*> blocks;
  for (int i = 0; i < 5000; ++i) {
    auto block = std::make_unique<CEditKan>();
    CEditChar kanji(u'之');
    block->CreatePartsFromChar(&kanji, FALSE);
    for (char16_t kana : std::u16string(u"ヲシテ")) block->GetRightKanaBox()->AppendChild(new CEditChar(kana));
    block->SetKaeritenText(CStringW(u"レ"), nullptr);
    block->UpdatePartFonts(nullptr);
    blocks.push_back(block.get());
    owned.push_back(std::move(block));
  }
  const Bytes bytes = NodeBytes(blocks);
  const QByteArray list(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
  const Bytes before = Snapshot();
  m_doc.SetModifiedFlag(FALSE);
  SetClipboardData(kClipboardNodeListFormat, list.left(list.size() / 2));
  PasteBefore(FirstPart()->GetEditChildAt(k + 1));
  EXPECT_EQ(Snapshot(), before);
  EXPECT_FALSE(m_doc.IsModified());
  ASSERT_EQ(m_messages.m_shown.size(), 1u);
  EXPECT_EQ(m_messages.m_shown[0].text.str(),
            u"クリップボードのデータを読み込めませんでした。データが壊れているか、途中で途切れています。貼り付けは取り消しました。");

  SetClipboardData(kClipboardNodeListFormat, list);
  PasteBefore(FirstPart()->GetEditChildAt(k + 1));
  EXPECT_EQ(CountOfType(FirstPart(), NTYPE_EDITKAN), 5000);
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_EQ(m_messages.m_shown.size(), 1u);
}

// A list offered but received empty, as a transfer too large or too slow for the clipboard ends,
// is refused saying that nothing came, and the sheet stays unmarked.
TEST_F(VorelViewClipboardTest, AListReceivedEmptyIsRefusedSayingNothingCame) {
  SetClipboardData(kClipboardNodeListFormat, QByteArray());
  const Bytes before = Snapshot();
  m_doc.SetModifiedFlag(FALSE);
  PasteBefore(FirstPart()->GetEditChildAt(k + 1));
  EXPECT_EQ(Snapshot(), before);
  EXPECT_FALSE(m_doc.IsModified());
  ASSERT_EQ(m_messages.m_shown.size(), 1u);
  EXPECT_EQ(m_messages.m_shown[0].text.str(),
            u"クリップボードのデータを受け取れませんでした。データが大きすぎるか、コピー元のプログラムが応答しません。"
            u"貼り付けは取り消しました。");
}

// A list whose nodes the place takes none of (a points node is made by its command alone)
// changes nothing, and the sheet is not marked as changed.
TEST_F(VorelViewClipboardTest, AListThatPlacesNothingLeavesTheSheetUnmarked) {
  CEditHaiten points;
  const Bytes bytes = NodeBytes({&points});
  SetClipboardData(kClipboardNodeListFormat, QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
  const Bytes before = Snapshot();
  m_doc.SetModifiedFlag(FALSE);
  PasteBefore(FirstPart()->GetEditChildAt(k + 1));
  EXPECT_EQ(Snapshot(), before);
  EXPECT_FALSE(m_doc.IsModified());
}
