#pragma once
// The input method over Qt. A window attaches itself to get an input context; its
// inputMethodQuery answers from Query, so Qt's input method places the composition at the
// caret rectangle and in the font the editor set. Qt knows no open status and no properties of
// the input method: the context keeps them itself. A desktop input method starts each window
// closed; a change of the open status reaches it when the window next has the keyboard, and is
// tried again while the window keeps the keyboard until the input method has taken it. Keys
// typed meanwhile into a window the input method is to open for are held, for a while at most,
// and come in once it has taken the switch.

#include <QDeadlineTimer>
#include <QFont>
#include <QPointer>
#include <QRect>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>

#include "platform/InputMethod.h"
#include "platform/X11KeyHold.h"

class QObject;

class CQtInputMethod : public CInputMethod {
 public:
  static CQtInputMethod& Instance();

  // The handle the input-method calls know the window by.
  HWND Attach(QObject* pWindow);
  void Detach(HWND hWnd);
  // The answer to the window's inputMethodQuery, or an invalid value for a query it leaves to Qt.
  QVariant Query(HWND hWnd, int query) const;
  void SetProperty(DWORD index, DWORD value) { m_properties[index] = value; }
  // What switches the desktop input method for the focused window, answering whether it took;
  // tests put in their own.
  using SWITCH = std::function<void(bool bOpen, const std::function<void(bool bDone)>& done)>;
  void SetSwitch(SWITCH switchIme) { m_switch = std::move(switchIme); }
  // The keys held while a switch on is awaited; tests feed it and take what it lets go.
  CX11KeyHold& GetKeyHold() { return m_keyHold; }

  HIMC GetContext(HWND hWnd) override;
  BOOL ReleaseContext(HWND hWnd, HIMC hIMC) override;
  BOOL GetOpenStatus(HIMC hIMC) override;
  BOOL SetOpenStatus(HIMC hIMC, BOOL bOpen) override;
  BOOL SetCompositionWindow(HIMC hIMC, const COMPOSITIONFORM& form) override;
  BOOL SetCompositionFont(HIMC hIMC, const LOGFONTA& lf) override;
  HKL GetKeyboardLayout() override;
  DWORD GetProperty(HKL hKL, DWORD index) override;

 private:
  struct CONTEXT {
    QObject* pWindow = nullptr;
    BOOL bOpen = FALSE;
    // The open status waits for the window to have the keyboard and the input method to take it.
    bool bSwitchPending = false;
    bool bSwitching = false;  // an answer is awaited
    int nTries = 0;
    QDeadlineTimer holdKeysUntil;  // expired: keys are not held
    QRect rcCursor;
    QFont font;
  };

  CQtInputMethod();
  CONTEXT* Find(HIMC hIMC) const;
  // Asks Qt to query the window again when it has the focus.
  static void Notify(const CONTEXT& context, int queries);
  void WatchFocus();
  void SwitchSoon(QObject* pWindow);
  // A switch is sent again from the start: the keys typed until it takes are held.
  void StartSwitch(CONTEXT& context);
  bool HoldsKeys() const;
  void SwitchIfFocused(QObject* pWindow);
  void SwitchAnswered(QObject* pWindow, bool bOpen, bool bDone);

  std::map<HWND, std::unique_ptr<CONTEXT>> m_contexts;
  std::map<DWORD, DWORD> m_properties;
  SWITCH m_switch;
  CX11KeyHold m_keyHold{[this] { return HoldsKeys(); }};
  bool m_bWatchingFocus = false;
  bool m_bKeysFromDisplay = false;  // keys come from the X display, where they can be held
  QPointer<QObject> m_pFocus;  // the focus object last announced
};
