/*
 * Implements a GDI-style device context on top of a replaceable backend. The selected objects,
 * colours, mapping, clip and current point sit in one state value, which SaveDC and RestoreDC copy
 * whole. Drawing calls map logical coordinates to device coordinates, pack the state with Paint
 * and hand both to the backend; without a backend nothing is drawn. Text is measured and placed
 * here, one origin per UTF-16 unit, before it goes the same way. Selected objects are held as
 * plain pointers, so they must outlive their selection and any saved state that names them.
 */
#include "platform/DC.h"

#include <QPolygon>

#include <algorithm>

#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/AnsiCodePage.h"
#include "platform/DibImage.h"
#include "platform/PainterBackend.h"
#include "platform/StockObjects.h"
#include "platform/Utf16.h"

CDC::CDC() { ResetState(); }

CDC::CDC(std::unique_ptr<CDCBackend> backend) { Attach(std::move(backend)); }

CDC::~CDC() = default;

// Starts the context afresh on another backend, or on none. Saved states go too, since they hold
// pointers to the old metrics and perhaps to the default bitmap. The backend is set before
// ResetState, which asks it for the metrics.
void CDC::Attach(std::unique_ptr<CDCBackend> backend) {
  m_backend = std::move(backend);
  m_defaultBitmap.reset();
  m_saved.clear();
  ResetState();
}

void CDC::ResetState() {
  m_state = STATE{};
  m_state.pen = static_cast<CPen*>(GetStockObject(BLACK_PEN));
  m_state.brush = static_cast<CBrush*>(GetStockObject(WHITE_BRUSH));
  m_state.font = static_cast<CFont*>(GetStockObject(SYSTEM_FONT));
  m_state.textColor = RGB(0, 0, 0);
  m_state.bkColor = RGB(255, 255, 255);
  m_state.bkMode = OPAQUE;
  m_state.rop2 = R2_COPYPEN;
  m_state.polyFillMode = ALTERNATE;
  m_state.stretchMode = BLACKONWHITE;
  RefreshMetrics();
}

void CDC::RefreshMetrics() {
  // Has to run after each change of font or backend, because the pointer belongs to that pair.
  // Null means no backend, and the text methods test for it.
  m_state.metrics = m_backend ? &m_backend->Metrics(m_state.font->LogFont()) : nullptr;
}

BOOL CDC::CreateCompatibleDC(const CDC*) {
  auto bitmap = std::make_unique<CBitmap>();
  bitmap->CreateBitmap(1, 1, 1, 1, nullptr);
  Attach(MakeMemoryBackend());
  // Set after Attach, which clears it. Its presence marks a memory context: SelectObject takes a
  // bitmap just when there is one.
  m_defaultBitmap = std::move(bitmap);
  m_state.bitmap = m_defaultBitmap.get();
  RetargetBitmap();
  return TRUE;
}

BOOL CDC::DeleteDC() {
  // A second call finds no backend and returns FALSE.
  if (!m_backend) return FALSE;
  Attach(nullptr);
  return TRUE;
}

int CDC::GetDeviceCaps(int index) const { return m_backend ? m_backend->GetDeviceCaps(index) : 0; }
BOOL CDC::IsPrinting() const { return m_backend && m_backend->IsPrinting(); }
DWORD CDC::GetObjectType() const { return m_backend ? m_backend->GetObjectType() : 0; }
int CDC::BitsPerPixel() const { return m_backend ? m_backend->BitsPerPixel() : 32; }

CPen* CDC::SelectObject(CPen* pen) {
  // Null means the pen was refused and the old one is still selected; otherwise the old pen is
  // returned, so that the caller can select it again later. The brush, font and bitmap versions
  // work alike.
  if (!pen || !pen->IsCreated()) return nullptr;
  return std::exchange(m_state.pen, pen);
}

CBrush* CDC::SelectObject(CBrush* brush) {
  if (!brush || !brush->IsCreated()) return nullptr;
  return std::exchange(m_state.brush, brush);
}

CFont* CDC::SelectObject(CFont* font) {
  if (!font || !font->IsCreated()) return nullptr;
  CFont* old = std::exchange(m_state.font, font);
  // The metrics still describe the old font until this call.
  RefreshMetrics();
  return old;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  if (!bitmap || !bitmap->IsCreated() || !m_defaultBitmap) return nullptr;
  CBitmap* old = std::exchange(m_state.bitmap, bitmap);
  // Without this the backend would go on drawing into the bitmap just deselected.
  RetargetBitmap();
  return old;
}

CGdiObject* CDC::SelectObject(CGdiObject* object) {
  // A null object fails each cast and comes out as null at the end.
  if (auto* pen = dynamic_cast<CPen*>(object)) return SelectObject(pen);
  if (auto* brush = dynamic_cast<CBrush*>(object)) return SelectObject(brush);
  if (auto* font = dynamic_cast<CFont*>(object)) return SelectObject(font);
  if (auto* bitmap = dynamic_cast<CBitmap*>(object)) return SelectObject(bitmap);
  return nullptr;
}

