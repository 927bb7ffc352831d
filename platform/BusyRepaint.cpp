/*
 * Keeps the living repaint hooks as a stack linked through m_pOuter, with g_pInnermost at its top.
 */
#include "platform/BusyRepaint.h"

#include <algorithm>
#include <utility>

namespace {

CBusyRepaint* g_pInnermost = nullptr;

}  // namespace

CBusyRepaint::CBusyRepaint(std::function<void()> repaint) : m_repaint(std::move(repaint)), m_pOuter(g_pInnermost) {
  g_pInnermost = this;
}

// Restores the outer hook, so instances have to be destroyed in the reverse order of their
// construction.
CBusyRepaint::~CBusyRepaint() { g_pInnermost = m_pOuter; }

int CBusyRepaint::Slice(long long nRemainingMs) {
  // A deadline that never expires reports -1.
  if (nRemainingMs < 0) return kSliceMs;
  return int(std::clamp<long long>(nRemainingMs, 1, kSliceMs));
}

void CBusyRepaint::Run() {
  if (g_pInnermost && g_pInnermost->m_repaint) g_pInnermost->m_repaint();
}
