// Pictures from files and from the clipboard, floating frames and text boxes.

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QXmlStreamReader>

#include "elements/EditFloat.h"
#include "elements/EditGai.h"
#include "elements/EditGraphic.h"
#include "elements/EditObject.h"
#include "elements/EditObjectItem.h"
#include "elements/EditTable.h"
#include "math/EditMath.h"
#include "math/EditMathChar.h"
#include "platform/ClipboardFormats.h"
#include "tests/app/ViewFixture.h"
#include "tests/support/ObjectRecordSample.h"

namespace {

int CountOfType(CQVXMLNode* node, DWORD type) {
  int count = node->m_nType == type ? 1 : 0;
  for (CQVXMLNode* child : node->m_arrChildren) count += CountOfType(child, type);
  return count;
}

QImage Picture(QColor color) {
  QImage image(6, 4, QImage::Format_RGB32);
  image.fill(color);
  image.setPixelColor(1, 2, Qt::blue);
  return image;
}

// The floats of a sheet file, those inside a block and those beside the blocks.
std::pair<int, int> FloatsInAndBesideBlocks(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return {-1, -1};
  QXmlStreamReader xml(&file);
  int blocks = 0;
  std::pair<int, int> floats{0, 0};
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.qualifiedName() == u"fo:float") ++(blocks > 0 ? floats.first : floats.second);
    if (xml.qualifiedName() == u"fo:block") blocks += xml.isStartElement() ? 1 : xml.isEndElement() ? -1 : 0;
  }
  return xml.hasError() ? std::pair{-1, -1} : floats;
}

bool SamePixels(const QImage& a, const QImage& b) {
  return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class VorelViewFloatsTest : public ViewFixture {
 protected:
  // "春は", a line end, "あけぼの" in the first part.
  void SetUp() override {
    MakeSheet(false);
    for (char16_t c : std::u16string(u"春は\nあけぼの")) Insert(c == u'\n' ? static_cast<CEditNode*>(new CEditCR) : new CEditChar(c));
    // Where reading the sheet puts the part's hidden points node.
    KeepHiddenPointsBeforeFirstLineEnd(FirstPart(), nullptr, nullptr);
    m_view.OnUpdate(nullptr, 0, nullptr);
    k = FirstPart()->GetChildCount() - 9;
  }
  CEditNode* Insert(CEditNode* node) {
    FirstPart()->InsertChild(FirstPart()->GetChildCount() - 1, node);
    return node;
  }
  // The i-th child from "春" on, the hidden points node passed over.
  CEditNode* At(int i) {
    for (int j = k; j < FirstPart()->GetChildCount(); ++j)
      if (!IsHiddenPointsNode(FirstPart()->GetChildAt(j)) && i-- == 0) return FirstPart()->GetEditChildAt(j);
    return nullptr;
  }
  std::string SavePicture(const QImage& image, const char* name) {
    const QString path = m_dir.path() + "/" + name;
    image.save(path);
    return path.toStdString();
  }  // A red picture from a file put in a float at the i-th child from "春": the part's first float.
  CEditFloat* InsertFloatAt(int i) {
    m_messages.m_openPath = SavePicture(Picture(Qt::red), "red.png");
    m_view.SetCaretNode(At(i));
    m_view.OnInsertFloatImage();
    return FirstOfType<CEditFloat>(FirstPart(), NTYPE_EDITFLOAT);
  }

  Bytes Snapshot() {
    FirstPart()->SetSentenceModified(1);
    return TreeBytes();
  }
  // Steps that undo can take back: the undone ones lead the list.
  int Steps() { return m_doc.GetHistory().GetGroupCount() - std::max(m_doc.GetHistory().GetUndoIndex(), 0); }
  CEditNode* LineEnd() { return FirstPart()->GetEditChildAt(FirstPart()->GetChildCount() - 1); }
  // An object of the item before the line end, selected alone.
  void SelectObjectOf(CEditObjectItem* pItem) {
    auto* object = new CEditObject;
    object->SetItem(pItem);
    Insert(object);
    m_view.OnUpdate(nullptr, 0, nullptr);
    m_view.SetCaretNode(LineEnd());
    m_view.GetCaret().m_pAnchor = object;
  }

  int k = 0;  // index of "春"
};

// A float at a line start adds its own line end and the one after it; mid-line also one
// before it. One undo takes all of it back.
TEST_F(VorelViewFloatsTest, FloatingPictureAddsTwoLineEndsAtALineStartAndThreeMidLine) {
  m_messages.m_openPath = SavePicture(Picture(Qt::red), "red.png");
  for (auto [place, added] : {std::pair{3, 2}, std::pair{5, 3}}) {
    const Bytes before = Snapshot();
    const int lineEnds = CountOfType(FirstPart(), NTYPE_EDITCR);
    m_view.SetCaretNode(At(place));
    m_view.OnInsertFloatImage();
    EXPECT_EQ(CountOfType(FirstPart(), NTYPE_EDITCR), lineEnds + added) << place;
    auto* frame = FirstOfType<CEditFloat>(FirstPart(), NTYPE_EDITFLOAT);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetFloatSide(), 2);
    EXPECT_EQ(frame->GetChildAt(0)->m_nType, NTYPE_EDITGRAPHIC);
    EXPECT_EQ(m_view.GetCaret().m_pCaretNode, frame->GetChildAt(1));
    m_view.OnEditUndo();
    EXPECT_EQ(Snapshot(), before) << place;
  }
}

