#include "platform/DesktopImeSwitch.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>
#include <QWindow>

namespace {

const QString kService = QStringLiteral("org.fcitx.Fcitx5");
const QString kPath = QStringLiteral("/controller");
const QString kInterface = QStringLiteral("org.fcitx.Fcitx.Controller1");
// The answers of State: the field it switches is inactive or active.
constexpr int kInactive = 1;
constexpr int kActive = 2;

QDBusMessage Call(const QString& method) {
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
  call.setAutoStartService(false);
  return call;
}

// Calls the method and hands its reply to then, on the event loop.
void CallThen(const QDBusConnection& bus, const QString& method, std::function<void(const QDBusMessage&)> then) {
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(Call(method)), QCoreApplication::instance());
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, then = std::move(then)] {
    watcher->deleteLater();
    then(watcher->reply());
  });
}

// How fcitx5 holds the program's input fields, from its debug listing, which has a line per
// field: "  IC [...] program:<name> frontend:... focus:1".
enum class FIELDS { None, Unfocused, Focused };

FIELDS ProgramFields(const QString& listing, const QString& program) {
  const QString name = QStringLiteral(" program:") + program + QStringLiteral(" frontend:");
  FIELDS fields = FIELDS::None;
  for (const QString& line : listing.split(QLatin1Char('\n'))) {
    const QString field = line.trimmed();
    if (!field.startsWith(QLatin1String("IC [")) || !field.contains(name)) continue;
    if (field.endsWith(QLatin1String(" focus:1"))) return FIELDS::Focused;
    fields = FIELDS::Unfocused;
  }
  return fields;
}

// Has Qt's input context take the focused window's field in again, as on a change of focus.
// fcitx5's Qt frontend focuses a new window's field and then files it under the display by a
// separate message; when fcitx5 reads that message last, it takes the field's focus away, and
// the frontend sends it again only on the next change of focus or key.
void FocusFieldAgain() {
  QWindow* window = QGuiApplication::focusWindow();
  if (window && window->focusObject()) emit window->focusObjectChanged(window->focusObject());
}

QString FirstString(const QDBusMessage& reply) {
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
  return reply.arguments().front().toString();
}

}  // namespace

void SwitchDesktopIme(bool bOpen, const IME_SWITCH_DONE& done) {
  if (!qEnvironmentVariable("QT_IM_MODULE").startsWith(QLatin1String("fcitx"))) {
    done(true);
    return;
  }
  // Not reached without the desktop input method: the bus library is loaded only for it.
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    done(true);
    return;
  }
  SwitchFcitxIme(bus, QFileInfo(QCoreApplication::applicationFilePath()).fileName(), bOpen, done);
}

// fcitx5 not yet on the bus, or not yet showing the field focused: asked again later.
void SwitchFcitxIme(const QDBusConnection& bus, const QString& program, bool bOpen, const IME_SWITCH_DONE& done) {
  CallThen(bus, QStringLiteral("DebugInfo"), [bus, program, bOpen, done](const QDBusMessage& listing) {
    const FIELDS fields = ProgramFields(FirstString(listing), program);
    if (fields == FIELDS::Unfocused) FocusFieldAgain();
    if (fields != FIELDS::Focused) return done(false);
    CallThen(bus, bOpen ? QStringLiteral("Activate") : QStringLiteral("Deactivate"),
             [bus, bOpen, done](const QDBusMessage&) {
               CallThen(bus, QStringLiteral("State"), [bOpen, done](const QDBusMessage& state) {
                 const bool bValid = state.type() == QDBusMessage::ReplyMessage && !state.arguments().isEmpty();
                 done(bValid && state.arguments().front().toInt() == (bOpen ? kActive : kInactive));
               });
             });
  });
}
