#pragma once
// Within its scope the changes noted move the layout on but leave what a file of the sheet
// holds as it was: the texts of a question number and of the points, which they take from
// their place and their record as they are measured.
class CLayoutOnlyChange {
 public:
  CLayoutOnlyChange() { ++s_nDepth; }
  ~CLayoutOnlyChange() { --s_nDepth; }
  CLayoutOnlyChange(const CLayoutOnlyChange&) = delete;
  CLayoutOnlyChange& operator=(const CLayoutOnlyChange&) = delete;

  static bool IsActive() { return s_nDepth > 0; }

 private:
  static inline thread_local int s_nDepth = 0;
};
