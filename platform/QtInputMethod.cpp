#include "platform/QtInputMethod.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/DesktopImeSwitch.h"
#include "platform/FaceSubstitution.h"

namespace {

// The desktop input method hears of a window's focus over its own connection, and of a new
// window's only after making it a context: until then the switch is tried again, a while apart.
constexpr int kSwitchDelayMs = 100;
// A desktop input method that never takes the window is not asked for ever.
constexpr int kMaxTries = 300;
// Keys wait for the switch no longer than this; it takes some tenths of a second.
constexpr int kHoldKeysMs = 2000;

// The one keyboard layout there is while Qt runs; its input method is Qt's.
HKL QtKeyboardLayout() {
  static char layout;
  return reinterpret_cast<HKL>(&layout);
}

QFont FontFromLogFont(const LOGFONTA& lf) {
  const FACE_RESOLUTION face = ResolveFace(std::string_view(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE)));
  QFont font(face.family);
  font.setPixelSize(std::max(1, std::abs(int(lf.lfHeight))));
  if (lf.lfWeight > 0) font.setWeight(lf.lfWeight >= 600 ? QFont::Bold : QFont::Normal);
  font.setItalic(lf.lfItalic != 0);
  return font;
}

}  // namespace

CQtInputMethod::CQtInputMethod() : m_switch(SwitchDesktopIme) {
  m_properties[IGP_PROPERTY] = IME_PROP_AT_CARET | IME_PROP_UNICODE;
  m_properties[IGP_UI] = 0;
}

CQtInputMethod& CQtInputMethod::Instance() {
  static CQtInputMethod instance;
  return instance;
}

HWND CQtInputMethod::Attach(QObject* pWindow) {
  auto hWnd = reinterpret_cast<HWND>(pWindow);
  auto context = std::make_unique<CONTEXT>();
  context->pWindow = pWindow;
  m_contexts[hWnd] = std::move(context);
  WatchFocus();
  return hWnd;
}

void CQtInputMethod::Detach(HWND hWnd) {
  m_contexts.erase(hWnd);
  if (!HoldsKeys()) m_keyHold.Release();
}

QVariant CQtInputMethod::Query(HWND hWnd, int query) const {
  auto it = m_contexts.find(hWnd);
  if (it == m_contexts.end()) return {};
  const CONTEXT& context = *it->second;
  switch (query) {
    case Qt::ImCursorRectangle: return context.rcCursor;
    case Qt::ImFont: return context.font;
    default: return {};
  }
}

CQtInputMethod::CONTEXT* CQtInputMethod::Find(HIMC hIMC) const {
  for (const auto& [hWnd, context] : m_contexts)
    if (reinterpret_cast<HIMC>(context.get()) == hIMC) return context.get();
  return nullptr;
}

void CQtInputMethod::Notify(const CONTEXT& context, int queries) {
  if (!QGuiApplication::instance() || QGuiApplication::focusObject() != context.pWindow) return;
  QGuiApplication::inputMethod()->update(Qt::InputMethodQueries(queries));
}

void CQtInputMethod::WatchFocus() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (m_bWatchingFocus || !app) return;
  m_pFocus = QGuiApplication::focusObject();
  QObject::connect(app, &QGuiApplication::focusObjectChanged, app, [this](QObject* pFocus) {
    // The same object announced again, as when the switch has the field focused again, is no
    // new arrival of the keyboard.
    if (pFocus == m_pFocus) return;
    m_pFocus = pFocus;
    auto it = m_contexts.find(reinterpret_cast<HWND>(pFocus));
    if (it != m_contexts.end() && it->second->bSwitchPending) StartSwitch(*it->second);
    if (!HoldsKeys()) m_keyHold.Release();
  });
  // Keys reach Qt's input method from the display; elsewhere there is nothing to hold.
  m_bKeysFromDisplay = QGuiApplication::platformName() == QLatin1String("xcb");
  if (m_bKeysFromDisplay) app->installNativeEventFilter(&m_keyHold);
  m_bWatchingFocus = true;
}

void CQtInputMethod::StartSwitch(CONTEXT& context) {
  context.nTries = 0;
  context.holdKeysUntil = QDeadlineTimer(context.bOpen ? kHoldKeysMs : 0);
  SwitchSoon(context.pWindow);
  // A switch whose answer does not come lets the keys go all the same. A coarse timer may fire
  // before the hold has run out, and then nothing would let them go.
  if (context.bOpen && m_bKeysFromDisplay)
    QTimer::singleShot(kHoldKeysMs, Qt::PreciseTimer, QCoreApplication::instance(), [this] {
      if (!HoldsKeys()) m_keyHold.Release();
    });
}

