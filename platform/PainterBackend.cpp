/*
 * Carries out GDI-style drawing calls with QPainter on an image, a printer or a picture. Shapes,
 * fills and images go through Begin, which first draws the gathered text so that the drawing order
 * holds, and then through Open, which sets up a painter with the clip. A painter obtained from
 * either must be given back with End before the next call. Text collects in m_text and is drawn at
 * once or held until something else is drawn, the pixels are read, the page turns or the backend
 * goes.
 */
#include "platform/PainterBackend.h"

#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainterPath>
#include <QPicture>
#include <QScreen>

#include <cmath>

#include "platform/DC.h"
#include "platform/PainterTools.h"
#include "platform/RealizedFont.h"
#include "platform/TextPainter.h"

namespace {

QPolygon ToPolygon(const std::vector<POINT>& points) {
  QPolygon polygon;
  for (const POINT& p : points) polygon << QPoint(p.x, p.y);
  return polygon;
}

// The angle of the point where the ray from the centre through p meets the ellipse, as an
// ellipse parameter in degrees, counter-clockwise on the screen.
double EllipseAngle(const QRectF& box, POINT p) {
  // Dividing by the half axes turns the ellipse into a unit circle, and the minus turns the
  // downward y axis up. In a box 20 wide and 10 high at the origin, the point (20, 0) gives
  // atan2(1, 1), 45 degrees, although the ray itself rises by only about 27.
  QPointF c = box.center();
  double a = box.width() / 2, b = box.height() / 2;
  if (a <= 0 || b <= 0) return 0;
  return std::atan2(-(p.y - c.y()) / b, (p.x - c.x()) / a) * 180 / M_PI;
}

}  // namespace

CPainterBackend::CPainterBackend(Kind kind, QPaintDevice* device, bool bGathersText)
    : m_kind(kind), m_bGathersText(bGathersText || kind == Kind::Printer), m_device(device) {}

// Held text is still drawn here, so the device must outlive the backend. The shared painter ends
// after that, since the text may need it.
CPainterBackend::~CPainterBackend() {
  DrawGatheredText();
  if (m_open) m_open->end();
}

// A target set with SetTarget takes precedence over the device given at construction; a memory
// backend starts with neither and draws nothing until it has one.
QPaintDevice* CPainterBackend::Device() const { return m_target ? m_target : m_device; }

int CPainterBackend::GetDeviceCaps(int index) const {
  const QPaintDevice* device = Device();
  if (!device) return 0;
  switch (index) {
    case LOGPIXELSX: return device->logicalDpiX();
    case LOGPIXELSY: return device->logicalDpiY();
    case HORZRES: case PHYSICALWIDTH: return device->width();
    case VERTRES: case PHYSICALHEIGHT: return device->height();
    case HORZSIZE: return device->widthMM();
    case VERTSIZE: return device->heightMM();
    case BITSPIXEL: return m_bitsPerPixel;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    default: return 0;
  }
}

DWORD CPainterBackend::GetObjectType() const {
  switch (m_kind) {
    case Kind::Memory: return OBJ_MEMDC;
    case Kind::Metafile: return OBJ_ENHMETADC;
    default: return OBJ_DC;
  }
}

const CFontMetrics& CPainterBackend::Metrics(const LOGFONTA& lf) { return CRealizedFont::Get(lf); }

const QImage* CPainterBackend::Pixels() const {
  if (!IsRaster()) return nullptr;
  // The pixels are read: what was gathered is on them first.
  const_cast<CPainterBackend*>(this)->DrawGatheredText();
  // The cast is unchecked: a kind that counts as raster must be built on a QImage or on null.
  return m_target ? m_target : static_cast<const QImage*>(m_device);
}

void CPainterBackend::SetTarget(QImage* image, int bitsPerPixel) {
  m_target = image;
  m_bitsPerPixel = bitsPerPixel;
}

bool CPainterBackend::NewPage() {
  // The held lines belong to the page being left, so they are drawn before it turns.
  DrawGatheredText();
  auto* printer = dynamic_cast<QPagedPaintDevice*>(m_device);
  return m_kind == Kind::Printer && printer && printer->newPage();
}

// Open does not draw the gathered text itself, because DrawGatheredText calls Open and would
// otherwise recurse without end.
QPainter* CPainterBackend::Begin(const DC_PAINT& paint) {
  DrawGatheredText();
  return Open(paint.clip);
}

// Raster targets get a painter per call, so that their pixels can be read between calls.
QPainter* CPainterBackend::Open(const QRegion* clip) {
  QPainter* painter;
  if (IsRaster()) {
    QPaintDevice* device = Device();
    if (!device || device->width() <= 0) return nullptr;
    m_transient = std::make_unique<QPainter>(device);
    painter = m_transient.get();
  } else {
    if (!m_open) m_open = std::make_unique<QPainter>(m_device);
    painter = m_open.get();
    // The shared painter outlives the call; the restore in End takes back this call's clip and
    // composition mode.
    painter->save();
  }
  if (!painter->isActive()) {
    // The painter is already given back here, so a caller that gets null must not call End.
    End();
    return nullptr;
  }
  if (clip) painter->setClipRegion(*clip);
  return painter;
}

