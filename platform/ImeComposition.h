#pragma once
// The input method's composition as a window shows it at the caret: its text, its cursor and
// the formats the input method gives its segments (the segment being converted is marked apart
// from the rest). It is drawn in the caret's font along the line from the caret's leading
// corner, top to bottom in vertical writing.

#include <QInputMethodEvent>
#include <QRect>
#include <QString>
#include <QTextCharFormat>

#include <map>
#include <vector>

#include "platform/GdiTypes.h"
#include "platform/WinTypes.h"

class QPainter;

// Where a composition lies in client pixels.
struct COMPOSITION_LAYOUT {
  LOGFONTA lf{};
  bool bVertical = false;
  QRect box;
  // Distance along the line from the box's leading edge to each boundary of the text: the
  // runs' starts and ends, the cursor and the cell after it, the end.
  std::map<int, int> offsets;
};

class CImeComposition {
 public:
  // One format the input method gave a stretch of the text.
  struct RUN {
    int start = 0;
    int length = 0;
    QTextCharFormat format;
  };

  // Takes the composition of the event; its attributes are kept within the text.
  void Read(const QInputMethodEvent& event);
  void Clear();
  bool IsEmpty() const { return m_text.isEmpty(); }
  const QString& Text() const { return m_text; }
  int CursorPosition() const { return m_nCursor; }
  const std::vector<RUN>& Runs() const { return m_runs; }

  // Lays the text out in the font from the leading corner (client pixels): the top left in
  // horizontal writing, the top right in vertical. False without text or font.
  bool Measure(const LOGFONTA& lf, QPoint corner, bool bVertical, COMPOSITION_LAYOUT* pLayout) const;
  // From the box's corner to the cursor, along the line.
  QPoint CursorOffset(const COMPOSITION_LAYOUT& layout) const;
  // The character cell at the cursor, as thick as the line: where the input method opens its
  // candidates, beside the segment being converted.
  QRect CursorRect(const COMPOSITION_LAYOUT& layout) const;
  // On white: each run in its format, the text without one underlined.
  void Draw(QPainter& painter, const COMPOSITION_LAYOUT& layout) const;

 private:
  std::vector<int> Boundaries() const;
  int CursorCellEnd() const;
  // The format the runs give the stretch starting at index; false where none covers it.
  bool FormatAt(int index, QTextCharFormat* pFormat) const;

  QString m_text;
  int m_nCursor = 0;
  std::vector<RUN> m_runs;
};