CGdiObject* CDC::SelectStockObject(int index) { return SelectObject(GetStockObject(index)); }

void CDC::RetargetBitmap() {
  if (m_backend && m_state.bitmap) {
    m_backend->SetTarget(&m_state.bitmap->Image(), m_state.bitmap->BitsPerPixel());
  }
}

CPalette* CDC::SelectPalette(CPalette* palette, BOOL) {
  // Unlike the other objects, a null palette is accepted and leaves none selected.
  if (palette && !palette->IsCreated()) return nullptr;
  return std::exchange(m_state.palette, palette);
}

UINT CDC::RealizePalette() { return m_state.palette ? UINT(m_state.palette->GetEntryCount()) : 0; }

COLORREF CDC::SetTextColor(COLORREF color) { return std::exchange(m_state.textColor, color); }
COLORREF CDC::SetBkColor(COLORREF color) { return std::exchange(m_state.bkColor, color); }

int CDC::SetBkMode(int mode) {
  // An unknown mode changes nothing and returns 0; the other mode setters below keep the same
  // rule.
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return std::exchange(m_state.bkMode, mode);
}

UINT CDC::SetTextAlign(UINT flags) { return std::exchange(m_state.textAlign, flags); }

int CDC::SetROP2(int mode) {
  if (mode < R2_BLACK || mode > R2_WHITE) return 0;
  return std::exchange(m_state.rop2, mode);
}

int CDC::SetPolyFillMode(int mode) {
  if (mode != ALTERNATE && mode != WINDING) return 0;
  return std::exchange(m_state.polyFillMode, mode);
}

int CDC::SetStretchBltMode(int mode) {
  if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
  return std::exchange(m_state.stretchMode, mode);
}

int CDC::SaveDC() {
  m_saved.push_back(m_state);
  // Levels count from 1, so the number returned is the one that RestoreDC takes to come back to
  // this state.
  return int(m_saved.size());
}

BOOL CDC::RestoreDC(int saved) {
  int depth = int(m_saved.size());
  // A negative number counts back from the newest level: with three saved, -1 gives 3 - 1 + 1 = 3,
  // the newest, and -3 gives 1, the oldest. Zero fails the range test.
  int target = saved < 0 ? depth + saved + 1 : saved;
  if (target < 1 || target > depth) return FALSE;
  m_state = m_saved[size_t(target - 1)];
  // The restored level and those above it are used up.
  m_saved.resize(size_t(target - 1));
  // The restored state may name another bitmap than the one the backend draws into.
  RetargetBitmap();
  return TRUE;
}

DC_PAINT CDC::Paint() const {
  const CPen& pen = *m_state.pen;
  // A width of 0 goes to the backend for a pen that is not geometric and at most 1 wide, whatever
  // the scale. Other pens scale but keep at least one pixel: width 3 at a scale of 0.1 rounds to 0
  // and becomes 1.
  int width = 0;
  if (pen.IsGeometric() || pen.Width() > 1) {
    width = int(std::lround(std::fabs(pen.Width() * m_state.mapping.ScaleX())));
    if (width < 1) width = 1;
  }
  // The result points at the selected objects and into the state's own clip, so it holds just
  // until the state changes. Callers build it anew for each drawing call.
  return DC_PAINT{&pen, width, m_state.brush, m_state.textColor, m_state.bkColor, m_state.bkMode,
                  m_state.rop2, m_state.polyFillMode, m_state.clip ? &*m_state.clip : nullptr};
}

std::vector<POINT> CDC::ToDevice(const POINT* points, int count) const {
  std::vector<POINT> device;
  device.reserve(size_t(count));
  for (int i = 0; i < count; ++i) device.push_back(m_state.mapping.ToDevice(points[i]));
  return device;
}

CPoint CDC::MoveTo(int x, int y) { return std::exchange(m_state.current, CPoint(x, y)); }

BOOL CDC::LineTo(int x, int y) {
  POINT line[2] = {m_state.current, POINT{x, y}};
  // The current point moves even when the line is not drawn for want of a backend.
  m_state.current = CPoint(x, y);
  return Polyline(line, 2);
}

BOOL CDC::Polyline(const POINT* points, int count) {
  if (!m_backend || !points || count < 2) return FALSE;
  m_backend->Polyline(Paint(), ToDevice(points, count));
  return TRUE;
}

BOOL CDC::Polygon(const POINT* points, int count) {
  if (!m_backend || !points || count < 2) return FALSE;
  m_backend->Polygon(Paint(), ToDevice(points, count));
  return TRUE;
}

