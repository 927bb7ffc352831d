/*
 * Shows pages of character cells and sends the clicked one to a target. AddPage keeps the raw
 * bytes of a resource with its record count, and GetCell decodes a record each time it is needed,
 * for drawing and for picking alike. Mouse moves go through HitTest to the highlight frame, and
 * left clicks through HitTest and GetCell to the target's OnPaletteChar. Two sets of fonts run in
 * parallel by slot: m_lfTemplates is what the target receives, m_fonts is what the window draws
 * with.
 */
#include "ui/CharPaletteWnd.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <cstring>

#include "platform/AnsiCodePage.h"
#include "platform/DC.h"
#include "platform/FontEnumeration.h"
#include "platform/PainterBackend.h"
#include "resources/TextResource.h"
#include "ui/PaletteTarget.h"

namespace {

constexpr COLORREF kLabelColor = RGB(0, 128, 0);
constexpr COLORREF kTextColor = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr int kByteOrderMarkBytes = 2;
constexpr int kPointSize = 140;  // tenths of a point
// In tenths of a degree, as LOGFONT counts: 270 degrees.
constexpr int kVerticalAngle = 2700;
constexpr int kSlotPMincho = 1;

struct FONT_TEMPLATE {
  const char16_t* face;
  BYTE charSet;
  BYTE pitchAndFamily;
};

// In slot order: font codes 3, 0, 1, 2.
constexpr FONT_TEMPLATE kTemplates[] = {
    {u"ＭＳ 明朝", SHIFTJIS_CHARSET, FIXED_PITCH | FF_ROMAN},
    {u"ＭＳ Ｐ明朝", SHIFTJIS_CHARSET, FIXED_PITCH | FF_ROMAN},
    {u"Halvern Gaiji", SHIFTJIS_CHARSET, FIXED_PITCH},
    {u"Times New Roman", ANSI_CHARSET, VARIABLE_PITCH | FF_ROMAN},
};

// Copies at most one byte less than the field into zeroed memory, so the name stays terminated; a
// longer one is cut.
void SetFace(LOGFONTA* lf, const std::string& face) {
  std::memset(lf->lfFaceName, 0, sizeof lf->lfFaceName);
  std::strncpy(lf->lfFaceName, face.c_str(), sizeof lf->lfFaceName - 1);
}

// A copy of the template that vertical writing turns and gives the "@" face.
LOGFONTA TurnedFont(const LOGFONTA& lf) {
  LOGFONTA turned = lf;
  turned.lfEscapement = kVerticalAngle;
  turned.lfOrientation = kVerticalAngle;
  // A face that already has its "@" does not get a second one.
  if (!std::strchr(lf.lfFaceName, '@')) SetFace(&turned, "@" + std::string(lf.lfFaceName));
  return turned;
}

QRect ToQRect(const CRect& rc) { return QRect(rc.left, rc.top, rc.Width(), rc.Height()); }

}  // namespace

CCharPaletteWnd::CCharPaletteWnd(QWidget* pParent) : QWidget(pParent) {
  // Without tracking, Qt reports moves only while a button is down and the highlight would not
  // follow the pointer.
  setMouseTracking(true);
  // paintEvent covers the whole window, so Qt need not erase it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  m_brushWhite.CreateSolidBrush(kWhite);
  m_brushGrey.CreateSolidBrush(kGrey);
  InitFonts();
}

CCharPaletteWnd::~CCharPaletteWnd() = default;

void CCharPaletteWnd::InitFonts() {
  // As a 14-point font of the screen.
  const int nHeight = -std::abs(MulDiv(kPointSize, logicalDpiY(), 720));
  // At 96 dpi nHeight is 140 * 96 / 720 = 18.67, rounded to -19; the minus sign asks for character
  // height. The template keeps its own height of 14, and the drawn font takes only the face from
  // it.
  for (size_t i = 0; i < m_lfTemplates.size(); ++i) {
    LOGFONTA& lf = m_lfTemplates[i];
    lf.lfHeight = 14;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = kTemplates[i].charSet;
    lf.lfOutPrecision = OUT_STROKE_PRECIS;
    lf.lfClipPrecision = CLIP_STROKE_PRECIS;
    lf.lfQuality = DRAFT_QUALITY;
    lf.lfPitchAndFamily = kTemplates[i].pitchAndFamily;
    SetFace(&lf, WideToAnsi(kTemplates[i].face));
    LOGFONTA drawn{};
    drawn.lfHeight = nHeight;
    drawn.lfCharSet = DEFAULT_CHARSET;
    std::memcpy(drawn.lfFaceName, lf.lfFaceName, sizeof drawn.lfFaceName);
    m_fonts[i].CreateFontIndirect(&drawn);
  }
}

