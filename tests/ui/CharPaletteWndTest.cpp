/*
 * Feeds a character palette window with pages of bytes and mouse clicks, then checks what it
 * loads, hits, sends and draws. Pages enter through AddPage and are afterwards addressed by the
 * order of adding, not by resource number. The window subclass answers from its own map first, so
 * a test can mix made-up pages with the program's. Picked characters end in a recording target and
 * drawing ends in a recording device context, where the tests read them back. A test that clicks
 * needs pages, a target and a size of 200 x 160 first, because the click positions are computed
 * for that size.
 */
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/AnsiCodePage.h"
#include "platform/FontEnumeration.h"
#include "tests/support/RecordingBackend.h"
#include "ui/CharPaletteWnd.h"
#include "ui/PaletteTarget.h"

namespace {

// The order matters: the tests use the position in this list as the page index, so 430 is page 0,
// 412 is page 2, 457 is page 5 and 410 is page 11.
constexpr UINT kPageIds[] = {430, 411, 412, 413, 417, 457, 418, 419, 427, 428, 429, 410};

struct SENT_CHAR {
  char16_t ch;
  LOGFONTA lf;
};

class CRecordingTarget : public CPaletteTarget {
 public:
  LRESULT OnPaletteChar(char16_t ch, const LOGFONTA* pFont) override {
    // The font is copied, so it can be examined after the call has returned; pFont must not be
    // null.
    sent.push_back({ch, *pFont});
    return 0;
  }
  // Stays TRUE throughout, so the upright font expected after SetVertical(FALSE) shows that the
  // window's own setting decides, not this answer.
  BOOL IsVerticalWriting() const override { return TRUE; }
  LOGFONTA GetInputFont() const override { return {}; }
  void SetInputFont(const LOGFONTA&) override {}
  void RefreshCaret() override {}
  std::vector<SENT_CHAR> sent;
};

// A glyph window whose TEXT resources are the test's bytes, falling back to the program's.
class CFixturePaletteWnd : public CCharPaletteWnd {
 public:
  std::map<UINT, QByteArray> pages;

 protected:
  // A page found in the map counts as present even when its array is empty. Only a number missing
  // from the map reaches the program's resources, which is how page 430 can stand beside invented
  // ones.
  std::optional<QByteArray> LoadPageResource(UINT nID) override {
    auto it = pages.find(nID);
    if (it != pages.end()) return it->second;
    return CCharPaletteWnd::LoadPageResource(nID);
  }
};

// One record: pickable, font code, count, the characters, filling, CR LF.
QByteArray Record(char16_t pickable, char16_t font, std::u16string text) {
  // Twelve units and CR LF make 14 units, or 28 bytes. For "cm" in font 2 they are '1', '2', '2',
  // 'c', 'm', seven ideographic spaces and the line end. The count is '2' for exactly two units of
  // text and '1' otherwise.
  std::u16string units{pickable, font, text.size() == 2 ? u'2' : u'1'};
  units += text;
  units.resize(12, u'\u3000');
  units += u"\r\n";
  return QByteArray(reinterpret_cast<const char*>(units.data()), qsizetype(units.size() * 2));
}

// nTail adds bytes after the last whole record; fewer than 28 of them make an incomplete record.
QByteArray Page(const QByteArray& mark, const std::vector<QByteArray>& records, int nTail = 0) {
  QByteArray page = mark;
  for (const QByteArray& r : records) page += r;
  return page + QByteArray(nTail, 'x');
}

const QByteArray kMark("\xFF\xFE", 2);

// Returning a std::string makes the comparisons look at the characters of the name and lets a test
// put "@" in front of an expected face.
std::string Face(const LOGFONTA& lf) { return lf.lfFaceName; }

class CharPaletteWndTest : public ::testing::Test {
 protected:
  // A failed ASSERT leaves only this helper, not the test that called it.
  void AddAllPages() {
    for (UINT nID : kPageIds) ASSERT_TRUE(m_wnd.AddPage(nID));
  }
  // The centre of a record's cell (from 0) in a 200 x 160 window.
  static QPoint CellCentre(int nRecord) { return QPoint(nRecord % 10 * 20 + 10, nRecord / 10 * 20 + 10); }
  void Click(int nRecord) { QTest::mouseClick(&m_wnd, Qt::LeftButton, {}, CellCentre(nRecord)); }

  CFixturePaletteWnd m_wnd;
  CRecordingTarget m_target;
};

}  // namespace

TEST_F(CharPaletteWndTest, TheTwelvePagesHoldTheirRecords) {
  AddAllPages();
  const int expected[] = {80, 72, 67, 73, 80, 80, 75, 78, 80, 80, 78, 78};
  EXPECT_EQ(m_wnd.GetPageCount(), 12);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(m_wnd.GetRecordCount(i), expected[i]) << "page " << i;
}

