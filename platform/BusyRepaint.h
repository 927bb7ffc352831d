#pragma once
// Long waits for another process block the user-interface thread without running its event
// loop (a queued command could free what the wait works on). A window that asks the user to
// wait installs its repainting here for its lifetime, and such waits run it between slices,
// so that the window stays drawn.

#include <functional>

class CBusyRepaint {
 public:
  explicit CBusyRepaint(std::function<void()> repaint);
  ~CBusyRepaint();
  CBusyRepaint(const CBusyRepaint&) = delete;
  CBusyRepaint& operator=(const CBusyRepaint&) = delete;

  // The longest a wait blocks before it repaints.
  static constexpr int kSliceMs = 200;
  // The slice of the remaining time (-1: no limit) to block for: at least 1 ms, at most kSliceMs.
  static int Slice(long long nRemainingMs);
  // Repaints what the innermost living instance installed; nothing when there is none.
  static void Run();

 private:
  std::function<void()> m_repaint;
  CBusyRepaint* m_pOuter;
};
