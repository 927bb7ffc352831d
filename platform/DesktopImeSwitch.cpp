#include "platform/DesktopImeSwitch.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>

void SwitchDesktopIme(bool bOpen) {
  if (!qEnvironmentVariable("QT_IM_MODULE").startsWith(QLatin1String("fcitx"))) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.fcitx.Fcitx5"), QStringLiteral("/controller"), QStringLiteral("org.fcitx.Fcitx.Controller1"),
      bOpen ? QStringLiteral("Activate") : QStringLiteral("Deactivate"));
  call.setAutoStartService(false);
  bus.send(call);
}