// Delete at the end of the line before a float joins the float into that line: it goes to the
// line's start in the same undo step, and the sheet's file holds it beside the line's block.
TEST_F(VorelViewFloatsTest, FloatJoinedIntoALineGoesToTheLineStartInTheSameStep) {
  auto* frame = InsertFloatAt(3);
  ASSERT_TRUE(frame);
  ASSERT_EQ(frame, At(3));
  const Bytes before = Snapshot();
  const int steps = Steps();
  m_view.GetCaret().ClearSelection();
  m_view.SetCaretNode(At(2));
  Key(Qt::Key_Delete);
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(At(0), frame);
  const Bytes after = Snapshot();
  m_view.OnEditUndo();
  EXPECT_EQ(Snapshot(), before);
  m_view.OnEditRedo();
  EXPECT_EQ(Snapshot(), after);
  const std::string path = (m_dir.path() + "/joined.qvp").toStdString();
  ASSERT_TRUE(m_doc.WritePrintFile(path));
  EXPECT_EQ(FloatsInAndBesideBlocks(path), std::pair(0, 1));
}

TEST_F(VorelViewFloatsTest, InlinePictureInsideAFormulaDoesNothing) {
  auto* formula = static_cast<CEditMath*>(Insert(new CEditMath));
  formula->InitMath(TRUE);
  m_view.OnUpdate(nullptr, 0, nullptr);
  m_messages.m_openPath = SavePicture(Picture(Qt::red), "red.png");
  const Bytes before = Snapshot();
  m_view.SetCaretNode(formula->GetEditChildAt(0));
  m_view.OnInsertInlineImage();
  EXPECT_EQ(Snapshot(), before);
  EXPECT_TRUE(m_messages.m_shown.empty());
}

// The picture is inserted all the same, empty, and nothing is said.
TEST_F(VorelViewFloatsTest, UnreadablePictureFileInsertsAnEmptyPicture) {
  const QString path = m_dir.path() + "/broken.png";
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a picture");
  file.close();
  m_messages.m_openPath = path.toStdString();
  m_view.SetCaretNode(At(1));
  m_view.OnInsertInlineImage();
  auto* graphic = dynamic_cast<CEditGraphic*>(At(1));
  ASSERT_TRUE(graphic);
  EXPECT_EQ(graphic->m_hDib, nullptr);
  EXPECT_EQ(graphic->m_nWidth, 0);
  EXPECT_EQ(graphic->m_nHeight, 0);
  EXPECT_EQ(m_messages.m_shown.size(), 1u);  // the file dialog only
  // Upper-case names and ".jpeg" are offered as pictures too.
  ASSERT_FALSE(m_messages.m_offeredOpenFilters.empty());
  const QString pattern = QString::fromStdU16String(m_messages.m_offeredOpenFilters[0].str());
  for (const char* name : {"*.png", "*.PNG", "*.jpeg", "*.JPG", "*.bmp"}) EXPECT_TRUE(pattern.split(' ').contains(name)) << name;
}

TEST_F(VorelViewFloatsTest, MovingAFloatToItsOwnSideLeavesTheSheetUnmodified) {
  auto* frame = InsertFloatAt(1);
  ASSERT_TRUE(frame);
  const int steps = Steps();
  m_doc.SetModifiedFlag(FALSE);
  m_view.OnFloatRight();
  EXPECT_FALSE(m_doc.IsModified());
  m_view.OnFloatLeft();
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_EQ(frame->GetFloatSide(), 1);
  EXPECT_EQ(Steps(), steps);
}

