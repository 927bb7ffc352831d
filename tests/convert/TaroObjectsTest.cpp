/*
 * Checks how formulas, kanbun groups, pictures and objects inside a question sentence reach the
 * word processor. Formulas, kanbun groups and pictures go through a file in the converter's
 * temporary folder, objects through the clipboard. Each test fills m_sentence, calls Write() and
 * compares the recorded calls, with the changing parts of the file names taken out. A hook on the
 * server looks into the folder at each call, and Write() looks again at the end, so every test
 * also checks that files are removed in time, after failures too. Tests add a hook of their own to
 * see a file or the clipboard at the moment of the call.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include "convert/TaroConverter.h"
#include "elements/EditGraphic.h"
#include "elements/EditHaiten.h"
#include "elements/EditKan.h"
#include "elements/EditObject.h"
#include "elements/EditObjectItem.h"
#include "model/EditBox.h"
#include "model/EditCR.h"
#include "model/EditChar.h"
#include "model/EditSentence.h"
#include "model/FoIdCounters.h"
#include "model/NodeTypes.h"
#include "platform/ClipboardFormats.h"
#include "platform/DibImage.h"
#include "tests/convert/TaroRecording.h"
#include "tests/convert/WriterLog.h"

namespace {

using Calls_t = std::vector<std::string>;

// Fragments that are "written" without an FO tree.
class CStubBuilder : public CFragmentBuilder {
 public:
  using CFragmentBuilder::CFragmentBuilder;
  // What WriteFragment reports; 0 means failure. The file is created even then, so a failing
  // fragment also tests that its file is removed.
  int m_nWriteResult = 1;

 protected:
  BOOL BuildTree(CEditNode*, CFoBlockContainer*) override { return TRUE; }
  int WriteFragment(CFoBlockContainer*, const std::string& path, BOOL) override {
    QFile file(QString::fromStdString(path));
    if (file.open(QIODevice::WriteOnly)) file.write("fragment");
    return m_nWriteResult;
  }
};

// A converter whose fragment builder is replaced by the stub and whose screen resolution is fixed,
// so the results depend neither on real fragments nor on the machine's screen.
class CTestConverter : public CTaroConverter {
 public:
  explicit CTestConverter(const std::string& parent) : CTaroConverter(nullptr, parent) {
    auto builder = std::make_unique<CStubBuilder>(m_folder, nullptr, FALSE);
    // Taken before the move. The base class owns the builder, so this pointer is valid as long as
    // the converter is.
    m_pStub = builder.get();
    m_pBuilder = std::move(builder);
  }
  std::string Folder() const { return m_folder.GetPath(); }

  CStubBuilder* m_pStub;
  // At 96 dots per inch a length in hundredths of a millimetre becomes pixels as length / 2540 *
  // 96.
  int m_nResolutionX = 96;
  int m_nResolutionY = 96;

 protected:
  void GetScreenResolution(int* pX, int* pY) const override {
    *pX = m_nResolutionX;
    *pY = m_nResolutionY;
  }
};

HGLOBAL DibOf(const QImage& image) {
  const std::vector<BYTE> dib = ImageToDib(image);
  HGLOBAL block = GlobalAlloc(GHND, dib.size());
  block->m_bytes = dib;
  return block;
}

// Holds one sentence and the converter that writes it, with the folder check installed in the
// server for the whole test.
class TaroObjectsTest : public TaroRecordingTest {
 protected:
  TaroObjectsTest() : m_converter(m_parent.path().toStdString()) {
    auto* box = new CEditBox;
    box->m_props.m_nWidth = 15000;
    box->m_props.m_nHeight = 800;
    m_sentence.m_arrBoxes.push_back(box);
    // At each call: no more than the file being inserted lies in the folder.
    m_server.m_onCall = [this](const std::string& line) {
      // Looks at m_pActive and not m_converter, because some tests write with a converter of their
      // own.
      const QStringList files = QDir(QString::fromStdString(m_pActive->Folder())).entryList(QDir::Files);
      const bool bInserting = line.find("InsertOLEObject") != std::string::npos ||
                              line.find("InsertPicture") != std::string::npos;
      // One file during an insertion and none at any other call: each file must be gone before the
      // next command, and pasting an object must not use a file at all.
      EXPECT_EQ(files.size(), bInserting ? 1 : 0) << line;
      if (bInserting && !files.isEmpty()) {
        EXPECT_NE(line.find(files[0].toStdString()), std::string::npos) << line;
      }
      // The test's own hook comes last, while the call is still running, so it can read the
      // inserted file or change the server's next answer.
      if (m_onCall) m_onCall(line);
    };
  }
  // The server belongs to the base class and outlives the members here. The hook uses them through
  // this, so it is removed before they are destroyed.
  ~TaroObjectsTest() override { m_server.m_onCall = nullptr; }

  // The folder as "<tmp>", the unique part of the file names left out.
  static std::string Shorter(const std::string& call, const std::string& folder) {
    // The folder goes first, then the hexadecimal digits between the prefix and the dot, so
    // "<folder>/QVI0A1F.QVI" becomes "<tmp>/QVI.QVI".
    QString text = QString::fromStdString(call).replace(QString::fromStdString(folder), "<tmp>");
    return text.replace(QRegularExpression("/(QVI|QVH|IMG)[0-9A-F]+\\."), "/\\1.").toStdString();
  }
  // Takes child 0 until none is left, since the others move up after each removal. A removed child
  // has no parent any more and is deleted here.
  static void Clear(CEditNode& node) {
    while (node.GetChildCount() > 0) {
      CQVXMLNode* child = node.GetChildAt(0);
      node.RemoveChild(child);
      delete child;
    }
  }

  // Returns the node with its own type, so that a test can go on to set it up.
  template <class T>
  T* Add(T* node) {
    m_sentence.AppendChild(node);
    return node;
  }
  void AddChar(char16_t c) { Add(new CEditChar(c)); }
  void AddLineEnd() { Add(new CEditCR); }

  // The calls with the folder's path shortened to "<tmp>", without the format commands.
  Calls_t Write(TARO_WRITE_CONTEXT context = TARO_WRITE_CONTEXT()) { return Write(m_converter, context); }
  // The context is a copy, so changes the converter makes to it do not reach the next call.
  Calls_t Write(CTestConverter& converter, TARO_WRITE_CONTEXT context = TARO_WRITE_CONTEXT()) {
    m_server.m_log.clear();
    // Must be set before writing, as the hook checks the folder of this converter at every call.
    m_pActive = &converter;
    FO_ID_COUNTERS ids;
    converter.WriteTaroNode(&m_sentence, m_lib, &ids, &context);
    m_pActive = &m_converter;
    // The last file has no later call at which the hook could notice it, so the folder is checked
    // once more here.
    EXPECT_TRUE(QDir(QString::fromStdString(converter.Folder())).isEmpty());
    Calls_t calls = Calls({"InputBold", "InputItalic", "InputSizePoint", "InputFont", "InputDecoration"});
    const std::string folder = converter.Folder();
    for (std::string& call : calls) call = Shorter(call, folder);
    return calls;
  }

  // Declared before the converter because its path is needed to construct it, and so also
  // destroyed after it.
  QTemporaryDir m_parent;
  CTestConverter m_converter;
  CTestConverter* m_pActive = &m_converter;
  CEditSentence m_sentence;
  std::function<void(const std::string&)> m_onCall;
};

// nKind is the only argument that differs between the two kinds of fragment: 2 for a formula, 0
// for a kanbun group.
std::string OleObject(const char* file, int nKind) {
  return std::string("InsertOLEObject(2, \"<tmp>/") + file + "\", 3, 0, " + std::to_string(nKind) +
         ", 1, 0, missing, missing, missing)";
}

// An ordinary line end. One that closes a kanbun group sends only the InsertReturn, which is how
// the tests tell them apart.
const Calls_t kLineEnd{"InsertReturn(1, 1)", "GetLineType()", "Indent(1, 0, 0, 0, 0, 1)"};

TEST_F(TaroObjectsTest, FormulaAndKanbunGroupAreEmbeddedFromTheirFragments) {
  Add(new CEditNode(NTYPE_EDITFORMULA));
  Add(new CEditKan);
  AddLineEnd();
  EXPECT_EQ(Write(), (Calls_t{OleObject("QVI.QVI", 2), OleObject("QVH.QVH", 0), "InsertReturn(1, 1)"}));
}

// Neighbouring blocks become one object, and the line end after them is used up by the group. It
// sends a return when text or another line end follows directly, but not when invisible points
// stand between. In "kkrr" both line ends together give a single return.
TEST_F(TaroObjectsTest, KanbunGroupEndsItsParagraphOnlyAfterALineEnd) {
  const struct {
    const char* what;
    const char* children;  // k kanbun block, r line end, h invisible points, x a character
    Calls_t calls;
  } cases[] = {
      {"three blocks, a line end, text", "kkkrxr",
       Calls_t{OleObject("QVH.QVH", 0), "InsertReturn(1, 1)", "Insert(\"x\")", kLineEnd[0], kLineEnd[1], kLineEnd[2]}},
      {"invisible points between", "kkkrhxr",
       Calls_t{OleObject("QVH.QVH", 0), "Insert(\"x\")", kLineEnd[0], kLineEnd[1], kLineEnd[2]}},
      {"two blocks, then text", "kkxr",
       Calls_t{OleObject("QVH.QVH", 0), "Insert(\"x\")", kLineEnd[0], kLineEnd[1], kLineEnd[2]}},
      {"blocks ending the sentence", "kkrr", Calls_t{OleObject("QVH.QVH", 0), "InsertReturn(1, 1)"}},
  };
  for (const auto& c : cases) {
    Clear(m_sentence);
    for (const char* p = c.children; *p; ++p) {
      if (*p == 'k') Add(new CEditKan);
      if (*p == 'r') AddLineEnd();
      if (*p == 'x') AddChar(u'x');
      if (*p == 'h') Add(new CEditHaiten)->m_bHidden = TRUE;
    }
    // A fresh converter for each case; Write() turns the folder check to it while it runs.
    CTestConverter converter(m_parent.path().toStdString());
    EXPECT_EQ(Write(converter), c.calls) << c.what;
  }
}

// The calls are the same as for a group that goes in. The blocks are not tried again one by one,
// and the return keeps the "x" in its own paragraph.
TEST_F(TaroObjectsTest, KanbunGroupThatFailsStaysConsumedAndEndsItsParagraph) {
  Add(new CEditKan);
  Add(new CEditKan);
  AddLineEnd();
  AddChar(u'x');
  AddLineEnd();
  m_server.FailCall("TaroLibrary.InsertOLEObject", 1);
  CWriterLog log;
  EXPECT_EQ(Write(), (Calls_t{OleObject("QVH.QVH", 0), "InsertReturn(1, 1)", "Insert(\"x\")", kLineEnd[0],
                              kLineEnd[1], kLineEnd[2]}));
  ASSERT_EQ(log.Lines().size(), 1);
  EXPECT_TRUE(log.Lines()[0].contains("left out kanbun group 1 of a question sentence")) << log.Lines()[0].toStdString();
}

// The insertion is not even attempted, and the text after the formula is written as usual.
TEST_F(TaroObjectsTest, FragmentThatIsNotWrittenIsLeftOutAndLogged) {
  m_converter.m_pStub->m_nWriteResult = 0;
  Add(new CEditNode(NTYPE_EDITFORMULA));
  AddChar(u'a');
  AddLineEnd();
  CWriterLog log;
  EXPECT_EQ(Write(), (Calls_t{"Insert(\"a\")", kLineEnd[0], kLineEnd[1], kLineEnd[2]}));
  ASSERT_EQ(log.Lines().size(), 1);
  EXPECT_TRUE(log.Lines()[0].contains("left out formula 1 of a question sentence")) << log.Lines()[0].toStdString();
}

class TaroPictureTest : public TaroObjectsTest {
 protected:
  // A picture of 300 by 150 pixels shown at 6000 by 3000, which is 60 by 30 mm. The server answers
  // page 1, row 3, column 5 as the cursor's place, so a return to it reads Jump(1, 3, 5).
  TaroPictureTest() {
    m_picture = Add(new CEditGraphic);
    m_picture->m_hDib = DibOf(QImage(300, 150, QImage::Format_RGB32));
    m_picture->m_nDibWidth = 300;
    m_picture->m_nDibHeight = 150;
    m_picture->m_nWidth = 6000;
    m_picture->m_nHeight = 3000;
    m_server.SetAnswer("TaroLibrary.GetPage", COleVariant(LONG(1)));
    m_server.SetAnswer("TaroLibrary.GetRow", COleVariant(LONG(3)));
    m_server.SetAnswer("TaroLibrary.GetColumn", COleVariant(LONG(5)));
  }

  CEditGraphic* m_picture;
};

const char kInsertPicture[] = "InsertPicture(\"<tmp>/IMG.JPG\", 0, 1, 1, 3, 0, 0, 1)";
const Calls_t kPlace{"GetPage()", "GetRow()", "GetColumn()"};
// The calls for a picture that gets a frame. The page is asked for a second time after the
// insertion to learn whether the picture moved to another one, and the jump comes last, once the
// frame is no longer selected.
Calls_t Zoomed(const char* zoom, const char* jump) {
  return {kPlace[0], kPlace[1], kPlace[2], kInsertPicture, "GetPage()", "SelectFrameID(1)", "ZoomFrameMode(1)",
          std::string("ZoomFrame(") + zoom + ", 0)", "CancelMode()", "CancelSelectFrame()", jump};
}

TEST_F(TaroPictureTest, PictureIsZoomedToItsSizeOnTheSheet) {
  QImage jpeg;
  // The file exists only while the call runs, so it has to be read inside the hook.
  m_onCall = [&](const std::string& line) {
    if (line.find("InsertPicture") == std::string::npos) return;
    // The text between the first quote and the end of ".JPG", which is the file's full path.
    const std::string path = line.substr(line.find('"') + 1, line.find(".JPG") + 4 - line.find('"') - 1);
    QImageReader reader(QString::fromStdString(path));
    EXPECT_EQ(reader.format(), "jpeg");
    jpeg = reader.read();
  };
  // 6000 / 2540 * 96 is 226.8 pixels, which is 75.6 percent of 300, cut to 75. The height gives
  // the same: 113.4 of 150.
  EXPECT_EQ(Write(), Zoomed("75, 75", "Jump(1, 3, 5)"));
  EXPECT_EQ(jpeg.size(), QSize(300, 150));
  EXPECT_EQ(jpeg.depth(), 32);
  // Each axis at its own resolution.
  m_converter.m_nResolutionX = 120;
  m_converter.m_nResolutionY = 192;
  // At 120 dots the width needs 283.5 of 300 pixels, 94 percent; at 192 the height needs 226.8 of
  // 150, 151 percent.
  EXPECT_EQ(Write(), Zoomed("94, 151", "Jump(1, 3, 5)"));
}

// On the same page the cursor goes back to the row and column read before; if the picture caused a
// new page, it goes to the start of that page. With a hanging indent GetColumn is not called. The
// column is 5 there too, so only the missing call shows where it came from.
TEST_F(TaroPictureTest, CursorReturnsToThePlaceOrToTheNewPage) {
  const struct {
    const char* what;
    int nIndent;
    LONG nNewPage;
    Calls_t calls;
  } cases[] = {
      {"same page", 0, 1, Zoomed("75, 75", "Jump(1, 3, 5)")},
      {"page change", 0, 2, Zoomed("75, 75", "Jump(2, 1, 1)")},
      {"column from the indent", 1000, 1,
       {"GetPage()", "GetRow()", kInsertPicture, "GetPage()", "SelectFrameID(1)", "ZoomFrameMode(1)",
        "ZoomFrame(75, 75, 0)", "CancelMode()", "CancelSelectFrame()", "Jump(1, 3, 5)"}},
  };
  for (const auto& c : cases) {
    // The case before may have left 2 as the answer.
    m_server.SetAnswer("TaroLibrary.GetPage", COleVariant(LONG(1)));
    // Changes the answer between the two GetPage calls, as a real page change during the insertion
    // would.
    m_onCall = [&](const std::string& line) {
      if (line.find("InsertPicture") != std::string::npos)
        m_server.SetAnswer("TaroLibrary.GetPage", COleVariant(c.nNewPage));
    };
    TARO_WRITE_CONTEXT context;
    context.nHangingIndent = c.nIndent;
    EXPECT_EQ(Write(context), c.calls) << c.what;
  }
}

TEST_F(TaroPictureTest, PictureThatCannotGoInStillReturnsTheCursor) {
  {
    // In a block of its own, so that each of the two failures is counted in a separate log.
    CWriterLog log;
    m_server.FailCall("TaroLibrary.InsertPicture", 1);
    EXPECT_EQ(Write(), (Calls_t{kPlace[0], kPlace[1], kPlace[2], kInsertPicture, "GetPage()", "Jump(1, 3, 5)"}));
    ASSERT_EQ(log.Lines().size(), 1);
    EXPECT_TRUE(log.Lines()[0].contains("left out picture 1 of a question sentence")) << log.Lines()[0].toStdString();
  }
  CWriterLog log;
  // Without an image there is nothing to insert, yet the place is still read and the cursor still
  // returned.
  m_picture->FreeImage();
  EXPECT_EQ(Write(), (Calls_t{kPlace[0], kPlace[1], kPlace[2], "GetPage()", "Jump(1, 3, 5)"}));
  ASSERT_EQ(log.Lines().size(), 1);
  EXPECT_TRUE(log.Lines()[0].contains("left out picture 1 of a question sentence")) << log.Lines()[0].toStdString();
  // A place that cannot be read stays 0 from there on.
  m_server.FailCall("TaroLibrary.GetRow", 3);
  // FailCall counts over the whole test and each write asks for the row once, so the third GetRow
  // is the one in this write. The page read before it is kept, and GetColumn is no longer asked.
  EXPECT_EQ(Write(), (Calls_t{"GetPage()", "GetRow()", "GetPage()", "Jump(1, 0, 0)"}));
}

TEST_F(TaroPictureTest, PictureWithoutAFrameOrPixelsIsNotZoomed) {
  const Calls_t unzoomed{kPlace[0], kPlace[1], kPlace[2], kInsertPicture, "GetPage()", "Jump(1, 3, 5)"};
  // An answer of 0 means there is no frame that could be selected and zoomed.
  m_server.SetAnswer("TaroLibrary.InsertPicture", COleVariant(LONG(0)));
  EXPECT_EQ(Write(), unzoomed);
  // Puts a valid frame back, so that from here on only the sizes can prevent the zoom.
  m_server.SetAnswer("TaroLibrary.InsertPicture", COleVariant(LONG(1)));
  // The zoom divides by the pixel width, so zero and negative widths must be caught first.
  for (int pixels : {0, -5}) {
    m_picture->m_nDibWidth = pixels;
    EXPECT_EQ(Write(), unzoomed) << pixels;
  }
  // A zoom beyond any whole number.
  m_picture->m_nDibWidth = 1;
  m_picture->m_nWidth = 2000000000;
  // 2000000000 / 2540 * 96 * 100 is about 7.6 thousand million percent, more than a 32-bit integer
  // can hold.
  EXPECT_EQ(Write(), unzoomed);
}

// Three objects are written but only the filled one can be pasted; the blank one and the one
// without an item send nothing.
TEST_F(TaroObjectsTest, ObjectGoesThroughTheClipboardWhichKeepsTheUsersContent) {
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  auto* filled = Add(new CEditObject);
  filled->SetItem(new CEditObjectItem)
      ->CreateFromData("Orvik.Document", {1, 2, 3}, SIZE{400, 300}, std::vector<BYTE>(png.begin(), png.end()));
  Add(new CEditObject)->SetItem(new CEditObjectItem);  // blank
  Add(new CEditObject);                                // without an item
  AddLineEnd();
  QGuiApplication::clipboard()->setText("user text");
  QByteArray record;
  QImage pasted;
  // Reads the clipboard during the paste, because by the time Write() returns the user's text is
  // back.
  m_onCall = [&](const std::string& line) {
    if (line.find("PasteOLEObject") == std::string::npos) return;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // Both forms must be offered together: the object's own record and a picture of it.
    record = data->data(kClipboardObjectFormat);
    pasted = qvariant_cast<QImage>(data->imageData());
  };
  const Calls_t paste{"PasteOLEObject(1, 0, 3, 0, 0, 1, 0, missing, missing, missing)"};
  EXPECT_EQ(Write(), (Calls_t{paste[0], kLineEnd[0], kLineEnd[1], kLineEnd[2]}));
  EXPECT_TRUE(record.startsWith("QOBJ")) << record.left(8).toHex().toStdString();
  EXPECT_EQ(pasted.size(), QSize(4, 3));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "user text");
  // A failing paste leaves the clipboard as the user had it too.
  m_server.FailCall("TaroLibrary.PasteOLEObject", 2);
  CWriterLog log;
  EXPECT_EQ(Write(), (Calls_t{paste[0], kLineEnd[0], kLineEnd[1], kLineEnd[2]}));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "user text");
  // One line for the failed paste; the two empty objects are passed over without a message.
  EXPECT_EQ(log.Lines().size(), 1);
}

}  // namespace