bool CQtInputMethod::HoldsKeys() const {
  if (!QGuiApplication::instance()) return false;
  auto it = m_contexts.find(reinterpret_cast<HWND>(QGuiApplication::focusObject()));
  if (it == m_contexts.end()) return false;
  const CONTEXT& context = *it->second;
  return context.bOpen && context.bSwitchPending && !context.holdKeysUntil.hasExpired();
}

void CQtInputMethod::SwitchSoon(QObject* pWindow) {
  QTimer::singleShot(kSwitchDelayMs, QCoreApplication::instance(), [this, pWindow] { SwitchIfFocused(pWindow); });
}

// The window may have lost the keyboard or gone meanwhile: then the switch waits on.
void CQtInputMethod::SwitchIfFocused(QObject* pWindow) {
  auto it = m_contexts.find(reinterpret_cast<HWND>(pWindow));
  if (it == m_contexts.end() || !it->second->bSwitchPending || it->second->bSwitching) return;
  if (QGuiApplication::focusObject() != pWindow) return;
  if (!m_switch) {
    it->second->bSwitchPending = false;
    m_keyHold.Release();
    return;
  }
  const bool bOpen = it->second->bOpen != 0;
  it->second->bSwitching = true;
  ++it->second->nTries;
  m_switch(bOpen, [this, pWindow, bOpen](bool bDone) { SwitchAnswered(pWindow, bOpen, bDone); });
}

// A switch that has not taken, or that a newer open status overtook, is sent again.
void CQtInputMethod::SwitchAnswered(QObject* pWindow, bool bOpen, bool bDone) {
  auto it = m_contexts.find(reinterpret_cast<HWND>(pWindow));
  if (it == m_contexts.end()) return;
  CONTEXT& context = *it->second;
  context.bSwitching = false;
  if (bDone && (context.bOpen != 0) == bOpen) context.bSwitchPending = false;
  if (!HoldsKeys()) m_keyHold.Release();
  if (context.bSwitchPending && context.nTries < kMaxTries) SwitchSoon(pWindow);
}

HIMC CQtInputMethod::GetContext(HWND hWnd) {
  auto it = m_contexts.find(hWnd);
  return it == m_contexts.end() ? nullptr : reinterpret_cast<HIMC>(it->second.get());
}

BOOL CQtInputMethod::ReleaseContext(HWND, HIMC hIMC) { return Find(hIMC) != nullptr; }

BOOL CQtInputMethod::GetOpenStatus(HIMC hIMC) {
  CONTEXT* context = Find(hIMC);
  return context && context->bOpen;
}

BOOL CQtInputMethod::SetOpenStatus(HIMC hIMC, BOOL bOpen) {
  CONTEXT* context = Find(hIMC);
  if (!context) return FALSE;
  context->bOpen = bOpen != 0;
  context->bSwitchPending = true;
  context->nTries = 0;
  if (QGuiApplication::instance() && QGuiApplication::focusObject() == context->pWindow) StartSwitch(*context);
  if (!HoldsKeys()) m_keyHold.Release();
  return TRUE;
}

BOOL CQtInputMethod::SetCompositionWindow(HIMC hIMC, const COMPOSITIONFORM& form) {
  CONTEXT* context = Find(hIMC);
  if (!context) return FALSE;
  const int height = std::max(1, context->font.pixelSize());
  context->rcCursor = QRect(form.ptCurrentPos.x, form.ptCurrentPos.y, 1, height);
  Notify(*context, Qt::ImCursorRectangle);
  return TRUE;
}

BOOL CQtInputMethod::SetCompositionFont(HIMC hIMC, const LOGFONTA& lf) {
  CONTEXT* context = Find(hIMC);
  if (!context) return FALSE;
  context->font = FontFromLogFont(lf);
  Notify(*context, Qt::ImFont | Qt::ImCursorRectangle);
  return TRUE;
}

HKL CQtInputMethod::GetKeyboardLayout() { return QGuiApplication::instance() ? QtKeyboardLayout() : nullptr; }

DWORD CQtInputMethod::GetProperty(HKL hKL, DWORD index) {
  if (hKL != QtKeyboardLayout()) return 0;
  auto it = m_properties.find(index);
  return it == m_properties.end() ? 0 : it->second;
}
