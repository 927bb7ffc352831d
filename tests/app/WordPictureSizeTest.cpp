// A picture larger than the page goes into the Word document at the size the editor draws it
// at: within the text area of the page, in both writing directions.

#include <QImage>
#include <QRegularExpression>

#include <string>

#include "convert/WordWriter.h"
#include "convert/WriterRun.h"
#include "elements/EditGraphic.h"
#include "model/FoIdCounters.h"
#include "platform/OleDispatchDriver.h"
#include "tests/app/ViewFixture.h"
#include "tests/support/RecordingServer.h"

namespace {

// The bool parameter is the writing direction, true for vertical. It goes both to MakeSheet and to
// the CWordWriter, so the sheet and its export always agree on the direction.
class WordPictureSizeTest : public ViewFixture, public ::testing::WithParamInterface<bool> {
 protected:
  // The last value the export put into the property of the pasted picture, in points.
  static double PutPoints(const CRecordingServer& word, const std::string& property) {
    // Stays -1 when the property was never put, so the checks against 0 fail instead of the upper
    // limits passing on a picture that was not sized.
    double points = -1;
    // Takes the number out of an argument logged as a word, a colon and a number in parentheses:
    // "(x:12.5)" gives 12.5.
    const QRegularExpression number(QStringLiteral("\\(\\w+:([-0-9.e+]+)\\)"));
    for (const std::string& line : word.m_log) {
      if (line.find("InlineShapes.Item." + property + " put") == std::string::npos) continue;
      const QRegularExpressionMatch match = number.match(QString::fromStdString(line));
      // A later put overwrites an earlier one, and a put without a numeric argument leaves the
      // value found before it.
      if (match.hasMatch()) points = match.captured(1).toDouble();
    }
    return points;
  }
};

TEST_P(WordPictureSizeTest, APictureLargerThanThePageGoesInWithinTheTextArea) {
  MakeSheet(GetParam());
  QImage image(1600, 1000, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  const QString path = m_dir.filePath("picture.png");
  ASSERT_TRUE(image.save(path));
  auto* picture = new CEditGraphic;
  ASSERT_TRUE(picture->LoadFile(path.toStdString(), m_view.GetCoordMapper()));
  picture->TakeKeptSize();
  AtPartEnd(FirstPart(), picture);
  m_view.OnUpdate(nullptr, 0, nullptr);

  CRecordingServer word("Word.Application");
  COleDispatchDriver app;
  ASSERT_TRUE(app.CreateDispatch("Word.Application"));
  COleDispatchDriver document = app.InvokeForDispatch("Documents.Add", {COleVariant::Missing(), COleVariant::Missing()});
  FO_ID_COUNTERS ids;
  WORD_WRITE_CONTEXT context;
  CWordWriter(&Root(), GetParam()).WriteWordNode(FirstPart(), document, &ids, &context);

  SIZE area{};
  Root().GetPrintableSize(&area);
  // On a vertical sheet the printable size has its sides swapped against the paper: an area of
  // 20000 by 15000 is 15000 wide and 20000 high there.
  const SIZE onPaper = GetParam() ? SIZE{area.cy, area.cx} : area;
  const double width = PutPoints(word, "Width");
  const double height = PutPoints(word, "Height");
  EXPECT_GT(width, 0);
  EXPECT_GT(height, 0);
  // 2540 units make an inch of 72 points, so an area 25400 units wide allows 720 points. The extra
  // half point leaves room for rounding.
  EXPECT_LE(width, onPaper.cx * 72.0 / 2540 + 0.5);
  EXPECT_LE(height, onPaper.cy * 72.0 / 2540 + 0.5);
}

INSTANTIATE_TEST_SUITE_P(BothDirections, WordPictureSizeTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Vertical" : "Horizontal"); });

}  // namespace
