#pragma once

#include <QString>

// Where the patch's message boxes go: real boxes in the program, a recorder in the tests.
class CPatchMessageSink {
 public:
  enum Kind { QUESTION, INFORMATION, WARNING };

  virtual ~CPatchMessageSink() = default;
  // A question offers OK and Cancel and answers true for OK; the others have OK only.
  virtual bool Show(const QString& text, const QString& caption, Kind kind) = 0;
};