BOOL CDC::PolyBezier(const POINT* points, int count) {
  // One start point and three more for each curve: 4, 7 or 10 points pass, 5 or 6 do not.
  if (!m_backend || !points || count < 4 || (count - 1) % 3 != 0) return FALSE;
  m_backend->PolyBezier(Paint(), ToDevice(points, count));
  return TRUE;
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
  if (!m_backend) return FALSE;
  CRect device(m_state.mapping.ToDevice(RECT{left, top, right, bottom}));
  // A mirrored axis or swapped arguments put left after right; the backend gets the edges in
  // order.
  device.NormalizeRect();
  m_backend->Rectangle(Paint(), device);
  return TRUE;
}

BOOL CDC::Rectangle(const RECT* rect) {
  return rect && Rectangle(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL CDC::Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
  if (!m_backend) return FALSE;
  CRect box(m_state.mapping.ToDevice(RECT{left, top, right, bottom}));
  POINT start = m_state.mapping.ToDevice(POINT{xStart, yStart});
  POINT end = m_state.mapping.ToDevice(POINT{xEnd, yEnd});
  // Counter-clockwise is meant in logical space; a mirrored mapping turns it round.
  if (m_state.mapping.IsMirrored()) std::swap(start, end);
  box.NormalizeRect();
  m_backend->Arc(Paint(), box, start, end);
  return TRUE;
}

BOOL CDC::Arc(const RECT* box, POINT start, POINT end) {
  return box && Arc(box->left, box->top, box->right, box->bottom, start.x, start.y, end.x, end.y);
}

void CDC::FillRect(const RECT* rect, CBrush* brush) {
  if (!m_backend || !rect || !brush || !brush->IsCreated()) return;
  CRect device(m_state.mapping.ToDevice(*rect));
  device.NormalizeRect();
  m_backend->FillRect(Paint(), device, *brush);
}

void CDC::FrameRect(const RECT* rect, CBrush* brush) {
  if (!m_backend || !rect || !brush || !brush->IsCreated()) return;
  CRect device(m_state.mapping.ToDevice(*rect));
  device.NormalizeRect();
  // For an empty rectangle the one-pixel edges below would still paint something.
  if (device.IsRectEmpty()) return;
  DC_PAINT paint = Paint();
  // The frame is one device pixel thick at any scale. For 0, 0, 10, 5 these are rows 0 and 4 and
  // columns 0 and 9.
  const RECT edges[4] = {{device.left, device.top, device.right, device.top + 1},
                         {device.left, device.bottom - 1, device.right, device.bottom},
                         {device.left, device.top, device.left + 1, device.bottom},
                         {device.right - 1, device.top, device.right, device.bottom}};
  for (const RECT& edge : edges) m_backend->FillRect(paint, edge, *brush);
}

void CDC::FillSolidRect(const RECT* rect, COLORREF color) {
  // The brush is passed on without being selected, so the context's own brush stays as it is.
  CBrush brush(color);
  FillRect(rect, &brush);
}

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop) {
  if (!m_backend) return FALSE;
  CRect device(m_state.mapping.ToDevice(RECT{x, y, x + width, y + height}));
  // A negative width or height extends the other way: x = 10 with width -4 covers 6 to 10.
  device.NormalizeRect();
  m_backend->PatBlt(Paint(), device, rop);
  return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop) {
  // The sizes are equal in logical units, so the pixels are still scaled when the two contexts map
  // differently.
  return StretchBlt(x, y, width, height, src, xSrc, ySrc, width, height, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc,
                     int srcWidth, int srcHeight, DWORD rop) {
  // Without a source the call works on the destination alone, as a pattern blit.
  if (!src) return PatBlt(x, y, width, height, rop);
  return Blit(RECT{x, y, x + width, y + height}, src,
              RECT{xSrc, ySrc, xSrc + srcWidth, ySrc + srcHeight}, rop);
}

BOOL CDC::Blit(const RECT& dst, CDC* src, const RECT& srcLogical, DWORD rop) {
  // The source needs a backend that exposes its pixels; one that gives none makes the call fail.
  if (!m_backend || !src->m_backend || !src->m_backend->Pixels()) return FALSE;
  // Each rectangle goes through the mapping of its own context.
  CRect from(src->m_state.mapping.ToDevice(srcLogical));
  from.NormalizeRect();
  CRect to(m_state.mapping.ToDevice(dst));
  to.NormalizeRect();
  if (from.IsRectEmpty() || to.IsRectEmpty()) return FALSE;
  m_backend->Image(Paint(), to, *src->m_backend->Pixels(),
                   QRect(from.left, from.top, from.Width(), from.Height()), rop);
  return TRUE;
}

int CDC::SetMapMode(int mode) {
  if (mode != MM_TEXT && mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC) return 0;
  int old = std::exchange(m_state.mapping.mode, mode);
  // In text mode one unit is one pixel. The extents return to 1 and the extent setters refuse
  // changes while it lasts; the origins are kept.
  if (mode == MM_TEXT) {
    m_state.mapping.windowExt = SIZE{1, 1};
    m_state.mapping.viewportExt = SIZE{1, 1};
  }
  return old;
}

CPoint CDC::SetWindowOrg(int x, int y) { return std::exchange(m_state.mapping.windowOrg, POINT{x, y}); }
CPoint CDC::SetViewportOrg(int x, int y) {
  return std::exchange(m_state.mapping.viewportOrg, POINT{x, y});
}

CPoint CDC::OffsetWindowOrg(int dx, int dy) {
  POINT org = m_state.mapping.windowOrg;
  return SetWindowOrg(org.x + dx, org.y + dy);
}

CPoint CDC::OffsetViewportOrg(int dx, int dy) {
  POINT org = m_state.mapping.viewportOrg;
  return SetViewportOrg(org.x + dx, org.y + dy);
}

CSize CDC::SetWindowExt(int cx, int cy) {
  DC_MAPPING& m = m_state.mapping;
  CSize old = m.windowExt;
  // A zero extent would end up as a divisor in the conversions, so it is ignored, as is any extent
  // in text mode. The current extent is returned either way.
  if (m.mode == MM_TEXT || cx == 0 || cy == 0) return old;
  m.windowExt = SIZE{cx, cy};
  // The fit follows each change of either extent, so the two can be set in any order.
  m.FitIsotropic();
  return old;
}

CSize CDC::SetViewportExt(int cx, int cy) {
  DC_MAPPING& m = m_state.mapping;
  CSize old = m.viewportExt;
  if (m.mode == MM_TEXT || cx == 0 || cy == 0) return old;
  m.viewportExt = SIZE{cx, cy};
  m.FitIsotropic();
  return old;
}

void CDC::LPtoDP(POINT* points, int count) const {
  for (int i = 0; i < count; ++i) points[i] = m_state.mapping.ToDevice(points[i]);
}

void CDC::LPtoDP(RECT* rect) const { *rect = m_state.mapping.ToDevice(*rect); }

void CDC::LPtoDP(SIZE* size) const {
  // A size has no origin and no direction, so just the absolute extents count: 30 units with a
  // window of 100 and a viewport of 50 give 15 pixels.
  const DC_MAPPING& m = m_state.mapping;
  size->cx = MulDiv(size->cx, std::abs(m.viewportExt.cx), std::abs(m.windowExt.cx));
  size->cy = MulDiv(size->cy, std::abs(m.viewportExt.cy), std::abs(m.windowExt.cy));
}

void CDC::DPtoLP(POINT* points, int count) const {
  for (int i = 0; i < count; ++i) points[i] = m_state.mapping.ToLogical(points[i]);
}

void CDC::DPtoLP(RECT* rect) const {
  POINT corners[2] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
  // The two corners are converted on their own, so under a mirrored mapping the rectangle comes
  // back with its edges swapped.
  DPtoLP(corners, 2);
  *rect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

void CDC::DPtoLP(SIZE* size) const {
  const DC_MAPPING& m = m_state.mapping;
  size->cx = MulDiv(size->cx, std::abs(m.windowExt.cx), std::abs(m.viewportExt.cx));
  size->cy = MulDiv(size->cy, std::abs(m.windowExt.cy), std::abs(m.viewportExt.cy));
}

namespace {

int RegionKind(const QRegion& region) {
  if (region.isEmpty()) return NULLREGION;
  return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

QRegion DeviceRect(const DC_MAPPING& mapping, int left, int top, int right, int bottom) {
  CRect r(mapping.ToDevice(RECT{left, top, right, bottom}));
  // Needed because a QRegion built with a negative width or height is empty.
  r.NormalizeRect();
  return QRegion(r.left, r.top, r.Width(), r.Height());
}

}  // namespace

void CDC::ClipTo(const QRegion& deviceRegion) {
  // No clip means the whole surface, so the first region is taken as it is and later ones can just
  // narrow it.
  m_state.clip = m_state.clip ? m_state.clip->intersected(deviceRegion) : deviceRegion;
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
  ClipTo(DeviceRect(m_state.mapping, left, top, right, bottom));
  return RegionKind(*m_state.clip);
}

int CDC::IntersectClipRect(const RECT* rect) {
  return rect ? IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom) : ERROR;
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom) {
  QRegion excluded = DeviceRect(m_state.mapping, left, top, right, bottom);
  // There is no region to subtract from yet, so the whole device area is written out first.
  if (!m_state.clip) {
    int w = GetDeviceCaps(HORZRES), h = GetDeviceCaps(VERTRES);
    m_state.clip = QRegion(0, 0, w, h);
  }
  m_state.clip = m_state.clip->subtracted(excluded);
  return RegionKind(*m_state.clip);
}

int CDC::SelectClipRgn(CRgn* region) {
  if (!region) {
    // Back to no clip at all, which is reported as one simple rectangle.
    m_state.clip.reset();
    return SIMPLEREGION;
  }
  if (!region->IsCreated()) return ERROR;
  // The region is taken in device coordinates, without the mapping that the rectangle versions
  // apply.
  m_state.clip = region->Region();
  return RegionKind(*m_state.clip);
}

int CDC::GetClipBox(RECT* rect) const {
  // The box is built from left and width, because QRect::right() is one less than the exclusive
  // edge that a RECT needs.
  QRect box = m_state.clip ? m_state.clip->boundingRect()
                           : QRect(0, 0, GetDeviceCaps(HORZRES), GetDeviceCaps(VERTRES));
  *rect = RECT{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
  DPtoLP(rect);
  CRect normal(*rect);
  // DPtoLP swaps the edges on a mirrored axis, so the box is put in order again.
  normal.NormalizeRect();
  *rect = normal;
  return m_state.clip ? RegionKind(*m_state.clip) : SIMPLEREGION;
}

BOOL CDC::GetTextMetrics(TEXTMETRICA* tm) const {
  if (!m_state.metrics || !tm) return FALSE;
  *tm = m_state.metrics->GetTextMetrics();
  return TRUE;
}

namespace {

// One advance per UTF-16 unit: a surrogate pair measures as its character, its second half as 0.
std::vector<int> CharAdvances(const CFontMetrics& metrics, std::u16string_view text) {
  // The result has the same length as the text, so entry i belongs to unit i, as in a caller's own
  // dx array.
  std::vector<int> advances;
  advances.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    size_t units = 1;
    advances.push_back(metrics.GetCharAdvance(CodePointAt(text, i, &units)));
    if (units == 2) advances.push_back(0), ++i;
  }
  return advances;
}

}  // namespace

BOOL CDC::GetTextExtentPoint32W(const char16_t* text, int count, SIZE* size) const {
  if (!m_state.metrics || !size || count < 0 || (count > 0 && !text)) return FALSE;
  const CFontMetrics& metrics = *m_state.metrics;
  // An empty text still gets the font's height, with a width of 0.
  LONG width = 0;
  for (int advance : CharAdvances(metrics, std::u16string_view(text, size_t(count)))) width += advance;
  *size = SIZE{width, metrics.GetTextMetrics().tmHeight};
  return TRUE;
}

BOOL CDC::GetTextExtentPoint32A(const char* text, int count, SIZE* size) const {
  if (count < 0 || (count > 0 && !text)) return FALSE;
  std::u16string wide = AnsiToWide(std::string_view(text, size_t(count)));
  // The converted length is passed on, since a double-byte character takes two bytes but fewer
  // UTF-16 units.
  return GetTextExtentPoint32W(wide.data(), int(wide.size()), size);
}

CSize CDC::GetTextExtent(std::u16string_view text) const {
  // Stays zero when the context has no metrics and the call below fails.
  SIZE size{0, 0};
  GetTextExtentPoint32W(text.data(), int(text.size()), &size);
  return size;
}

namespace {

// The character of a code: a single byte, or (lead << 8) | trail.
char16_t AnsiCodeToWide(UINT code) {
  // A code above 0xFF is split into lead and trail, so 0x82A0 becomes the bytes 0x82 and 0xA0,
  // while 0x41 uses the second byte alone.
  char bytes[2] = {char(code >> 8), char(code & 0xFF)};
  std::string_view ansi = code > 0xFF ? std::string_view(bytes, 2) : std::string_view(bytes + 1, 1);
  std::u16string wide = AnsiToWide(ansi);
  // A code that does not convert to exactly one UTF-16 unit is measured as U+30FB; ExtTextOutA
  // draws the same character when a conversion comes back empty.
  return wide.size() == 1 ? wide[0] : char16_t(0x30FB);
}

}  // namespace

BOOL CDC::GetCharABCWidthsA(UINT first, UINT last, ABC* out) const {
  // The caller's array needs last - first + 1 entries, with the first code at index 0.
  if (!m_state.metrics || !out || last < first) return FALSE;
  for (UINT code = first; code <= last; ++code) out[code - first] = m_state.metrics->GetCharABC(AnsiCodeToWide(code));
  return TRUE;
}

BOOL CDC::GetCharABCWidthsW(UINT first, UINT last, ABC* out) const {
  // Codes here are single UTF-16 units, so anything above 0xFFFF is refused.
  if (!m_state.metrics || !out || last < first || last > 0xFFFF) return FALSE;
  for (UINT c = first; c <= last; ++c) out[c - first] = m_state.metrics->GetCharABC(char16_t(c));
  return TRUE;
}

BOOL CDC::TextOutW(int x, int y, const char16_t* text, int count) {
  if (!m_backend || count < 0 || (count > 0 && !text)) return FALSE;
  DrawText(x, y, std::u16string_view(text, size_t(count)), nullptr, nullptr);
  return TRUE;
}

BOOL CDC::TextOutA(int x, int y, const char* text, int count) {
  if (count < 0 || (count > 0 && !text)) return FALSE;
  std::u16string wide = AnsiToWide(std::string_view(text, size_t(count)));
  return TextOutW(x, y, wide.data(), int(wide.size()));
}

BOOL CDC::TextOut(int x, int y, std::u16string_view text) {
  return TextOutW(x, y, text.data(), int(text.size()));
}

BOOL CDC::ExtTextOutW(int x, int y, UINT options, const RECT* rect, const char16_t* text, int count,
                      const int* dx) {
  if (!m_backend || count < 0 || (count > 0 && !text)) return FALSE;
  // The rectangle is filled before the text, or it would cover it. This depends on the option
  // alone, not on the background mode.
  if (rect && (options & ETO_OPAQUE)) FillSolidRect(rect, m_state.bkColor);
  DrawText(x, y, std::u16string_view(text, size_t(count)), dx,
           rect && (options & ETO_CLIPPED) ? rect : nullptr);
  return TRUE;
}

BOOL CDC::ExtTextOutA(int x, int y, UINT options, const RECT* rect, const char* text, int count,
                      const int* dx) {
  if (count < 0 || (count > 0 && !text)) return FALSE;
  std::string_view ansi(text, size_t(count));
  std::u16string wide;
  std::vector<int> wideDx;
  // A double-byte character advances by the sum of its two bytes' entries.
  for (size_t i = 0; i < ansi.size();) {
    auto lead = static_cast<unsigned char>(ansi[i]);
    // A lead byte at the very end has no partner and is converted as a single byte.
    size_t length = IsAnsiLeadByte(lead) && i + 1 < ansi.size() ? 2 : 1;
    std::u16string unit = AnsiToWide(ansi.substr(i, length));
    // Exactly one unit is kept per character, so the text and its advances stay the same length.
    // With dx 5, 5, 8 for a double-byte and a single-byte character, the advances become 10 and 8.
    wide += unit.empty() ? u"\u30FB" : unit.substr(0, 1);
    if (dx) wideDx.push_back(length == 2 ? dx[i] + dx[i + 1] : dx[i]);
    i += length;
  }
  return ExtTextOutW(x, y, options, rect, wide.data(), int(wide.size()), dx ? wideDx.data() : nullptr);
}

void CDC::DrawText(int x, int y, std::u16string_view text, const int* dx, const RECT* clip) {
  if (!m_state.metrics) return;
  bool updateCp = m_state.textAlign & TA_UPDATECP;
  // In this mode the passed position is ignored and the text starts at the current point.
  if (updateCp) {
    x = m_state.current.x;
    y = m_state.current.y;
  }
  // Done before the clip test, so text that is skipped as out of sight still moves the current
  // point for the next call. The local x and y keep the old start for drawing.
  if (updateCp) MoveCurrentPastText(x, y, text, dx);
  if (text.empty() || !MayReachClip(x, y, text, dx)) return;
  DC_TEXT placed = PlaceText(x, y, text, dx);
  if (!clip) {
    m_backend->Text(Paint(), placed);
    return;
  }
  // The extra clip is put into the state for one call, because Paint takes the clip from there.
  // The copy brings back no clip just as well as a region.
  std::optional<QRegion> saved = m_state.clip;
  IntersectClipRect(clip);
  m_backend->Text(Paint(), placed);
  m_state.clip = saved;
}

// Whether text at (x, y) can put ink inside the clip region. No glyph reaches further from
// its origin than its advance and two ems, whatever its alignment and escapement.
bool CDC::MayReachClip(int x, int y, std::u16string_view text, const int* dx) const {
  if (!m_state.clip) return true;
  const TEXTMETRICA& tm = m_state.metrics->GetTextMetrics();
  const LOGFONTA& lf = m_state.font->LogFont();
  // The largest of the three heights and widths, so that the estimate errs towards drawing.
  const double em = std::max({std::fabs(double(lf.lfHeight)), double(tm.tmHeight), double(tm.tmMaxCharWidth)});
  double along = 0;
  // Without dx each unit counts as a full em, which saves measuring the text. Absolute values keep
  // negative advances from shortening the reach.
  for (size_t i = 0; i < text.size(); ++i) along += dx ? std::fabs(double(dx[i])) : em;
  // Three units at an em of 20 give 60 + 40 = 100, so the box spans 100 logical units on each side
  // of the start.
  const double reach = along + 2 * em;
  const POINT a = m_state.mapping.ToDevice(x - reach, y - reach);
  const POINT b = m_state.mapping.ToDevice(x + reach, y + reach);
  // The corners are sorted because a mirrored mapping swaps them, and the box is widened by two
  // pixels on each side.
  const QRect box = QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)), QPoint(std::max(a.x, b.x), std::max(a.y, b.y)))
                        .adjusted(-2, -2, 2, 2);
  return m_state.clip->intersects(box);
}

