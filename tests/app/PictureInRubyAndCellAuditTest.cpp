// A picture larger than the line inside a ruby's base or a table's cell is drawn within the
// text area, off the reading and the other cells, on sheets of both writing directions.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <tuple>

#include "elements/EditRuby.h"
#include "elements/EditRubyBase.h"
#include "elements/EditRubyText.h"
#include "elements/EditTable.h"
#include "model/GdiCache.h"
#include "tests/support/AuditSheets.h"
#include "tests/support/LayoutAudit.h"
#include "tests/support/PictureOfPixels.h"
#include "tests/support/RealisticSheet.h"
#include "xmlformat/SheetReader.h"

namespace {

using audit_sheets::SheetHolding;

// A ruby whose base holds the picture and a character, under a reading of four.
CEditNode* RubyOver(CEditNode* picture) {
  auto* ruby = new CEditRuby;
  auto* base = new CEditRubyBase;
  base->AppendChild(picture);
  base->AppendChild(new CEditChar(u'図'));
  base->AppendChild(new CEditCR);
  ruby->AppendChild(base);
  auto* reading = new CEditRubyText;
  for (char16_t c : std::u16string(u"あけぼの")) reading->AppendChild(new CEditChar(c));
  reading->AppendChild(new CEditCR);
  ruby->AppendChild(reading);
  return ruby;
}

// A table of two rows and two columns, a picture in its first cell and in its last, text in
// the others.
CEditNode* TableAround(CEditNode* first, CEditNode* last) {
  auto* table = new CEditTable;
  table->CreateCells(2, 2);
  table->GetCell(0, 0)->InsertChild(0, first);
  table->GetCell(1, 1)->InsertChild(0, last);
  for (CEditNode* cell : {table->GetCell(0, 1), table->GetCell(1, 0)})
    for (char16_t c : std::u16string(u"表の文字")) cell->InsertChild(cell->GetChildCount() - 1, new CEditChar(c));
  return table;
}

// The writing direction, and the picture's pixel size.
class PictureInRubyAndCellAuditTest : public audit_sheets::DirectionTest<std::tuple<bool, QSize>> {
 protected:
  CEditNode* Picture() {
    const QString name = QString("picture-%1.png").arg(m_nPictures++);
    return PictureOfPixels(m_dir.filePath(name), std::get<1>(GetParam()), Vertical());
  }
  // Across the lines the element stands within the text area, as its line does.
  static void ExpectInTheTextArea(CEditPrint& sheet, const CEditNode& element) {
    RECT margins{};
    sheet.GetMargins(&margins);
    SIZE area{};
    sheet.GetPrintableSize(&area);
    EXPECT_GE(element.m_rcInk.top + CLayoutAudit::kTolerance, margins.top);
    EXPECT_LE(element.m_rcInk.bottom, margins.top + area.cy + CLayoutAudit::kTolerance);
  }

  int m_nPictures = 0;

};

TEST_P(PictureInRubyAndCellAuditTest, InARubyBase) {
  CEditNode* ruby = RubyOver(Picture());
  auto sheet = SheetHolding(ruby, Vertical());
  ASSERT_TRUE(sheet);
  CLayoutAudit audit(*sheet);
  EXPECT_EQ(audit.Faults(), "");
  ExpectInTheTextArea(*sheet, *ruby);
}

TEST_P(PictureInRubyAndCellAuditTest, InTableCellsOfTwoRows) {
  CEditNode* table = TableAround(Picture(), Picture());
  auto sheet = SheetHolding(table, Vertical());
  ASSERT_TRUE(sheet);
  CLayoutAudit audit(*sheet);
  EXPECT_EQ(audit.Faults(), "");
  ExpectInTheTextArea(*sheet, *table);
}

INSTANTIATE_TEST_SUITE_P(BothDirections, PictureInRubyAndCellAuditTest,
                         audit_sheets::OversizedPictures(), audit_sheets::OversizedPictureName);

}  // namespace