TEST_F(VorelViewFloatsTest, TextBoxGoesBeforeTheQuestionPartAndLeavesToThePartBefore) {
  m_view.SetCaretNode(At(1));
  CEditNode* part = FirstPart();
  const int index = Root().IndexOfChild(part);
  m_view.OnInsertTextBox();
  auto* box = dynamic_cast<CEditGai*>(Root().GetChildAt(index));
  ASSERT_TRUE(box);
  EXPECT_EQ(Root().GetChildAt(index + 1), part);
  EXPECT_EQ(m_view.GetCaret().m_pCaretNode, box->GetFirstCaretChild());
  m_view.OnDeleteTextBox();
  EXPECT_EQ(Root().GetChildAt(index), part);
  EXPECT_EQ(m_view.GetCaret().m_pCaretNode, part->GetFirstCaretChild());

  // The last child of the sheet leaves the caret in the part before it.
  auto* last = new CEditGai;
  last->AppendLineEnd();
  Root().AppendChild(last);
  m_view.OnUpdate(nullptr, 0, nullptr);
  auto* before = dynamic_cast<CEditNode*>(last->GetPrevSibling());
  m_view.SetCaretNode(last->GetFirstCaretChild());
  m_view.OnDeleteTextBox();
  EXPECT_FALSE(Root().IsChild(last));
  EXPECT_EQ(m_view.GetCaret().m_pCaretNode, before->GetFirstCaretChild());
  m_view.OnEditUndo();
  EXPECT_EQ(Root().GetChildAt(Root().GetChildCount() - 1), last);
}

// A copied picture pasted into text floats, with the float and its line ends in the paste's
// one undo step: an undo leaves no empty float behind, which the sheet would not keep.
TEST_F(VorelViewFloatsTest, PastedPictureFloatsInOneUndoStep) {
  auto* graphic = new CEditGraphic;
  ASSERT_TRUE(graphic->LoadFile(SavePicture(Picture(Qt::red), "red.png"), m_view.GetCoordMapper()));
  Insert(graphic);
  m_view.OnUpdate(nullptr, 0, nullptr);
  m_view.SetCaretNode(LineEnd());
  m_view.GetCaret().m_pAnchor = graphic;
  m_view.OnEditCopy();
  m_view.GetCaret().ClearSelection();
  for (auto [place, added] : {std::pair{3, 2}, std::pair{5, 3}}) {
    const Bytes before = Snapshot();
    const int lineEnds = CountOfType(FirstPart(), NTYPE_EDITCR);
    const int steps = Steps();
    m_view.SetCaretNode(At(place));
    m_view.OnEditPaste();
    EXPECT_EQ(CountOfType(FirstPart(), NTYPE_EDITCR), lineEnds + added) << place;
    EXPECT_EQ(Steps(), steps + 1) << place;
    auto* frame = FirstOfType<CEditFloat>(FirstPart(), NTYPE_EDITFLOAT);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetChildAt(0)->m_nType, NTYPE_EDITGRAPHIC);
    m_view.OnEditUndo();
    EXPECT_EQ(Snapshot(), before) << place;
  }
}

// A copied float pasted inside a float stands in the question's text after that float, never
// inside it; the text with it goes in at the caret.
TEST_F(VorelViewFloatsTest, ACopiedFloatPastedIntoAFloatStandsAfterIt) {
  auto* frame = InsertFloatAt(3);
  ASSERT_TRUE(frame);
  const int at = frame->GetIndex();
  m_view.GetCaret().ClearSelection();
  m_view.SetCaretNode(FirstPart()->GetEditChildAt(at + 2));
  m_view.GetCaret().m_pAnchor = ShownBefore(ShownBefore(frame));
  m_view.OnEditCopy();
  m_view.GetCaret().ClearSelection();
  m_view.SetCaretNode(frame->GetLastCaretChild());
  m_view.OnEditPaste();
  EXPECT_EQ(CountOfType(frame, NTYPE_EDITFLOAT), 1);
  EXPECT_EQ(CountOfType(FirstPart(), NTYPE_EDITFLOAT), 2);
  EXPECT_EQ(CountOfType(frame, NTYPE_EDITCHAR), 1);
  EXPECT_EQ(FirstPart()->GetEditChildAt(frame->GetIndex() + 1)->m_nType, NTYPE_EDITFLOAT);
}

