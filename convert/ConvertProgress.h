#pragma once
// What a conversion's builder may do with the progress it shows: set the bar's range, move
// it, and repaint at once (the conversion does not return to the event loop).

class CConvertProgress {
 public:
  virtual ~CConvertProgress() = default;
  virtual void SetRange32(int nLower, int nUpper) = 0;
  virtual void SetPos(int nPos) = 0;
  virtual void Repaint() = 0;
};