namespace {

// The unit step along a line of text at an escapement in tenths of a degree, y growing upwards:
// lines at one escapement follow one another, so the last is kept.
std::pair<double, double> TextDirection(LONG nEscapement) {
  // The starting values already fit an escapement of 0, so horizontal text computes no sine or
  // cosine until another angle has been used. Each thread keeps its own pair.
  thread_local LONG last = 0;
  thread_local std::pair<double, double> direction{1.0, -0.0};
  if (nEscapement != last) {
    const double radians = nEscapement / 10.0 * M_PI / 180;
    // An escapement of 900, a quarter turn, gives about (0, -1): y falls as the text runs on.
    direction = {std::cos(radians), -std::sin(radians)};
    last = nEscapement;
  }
  return direction;
}

}  // namespace

DC_TEXT CDC::PlaceText(int x, int y, std::u16string_view text, const int* dx) const {
  const CFontMetrics& metrics = *m_state.metrics;
  const LOGFONTA& lf = m_state.font->LogFont();
  const TEXTMETRICA& tm = metrics.GetTextMetrics();
  // A caller's dx must hold one entry for each UTF-16 unit of the text.
  std::vector<int> advances = dx ? std::vector<int>(dx, dx + text.size()) : CharAdvances(metrics, text);
  double total = 0;
  for (int advance : advances) total += advance;
  UINT align = m_state.textAlign;
  double u = (align & TA_CENTER) == TA_CENTER ? -total / 2 : (align & TA_RIGHT) ? -total : 0;
  // The distance from the given point down to the baseline: the ascent when the point is the top,
  // minus the descent when it is the bottom.
  double v = (align & TA_BASELINE) == TA_BASELINE ? 0 : (align & TA_BOTTOM) ? -tm.tmDescent : tm.tmAscent;
  double angle = lf.lfEscapement / 10.0;
  const std::pair<double, double> direction = TextDirection(lf.lfEscapement);
  const double dirX = direction.first, dirY = direction.second;
  // The direction turned by a quarter: for horizontal text it is (0, 1), straight down in text
  // mode.
  double downX = -dirY, downY = dirX;
  // Turns a place along and across the line into a device point. The rotation happens in logical
  // units and the mapping comes last, so a scaled or mirrored context also affects slanted text.
  auto at = [&](double along, double across) {
    return m_state.mapping.ToDevice(x + dirX * along + downX * across, y + dirY * along + downY * across);
  };
  // The text is held as a view, so the caller's characters must stay valid until the backend has
  // drawn them.
  DC_TEXT placed{&lf, &metrics, text, {}, 0, 1, angle, {}};
  double along = u;
  for (int advance : advances) {
    placed.origins.push_back(at(along, v));
    // The sum runs in logical units and each origin is mapped from it, so rounding to pixels does
    // not pile up along the line.
    along += advance;
  }
  // A negative lfHeight is the em height itself. Otherwise the cell height less its internal
  // leading is taken: 16 - 3 = 13.
  double em = lf.lfHeight < 0 ? -double(lf.lfHeight) : double(tm.tmHeight - tm.tmInternalLeading);
  double sx = std::fabs(m_state.mapping.ScaleX()), sy = std::fabs(m_state.mapping.ScaleY());
  placed.deviceEm = em * sy;
  // The em follows the vertical scale, and this is the stretch along the line relative to it: 2
  // when x scales by 2 and y by 1. The test keeps a zero scale out of the division.
  placed.alongScale = sy > 0 ? sx / sy : 1;
  if (m_state.bkMode == OPAQUE) {
    // The corners go round the line from its start at the top, from ascent to descent, and turn
    // with the text. A transparent background leaves the list empty.
    placed.background = {at(u, v - tm.tmAscent), at(u + total, v - tm.tmAscent),
                         at(u + total, v + tm.tmDescent), at(u, v + tm.tmDescent)};
  }
  return placed;
}