// Text that puts nothing in place of a float's whole content takes the emptied float away, as
// Delete does: the sheet keeps no empty float.
TEST_F(VorelViewFloatsTest, TextPastedOverAFloatsContentThatPutsNothingTakesTheFloat) {
  auto* frame = InsertFloatAt(3);
  ASSERT_TRUE(frame);
  CEditNode* picture = frame->GetEditChildAt(0);
  ASSERT_EQ(picture->m_nType, NTYPE_EDITGRAPHIC);
  Select(picture, picture);
  QGuiApplication::clipboard()->setText(QString(QChar(1)));
  m_view.OnEditPaste();
  EXPECT_EQ(CountOfType(FirstPart(), NTYPE_EDITFLOAT), 0);
  EXPECT_EQ(CountOfType(FirstPart(), NTYPE_EDITGRAPHIC), 0);
}

TEST_F(VorelViewFloatsTest, PicturesAreNotPastedIntoAFormula) {
  auto* formula = static_cast<CEditMath*>(Insert(new CEditMath));
  formula->InitMath(TRUE);
  m_view.OnUpdate(nullptr, 0, nullptr);
  const Bytes before = Snapshot();
  const int steps = Steps();
  QGuiApplication::clipboard()->setImage(Picture(Qt::red));
  m_view.SetCaretNode(formula->GetEditChildAt(0));
  m_view.OnEditPaste();
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(Steps(), steps);

  // A copied picture is dropped there too.
  auto* graphic = new CEditGraphic;
  ASSERT_TRUE(graphic->LoadFile(SavePicture(Picture(Qt::red), "red.png"), m_view.GetCoordMapper()));
  Insert(graphic);
  m_view.OnUpdate(nullptr, 0, nullptr);
  m_view.SetCaretNode(LineEnd());
  m_view.GetCaret().m_pAnchor = graphic;
  m_view.OnEditCopy();
  m_view.GetCaret().ClearSelection();
  const int pictures = CountOfType(FirstPart(), NTYPE_EDITGRAPHIC);
  m_view.SetCaretNode(formula->GetEditChildAt(0));
  m_view.OnEditPaste();
  EXPECT_EQ(CountOfType(FirstPart(), NTYPE_EDITGRAPHIC), pictures);
  EXPECT_EQ(CountOfType(formula, NTYPE_EDITFLOAT), 0);
}

// Another program's PNG becomes a picture that is written with the same pixels.
TEST_F(VorelViewFloatsTest, PngFromAnotherProgramSavesWithEqualPixels) {
  const QImage source = Picture(Qt::green);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(source.save(&buffer, "PNG"));
  auto* data = new QMimeData;
  data->setData(QStringLiteral("image/png"), png);
  QGuiApplication::clipboard()->setMimeData(data);
  const int steps = Steps();
  m_view.SetCaretNode(At(5));
  m_view.OnEditPaste();
  EXPECT_EQ(Steps(), steps + 1);
  auto* graphic = FirstOfType<CEditGraphic>(FirstPart(), NTYPE_EDITGRAPHIC);
  ASSERT_TRUE(graphic);
  ASSERT_TRUE(graphic->GetParent());
  EXPECT_EQ(graphic->GetParent()->m_nType, NTYPE_EDITFLOAT);
  EXPECT_EQ(graphic->m_fileInfo.nFormat, 75);
  EXPECT_EQ(graphic->m_fileInfo.nWidth, 6);
  EXPECT_EQ(graphic->m_fileInfo.nHeight, 4);
  EXPECT_GT(graphic->m_nWidth, 0);
  const std::string saved = (m_dir.path() + "/saved.png").toStdString();
  ASSERT_TRUE(graphic->SaveFile(saved.c_str()));
  EXPECT_TRUE(SamePixels(QImage(QString::fromStdString(saved)), source));
}

