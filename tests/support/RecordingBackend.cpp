/*
 * Turns drawing calls into log entries that a test can read back, instead of painting. The drawing
 * methods go through Record, which copies the paint state into a new DC_CALL; FillRect, PatBlt,
 * Text and Image then complete that entry through the reference it returns. Text also measures its
 * characters with the metrics it is handed and stores a device box for each. ToString and Lines
 * turn the log into short strings for comparison.
 */
#include "tests/support/RecordingBackend.h"

#include "platform/RealizedFont.h"

#include <QRegion>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The box of a character from its baseline origin: advance along the line, ascent and descent
// across it, turned with the line; the scale takes the font's units to the device's.
RECT CellOf(POINT origin, double advance, double ascent, double descent, double angle) {
  // Device y grows downwards, so the sine is negated and a positive angle turns the line
  // counter-clockwise. With origin (100,200), advance 10, ascent 8, descent 2 and angle 90, the
  // line runs up and the descent points right, which gives the box 92,190 to 102,200.
  const double radians = angle * M_PI / 180;
  const double alongX = std::cos(radians), alongY = -std::sin(radians);
  const double downX = -alongY, downY = alongX;
  double left = origin.x, right = origin.x, top = origin.y, bottom = origin.y;
  // A turned cell may have any of its four corners outermost, so all four are measured.
  for (double along : {0.0, advance}) {
    for (double across : {-ascent, descent}) {
      const double x = origin.x + alongX * along + downX * across;
      const double y = origin.y + alongY * along + downY * across;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return RECT{LONG(std::lround(left)), LONG(std::lround(top)), LONG(std::lround(right)), LONG(std::lround(bottom))};
}

}  // namespace

int CRecordingBackend::GetDeviceCaps(int index) const {
  switch (index) {
    case LOGPIXELSX: case LOGPIXELSY: return m_logPixels;
    case HORZRES: return m_size.cx;
    case VERTRES: return m_size.cy;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    default: return 0;
  }
}

const CFontMetrics& CRecordingBackend::Metrics(const LOGFONTA& lf) {
  if (m_bRealFaces) return CRealizedFont::Get(lf);
  // The raw bytes of the font are the key, so fonts that differ in any byte get metrics of their
  // own. Entries are never removed, which keeps the returned references valid as long as the back
  // end lives.
  std::string key(reinterpret_cast<const char*>(&lf), sizeof lf);
  auto& slot = m_metrics[key];
  if (!slot) slot = std::make_unique<CFakeFontMetrics>(lf, m_font);
  return *slot;
}

// The paint must carry a pen and a brush; only the clip may be null. The returned reference holds
// until the next call is recorded, since the log may then move its entries.
DC_CALL& CRecordingBackend::Record(const char* name, const DC_PAINT& paint, std::vector<POINT> points) {
  DC_CALL call;
  call.name = name;
  call.points = std::move(points);
  call.penColor = paint.pen->Color();
  call.penStyle = paint.pen->Style();
  call.penWidth = paint.penWidth;
  call.brushStyle = paint.brush->Style();
  call.brushColor = paint.brush->Color();
  call.textColor = paint.textColor;
  call.bkColor = paint.bkColor;
  call.bkMode = paint.bkMode;
  call.rop2 = paint.rop2;
  call.clipped = paint.clip != nullptr;
  if (paint.clip) {
    const QRect box = paint.clip->boundingRect();
    // QRect::right() is left + width - 1, while a RECT ends one past its last pixel, so the far
    // edges are computed: left 10 and width 5 give 15.
    call.clipBox = RECT{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
  }
  m_calls.push_back(std::move(call));
  return m_calls.back();
}

void CRecordingBackend::Polyline(const DC_PAINT& paint, const std::vector<POINT>& points) {
  Record("Polyline", paint, points);
}

void CRecordingBackend::Polygon(const DC_PAINT& paint, const std::vector<POINT>& points) {
  Record("Polygon", paint, points);
}

void CRecordingBackend::PolyBezier(const DC_PAINT& paint, const std::vector<POINT>& points) {
  Record("PolyBezier", paint, points);
}

void CRecordingBackend::Rectangle(const DC_PAINT& paint, const RECT& r) {
  Record("Rectangle", paint, {{r.left, r.top}, {r.right, r.bottom}});
}

void CRecordingBackend::Arc(const DC_PAINT& paint, const RECT& box, POINT start, POINT end) {
  Record("Arc", paint, {{box.left, box.top}, {box.right, box.bottom}, start, end});
}

void CRecordingBackend::FillRect(const DC_PAINT& paint, const RECT& r, const CBrush& brush) {
  DC_CALL& call = Record("FillRect", paint, {{r.left, r.top}, {r.right, r.bottom}});
  // The brush passed in does the filling, so it replaces the paint's brush that Record noted.
  call.brushStyle = brush.Style();
  call.brushColor = brush.Color();
}

void CRecordingBackend::PatBlt(const DC_PAINT& paint, const RECT& r, DWORD rop) {
  Record("PatBlt", paint, {{r.left, r.top}, {r.right, r.bottom}}).rop = rop;
}

void CRecordingBackend::Text(const DC_PAINT& paint, const DC_TEXT& text) {
  DC_CALL& call = Record("Text", paint, text.origins);
  call.text = std::u16string(text.text);
  call.font = *text.lf;
  call.angle = text.angle;
  const TEXTMETRICA& tm = text.metrics->GetTextMetrics();
  // A negative lfHeight is the em height itself; otherwise the em is the cell height less the
  // internal leading. With lfHeight -20 and deviceEm 40, across is 2, and an alongScale of 0.5
  // makes along 1. An em of zero falls back to a scale of 1.
  const double em = text.lf->lfHeight < 0 ? -double(text.lf->lfHeight) : double(tm.tmHeight - tm.tmInternalLeading);
  const double across = em > 0 ? text.deviceEm / em : 1;
  const double along = across * text.alongScale;
  // Stops at the shorter of text and origins, so there may be fewer cells than characters.
  for (size_t i = 0; i < text.text.size() && i < text.origins.size(); ++i) {
    call.cells.push_back(CellOf(text.origins[i], text.metrics->GetCharAdvance(text.text[i]) * along,
                                tm.tmAscent * across, tm.tmDescent * across, text.angle));
  }
}

// Only the destination and the raster operation are kept; the pixels and the source rectangle are
// not logged.
void CRecordingBackend::Image(const DC_PAINT& paint, const RECT& dst, const QImage&, const QRect&, DWORD rop) {
  Record("Image", paint, {{dst.left, dst.top}, {dst.right, dst.bottom}}).rop = rop;
}

// Colours, clip, font and cells are left out, so calls that differ only in these give equal lines.
// A rectangle reads "Rectangle 1,2 3,4".
std::string DC_CALL::ToString() const {
  std::string line = name;
  for (const POINT& p : points) line += " " + std::to_string(p.x) + "," + std::to_string(p.y);
  if (!text.empty()) {
    line += " \"" + QString::fromUtf16(text.data(), qsizetype(text.size())).toStdString() + "\"";
  }
  return line;
}

std::vector<std::string> CRecordingBackend::Lines() const {
  std::vector<std::string> lines;
  for (const DC_CALL& call : m_calls) lines.push_back(call.ToString());
  return lines;
}

// Recorder() casts the back end without a check, so it must be created as this type here.
CRecordingDC::CRecordingDC() : CDC(std::make_unique<CRecordingBackend>()) {}