// Codes and slots are ordered differently. Code 0 and any unknown code give slot 1, so the result
// is a valid index into both font arrays.
int CCharPaletteWnd::FontSlot(int nFontCode) {
  switch (nFontCode) {
    case 3: return 0;
    case 1: return 2;
    case 2: return 3;
    default: return 1;
  }
}

// A target set explicitly wins. Otherwise the parents are searched anew on each call, so a change
// of parent takes effect at once; null when none of them takes characters.
CPaletteTarget* CCharPaletteWnd::GetTarget() const {
  if (m_pTarget) return m_pTarget;
  for (QWidget* p = parentWidget(); p; p = p->parentWidget()) {
    if (auto* target = dynamic_cast<CPaletteTarget*>(p)) return target;
  }
  return nullptr;
}

std::optional<QByteArray> CCharPaletteWnd::LoadPageResource(UINT nID) { return FindTextResource(nID); }

// The first two bytes are passed over whatever they hold; a part of a record at the end is
// never read, and a page shorter than its mark is empty.
BOOL CCharPaletteWnd::AddPage(UINT nID) {
  if (m_nPages >= kMaxPages) return FALSE;
  std::optional<QByteArray> data = LoadPageResource(nID);
  if (!data) return FALSE;
  const qsizetype nSize = data->size();
  // 2250 bytes give (2250 - 2) / 28 = 80 records, with 8 bytes left over.
  m_nRecords[size_t(m_nPages)] = nSize < kByteOrderMarkBytes ? 0 : int((nSize - kByteOrderMarkBytes) / kRecordBytes);
  m_pages[size_t(m_nPages)] = std::move(*data);
  ++m_nPages;
  return TRUE;
}

// The index is not checked: one without a page counts no records and shows an empty window. The
// highlight belonged to the old page and returns with the next mouse move.
void CCharPaletteWnd::SetPage(int nIndex) {
  m_nPage = nIndex;
  m_rcHighlight = CRect();
  update();
}

int CCharPaletteWnd::GetRecordCount(int nPage) const {
  return nPage >= 0 && nPage < m_nPages ? m_nRecords[size_t(nPage)] : 0;
}

// Reads one little-endian UTF-16 unit; record 2, unit 3 starts at byte 2 + 2 * 28 + 3 * 2 = 64.
// There is no range check, so callers must keep nRecord below the page's count.
char16_t CCharPaletteWnd::Unit(int nPage, int nRecord, int nUnit) const {
  const QByteArray& data = m_pages[size_t(nPage)];
  const qsizetype at = kByteOrderMarkBytes + qsizetype(nRecord) * kRecordBytes + nUnit * 2;
  return char16_t(BYTE(data[at]) | (BYTE(data[at + 1]) << 8));
}

// Units 0 to 2 are digit characters, not numbers: "1" for pickable, the font code, and "2" for two
// characters. The text is in unit 3 and, for two, unit 4. A font digit outside 1 to 3 leaves code
// 0; a record out of range gives an unpickable cell without text.
PALETTE_CELL CCharPaletteWnd::GetCell(int nPage, int nRecord) const {
  if (nRecord < 0 || nRecord >= GetRecordCount(nPage)) return {FALSE, 0, std::u16string()};
  const char16_t font = Unit(nPage, nRecord, 1);
  PALETTE_CELL cell{Unit(nPage, nRecord, 0) == u'1', 0, std::u16string(1, Unit(nPage, nRecord, 3))};
  if (font >= u'1' && font <= u'3') cell.nFontCode = font - u'0';
  if (Unit(nPage, nRecord, 2) == u'2') cell.text += Unit(nPage, nRecord, 4);
  return cell;
}

// In a window of 400 x 320 the point (130, 90) is in column 3 and row 2, which gives 3 + 10 * 2 +
// 1 = 24. GetCell and CellRect count from 0, so callers take 1 off.
int CCharPaletteWnd::HitTest(POINT pt) const {
  const int cx = width();
  const int cy = height();
  if (cx <= 0 || cy <= 0 || pt.x < 0 || pt.y < 0 || pt.x >= cx || pt.y >= cy) return -1;
  const int nColumn = int(std::trunc(pt.x / (cx * 0.1)));
  const int nRow = int(std::trunc(pt.y / (cy * 0.125)));
  const int nRecord = nColumn + kColumns * nRow + 1;
  return nRecord > GetRecordCount(m_nPage) ? -1 : nRecord;
}

void CCharPaletteWnd::PickAt(POINT pt) {
  const int nRecord = HitTest(pt);
  if (nRecord < 0) return;
  const PALETTE_CELL cell = GetCell(m_nPage, nRecord - 1);
  CPaletteTarget* pTarget = GetTarget();
  if (!cell.bPickable || !pTarget) return;
  for (char16_t ch : cell.text) {
    const LOGFONTA& lf = GetFontTemplate(cell.nFontCode);
    const LOGFONTA sent = m_bVertical ? TurnedFont(lf) : lf;
    // Two characters go out as two calls. The font lives only for the call, so a target that needs
    // it later must copy it.
    pTarget->OnPaletteChar(ch, &sent);
  }
}