TEST_F(CharPaletteWndTest, RecordsGiveCharacterFontAndPickability) {
  AddAllPages();
  // A blank record is still a record: it holds one ideographic space, has font code 0 and cannot
  // be picked.
  struct CASE {
    int nPage, nRecord;
    char16_t ch;
    int nFontCode;
    BOOL bPickable;
  } cases[] = {
      {0, 0, u'レ', 1, TRUE},         {0, 4, u'\u3000', 0, FALSE}, {0, 20, u'仟', 1, FALSE},
      {0, 21, u'价', 1, TRUE},        {0, 63, u'又', 3, FALSE},    {0, 79, u'\u3000', 0, FALSE},
      {5, 40, u'小', 3, FALSE},       {5, 41, u'僮', 1, TRUE},     {11, 76, u'紂', 1, FALSE},
      {11, 77, u'紜', 1, TRUE},
  };
  for (const CASE& c : cases) {
    const PALETTE_CELL cell = m_wnd.GetCell(c.nPage, c.nRecord);
    EXPECT_EQ(cell.text, std::u16string(1, c.ch)) << c.nPage << "/" << c.nRecord;
    EXPECT_EQ(cell.nFontCode, c.nFontCode) << c.nPage << "/" << c.nRecord;
    EXPECT_EQ(cell.bPickable, c.bPickable) << c.nPage << "/" << c.nRecord;
  }
  // Both indexes are one past the end, as page 11 has 78 records and there are 12 pages. The
  // answer is an empty text, unlike the space of a blank record.
  EXPECT_TRUE(m_wnd.GetCell(11, 78).text.empty());
  EXPECT_TRUE(m_wnd.GetCell(12, 0).text.empty());
}

TEST_F(CharPaletteWndTest, HitTestsCountCellsFromOneAndAnswerNoCellOutside) {
  AddAllPages();
  m_wnd.resize(200, 160);
  // Cells are 20 x 20 here, so (20, 20) is column 1, row 1 and gives 1 * 10 + 1 + 1 = 12. Page 2
  // has 67 records, so (130, 130) is its last and the next cell gives -1. The negative points
  // matter because -15 / 20 is 0 in C++ and would otherwise land in the first column.
  struct CASE {
    int nPage, x, y, nExpected;
  } cases[] = {
      {0, 0, 0, 1},       {0, 199, 0, 10},     {0, 0, 159, 71},  {0, 199, 159, 80},
      {0, 19, 19, 1},     {0, 20, 20, 12},     {2, 130, 130, 67}, {2, 150, 130, -1},
      {2, 199, 159, -1},  {0, -1, 5, -1},      {0, -15, 5, -1},  {0, 5, -1, -1},
      {0, 200, 5, -1},    {0, 5, 160, -1},
  };
  for (const CASE& c : cases) {
    m_wnd.SetPage(c.nPage);
    EXPECT_EQ(m_wnd.HitTest(POINT{c.x, c.y}), c.nExpected) << c.nPage << ": " << c.x << "," << c.y;
  }
  // An empty window has cells without width or height, so even its origin must give -1.
  m_wnd.resize(0, 0);
  EXPECT_EQ(m_wnd.HitTest(POINT{0, 0}), -1);
}

TEST_F(CharPaletteWndTest, AClickSendsThePickableCellInItsTurnedFont) {
  AddAllPages();
  m_wnd.resize(200, 160);
  m_wnd.SetTarget(&m_target);
  m_wnd.SetVertical(TRUE);
  Click(21);
  ASSERT_EQ(m_target.sent.size(), 1u);
  const LOGFONTA& lf = m_target.sent[0].lf;
  EXPECT_EQ(m_target.sent[0].ch, char16_t(0x4EF7));
  EXPECT_EQ(Face(lf), "@Halvern Gaiji");
  // Angles are in tenths of a degree, so 2700 is 270 degrees; it goes together with the "@" face,
  // the Windows form for vertical text.
  EXPECT_EQ(lf.lfEscapement, 2700);
  EXPECT_EQ(lf.lfOrientation, 2700);
  EXPECT_EQ(lf.lfHeight, 14);
  EXPECT_EQ(lf.lfWidth, 0);
  EXPECT_EQ(lf.lfWeight, FW_NORMAL);
  EXPECT_EQ(lf.lfCharSet, SHIFTJIS_CHARSET);
  EXPECT_EQ(lf.lfOutPrecision, OUT_STROKE_PRECIS);
  EXPECT_EQ(lf.lfClipPrecision, CLIP_STROKE_PRECIS);
  EXPECT_EQ(lf.lfQuality, DRAFT_QUALITY);
  EXPECT_EQ(lf.lfPitchAndFamily, FIXED_PITCH);
  EXPECT_EQ(lf.lfItalic + lf.lfUnderline + lf.lfStrikeOut, 0);
  // The template itself stays upright.
  EXPECT_EQ(Face(m_wnd.GetFontTemplate(1)), "Halvern Gaiji");

  m_target.sent.clear();
  Click(20);  // the label 仟
  Click(4);   // a blank cell
  Click(79);  // a blank cell at the end
  m_wnd.SetPage(2);
  // Index 67 is the 68th cell, while this page ends with its 67th record.
  Click(67);  // after the last record
  QTest::mouseClick(&m_wnd, Qt::RightButton, {}, CellCentre(1));
  EXPECT_TRUE(m_target.sent.empty());

  m_wnd.SetPage(0);
  m_wnd.SetVertical(FALSE);
  Click(21);
  ASSERT_EQ(m_target.sent.size(), 1u);
  EXPECT_EQ(Face(m_target.sent[0].lf), "Halvern Gaiji");
  EXPECT_EQ(m_target.sent[0].lf.lfEscapement, 0);
  EXPECT_EQ(m_target.sent[0].lf.lfOrientation, 0);
}