TEST_F(VorelViewFloatsTest, ObjectCopyOfTwoPicturesCopiesTheFirst) {
  auto* red = new CEditGraphic;
  auto* blue = new CEditGraphic;
  ASSERT_TRUE(red->LoadFile(SavePicture(Picture(Qt::red), "red.png"), m_view.GetCoordMapper()));
  ASSERT_TRUE(blue->LoadFile(SavePicture(Picture(Qt::yellow), "yellow.png"), m_view.GetCoordMapper()));
  Insert(red);
  Insert(blue);
  m_view.OnUpdate(nullptr, 0, nullptr);
  QGuiApplication::clipboard()->clear();
  m_view.SetCaretNode(LineEnd());
  m_view.GetCaret().m_pAnchor = At(0);
  m_view.OnCopyObject();
  EXPECT_TRUE(SamePixels(QGuiApplication::clipboard()->image(), Picture(Qt::red)));
}

// Where no float can go the picture stands in the line, as the insert command puts it there,
// with the rest, in one undo step.
TEST_F(VorelViewFloatsTest, PictureWhereNoFloatCanGoStandsInTheLineWithTheRest) {
  auto* graphic = new CEditGraphic;
  ASSERT_TRUE(graphic->LoadFile(SavePicture(Picture(Qt::red), "red.png"), m_view.GetCoordMapper()));
  Insert(graphic);
  Insert(new CEditChar(u'夏'));
  auto* table = static_cast<CEditTable*>(Insert(new CEditTable));
  table->CreateCells(1, 1);
  m_view.OnUpdate(nullptr, 0, nullptr);
  m_view.SetCaretNode(table);
  m_view.GetCaret().m_pAnchor = At(6);  // "の", the picture, "夏"
  m_view.OnEditCopy();
  m_view.GetCaret().ClearSelection();
  auto* cell = table->GetEditChildAt(0);
  const int steps = Steps();
  m_view.SetCaretNode(cell->GetFirstCaretChild());
  m_view.OnEditPaste();
  CStringW text;
  cell->GetText(text);
  EXPECT_EQ(text.str().substr(0, 2), u"の夏");
  EXPECT_EQ(CountOfType(cell, NTYPE_EDITGRAPHIC), 1);
  EXPECT_EQ(CountOfType(cell, NTYPE_EDITFLOAT), 0);
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(VorelViewFloatsTest, PasteWithoutACaretDoesNothing) {
  QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
  const Bytes before = Snapshot();
  m_view.SetCaretNode(nullptr);
  m_view.OnEditPaste();
  EXPECT_EQ(Snapshot(), before);
}

// Other programs get an object as its own record beside its picture.
TEST_F(VorelViewFloatsTest, ObjectCopyOffersTheRecordAndThePicture) {
  auto* item = new CEditObjectItem;
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(Picture(Qt::red).save(&buffer, "PNG"));
  item->CreateFromData("Orvik.Document", {'k'}, SIZE{1000, 800}, std::vector<BYTE>(png.begin(), png.end()));
  SelectObjectOf(item);
  m_view.OnCopyObject();
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(data);
  EXPECT_FALSE(data->data(kClipboardObjectFormat).isEmpty());
  EXPECT_TRUE(SamePixels(QGuiApplication::clipboard()->image(), Picture(Qt::red)));
}

// The object's record on the clipboard is the same bytes as ever.
TEST_F(VorelViewFloatsTest, ObjectCopyCarriesTheRecordAsEver) {
  auto* item = new CEditObjectItem;
  FillSampleItem(*item);
  SelectObjectOf(item);
  m_view.OnCopyObject();
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(data);
  const QByteArray record = data->data(kClipboardObjectFormat);
  EXPECT_EQ(Bytes(record.begin(), record.end()), SampleItemRecord());
}

// A pasted object floats, with a container item of the sheet's document.
TEST_F(VorelViewFloatsTest, PastedObjectTakesAnItemOfTheDocument) {
  auto* item = new CEditObjectItem;
  item->CreateFromData("Orvik.Document", {'k', 'n'}, SIZE{1000, 800}, {});
  SelectObjectOf(item);
  m_view.OnEditCopy();
  m_view.GetCaret().ClearSelection();
  m_view.SetCaretNode(At(5));
  m_view.OnEditPaste();
  auto* frame = FirstOfType<CEditFloat>(FirstPart(), NTYPE_EDITFLOAT);
  ASSERT_TRUE(frame);
  auto* pasted = dynamic_cast<CEditObject*>(frame->GetChildAt(0));
  ASSERT_TRUE(pasted && pasted->m_pItem);
  EXPECT_EQ(pasted->m_pItem->GetDocument(), &m_doc);
  EXPECT_EQ(pasted->m_pItem->GetNativeData(), std::vector<BYTE>({'k', 'n'}));
}