// Uses the same fractions of the window as HitTest, so the frame surrounds the area that answers
// to the pointer.
CRect CCharPaletteWnd::CellRect(int nRecord) const {
  const double cellWidth = width() * 0.1;
  const double cellHeight = height() * 0.125;
  const double x = (nRecord % kColumns) * cellWidth;
  const double y = (nRecord / kColumns) * cellHeight;
  return CRect(int(x), int(y), int(x + cellWidth), int(y + cellHeight));
}

void CCharPaletteWnd::TrackHighlight(POINT pt) {
  const int nRecord = HitTest(pt);
  const CRect rcNew = nRecord < 0 ? CRect() : CellRect(nRecord - 1);
  // Moves within one cell end here without a repaint.
  if (rcNew == static_cast<const RECT&>(m_rcHighlight)) return;
  // The old frame's area must be marked before the member is overwritten, or the frame would stay
  // on screen.
  update(ToQRect(m_rcHighlight));
  m_rcHighlight = rcNew;
  update(ToQRect(m_rcHighlight));
}

void CCharPaletteWnd::OnDraw(CDC* pDC) {
  const RECT rcClient{0, 0, width(), height()};
  pDC->FillRect(&rcClient, &m_brushWhite);
  const UINT nOldAlign = pDC->SetTextAlign(TA_CENTER | TA_BASELINE);
  CFont* pOldFont = pDC->SelectObject(&m_fonts[kSlotPMincho]);
  TEXTMETRICA tm{};
  // One font's metrics serve every cell, so characters of different faces share a baseline within
  // a row.
  pDC->GetTextMetrics(&tm);
  for (int i = 0; i < GetRecordCount(m_nPage); ++i) DrawCell(pDC, i, tm);
  // DrawCell leaves its own font selected; the caller's is put back once, here.
  pDC->SelectObject(pOldFont);
  pDC->SetTextAlign(nOldAlign);
}

void CCharPaletteWnd::DrawCell(CDC* pDC, int nRecord, const TEXTMETRICA& tm) {
  const int cx = width();
  const int cy = height();
  const int x0 = MulDiv(cx, nRecord % kColumns, kColumns) + 1;
  const int y0 = MulDiv(cy, nRecord / kColumns, kRows) + 1;
  const int cellWidth = cx / kColumns;
  // Centres the line in its cell: with height 320, row 2, tmHeight 20 and tmDescent 4 it is 81 +
  // 20 + 10 - 4 = 107.
  const int yBaseline = y0 + cy / kRows / 2 + tm.tmHeight / 2 - tm.tmDescent;
  const PALETTE_CELL cell = GetCell(m_nPage, nRecord);
  pDC->SelectObject(&m_fonts[size_t(FontSlot(cell.nFontCode))]);
  // Colour depends on "0" but picking on "1", so a record with another mark is drawn black and
  // cannot be picked.
  pDC->SetTextColor(Unit(m_nPage, nRecord, 0) == u'0' ? kLabelColor : kTextColor);
  if (cell.text.size() == 1) {
    pDC->TextOutW(x0 + cellWidth / 2, yBaseline, cell.text.data(), 1);
  } else {
    pDC->TextOutW(x0 + cellWidth / 4, yBaseline, cell.text.data(), 1);
    pDC->TextOutW(x0 + cellWidth / 2, yBaseline, cell.text.data() + 1, 1);
  }
}

void CCharPaletteWnd::paintEvent(QPaintEvent*) {
  const qreal ratio = devicePixelRatioF();
  // The image has device pixels, while its ratio lets the drawing code keep to the window's
  // logical coordinates.
  QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return;
  image.setDevicePixelRatio(ratio);
  {
    // The block ends the CDC's life before the finished image is painted. The highlight comes
    // after OnDraw, whose white fill would cover it.
    CDC dc(MakeImageBackend(&image));
    OnDraw(&dc);
    if (!m_rcHighlight.IsRectEmpty()) dc.FrameRect(&m_rcHighlight, &m_brushGrey);
  }
  QPainter(this).drawImage(0, 0, image);
}

void CCharPaletteWnd::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pt = event->position().toPoint();
  TrackHighlight(POINT{pt.x(), pt.y()});
  QWidget::mouseMoveEvent(event);
}

void CCharPaletteWnd::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QPoint pt = event->position().toPoint();
    PickAt(POINT{pt.x(), pt.y()});
  }
  QWidget::mousePressEvent(event);
}
