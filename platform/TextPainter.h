#pragma once
// Draws placed lines of text with the installed fonts, upright or turned for "@" faces, as glyph
// runs: the glyphs of one face, size and orientation go into one run with their positions.
// Lines added in the same colour and clip join the runs gathered so far until they are drawn.

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>

#include <optional>
#include <vector>

#include "platform/DCBackend.h"

class CFontFace;

class CTextPainter {
 public:
  static void DrawBackground(QPainter& painter, const DC_PAINT& paint, const DC_TEXT& text);

  bool IsEmpty() const { return m_runs.empty(); }
  // Whether a line drawn with paint may join the gathered glyphs.
  bool Joins(const DC_PAINT& paint) const;
  // The line's glyphs, without its background.
  void Add(const DC_PAINT& paint, const DC_TEXT& text);
  const QRegion* Clip() const { return m_clip ? &*m_clip : nullptr; }
  // Draws the gathered runs and forgets them.
  void Draw(QPainter& painter);
  void Clear();

 private:
  // The frame a glyph is drawn in: x along the line, y across it, downwards from the baseline,
  // turned back a quarter for upright glyphs.
  struct GLYPH_FRAME {
    const CFontFace* face;
    double deviceEm;
    double angle;
    double along;   // scale along the line
    double middle;  // upright glyphs: from the baseline to the middle of the cell
    bool bUpright;
    double boldOffset;  // 0, or how far the second pass of an emboldened face goes
    bool operator==(const GLYPH_FRAME&) const = default;
  };
  struct GLYPH_RUN {
    GLYPH_FRAME frame;
    POINT origin;            // the first glyph's origin on the device
    QTransform toFrame;      // device offsets into the frame
    QRawFont font;
    QList<quint32> glyphs;
    QList<QPointF> positions;
  };

  static QTransform FrameTransform(const GLYPH_FRAME& frame, POINT origin);
  GLYPH_RUN& RunFor(const GLYPH_FRAME& frame, POINT origin);
  void DrawRun(QPainter& painter, const GLYPH_RUN& run);

  std::vector<GLYPH_RUN> m_runs;
  size_t m_last = 0;  // the run the previous glyph went into
  COLORREF m_color = 0;
  std::optional<QRegion> m_clip;
};