void CDC::MoveCurrentPastText(int x, int y, std::u16string_view text, const int* dx) {
  std::vector<int> advances = dx ? std::vector<int>(dx, dx + text.size()) : CharAdvances(*m_state.metrics, text);
  double total = 0;
  for (int advance : advances) total += advance;
  UINT align = m_state.textAlign;
  // Centred text leaves the point where it is, right-aligned text moves it back by its width, and
  // other text moves it forward to its end.
  double shift = (align & TA_CENTER) == TA_CENTER ? 0 : (align & TA_RIGHT) ? -total : total;
  const std::pair<double, double> direction = TextDirection(m_state.font->LogFont().lfEscapement);
  // The shift follows the slant of the line: 10 units at an escapement of 900 move the point by
  // (0, -10).
  m_state.current = CPoint(x + int(std::lround(shift * direction.first)), y + int(std::lround(shift * direction.second)));
}

namespace {

// The image of a DIB passed as header and bits, which the caller vouches for.
QImage CallerDib(const BITMAPINFO* info, const void* bits, DIB_LAYOUT* layout) {
  // No size is known for the caller's memory, so SIZE_MAX lifts the limit and the size worked out
  // from the header is used for the bits. An unreadable header gives a null image.
  if (!ReadDibLayout(info, SIZE_MAX, layout)) return QImage();
  return DibToImage(info, SIZE_MAX, bits, layout->bitsSize);
}

// A source rectangle whose y counts from the bottom row of a bottom-up bitmap.
QRect DibSourceRect(LONG nDibHeight, int xSrc, int ySrc, int width, int height) {
  int rows = int(nDibHeight < 0 ? -nDibHeight : nDibHeight);
  // A positive height means bottom-up rows. With 100 rows, ySrc 10 and height 20, the part starts
  // at row 100 - 10 - 20 = 70 from the top; with a negative height ySrc is already that row.
  int top = nDibHeight > 0 ? rows - ySrc - height : ySrc;
  return QRect(xSrc, top, width, height);
}

}  // namespace

