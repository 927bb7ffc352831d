#pragma once
// Runs the event loop until the condition holds or the time runs out: whether it holds.

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <functional>

inline bool WaitFor(const std::function<bool()>& condition, int nMilliseconds) {
  QDeadlineTimer deadline(nMilliseconds);
  while (!condition() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return condition();
}