// Two characters go one at a time, each in its cell's font; faces follow the font codes.
TEST_F(CharPaletteWndTest, TwoCharacterCellsSendBothInOrder) {
  m_wnd.pages[1] = Page(kMark, {Record(u'1', u'2', u"cm"), Record(u'1', u'3', u"亜"), Record(u'1', u'0', u"※")});
  ASSERT_TRUE(m_wnd.AddPage(1));
  m_wnd.resize(200, 160);
  m_wnd.SetTarget(&m_target);
  m_wnd.SetVertical(TRUE);
  Click(0);
  Click(1);
  Click(2);
  // The first cell sends two characters, so the second cell's is sent[2] and the third's is
  // sent[3].
  ASSERT_EQ(m_target.sent.size(), 4u);
  EXPECT_EQ(m_target.sent[0].ch, u'c');
  EXPECT_EQ(m_target.sent[1].ch, u'm');
  EXPECT_EQ(Face(m_target.sent[1].lf), "@Times New Roman");
  EXPECT_EQ(m_target.sent[1].lf.lfCharSet, ANSI_CHARSET);
  EXPECT_EQ(m_target.sent[1].lf.lfPitchAndFamily, VARIABLE_PITCH | FF_ROMAN);
  // lfFaceName holds bytes of the ANSI code page, so the wide name is converted before comparing.
  EXPECT_EQ(Face(m_target.sent[2].lf), "@" + WideToAnsi(u"ＭＳ 明朝"));
  EXPECT_EQ(Face(m_target.sent[3].lf), "@" + WideToAnsi(u"ＭＳ Ｐ明朝"));
  EXPECT_EQ(m_target.sent[3].lf.lfPitchAndFamily, FIXED_PITCH | FF_ROMAN);
}

