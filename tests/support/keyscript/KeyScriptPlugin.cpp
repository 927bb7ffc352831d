// A plugin that a test loads into a server program it starts (QT_QPA_GENERIC_PLUGINS=keyscript):
// once the kunten view is shown, it plays the steps of QR_KEY_SCRIPT there, as a user at the
// keyboard would. Steps are separated by "|": "type:<text>" types the
// text, "key:<sequence>" presses a key sequence, "close" closes the view's window,
// "grow:<dx>x<dy>" makes that window larger, as its frame's handles would, "wait:<ms>" waits.

#include <QApplication>
#include <QGenericPlugin>
#include <QKeySequence>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {

class CKeyScript : public QObject {
 public:
  explicit CKeyScript(QStringList steps) : m_steps(std::move(steps)) {
    connect(&m_timer, &QTimer::timeout, this, [this] { Next(); });
    m_timer.start(50);
  }

 private:
  void Next() {
    QWidget* focus = View();
    if (!focus || m_steps.isEmpty()) return;
    // Keys reach the window's shortcuts once it is the active one.
    if (QApplication::activeWindow() != focus->window()) return focus->activateWindow();
    focus->setFocus();
    const QString step = m_steps.takeFirst();
    if (step.startsWith("type:")) {
      for (QChar c : step.mid(5)) {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(focus, &event);
      }
    } else if (step.startsWith("key:")) {
      const QKeyCombination key = QKeySequence(step.mid(4))[0];
      QTest::keyClick(focus, key.key(), key.keyboardModifiers());
    } else if (step == "close") {
      if (QWidget* window = focus->window()) window->close();
    } else if (step.startsWith("grow:")) {
      const QStringList d = step.mid(5).split('x');
      QWidget* window = focus->window();
      if (window && d.size() == 2) window->resize(window->size() + QSize(d[0].toInt(), d[1].toInt()));
    } else if (step.startsWith("wait:")) {
      m_timer.stop();
      QTimer::singleShot(step.mid(5).toInt(), this, [this] { m_timer.start(50); });
    }
  }

  static QWidget* View() {
    for (QWidget* widget : QApplication::allWidgets())
      if (widget->inherits("COrvikView") && widget->isVisible()) return widget;
    return nullptr;
  }

  QStringList m_steps;
  QTimer m_timer;
};

}  // namespace

class CKeyScriptPlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "keyscript.json")

 public:
  QObject* create(const QString&, const QString&) override {
    const QString script = qEnvironmentVariable("QR_KEY_SCRIPT");
    if (script.isEmpty() || !qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
    return new CKeyScript(script.split('|', Qt::SkipEmptyParts));
  }
};

#include "KeyScriptPlugin.moc"
