// Floats put at the top of a question by the commands stand one beside or below another: every
// picture is whole on the printed page, and the sheet reopened from its file prints the same.
// A float in a question's first line stands after the question number, in the session, on
// paper, in the Word document and in the HTML page.

#include <QFile>
#include <QImage>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "convert/HtmlConverter.h"
#include "convert/WordWriter.h"
#include "convert/WriterRun.h"
#include "elements/EditDmonno.h"
#include "elements/EditFloat.h"
#include "elements/EditGraphic.h"
#include "model/FoIdCounters.h"
#include "platform/OleDispatchDriver.h"
#include "tests/app/ViewFixture.h"
#include "tests/support/RecordingServer.h"

namespace {

enum class MADE { Inserted, Pasted, Joined };

const QColor kColors[] = {QColor(255, 0, 0), QColor(0, 160, 0), QColor(0, 0, 255)};

class FloatsOfOneLineSessionTest : public ViewFixture {
 protected:
  std::string PicturePath(int nColor) {
    QImage image(150, 100, QImage::Format_RGB32);
    image.fill(kColors[nColor]);
    const QString path = m_dir.filePath(QString("picture-%1.png").arg(nColor));
    image.save(path);
    return path.toStdString();
  }
  // The first character of the first part's text, where the commands put their floats.
  CEditNode* TextStart() {
    for (CQVXMLNode* child : FirstPart()->m_arrChildren)
      if (child->m_nType == NTYPE_EDITCHAR) return static_cast<CEditNode*>(child);
    return nullptr;
  }
  CEditNode* FirstLineEnd() {
    for (CQVXMLNode* child : FirstPart()->m_arrChildren)
      if (child->m_nType & NT_LINEBREAK) return static_cast<CEditNode*>(child);
    return nullptr;
  }
  std::vector<CEditFloat*> Floats() {
    std::vector<CEditFloat*> floats;
    for (CQVXMLNode* child : FirstPart()->m_arrChildren)
      if (child->m_nType == NTYPE_EDITFLOAT) floats.push_back(static_cast<CEditFloat*>(child));
    return floats;
  }
  void InsertFloats(int nCount) {
    for (int i = 0; i < nCount; ++i) {
      m_messages.m_openPath = PicturePath(i);
      m_view.GetCaret().ClearSelection();
      m_view.SetCaretNode(TextStart());
      m_view.OnInsertFloatImage();
    }
  }
  // A red picture copied, then pasted at the text's start each time.
  void PasteFloats(int nCount) {
    auto* graphic = new CEditGraphic;
    ASSERT_TRUE(graphic->LoadFile(PicturePath(0), m_view.GetCoordMapper()));
    graphic->TakeKeptSize();  // as an inserted picture has it
    AtPartEnd(FirstPart(), graphic);
    m_view.OnUpdate(nullptr, 0, nullptr);
    m_view.SetCaretNode(static_cast<CEditNode*>(graphic->GetNextSibling()));
    m_view.GetCaret().m_pAnchor = graphic;
    m_view.OnEditCopy();
    m_view.GetCaret().ClearSelection();
    m_view.SetCaretNode(graphic);
    Key(Qt::Key_Delete);
    for (int i = 0; i < nCount; ++i) {
      m_view.GetCaret().ClearSelection();
      m_view.SetCaretNode(TextStart());
      m_view.OnEditPaste();
    }
  }
  // Each float inserted stands on a line of its own: Delete at the end of the first float's
  // line joins the others into it, one after another.
  void JoinFloats(int nCount) {
    InsertFloats(nCount);
    for (int i = 1; i < nCount; ++i) {
      CQVXMLNode* lineEnd = Floats().front();
      while (lineEnd && !(lineEnd->m_nType & NT_LINEBREAK)) lineEnd = lineEnd->GetNextSibling();
      m_view.GetCaret().ClearSelection();
      m_view.SetCaretNode(static_cast<CEditNode*>(lineEnd));
      Key(Qt::Key_Delete);
    }
  }