void CPainterBackend::End() {
  if (m_transient) {
    // Destroying the painter releases the image, so that another painter can be opened on it.
    m_transient.reset();
  } else if (m_open && m_open->isActive()) {
    m_open->restore();
  }
}

// False when the mode draws nothing on this device.
bool CPainterBackend::ApplyRop2(QPainter& painter, const DC_PAINT& paint) {
  // Modes not listed, R2_BLACK and R2_WHITE among them, keep normal painting; StrokePath sets the
  // pen colour for those two. A listed mode such as R2_XORPEN makes StrokePath draw nothing on a
  // printer.
  switch (paint.rop2) {
    case R2_NOP: return false;
    case R2_NOT: painter.setCompositionMode(QPainter::RasterOp_NotDestination); break;
    case R2_XORPEN: painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case R2_NOTXORPEN: painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination); break;
    case R2_MASKPEN: painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination); break;
    case R2_MERGEPEN: painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination); break;
    case R2_NOTCOPYPEN: painter.setCompositionMode(QPainter::RasterOp_NotSource); break;
    default: return true;
  }
  // Raster operations only exist on pixels.
  return IsRaster();
}

void CPainterBackend::StrokePath(const DC_PAINT& paint, const QPainterPath& path, bool fill) {
  QPainter* painter = Begin(paint);
  if (!painter) return;
  if (ApplyRop2(*painter, paint)) {
    painter->setRenderHint(QPainter::Antialiasing, false);
    if (fill) painter->fillPath(path, ToQBrush(*paint.brush, paint));
    QPen pen = ToQPen(paint);
    if (paint.rop2 == R2_BLACK || paint.rop2 == R2_WHITE) pen.setColor(paint.rop2 == R2_BLACK ? Qt::black : Qt::white);
    // The gap pen is stroked first, so that the pen itself lies on top where the two meet.
    QPen gaps = GapPen(paint);
    if (gaps.style() != Qt::NoPen) painter->strokePath(path, gaps);
    if (pen.style() != Qt::NoPen) painter->strokePath(path, pen);
  }
  End();
}

void CPainterBackend::Polyline(const DC_PAINT& paint, const std::vector<POINT>& points) {
  QPainterPath path;
  path.addPolygon(QPolygonF(ToPolygon(points)));
  StrokePath(paint, path, false);
}

void CPainterBackend::Polygon(const DC_PAINT& paint, const std::vector<POINT>& points) {
  QPolygonF polygon(ToPolygon(points));
  // Repeating the first point closes the outline for the stroke; the list must not be empty.
  polygon << polygon.first();
  QPainterPath path;
  path.addPolygon(polygon);
  path.setFillRule(paint.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
  StrokePath(paint, path, true);
}

void CPainterBackend::PolyBezier(const DC_PAINT& paint, const std::vector<POINT>& points) {
  QPainterPath path(QPointF(points[0].x, points[0].y));
  // The first point starts the curve and each further three add a segment: seven points give two
  // segments, six give one and the last two are ignored. At least one point is required.
  for (size_t i = 1; i + 2 < points.size(); i += 3) {
    path.cubicTo(QPointF(points[i].x, points[i].y), QPointF(points[i + 1].x, points[i + 1].y),
                 QPointF(points[i + 2].x, points[i + 2].y));
  }
  StrokePath(paint, path, false);
}

// The outline runs through the outermost pixels; right and bottom edges stay outside.
void CPainterBackend::Rectangle(const DC_PAINT& paint, const RECT& rect) {
  if (rect.right - rect.left < 2 || rect.bottom - rect.top < 2) return;
  QPainterPath path;
  // A rectangle from 10 to 20 gives a path from 10 to 19, hence the minimum size of 2.
  path.addRect(QRectF(rect.left, rect.top, rect.right - rect.left - 1, rect.bottom - rect.top - 1));
  StrokePath(paint, path, true);
}

void CPainterBackend::Arc(const DC_PAINT& paint, const RECT& box, POINT start, POINT end) {
  QRectF ellipse(box.left, box.top, box.right - box.left - 1, box.bottom - box.top - 1);
  if (ellipse.width() <= 0 || ellipse.height() <= 0) return;
  double from = EllipseAngle(ellipse, start);
  // The arc runs counter-clockwise from start to end: from 90 to 0 degrees the difference is -90,
  // which becomes a sweep of 270.
  double sweep = EllipseAngle(ellipse, end) - from;
  while (sweep <= 0) sweep += 360;  // equal rays give the whole ellipse
  QPainterPath path;
  path.arcMoveTo(ellipse, from);
  path.arcTo(ellipse, from, sweep);
  StrokePath(paint, path, false);
}

void CPainterBackend::FillRect(const DC_PAINT& paint, const RECT& rect, const CBrush& brush) {
  QPainter* painter = Begin(paint);
  if (!painter) return;
  painter->fillRect(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top), ToQBrush(brush, paint));
  End();
}

