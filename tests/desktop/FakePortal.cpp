// A stand-in for the desktop's settings portal, for tests on a private session bus. It owns
// org.freedesktop.portal.Desktop and answers org.freedesktop.appearance color-scheme with the
// number given as its first argument, after the milliseconds given as its second (a portal that is
// still starting), or, when the second is "held", only once a line "answer" comes in: a test then
// decides when the answer is late without counting on the machine's speed. Each line on standard
// input is a new number, announced with SettingChanged; "flood N" announces N numbers at once, 1
// and 2 by turns; "quit" or the end of input ends it. It prints "ready" once it owns the name.
#include <unistd.h>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QList>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>

namespace {

class FakeSettings : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
 public:
  static constexpr int kHeld = -1;  // answers only when told to

  FakeSettings(quint32 scheme, int delayMs) : scheme_(scheme), delayMs_(delayMs) {}

  // Sends the answers held back so far.
  void answerHeld() {
    for (const QDBusMessage& reply : held_) QDBusConnection::sessionBus().send(reply);
    held_.clear();
  }

  void setScheme(quint32 scheme) {
    scheme_ = scheme;
    emit SettingChanged(QStringLiteral("org.freedesktop.appearance"),
                        QStringLiteral("color-scheme"), QDBusVariant(scheme));
  }

 public slots:
  // The portal's old call answers the value's variant inside another variant.
  QDBusVariant Read(const QString& nameSpace, const QString& key, const QDBusMessage& message) {
    if (!isColorScheme(nameSpace, key)) return notFound(message);
    const QDBusVariant answer(QVariant::fromValue(QDBusVariant(scheme_)));
    if (delayMs_ == 0) return answer;
    message.setDelayedReply(true);
    if (delayMs_ == kHeld) {
      held_.append(message.createReply(QVariant::fromValue(answer)));
      return {};
    }
    QTimer::singleShot(delayMs_, this, [message, answer] {
      QDBusConnection::sessionBus().send(message.createReply(QVariant::fromValue(answer)));
    });
    return {};
  }
  QDBusVariant ReadOne(const QString& nameSpace, const QString& key, const QDBusMessage& message) {
    if (!isColorScheme(nameSpace, key)) return notFound(message);
    return QDBusVariant(scheme_);
  }

 signals:
  void SettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

 private:
  static bool isColorScheme(const QString& nameSpace, const QString& key) {
    return nameSpace == QStringLiteral("org.freedesktop.appearance") &&
           key == QStringLiteral("color-scheme");
  }
  QDBusVariant notFound(const QDBusMessage& message) {
    message.setDelayedReply(true);
    QDBusConnection::sessionBus().send(message.createErrorReply(
        QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("no such key")));
    return {};
  }

  quint32 scheme_;
  int delayMs_;
  QList<QDBusMessage> held_;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // SettingChanged carries one; Qt relays only signals whose argument types it knows.
  qRegisterMetaType<QDBusVariant>();
  const quint32 scheme = argc > 1 ? QString::fromLocal8Bit(argv[1]).toUInt() : 0;
  const QString delay = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
  const int delayMs =
      delay == QStringLiteral("held") ? FakeSettings::kHeld : qMax(0, delay.toInt());
  QDBusConnection bus = QDBusConnection::sessionBus();
  FakeSettings settings(scheme, delayMs);
  if (!bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &settings,
                          QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) ||
      !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
    std::fprintf(stderr, "fake portal: cannot register on the session bus: %s\n",
                 qPrintable(bus.lastError().message()));
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);

  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QByteArray pending;
  QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
    char chunk[256];
    const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (got <= 0) {
      app.quit();
      return;
    }
    pending.append(chunk, static_cast<qsizetype>(got));
    for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
      const QString command = QString::fromLocal8Bit(pending.left(end)).trimmed();
      pending.remove(0, end + 1);
      if (command == QStringLiteral("quit")) {
        app.quit();
        return;
      }
      if (command == QStringLiteral("answer")) {
        settings.answerHeld();
        continue;
      }
      if (command.startsWith(QStringLiteral("flood "))) {
        const int count = command.mid(6).toInt();
        for (int i = 0; i < count; ++i) settings.setScheme(i % 2 == 0 ? 1 : 2);
        continue;
      }
      bool isNumber = false;
      const quint32 next = command.toUInt(&isNumber);
      if (isNumber) settings.setScheme(next);
    }
  });
  return app.exec();
}

#include "FakePortal.moc"