// The first two bytes are passed over whatever they hold, a trailing part of a record is never
// read, and a page shorter than its mark is empty; each page keeps its own place.
TEST_F(CharPaletteWndTest, DamagedPagesLoadWhatTheyHold) {
  const QByteArray three = Page(kMark, {Record(u'1', u'1', u"甲"), Record(u'1', u'1', u"乙"), Record(u'1', u'1', u"丙")}, 10);
  // Page 4 is 2 + 56 + 27 = 85 bytes: past the mark, 83 / 28 gives two records and leaves 27
  // bytes, one short of a third.
  m_wnd.pages = {{1, QByteArray()}, {2, QByteArray("\xFF", 1)}, {3, three},
                 {4, Page("AB", {Record(u'1', u'1', u"丁"), Record(u'0', u'1', u"戊")}, 27)}};
  for (UINT nID : {1u, 2u, 3u, 4u, 430u}) ASSERT_TRUE(m_wnd.AddPage(nID));
  // A number found nowhere is refused and takes no index, so the count below is still five.
  EXPECT_FALSE(m_wnd.AddPage(999));
  const int expected[] = {0, 0, 3, 2, 80};
  ASSERT_EQ(m_wnd.GetPageCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(m_wnd.GetRecordCount(i), expected[i]) << "page " << i;
  EXPECT_EQ(m_wnd.GetCell(2, 2).text, u"丙");
  EXPECT_EQ(m_wnd.GetCell(3, 0).text, u"丁");
  EXPECT_FALSE(m_wnd.GetCell(3, 1).bPickable);
  EXPECT_EQ(m_wnd.GetCell(4, 21).text, u"价");

  m_wnd.resize(200, 160);
  m_wnd.SetTarget(&m_target);
  m_wnd.SetPage(1);
  Click(0);
  EXPECT_TRUE(m_target.sent.empty());
  m_wnd.SetPage(2);
  EXPECT_EQ(m_wnd.HitTest(POINT{50, 5}), 3);
  EXPECT_EQ(m_wnd.HitTest(POINT{70, 5}), -1);
  CRecordingDC dc;
  m_wnd.OnDraw(&dc);
  int nTexts = 0;
  for (const DC_CALL& call : dc.Recorder().Calls()) nTexts += call.name == "Text";
  EXPECT_EQ(nTexts, 3);
}

TEST_F(CharPaletteWndTest, AThirtyThirdPageIsRefused) {
  // The same resource is added repeatedly, so duplicates count as separate pages towards the
  // limit.
  for (int i = 0; i < CCharPaletteWnd::kMaxPages; ++i) ASSERT_TRUE(m_wnd.AddPage(430)) << i;
  EXPECT_FALSE(m_wnd.AddPage(430));
  EXPECT_EQ(m_wnd.GetPageCount(), 32);
}

// Cells of W/10 by H/8, labels green, one character centred on the baseline of the
// ＭＳ Ｐ明朝 metrics, each in its own face.
TEST_F(CharPaletteWndTest, CellsDrawCentredOnTheirBaselines) {
  AddAllPages();
  m_wnd.resize(300, 240);
  CRecordingDC dc;
  // Set to a known value so that the last check can tell whether OnDraw puts the alignment back.
  dc.SetTextAlign(TA_LEFT | TA_TOP);
  m_wnd.OnDraw(&dc);
  const std::vector<DC_CALL>& calls = dc.Recorder().Calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0].name, "FillRect");
  EXPECT_EQ(calls[0].brushColor, RGB(255, 255, 255));
  std::vector<const DC_CALL*> texts;
  for (const DC_CALL& call : calls)
    if (call.name == "Text") texts.push_back(&call);
  ASSERT_EQ(texts.size(), 80u);
  const DC_CALL& kai = *texts[21];
  EXPECT_EQ(kai.text, u"价");
  EXPECT_EQ(Face(kai.font), "Halvern Gaiji");
  EXPECT_EQ(kai.textColor, RGB(0, 0, 0));
  // Fake metrics of the 19-pixel ＭＳ Ｐ明朝 face: height 18, descent 3; 价 is 19 wide.
  const int em = MulDiv(140, m_wnd.logicalDpiY(), 720);
  // Ascent and descent are cut to whole pixels separately: for 19 they are 15 and 3, so the height
  // is 18, not 19.
  const int tmHeight = em * 800 / 1000 + em * 200 / 1000;
  EXPECT_EQ(kai.font.lfHeight, -em);
  // Record 21 is in column 1, row 2, so its 30-pixel cell starts at (30, 60). At 96 dpi the
  // baseline is 61 + 15 + 9 - 3 = 82.
  EXPECT_EQ(kai.points[0].y, 61 + 15 + tmHeight / 2 - em * 200 / 1000);
  EXPECT_NEAR(kai.points[0].x, 31 + 15 - em / 2, 1);
  EXPECT_EQ(texts[20]->text, u"仟");
  EXPECT_EQ(texts[20]->textColor, RGB(0, 128, 0));
  EXPECT_EQ(Face(texts[63]->font), WideToAnsi(u"ＭＳ 明朝"));
  EXPECT_EQ(Face(texts[4]->font), WideToAnsi(u"ＭＳ Ｐ明朝"));
  EXPECT_EQ(dc.GetTextAlign(), TA_LEFT | TA_TOP);
}

// The grey frame follows the pointer over the page's records only and is dropped with the page.
TEST_F(CharPaletteWndTest, TheHighlightFramesTheCellUnderThePointer) {
  AddAllPages();
  // Neither side divides evenly, so cells are 20.5 wide and 20.625 high. Edges come from
  // multiplying before dividing: column 6 starts at 6 * 205 / 10 = 123 and ends at 7 * 205 / 10 =
  // 143, where fixed 20-pixel cells would start at 120.
  m_wnd.resize(205, 165);
  m_wnd.TrackHighlight(POINT{25, 25});
  EXPECT_EQ(m_wnd.GetHighlightRect(), CRect(20, 20, 41, 41));
  m_wnd.SetPage(2);
  EXPECT_TRUE(m_wnd.GetHighlightRect().IsRectEmpty());
  m_wnd.TrackHighlight(POINT{130, 130});
  EXPECT_EQ(m_wnd.GetHighlightRect(), CRect(123, 123, 143, 144));
  m_wnd.TrackHighlight(POINT{150, 130});
  EXPECT_TRUE(m_wnd.GetHighlightRect().IsRectEmpty());
}
