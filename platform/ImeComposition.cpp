/*
 * Keeps the text an input method is still composing and works out where and how to paint it. Read
 * takes text, cursor and formats from an event; Measure turns them into a COMPOSITION_LAYOUT,
 * which CursorOffset, CursorRect and Draw then look up. The text is cut at the indices Boundaries
 * returns and the layout's offsets are keyed by those same indices, so after a Read the layout has
 * to be measured again before Draw.
 */
#include "platform/ImeComposition.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <set>
#include <string>

#include "platform/DC.h"
#include "platform/Font.h"
#include "platform/PainterBackend.h"

namespace {

// As long as the caret bar is thick: an input method takes an empty rectangle for none.
constexpr int kMinimumCell = 2;

Qt::PenStyle PenStyleOf(QTextCharFormat::UnderlineStyle style) {
  switch (style) {
    case QTextCharFormat::NoUnderline: return Qt::NoPen;
    case QTextCharFormat::DashUnderline: return Qt::DashLine;
    case QTextCharFormat::DotLine: return Qt::DotLine;
    case QTextCharFormat::DashDotLine: return Qt::DashDotLine;
    case QTextCharFormat::DashDotDotLine: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
  }
}

QColor ColorOf(const QBrush& brush, const QColor& fallback) {
  return brush.style() == Qt::NoBrush ? fallback : brush.color();
}

// A stretch of the text between two boundaries, where it lies in the composition's image.
struct STRETCH {
  QRect rect;
  int from;
  int to;
  QTextCharFormat format;
  bool bFormatted;
};

// All backgrounds go down before any text, so a later stretch's fill cannot cover a glyph that
// reaches over from the one before. The painter ends with this function, leaving the image free
// for the next one.
void FillBackgrounds(QImage* pImage, const std::vector<STRETCH>& stretches) {
  QPainter back(pImage);
  for (const STRETCH& s : stretches)
    if (s.format.background().style() != Qt::NoBrush) back.fillRect(s.rect, s.format.background().color());
}

void DrawStretchText(QImage* pImage, const COMPOSITION_LAYOUT& layout, const std::u16string& text,
                     const std::vector<STRETCH>& stretches) {
  CDC dc(MakeImageBackend(pImage));
  CFont font;
  font.CreateFontIndirect(&layout.lf);
  dc.SelectObject(&font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextAlign(TA_TOP | TA_LEFT);
  for (const STRETCH& s : stretches) {
    const QColor color = ColorOf(s.format.foreground(), Qt::black);
    dc.SetTextColor(RGB(color.red(), color.green(), color.blue()));
    // In vertical writing the text starts from the right edge of the line, so x stays at the box's
    // width and y moves along.
    const int along = layout.bVertical ? s.rect.top() : s.rect.left();
    dc.TextOutW(layout.bVertical ? layout.box.width() : along, layout.bVertical ? along : 0, text.data() + s.from,
                s.to - s.from);
  }
}

// The underline runs below the text, which in vertical writing is its left side; text
// without a format of the input method's is underlined plainly.
void DrawUnderlines(QImage* pImage, bool bVertical, int thickness, const std::vector<STRETCH>& stretches) {
  QPainter lines(pImage);
  // A 48 pixel line gets an underline of 2; below 24 the division gives 0, which is raised to 1.
  const int width = std::max(1, thickness / 24);
  for (const STRETCH& s : stretches) {
    const Qt::PenStyle style = s.bFormatted ? PenStyleOf(s.format.underlineStyle()) : Qt::SolidLine;
    if (style == Qt::NoPen) continue;
    const QColor text = ColorOf(s.format.foreground(), Qt::black);
    const QColor color = s.format.underlineColor().isValid() ? s.format.underlineColor() : text;
    lines.setPen(QPen(color, width, style, Qt::FlatCap));
    // The pen is centred on its path, so half its width keeps it inside the image: at thickness 48
    // and width 2 the line at 47 covers 46 to 48. QRect's right() and bottom() are the last pixel
    // inside, hence the + 1.
    const qreal edge = width / 2.0;
    if (bVertical)
      lines.drawLine(QPointF(edge, s.rect.top()), QPointF(edge, s.rect.bottom() + 1));
    else
      lines.drawLine(QPointF(s.rect.left(), thickness - edge), QPointF(s.rect.right() + 1, thickness - edge));
  }
}

}  // namespace

void CImeComposition::Read(const QInputMethodEvent& event) {
  Clear();
  m_text = event.preeditString();
  const int length = int(m_text.size());
  // Without a Cursor attribute the cursor stays after the text.
  m_nCursor = length;
  for (const QInputMethodEvent::Attribute& attribute : event.attributes()) {
    const int start = std::clamp(attribute.start, 0, length);
    if (attribute.type == QInputMethodEvent::Cursor) {
      m_nCursor = start;
      continue;
    }
    if (attribute.type != QInputMethodEvent::TextFormat || attribute.length <= 0) continue;
    if (!attribute.value.canConvert<QTextFormat>()) continue;
    const QTextCharFormat format = attribute.value.value<QTextFormat>().toCharFormat();
    // Added as long long, since start plus length could overflow an int. In a text of 5, start 3
    // with length 10 gives a run from 3 to 5; start 7 is clamped to 5, ends there too and is
    // dropped.
    const int end = int(std::clamp<long long>(0LL + attribute.start + attribute.length, start, length));
    if (end > start) m_runs.push_back(RUN{start, end - start, format});
  }
}

void CImeComposition::Clear() {
  m_text.clear();
  m_nCursor = 0;
  m_runs.clear();
}

// A surrogate pair is one cell.
int CImeComposition::CursorCellEnd() const {
  const int length = int(m_text.size());
  if (m_nCursor >= length) return length;
  return m_text.at(m_nCursor).isHighSurrogate() && m_nCursor + 1 < length ? m_nCursor + 2 : m_nCursor + 1;
}

// The set sorts the indices and merges equal ones: a text of 4 with the cursor at 1 and a run from
// 2 to 4 gives 0, 1, 2, 4.
std::vector<int> CImeComposition::Boundaries() const {
  std::set<int> at{0, int(m_text.size()), m_nCursor, CursorCellEnd()};
  for (const RUN& run : m_runs) {
    at.insert(run.start);
    at.insert(run.start + run.length);
  }
  return std::vector<int>(at.begin(), at.end());
}

bool CImeComposition::Measure(const LOGFONTA& lf, QPoint corner, bool bVertical, COMPOSITION_LAYOUT* pLayout) const {
  if (m_text.isEmpty()) return false;
  QImage scratch(1, 1, QImage::Format_RGB32);
  CDC dc(MakeImageBackend(&scratch));
  CFont font;
  if (!font.CreateFontIndirect(&lf)) return false;
  dc.SelectObject(&font);
  TEXTMETRICA tm{};
  dc.GetTextMetrics(&tm);
  const std::u16string text = m_text.toStdU16String();
  pLayout->lf = lf;
  pLayout->bVertical = bVertical;
  pLayout->offsets.clear();
  int previous = 0;
  for (int index : Boundaries()) {
    SIZE extent{0, 0};
    dc.GetTextExtentPoint32W(text.data(), index, &extent);
    // Each extent is that of the whole text up to the index; the maximum keeps offsets from
    // falling, so no stretch gets a negative length.
    previous = std::max(previous, int(extent.cx));
    pLayout->offsets[index] = previous;
  }
  const int thickness = std::max(1, int(tm.tmHeight));
  // At least 1, as Draw skips an empty box.
  const int length = std::max(1, previous);
  pLayout->box = bVertical ? QRect(corner.x() - thickness, corner.y(), thickness, length)
                           : QRect(corner.x(), corner.y(), length, thickness);
  return true;
}

QPoint CImeComposition::CursorOffset(const COMPOSITION_LAYOUT& layout) const {
  const auto found = layout.offsets.find(m_nCursor);
  const int along = found == layout.offsets.end() ? 0 : found->second;
  return layout.bVertical ? QPoint(0, along) : QPoint(along, 0);
}

QRect CImeComposition::CursorRect(const COMPOSITION_LAYOUT& layout) const {
  const auto from = layout.offsets.find(m_nCursor);
  const auto to = layout.offsets.find(CursorCellEnd());
  if (from == layout.offsets.end() || to == layout.offsets.end()) return layout.box;
  // With the cursor at the end of the text both offsets are equal, and the minimum keeps the cell
  // from being empty.
  const int length = std::max(kMinimumCell, to->second - from->second);
  const QRect& box = layout.box;
  return layout.bVertical ? QRect(box.left(), box.top() + from->second, box.width(), length)
                          : QRect(box.left() + from->second, box.top(), length, box.height());
}

// Later formats add to earlier ones, as a text layout merges them.
bool CImeComposition::FormatAt(int index, QTextCharFormat* pFormat) const {
  bool bCovered = false;
  for (const RUN& run : m_runs) {
    if (index < run.start || index >= run.start + run.length) continue;
    pFormat->merge(run.format);
    bCovered = true;
  }
  return bCovered;
}

void CImeComposition::Draw(QPainter& painter, const COMPOSITION_LAYOUT& layout) const {
  if (m_text.isEmpty() || layout.box.isEmpty()) return;
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  // The image is made in device pixels, 300 by 30 for a box of 200 by 20 at ratio 1.5; setting the
  // ratio on it lets the drawing below keep to the box's units.
  QImage image(layout.box.size() * ratio, QImage::Format_RGB32);
  if (image.isNull()) return;
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  std::vector<STRETCH> stretches;
  const std::vector<int> at = Boundaries();
  const int thickness = layout.bVertical ? layout.box.width() : layout.box.height();
  for (size_t i = 0; i + 1 < at.size(); ++i) {
    STRETCH s{QRect(), at[i], at[i + 1], QTextCharFormat(), false};
    const int a = layout.offsets.at(s.from);
    const int b = layout.offsets.at(s.to);
    s.rect = layout.bVertical ? QRect(0, a, thickness, b - a) : QRect(a, 0, b - a, thickness);
    // Asking at the first index is enough: every run's start and end is a boundary, so no format
    // changes inside a stretch.
    s.bFormatted = FormatAt(s.from, &s.format);
    stretches.push_back(s);
  }
  FillBackgrounds(&image, stretches);
  DrawStretchText(&image, layout, m_text.toStdU16String(), stretches);
  DrawUnderlines(&image, layout.bVertical, thickness, stretches);
  painter.drawImage(layout.box.topLeft(), image);
}
