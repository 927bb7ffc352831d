// Pictures floated at the start of a line near the first page's end, printed as a PDF: every
// picture is printed, none over another picture or any text; the sheet reopened from its file
// prints the same.

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <string>
#include <tuple>
#include <vector>

#include "elements/EditFloat.h"
#include "tests/app/ViewFixture.h"

namespace {

struct PDF_BOX {
  int nPage;
  QRectF rect;
  QString what;
};

// The pictures and the text pieces of each page, as pdftohtml finds them.
std::vector<PDF_BOX> BoxesOf(const QString& pdf, const QString& folder) {
  QProcess tool;
  tool.setWorkingDirectory(folder);
  tool.start("pdftohtml", {"-xml", "-zoom", "1", pdf, "boxes"});
  if (!tool.waitForFinished(60000)) return {};
  QFile file(folder + "/boxes.xml");
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QString xml = QString::fromUtf8(file.readAll());
  const QRegularExpression piece(
      "<page number=\"(\\d+)\"|<(image|text) top=\"(-?[\\d.]+)\" left=\"(-?[\\d.]+)\" width=\"([\\d.]+)\" "
      "height=\"([\\d.]+)\"[^>]*>([^<]*)");
  std::vector<PDF_BOX> boxes;
  int page = 0;
  for (auto it = piece.globalMatch(xml); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (!m.captured(1).isEmpty()) {
      page = m.captured(1).toInt();
      continue;
    }
    const QRectF rect(m.captured(4).toDouble(), m.captured(3).toDouble(), m.captured(5).toDouble(),
                      m.captured(6).toDouble());
    boxes.push_back(PDF_BOX{page, rect, m.captured(2) == "image" ? QString("picture") : m.captured(7)});
  }
  return boxes;
}

class FloatsAtPageEndPrintTest : public ViewFixture, public ::testing::WithParamInterface<std::tuple<bool, int>> {
 protected:
  bool Vertical() const { return std::get<0>(GetParam()); }
  int Count() const { return std::get<1>(GetParam()); }

  // Two floats too wide to stand side by side, or three of which two can; each 30 mm high.
  SIZE FloatSize() {
    SIZE area{};
    Root().GetPrintableSize(&area);
    return SIZE{Count() == 2 ? area.cx * 6 / 10 : area.cx * 37 / 100, 3000};
  }
  std::string PicturePath(int nIndex) {
    SIZE size = FloatSize();
    m_view.GetCoordMapper()->LPtoDPSize(&size);
    QImage image(int(size.cx), int(size.cy), QImage::Format_RGB32);
    image.fill(QColor(40 * nIndex, 120, 200));
    const QString path = m_dir.filePath(QString("picture-%1.png").arg(nIndex));
    image.save(path);
    return path.toStdString();
  }
  // Paragraphs of one line each until one starts 35 to 55 mm above the first page's end (one
  // float fits below its top, two one below the other do not), and three after it: the lines
  // after the floats would fit into the room left. Answers that paragraph's first character.
  CEditNode* ParagraphNearPageEnd() {
    for (int i = 0; i < 100; ++i) {
      AddParagraphs(1);
      CEditNode* start = LastParagraphStart();
      const int room = RoomBelowOnFirstPage(start);
      if (room > 5500) continue;
      if (room < 3500) return nullptr;
      AddParagraphs(3);
      return start;
    }
    return nullptr;
  }
  CEditNode* LastParagraphStart() {
    CEditNode* start = nullptr;
    const CQVXMLNode* previous = nullptr;
    for (CQVXMLNode* child : FirstPart()->m_arrChildren) {
      if (child->m_nType == NTYPE_EDITCHAR && (!previous || (previous->m_nType & NT_LINEBREAK)))
        start = static_cast<CEditNode*>(child);
      previous = child;
    }
    return start;
  }
  int RoomBelowOnFirstPage(const CEditNode* pNode) {
    SIZE area{};
    Root().GetPrintableSize(&area);
    RECT margins{};
    Root().GetMargins(&margins);
    EDIT_LAYOUT_PARAM print{};
    print.nPage = 1;
    Root().ArrangePage(&print, Vertical());
    const int room = pNode && pNode->m_nPage == 1 ? margins.top + area.cy - pNode->m_rcInk.top : 0;
    m_view.OnUpdate(nullptr, 0, nullptr);
    return room;
  }
  std::vector<CEditFloat*> Floats() {
    std::vector<CEditFloat*> floats;
    for (CQVXMLNode* child : FirstPart()->m_arrChildren)
      if (child->m_nType == NTYPE_EDITFLOAT) floats.push_back(static_cast<CEditFloat*>(child));
    return floats;
  }
  // Each inserted at the paragraph's start stands on a line of its own; Delete at the end of
  // the first float's line joins the others into it.
  void FloatPicturesAt(CEditNode* pLineStart) {
    for (int i = 0; i < Count(); ++i) {
      m_messages.m_openPath = PicturePath(i);
      m_view.GetCaret().ClearSelection();
      m_view.SetCaretNode(pLineStart);
      m_view.OnInsertFloatImage();
    }
    for (int i = 1; i < Count(); ++i) {
      CQVXMLNode* lineEnd = Floats().front();
      while (lineEnd && !(lineEnd->m_nType & NT_LINEBREAK)) lineEnd = lineEnd->GetNextSibling();
      m_view.GetCaret().ClearSelection();
      m_view.SetCaretNode(static_cast<CEditNode*>(lineEnd));
      Key(Qt::Key_Delete);
    }
    m_view.OnUpdate(nullptr, 0, nullptr);
  }
  QString PrintPdf() {
    const QString pdf = PrintToPdf();
    m_view.OnUpdate(nullptr, 0, nullptr);
    return pdf;
  }
};

TEST_P(FloatsAtPageEndPrintTest, NoPictureIsPrintedOverAnotherOrOverText) {
  if (QStandardPaths::findExecutable("pdftohtml").isEmpty()) GTEST_SKIP() << "pdftohtml is not installed";
  MakeSheet(Vertical());
  CEditNode* lineStart = ParagraphNearPageEnd();
  ASSERT_TRUE(lineStart);
  FloatPicturesAt(lineStart);
  ASSERT_EQ(int(Floats().size()), Count());

  const std::vector<PDF_BOX> boxes = BoxesOf(PrintPdf(), m_dir.path());
  int pictures = 0;
  for (const PDF_BOX& picture : boxes) {
    if (picture.what != "picture") continue;
    ++pictures;
    // A point of touching is no overlap.
    const QRectF inner = picture.rect.adjusted(1, 1, -1, -1);
    for (const PDF_BOX& other : boxes) {
      if (&other == &picture || other.nPage != picture.nPage) continue;
      EXPECT_FALSE(inner.intersects(other.rect))
          << "a picture on page " << picture.nPage << " and " << other.what.toStdString();
    }
  }
  EXPECT_EQ(pictures, Count());
  EXPECT_EQ(DifferenceWhenReopened(QStringLiteral("reopened")), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, FloatsAtPageEndPrintTest, ::testing::Combine(::testing::Bool(), ::testing::Values(2, 3)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) ? "Vertical" : "Horizontal") +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