void CPainterBackend::PatBlt(const DC_PAINT& paint, const RECT& rect, DWORD rop) {
  QPainter* painter = Begin(paint);
  if (!painter) return;
  QRect area(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  switch (rop) {
    case BLACKNESS: painter->fillRect(area, Qt::black); break;
    case WHITENESS: painter->fillRect(area, Qt::white); break;
    case PATCOPY: painter->fillRect(area, ToQBrush(*paint.brush, paint)); break;
    case PATINVERT:
    case DSTINVERT:
      // The inversions need pixels to work on and are skipped elsewhere. DSTINVERT ignores the
      // source colour, so its white brush merely marks the area.
      if (!IsRaster()) break;
      painter->setCompositionMode(rop == DSTINVERT ? QPainter::RasterOp_NotDestination
                                                   : QPainter::RasterOp_SourceXorDestination);
      painter->fillRect(area, rop == DSTINVERT ? QBrush(Qt::white) : ToQBrush(*paint.brush, paint));
      break;
    default: break;
  }
  End();
}

// A printer or a buffer gathers the glyphs of consecutive lines into runs, drawn before anything
// else is; other targets, and lines on a background, are drawn at once.
void CPainterBackend::Text(const DC_PAINT& paint, const DC_TEXT& text) {
  const bool bBackground = !text.background.empty();
  // A line that cannot join the run, or has a background, must not overtake the lines already
  // held.
  if (bBackground || !m_text.Joins(paint)) DrawGatheredText();
  m_text.Add(paint, text);
  if (m_bGathersText && !bBackground) return;
  QPainter* painter = Open(paint.clip);
  if (!painter) {
    // Left in place, the undrawable line would turn up with a later drawing.
    m_text.Clear();
    return;
  }
  CTextPainter::DrawBackground(*painter, paint, text);
  m_text.Draw(*painter);
  End();
}

void CPainterBackend::DrawGatheredText() {
  if (m_text.IsEmpty()) return;
  // The clip is the one stored with the text, not that of the call that forces the drawing.
  if (QPainter* painter = Open(m_text.Clip())) {
    m_text.Draw(*painter);
    End();
  } else {
    m_text.Clear();
  }
}

void CPainterBackend::Image(const DC_PAINT& paint, const RECT& dst, const QImage& image, const QRect& src, DWORD rop) {
  // Copying a target onto itself needs its own copy of the pixels.
  QImage source = (&image == Pixels()) ? image.copy(src) : QImage();
  QPainter* painter = Begin(paint);
  if (!painter) return;
  QPainter::CompositionMode mode = QPainter::CompositionMode_Source;
  if (rop == SRCAND) mode = QPainter::RasterOp_SourceAndDestination;
  if (rop == SRCPAINT) mode = QPainter::RasterOp_SourceOrDestination;
  if (rop == SRCINVERT) mode = QPainter::RasterOp_SourceXorDestination;
  // Other rop values count as a plain copy; the three combining ones are left out where there are
  // no pixels.
  if (IsRaster() || mode == QPainter::CompositionMode_Source) {
    painter->setCompositionMode(mode);
    QRect target(dst.left, dst.top, dst.right - dst.left, dst.bottom - dst.top);
    if (source.isNull()) {
      painter->drawImage(target, image, src);
    } else {
      painter->drawImage(target, source);
    }
  }
  End();
}

std::unique_ptr<CDCBackend> MakeMemoryBackend() {
  return std::make_unique<CPainterBackend>(CPainterBackend::Kind::Memory, nullptr);
}

std::unique_ptr<CDCBackend> MakeImageBackend(QImage* image) {
  return std::make_unique<CPainterBackend>(CPainterBackend::Kind::Screen, image);
}

// Lines may still be held while the image is in use: read it through Pixels, or after the backend
// is destroyed, to find them on it.
std::unique_ptr<CDCBackend> MakeBufferBackend(QImage* image) {
  return std::make_unique<CPainterBackend>(CPainterBackend::Kind::Screen, image, true);
}

std::unique_ptr<CDCBackend> MakePaperImageBackend(QImage* image) {
  return std::make_unique<CPainterBackend>(CPainterBackend::Kind::Paper, image);
}

std::unique_ptr<CDCBackend> MakePrinterBackend(QPagedPaintDevice* printer) {
  return std::make_unique<CPainterBackend>(CPainterBackend::Kind::Printer, printer);
}

std::unique_ptr<CDCBackend> MakeMetafileBackend(QPicture* picture) {
  return std::make_unique<CPainterBackend>(CPainterBackend::Kind::Metafile, picture);
}
