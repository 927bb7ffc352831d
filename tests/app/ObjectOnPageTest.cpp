// An embedded object longer than its column stays inside the page's text area: on the screen,
// in the printed PDF, and once the sheet is saved and opened again.

#include <QPrinter>
#include <QProcess>

#include "app/doc/VorelCntrItem.h"
#include "elements/EditObject.h"
#include "tests/app/ViewFixture.h"
#include "tests/support/PngBytes.h"
#include "tests/support/TestPaths.h"

namespace {

struct OBJECT_SIZE {
  LONG length;  // along its line
  LONG across;
};

class ObjectOnPageTest : public ViewFixture, public ::testing::WithParamInterface<OBJECT_SIZE> {
 protected:
  // A black picture of the object's proportions, so that a print shows where it went.
  static std::vector<BYTE> BlackPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    return PngBytesOf(image);
  }
  // A kanbun object at the start of the first part as the kunten editor sent it back, larger
  // than its place, not yet laid out.
  void AddLongObject(LONG length, LONG across) {
    auto* object = new CEditObject;
    object->m_rcInk = RECT{0, 0, length, across};
    object->m_nWidth = length;
    object->m_nHeight = across;
    auto* item = new CVorelCntrItem(&m_doc);
    item->CreateFromData("Orvik.Document", {'n', 'a', 't'}, SIZE{across, length},
                         BlackPicture(int(across / 100), int(length / 100)));
    object->SetItem(item);
    FirstPart()->InsertChild(0, object);
  }
  CEditObject* Object() { return dynamic_cast<CEditObject*>(FirstPart()->GetEditChildAt(0)); }
  // Along its line the object lies within its part's column, across its lines within the
  // sheet's text area.
  void ExpectInsideTheColumn() {
    CEditObject* object = Object();
    ASSERT_NE(object, nullptr);
    const CEditNode* part = FirstPart();
    const RECT rect = object->m_rcInk;
    EXPECT_GE(rect.left, part->m_rcInk.left);
    EXPECT_LE(rect.right, part->m_rcInk.left + part->m_nWidth);
    SIZE area{};
    Root().GetPrintableSize(&area);
    EXPECT_LE(rect.bottom - rect.top, area.cy);
    // Drawn smaller, whole: the proportions are kept.
    const double aspect = double(GetParam().across) / GetParam().length;
    EXPECT_NEAR(double(rect.bottom - rect.top) / (rect.right - rect.left), aspect, aspect * 0.01);
  }
  static QImage PrintedPage(CVorelView& view, int nPage, const QString& folder) {
    const QString pdf = folder + QStringLiteral("/sheet.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    view.PreparePrinter(&printer);
    if (!view.PrintPages(&printer, nPage, nPage)) return QImage();
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                                   QStringLiteral("-singlefile"), pdf, folder + QStringLiteral("/page")});
    return QImage(folder + QStringLiteral("/page.png"));
  }
  // The black of the object on its printed page lies inside the margins, and all of it is there.
  void ExpectPrintedInsideTheMargins() {
    const QImage page = PrintedPage(m_view, std::max(1, int(Object()->m_nPage)), m_dir.path());
    ASSERT_FALSE(page.isNull());
    RECT margins{};
    Root().GetMargins(&margins);
    const int margin = MulDiv(60, int(std::min({margins.left, margins.top, margins.right, margins.bottom})), 2540);
    QRect ink;
    long long black = 0;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x)
        if (qGray(page.pixel(x, y)) < 40) {
          ink |= QRect(x, y, 1, 1);
          ++black;
        }
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(page.rect().adjusted(margin - 2, margin - 2, 2 - margin, 2 - margin).contains(ink))
        << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height() << " on " << page.width() << "x"
        << page.height();
    const RECT rect = Object()->m_rcInk;
    const long long area = 1LL * MulDiv(60, rect.right - rect.left, 2540) * MulDiv(60, rect.bottom - rect.top, 2540);
    EXPECT_GT(black, area * 8 / 10);
  }
};

TEST_P(ObjectOnPageTest, AnObjectLargerThanItsPlaceStaysInsideThePage) {
  MakeSheet(true);
  AddLongObject(GetParam().length, GetParam().across);
  const std::string path = (m_dir.path() + QStringLiteral("/long-object.qvf")).toStdString();
  m_messages.m_savePath = path;
  ASSERT_TRUE(m_doc.DoSave(TRUE));
  m_view.OnUpdate(nullptr, 0, nullptr);
  {
    SCOPED_TRACE("shown");
    ExpectInsideTheColumn();
    ExpectPrintedInsideTheMargins();
  }
  // The sheet saved before any layout holds the object at its full length.
  ASSERT_TRUE(m_doc.OpenDocument(path));
  m_view.OnInitialUpdate();
  m_view.OnUpdate(nullptr, 0, nullptr);
  {
    SCOPED_TRACE("opened again");
    ExpectInsideTheColumn();
    ExpectPrintedInsideTheMargins();
  }
}

// A passage of one long column, one of many columns of huge characters, and one of 250
// columns of 20 characters, more than a metre across.
INSTANTIATE_TEST_SUITE_P(Sizes, ObjectOnPageTest,
                         ::testing::Values(OBJECT_SIZE{40000, 3000}, OBJECT_SIZE{15000, 90000},
                                           OBJECT_SIZE{9500, 306000}),
                         [](const auto& info) {
                           if (info.param.length > info.param.across) return "Long";
                           return info.param.across > 100000 ? "WiderThanAMetre" : "Wide";
                         });

}  // namespace