int CDC::SetDIBitsToDevice(int x, int y, DWORD width, DWORD height, int xSrc, int ySrc, UINT startScan,
                           UINT scanLines, const void* bits, const BITMAPINFO* info, UINT) {
  DIB_LAYOUT layout{};
  QImage image = CallerDib(info, bits, &layout);
  // The height goes along with its sign, because the image itself no longer tells which way the
  // rows ran.
  return SetDIBImageToDevice(x, y, width, height, xSrc, ySrc, startScan, scanLines, image, layout.height);
}

int CDC::StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth,
                       int srcHeight, const void* bits, const BITMAPINFO* info, UINT, DWORD rop) {
  DIB_LAYOUT layout{};
  QImage image = CallerDib(info, bits, &layout);
  return StretchDIBImage(x, y, width, height, xSrc, ySrc, srcWidth, srcHeight, image, layout.height, rop);
}

int CDC::SetDIBImageToDevice(int x, int y, DWORD width, DWORD height, int xSrc, int ySrc, UINT startScan,
                             UINT scanLines, const QImage& image, LONG nDibHeight) {
  // The sizes are checked against INT32_MAX because they are cast to signed types below; a start
  // scan other than 0 draws nothing.
  if (image.isNull() || startScan != 0 || width > INT32_MAX || height > INT32_MAX) return 0;
  // Just the corner goes through the mapping; width and height are already device pixels, so the
  // image is not scaled.
  POINT origin = m_state.mapping.ToDevice(POINT{x, y});
  RECT dst{origin.x, origin.y, origin.x + LONG(width), origin.y + LONG(height)};
  QRect src = DibSourceRect(nDibHeight, xSrc, ySrc, int(width), int(height));
  // Reports the scan lines asked for, at most as many as the image has, and 0 when nothing was
  // drawn.
  return DrawDibBits(dst, src, image, SRCCOPY) ? int(std::min<UINT>(scanLines, UINT(image.height()))) : 0;
}

int CDC::StretchDIBImage(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth, int srcHeight,
                         const QImage& image, LONG nDibHeight, DWORD rop) {
  if (image.isNull() || srcWidth <= 0 || srcHeight <= 0) return 0;
  CRect dst(m_state.mapping.ToDevice(RECT{x, y, x + width, y + height}));
  // The target may have a negative width or height, which is put in order here; the source sizes
  // must be positive.
  dst.NormalizeRect();
  QRect src = DibSourceRect(nDibHeight, xSrc, ySrc, srcWidth, srcHeight);
  return DrawDibBits(dst, src, image, rop) ? srcHeight : 0;
}

int CDC::DrawDibBits(const RECT& dst, const QRect& src, const QImage& image, DWORD rop) {
  // Used just to see whether the source touches the image at all. The backend gets the full source
  // rectangle, because cutting it without cutting the target would change the scale.
  QRect clipped = src.intersected(image.rect());
  if (!m_backend || clipped.isEmpty() || dst.right <= dst.left || dst.bottom <= dst.top) return 0;
  m_backend->Image(Paint(), dst, image, src, rop);
  return 1;
}
