/*
 * Gathers glyphs into runs and paints them in one go. Add places each character of a line into the
 * run that shares its frame, storing its position in that frame's own coordinates; Draw then sets
 * up the same frame for each run, paints its glyphs and empties the painter. Colour and clip
 * belong to the whole batch, so a caller has to ask Joins before adding to a painter that isn't
 * empty, and apply Clip itself, since Draw doesn't.
 */
#include "platform/TextPainter.h"

#include <QPolygon>

#include <algorithm>

#include "platform/RealizedFont.h"
#include "platform/Utf16.h"

namespace {

QColor ToColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Metrics that are already a realized font save the lookup; otherwise text.lf is dereferenced and
// must not be null.
const CRealizedFont& RealizedFor(const DC_TEXT& text) {
  if (auto* font = dynamic_cast<const CRealizedFont*>(text.metrics)) return *font;
  return CRealizedFont::Get(*text.lf);
}

}  // namespace

void CTextPainter::DrawBackground(QPainter& painter, const DC_PAINT& paint, const DC_TEXT& text) {
  if (text.background.empty()) return;
  QPolygon cell;
  for (const POINT& p : text.background) cell << QPoint(p.x, p.y);
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(ToColor(paint.bkColor));
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.drawPolygon(cell);
  painter.restore();
}

bool CTextPainter::Joins(const DC_PAINT& paint) const {
  if (IsEmpty()) return true;
  if (paint.textColor != m_color) return false;
  // Clips are compared by their regions, not by pointer, and an unclipped line joins only an
  // unclipped batch.
  return paint.clip ? m_clip && *m_clip == *paint.clip : !m_clip;
}

// An upright glyph's vertical origin sits at the middle of the cell across the line, and the
// glyph is turned back a quarter so that it stands when the line runs down. A bold font whose
// face has no bold design is emboldened by a second pass a little further along.
void CTextPainter::Add(const DC_PAINT& paint, const DC_TEXT& text) {
  // The first line sets the colour and clip for the batch; later lines are not checked here.
  if (IsEmpty()) {
    m_color = paint.textColor;
    m_clip = paint.clip ? std::optional<QRegion>(*paint.clip) : std::nullopt;
  }
  const CRealizedFont& font = RealizedFor(text);
  const double scale = font.Em() > 0 ? text.deviceEm / font.Em() : 1;
  const TEXTMETRICA& tm = font.GetTextMetrics();
  // In device units with y downwards: an ascent of 80 and a descent of 20 at scale 1 give -30,
  // which is 30 above the baseline.
  const double middle = (tm.tmDescent - tm.tmAscent) / 2.0 * scale;
  const bool bBold = text.lf && text.lf->lfWeight >= FW_SEMIBOLD;
  // A 32nd of the em, but at least one device unit: an em of 64 gives 2, an em of 16 gives 1.
  const double boldOffset = std::max(1.0, text.deviceEm / 32.0);
  for (size_t i = 0; i < text.text.size() && i < text.origins.size(); ++i) {
    // The pair's first unit has already added the glyph; origins are still indexed by UTF-16 unit,
    // so the trail's own origin is passed over.
    if (IsTrailOfPair(text.text, i)) continue;
    const GLYPH_INFO& g = font.Glyph(CodePointAt(text.text, i));
    const bool bUpright = font.IsVertical() && g.bUpright;
    const bool bEmbolden = bBold && g.face->m_weightClass < FW_SEMIBOLD;
    const GLYPH_FRAME frame{g.face, text.deviceEm, text.angle, font.Stretch() * text.alongScale,
                            bUpright ? middle : 0, bUpright, bEmbolden ? boldOffset : 0};
    const POINT& origin = text.origins[i];
    GLYPH_RUN& run = RunFor(frame, origin);
    const QPointF at = bUpright ? QPointF(-g.vOriginX * text.deviceEm, g.vOriginY * text.deviceEm) : QPointF(0, 0);
    run.glyphs.push_back(bUpright ? g.vertGlyph : g.glyph);
    // The offset from the run's first origin is taken back through the frame, so that DrawRun's
    // transform puts the glyph on its device origin again.
    run.positions.push_back(at + run.toFrame.map(QPointF(origin.x - run.origin.x, origin.y - run.origin.y)));
  }
}

// Each QTransform call acts before the ones already made, so a glyph's point passes through these
// steps from the last to the first: quarter turn, shift to the middle, stretch, line angle,
// origin.
QTransform CTextPainter::FrameTransform(const GLYPH_FRAME& frame, POINT origin) {
  QTransform transform;
  transform.translate(origin.x, origin.y);
  transform.rotate(-frame.angle);
  transform.scale(frame.along, 1);
  if (frame.bUpright) {
    transform.translate(0, frame.middle);
    transform.rotate(-90);
  }
  return transform;
}

CTextPainter::GLYPH_RUN& CTextPainter::RunFor(const GLYPH_FRAME& frame, POINT origin) {
  // Neighbouring glyphs mostly share a frame, so the last run is tried before the search. The
  // reference returned holds only until another run is inserted.
  if (m_last < m_runs.size() && m_runs[m_last].frame == frame) return m_runs[m_last];
  auto found = std::find_if(m_runs.begin(), m_runs.end(), [&](const GLYPH_RUN& run) { return run.frame == frame; });
  if (found == m_runs.end()) {
    const QTransform toDevice = FrameTransform(frame, origin);
    // The translation is left out because Add maps offsets from the run's origin, not device
    // points.
    const QTransform linear(toDevice.m11(), toDevice.m12(), toDevice.m21(), toDevice.m22(), 0, 0);
    found = m_runs.insert(m_runs.end(), GLYPH_RUN{frame, origin, linear.inverted(), frame.face->RawFontAt(frame.deviceEm), {}, {}});
  }
  m_last = size_t(found - m_runs.begin());
  return *found;
}

void CTextPainter::Draw(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setPen(ToColor(m_color));
  for (const GLYPH_RUN& run : m_runs) DrawRun(painter, run);
  Clear();
}

void CTextPainter::Clear() {
  m_runs.clear();
  m_last = 0;
  m_clip.reset();
}

void CTextPainter::DrawRun(QPainter& painter, const GLYPH_RUN& run) {
  painter.save();
  // Combined with the painter's present transform rather than replacing it.
  painter.setWorldTransform(FrameTransform(run.frame, run.origin), true);
  QGlyphRun glyphs;
  glyphs.setRawFont(run.font);
  glyphs.setGlyphIndexes(run.glyphs);
  glyphs.setPositions(run.positions);
  painter.drawGlyphRun(QPointF(0, 0), glyphs);
  if (run.frame.boldOffset > 0) painter.drawGlyphRun(QPointF(run.frame.boldOffset, 0), glyphs);
  painter.restore();
}
