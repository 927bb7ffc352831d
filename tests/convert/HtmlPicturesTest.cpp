/*
 * Exports small sheets with formulas, serialised objects and external pictures, then checks the
 * written page and the files beside it. Each test first puts the side files into the temporary
 * folder, because Export writes the sheet XML there and converts it at once. The results are read
 * back three ways: Tree gives the page's elements, PngFormat the raw header bytes, and QImage the
 * pixels. Passing TRUE to Export turns the delete flag on, and tests that do so mostly expect the
 * temporary folder to be empty afterwards.
 */
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/OleClientItem.h"
#include "tests/convert/HtmlFixture.h"

using namespace sheet_xml;

namespace {

constexpr char kPart[] = "/print/dmon[1]/mon/dai";

std::string Formula(const char* letter) { return Foreign(std::string("<math><mi>") + letter + "</mi></math>"); }

// An object's side file as the sheet writer makes it: the serialised item, its cached
// picture red.
void WriteObjectFile(const std::string& path) {
  // One solid colour survives scaling, so a test can recognise this cached picture by a single
  // pixel.
  QImage red(4, 4, QImage::Format_RGB32);
  red.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  red.save(&buffer, "PNG");
  COleClientItem item;
  item.CreateFromData("Orvik.Document", {1, 2, 3}, SIZE{1000, 500}, std::vector<BYTE>(png.begin(), png.end()));
  CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
  CArchive ar(&file, CArchive::store);
  item.Serialize(ar);
  // The archive is still open when the file closes, so the bytes it buffers must reach the file
  // first.
  ar.Flush();
  file.Close();
}

// Bit depth and colour type of a PNG file's header.
std::pair<int, int> PngFormat(const std::string& path) {
  const std::string bytes = ReadFile(path);
  // The signature takes 8 bytes, the chunk length and type 8, width and height 8, so depth is byte
  // 24 and colour type byte 25. Anything shorter or without the signature gives {0, 0}, which
  // matches no expected format.
  if (bytes.size() < 26 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  return {static_cast<unsigned char>(bytes[24]), static_cast<unsigned char>(bytes[25])};
}

// One pixel that is not opaque white is enough, so grey edges count as ink. A null image has no
// rows and gives false.
bool HasInk(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) != QColor(Qt::white)) return true;
  return false;
}

class HtmlPicturesTest : public html_export::HtmlExport {
 protected:
  // True for folders as well, so tests can ask for "test.files" itself.
  bool OutExists(const std::string& name) const { return QFile::exists(QString::fromStdString(OutPath(name))); }
  QStringList TempEntries() const { return QDir(m_temp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries); }
};