  // The pixels of each colour on the printed page against the area its pictures print at: a
  // picture covered by another loses its pixels. colors: the colour of each float's picture.
  void ExpectEveryPictureWhole(const std::vector<int>& colors) {
    const std::vector<CEditFloat*> floats = Floats();
    ASSERT_EQ(floats.size(), colors.size());
    std::map<int, double> expected;
    int page = 1;
    for (size_t i = 0; i < floats.size(); ++i) {
      CEditNode* picture = floats[i]->GetEditChildAt(0);
      ASSERT_TRUE(picture && picture->m_nType == NTYPE_EDITGRAPHIC);
      page = std::max(page, int(picture->m_nPage));
      expected[colors[i]] += double(MulDiv(picture->m_nWidth, 72, 2540)) * MulDiv(picture->m_nHeight, 72, 2540);
    }
    const QImage printed = CReopenedSheet::PrintedPage(Root(), m_view, page);
    std::map<int, double> found;
    for (int y = 0; y < printed.height(); ++y)
      for (int x = 0; x < printed.width(); ++x)
        for (int c = 0; c < 3; ++c)
          if (printed.pixelColor(x, y) == kColors[c]) found[c] += 1;
    m_view.OnUpdate(nullptr, 0, nullptr);
    for (const auto& [color, area] : expected) EXPECT_GT(found[color], area * 0.85) << "colour " << color;
  }
};

class FloatsOfOneLineMadeTest : public FloatsOfOneLineSessionTest,
                                public ::testing::WithParamInterface<std::tuple<bool, MADE, int>> {};

TEST_P(FloatsOfOneLineMadeTest, EveryPictureIsWholeOnPaperAndInTheReopenedSheet) {
  const auto [bVertical, made, count] = GetParam();
  MakeSheet(bVertical, 3);
  if (made == MADE::Inserted) InsertFloats(count);
  if (made == MADE::Pasted) PasteFloats(count);
  if (made == MADE::Joined) JoinFloats(count);
  m_view.OnUpdate(nullptr, 0, nullptr);
  ASSERT_EQ(int(Floats().size()), count);
  std::vector<int> colors;
  for (int i = 0; i < count; ++i) colors.push_back(made == MADE::Pasted ? 0 : i);
  ExpectEveryPictureWhole(colors);
  // The sheet read from its file prints the same.
  EXPECT_EQ(DifferenceWhenReopened(QStringLiteral("reopened")), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, FloatsOfOneLineMadeTest,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(MADE::Inserted, MADE::Pasted, MADE::Joined),
                                            ::testing::Values(2, 3)),
                         [](const auto& info) {
                           const MADE made = std::get<1>(info.param);
                           return std::string(std::get<0>(info.param) ? "Vertical" : "Horizontal") +
                                  (made == MADE::Inserted ? "Inserted" : made == MADE::Pasted ? "Pasted" : "Joined") +
                                  std::to_string(std::get<2>(info.param));
                         });

class NumberBeforeFloatTest : public FloatsOfOneLineSessionTest,
                              public ::testing::WithParamInterface<std::tuple<bool, int>> {
 protected:
  // The text the Word export types, and "picture" where it pastes.
  std::vector<std::u16string> WordTyping(CRecordingServer& word) {
    COleDispatchDriver app;
    EXPECT_TRUE(app.CreateDispatch("Word.Application"));
    COleDispatchDriver document = app.InvokeForDispatch("Documents.Add", {COleVariant::Missing(), COleVariant::Missing()});
    word.m_log.clear();
    FO_ID_COUNTERS ids;
    WORD_WRITE_CONTEXT context;
    CWordWriter(&Root(), std::get<0>(GetParam())).WriteWordNode(FirstPart(), document, &ids, &context);
    const std::string text = "Documents.Add.ActiveWindow.ActivePane.Selection.TypeText call(bstr:\"";
    std::vector<std::u16string> typing;
    for (const std::string& line : word.m_log) {
      if (line.rfind(text, 0) == 0) {
        const QString typed = QString::fromStdString(line.substr(text.size(), line.size() - text.size() - 2)).trimmed();
        if (!typed.isEmpty() && typed != QStringLiteral("\u3000")) typing.push_back(typed.toStdU16String());
      }
      if (line.find("Selection.Paste call") != std::string::npos) typing.push_back(u"picture");
    }
    return typing;
  }
  // The HTML page of the sheet's file, as text.
  QString HtmlPage() {
    const std::string xml = m_dir.filePath("sheet.xml").toStdString();
    const std::string page = m_dir.filePath("sheet.htm").toStdString();
    if (!m_doc.WritePrintFile(xml)) return QString();
    CHtmlConverter converter;
    converter.SetMessageSink([](const CStringW&) {});
    if (!converter.Convert(xml) || !converter.Write(page, FALSE)) return QString();
    QFile file(QString::fromStdString(page));
    if (!file.open(QIODevice::ReadOnly)) return QString();
    const QByteArray bytes = file.readAll();
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
  }
};

// End, then Delete at the end of the numbered first line joins the line of a float into it.
TEST_P(NumberBeforeFloatTest, TheNumberLeadsItsFirstLineEverywhere) {
  const auto [bVertical, side] = GetParam();
  MakeSheet(bVertical, 2);
  m_view.SetCaretNode(TextStart());
  m_view.OnInsertDmonno();
  CEditNode* number = FirstPart()->GetEditChildAt(0);
  ASSERT_EQ(number->m_nType, NTYPE_EDITDMONNO);
  m_messages.m_openPath = PicturePath(0);
  CEditNode* secondLine = FirstPart()->GetEditChildAt(FirstPart()->IndexOfChild(FirstLineEnd()) + 1);
  m_view.SetCaretNode(secondLine);
  m_view.OnInsertFloatImage();
  if (side == 1) m_view.OnFloatLeft();
  m_view.GetCaret().ClearSelection();
  m_view.SetCaretNode(FirstLineEnd());
  Key(Qt::Key_Delete);
  m_view.OnUpdate(nullptr, 0, nullptr);
  ASSERT_EQ(Floats().size(), 1u);
  CEditFloat* frame = Floats().front();
  EXPECT_EQ(FirstPart()->GetChildAt(0), number);
  EXPECT_EQ(FirstPart()->GetChildAt(1), frame);
  // On screen and on paper: the number and the picture side by side, both whole.
  const RECT n = number->m_rcInk;
  const RECT f = frame->GetEditChildAt(0)->m_rcInk;
  EXPECT_FALSE(n.left < f.right && f.left < n.right && n.top < f.bottom && f.top < n.bottom);
  ExpectEveryPictureWhole({0});
  EXPECT_EQ(DifferenceWhenReopened(QStringLiteral("reopened")), "");

  const std::u16string numberText = SplitQuestionNumber(*number).strNumber.str();
  CRecordingServer word("Word.Application");
  const std::vector<std::u16string> typing = WordTyping(word);
  const auto typedNumber = std::find(typing.begin(), typing.end(), numberText);
  const auto pasted = std::find(typing.begin(), typing.end(), u"picture");
  ASSERT_NE(typedNumber, typing.end());
  ASSERT_NE(pasted, typing.end());
  EXPECT_LT(typedNumber, pasted);
  EXPECT_EQ(typedNumber, typing.begin());

  const QString page = HtmlPage();
  const qsizetype numberAt = page.indexOf(QStringLiteral("<span"));
  const qsizetype floatAt = page.indexOf(QStringLiteral("float:"));
  ASSERT_GE(numberAt, 0) << page.toStdString();
  ASSERT_GE(floatAt, 0) << page.toStdString();
  EXPECT_LT(numberAt, floatAt) << page.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberBeforeFloatTest, ::testing::Combine(::testing::Bool(), ::testing::Values(1, 2)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) ? "Vertical" : "Horizontal") +
                                  (std::get<1>(info.param) == 1 ? "Left" : "Right");
                         });

}  // namespace
