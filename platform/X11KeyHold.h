#pragma once
// Holds the keys typed on the X display while asked to, before Qt or its input method sees
// them, and sends them back to their windows when let go: then they come in as if typed then,
// through the input method as it is by that time. Keys typed before the desktop input method is
// switched on would otherwise go in as typed, letters in place of kana.

#include <QAbstractNativeEventFilter>
#include <QByteArray>

#include <functional>
#include <vector>

class CX11KeyHold : public QAbstractNativeEventFilter {
 public:
  // One X key event as the display sent it, 32 bytes.
  using SEND = std::function<void(const QByteArray& event)>;
  explicit CX11KeyHold(std::function<bool()> shouldHold);

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
  // Sends the keys held, in the order they came.
  void Release();
  bool IsHolding() const { return !m_held.empty(); }
  // Tests put in their own; the display's X connection is the default.
  void SetSender(SEND send) { m_send = std::move(send); }

 private:
  std::function<bool()> m_fnShouldHold;
  SEND m_send;
  std::vector<QByteArray> m_held;
};