TEST_F(HtmlPicturesTest, FormulasAndObjectsBecomeEightBitPngsUnderTheirNames) {
  WriteObjectFile(TempPath("a-03.bin"));
  // The object stands between the formulas to show that it takes no formula number: they become
  // 01m and 02m, while the object's name comes from its data file, a-03.bin to a-03o.png.
  const std::string body = Part(Block(Formula("x") + Foreign("<object data=\"a-03.bin\" width=\"10mm\" height=\"5mm\"/>") +
                                      Formula("y")));
  ASSERT_TRUE(Export(SheetXml({{kPart, body}}), TRUE));
  EXPECT_EQ(Tree(), u"<html><div><div>"
                    u"<img src=\"test.files/test01m.png\" style=\"vertical-align:middle;\"></img>"
                    u"<img src=\"test.files/a-03o.png\" style=\"width:10mm; height:5mm; \"></img>"
                    u"<img src=\"test.files/test02m.png\" style=\"vertical-align:middle;\"></img></div></div></html>");
  for (const char* name : {"test.files/test01m.png", "test.files/test02m.png", "test.files/a-03o.png"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(PngFormat(OutPath(name)), std::make_pair(8, 3)) << "8 bits per pixel with a palette";
  }
  const QImage formula(QString::fromStdString(OutPath("test.files/test01m.png")));
  ASSERT_FALSE(formula.isNull());
  EXPECT_TRUE(HasInk(formula)) << "the formula is drawn";
  const QImage object(QString::fromStdString(OutPath("test.files/a-03o.png")));
  ASSERT_FALSE(object.isNull());
  // The centre is sampled to stay clear of the picture's edges.
  EXPECT_EQ(object.pixelColor(object.width() / 2, object.height() / 2), QColor(Qt::red));
  EXPECT_TRUE(TempEntries().isEmpty()) << TempEntries().join(u' ').toStdString();
  EXPECT_TRUE(m_messages.empty());
}

// A formula's picture is what the print shows: an empty slot leaves no green mark.
TEST_F(HtmlPicturesTest, FormulaPicturesShowNoEmptySlotMarks) {
  // The empty mrow is the slot; the numerator gives the picture ink, so a blank picture cannot
  // pass the green count.
  const std::string body = Part(Block(Foreign("<math><mfrac><mn>12</mn><mrow/></mfrac></math>")));
  ASSERT_TRUE(Export(SheetXml({{kPart, body}})));
  const QImage formula = QImage(QString::fromStdString(OutPath("test.files/test01m.png"))).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(formula.isNull());
  EXPECT_TRUE(HasInk(formula)) << "the numerator is drawn";
  // The mask drops the alpha byte, and only pure green counts.
  int green = 0;
  for (int y = 0; y < formula.height(); ++y)
    for (int x = 0; x < formula.width(); ++x) green += (formula.pixel(x, y) & 0xFFFFFF) == 0x00FF00;
  EXPECT_EQ(green, 0);
}

TEST_F(HtmlPicturesTest, PicturesAreCopiedWithTheirSizeTurnedOnAVerticalSheet) {
  // These bytes are no image, so they can only arrive unchanged if the file is copied without
  // being decoded.
  WriteFile(TempPath("test-01.png"), "picture bytes");
  const std::string body =
      Part(Block("<fo:external-graphic src=\"test-01.png\" width=\"30mm\" height=\"20mm\" content-type=\"png\"/>"));
  // On the vertical sheet the 30mm width is written as height and the 20mm height as width, and
  // content-type is left out of the style.
  ASSERT_TRUE(Export(SheetXml({{kPart, body}}, true)));
  EXPECT_EQ(Tree(), u"<html><div style=\"writing-mode:tb-rl;\"><div><div>"
                    u"<img src=\"test.files/test-01.png\" style=\"height:30mm; width:20mm; \"></img></div></div></div></html>");
  EXPECT_EQ(ReadFile(OutPath("test.files/test-01.png")), "picture bytes");
  EXPECT_TRUE(QFile::exists(QString::fromStdString(TempPath("test-01.png")))) << "kept without the delete flag";
  // This run needs the picture again, so only now is the delete flag set.
  ASSERT_TRUE(Export(SheetXml({{kPart, body}}, false), TRUE));
  EXPECT_EQ(Tree(), u"<html><div><div><img src=\"test.files/test-01.png\" "
                    u"style=\"width:30mm; height:20mm; content-type:png; \"></img></div></div></html>");
  EXPECT_TRUE(TempEntries().isEmpty()) << TempEntries().join(u' ').toStdString();
}

TEST_F(HtmlPicturesTest, MissingObjectFileShowsOneBoxAndEndsTheInstreamObject) {
  const std::string body = Part(Block(Foreign("<object data=\"gone-01.bin\" width=\"10mm\" height=\"5mm\"/><dno/>")));
  ASSERT_TRUE(Export(SheetXml({{kPart, body}})));
  // Stops the test here unless there is exactly one message, since the next line reads the first.
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_NE(m_messages[0].find(u"gone-01.bin"), std::u16string::npos);
  // The img keeps its size and the picture's name although no such file is written.
  EXPECT_EQ(Tree(), u"<html><div><div><img src=\"test.files/gone-01o.png\" style=\"width:10mm; height:5mm; \"></img>"
                    u"</div></div></html>");
  EXPECT_FALSE(OutExists("test.files/gone-01o.png"));
}

TEST_F(HtmlPicturesTest, NamesThatLeaveTheFolderAreNotTaken) {
  // Beside the private folder, as unique as its name.
  const std::string canary = m_temp.path().toStdString() + "-canary";
  WriteFile(canary, "canary");
  // For a temporary folder named abc this gives ../abc-canary, which leads from inside that folder
  // to the canary beside it.
  const std::string name = "../" + QFileInfo(m_temp.path()).fileName().toStdString() + "-canary";
  const std::string body = Part(Block("<fo:external-graphic src=\"" + name + "\" width=\"1mm\"/>" +
                                      Foreign("<object data=\"" + name + "\" width=\"1mm\" height=\"1mm\"/>") +
                                      "<fo:external-graphic src=\"/etc/hostname\"/><fo:external-graphic src=\"..\"/>"));
  // With the delete flag on, the canary check also covers the removal of side files.
  ASSERT_TRUE(Export(SheetXml({{kPart, body}}), TRUE));
  EXPECT_EQ(ReadFile(canary), "canary");
  // The canary lies outside the temporary folder, so it is not removed along with it.
  QFile::remove(QString::fromStdString(canary));
  EXPECT_EQ(Tree(), u"<html><div><div><img style=\"width:1mm; \"></img><img style=\"width:1mm; height:1mm; \"></img>"
                    u"<img></img><img></img></div></div></html>");
  EXPECT_FALSE(OutExists("test.files")) << "no file went into it";
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(HtmlPicturesTest, FolderComesWithTheFirstFileAndZeroSizedObjectsGetNoPicture) {
  ASSERT_TRUE(Export(SheetXml({{kPart, Part(Block("文"))}})));
  EXPECT_FALSE(OutExists("test.files"));
  WriteObjectFile(TempPath("flat-01.bin"));
  // Without a height the object has no area: the folder is made and the img names a picture, but
  // none is written.
  ASSERT_TRUE(Export(SheetXml({{kPart, Part(Block(Foreign("<object data=\"flat-01.bin\" width=\"10mm\"/>")))}}), TRUE));
  EXPECT_TRUE(OutExists("test.files"));
  EXPECT_FALSE(OutExists("test.files/flat-01o.png"));
  EXPECT_EQ(Tree(), u"<html><div><div><img src=\"test.files/flat-01o.png\" style=\"width:10mm; \"></img></div></div></html>");
  EXPECT_TRUE(TempEntries().isEmpty());
}

}  // namespace
