#include "desktop/DesktopAppearance.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#if defined(Q_OS_WIN)
#include <QAbstractNativeEventFilter>
#include <QSettings>
#include <cwchar>

#include <windows.h>
#endif

#if ZENSOMAT_HAVE_DBUS
#include <QDBusAbstractInterface>
#include <QDBusArgument>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#endif

#include "desktop/SessionBus.h"

namespace desktop {

namespace {

#if ZENSOMAT_HAVE_DBUS
const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");

// The portal's settings interface; declaring its signal here lets it be connected like any Qt
// signal.
class PortalSettings : public QDBusAbstractInterface {
  Q_OBJECT
 public:
  PortalSettings(const QDBusConnection& bus, QObject* parent)
      : QDBusAbstractInterface(kPortalService, kPortalPath, "org.freedesktop.portal.Settings", bus,
                               parent) {}

 signals:
  void SettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);
};

// Read answers a variant that holds the value's variant; SettingChanged gives the value's
// variant. Unwraps either and reads the number, if it is one.
std::optional<quint32> AppearanceNumber(QVariant value) {
  for (int depth = 0; depth < 3; ++depth) {
    if (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>()) {
      value = qvariant_cast<QDBusVariant>(value).variant();
    } else if (value.userType() == qMetaTypeId<QDBusArgument>()) {
      const QDBusArgument argument = qvariant_cast<QDBusArgument>(value);
      if (argument.currentType() != QDBusArgument::VariantType) return std::nullopt;
      value = qdbus_cast<QDBusVariant>(argument).variant();
    } else {
      break;
    }
  }
  if (value.userType() != QMetaType::UInt && value.userType() != QMetaType::Int) {
    return std::nullopt;
  }
  return value.toUInt();
}
#endif

}  // namespace

QPalette PlatformPalette() {
  if (!QCoreApplication::testAttribute(Qt::AA_SetPalette)) return QGuiApplication::palette();
  // A palette that sets no role is filled in entirely from the platform theme's; put in force
  // for a moment, it shows what the platform gives.
  const QPalette ours = QGuiApplication::palette();
  QPalette empty = ours;
  empty.setResolveMask(0);
  QGuiApplication::setPalette(empty);
  QPalette platform = QGuiApplication::palette();
  QGuiApplication::setPalette(ours);
  platform.setResolveMask(0);
  return platform;
}

std::optional<ColorScheme> WindowsAppMode() {
#if defined(Q_OS_WIN)
  const QSettings personalize(
      QStringLiteral(
          "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
      QSettings::NativeFormat);
  bool ok = false;
  const int light = personalize.value(QStringLiteral("AppsUseLightTheme")).toInt(&ok);
  if (!ok) return std::nullopt;
  return light == 0 ? ColorScheme::Dark : ColorScheme::Light;
#else
  return std::nullopt;
#endif
}

#if defined(Q_OS_WIN)
// Windows tells every top-level window of a new app mode with WM_SETTINGCHANGE for
// "ImmersiveColorSet". Qt 6.4 passes it on only to a palette it was told to darken; the message
// itself reaches the native event filters in any case.
class DesktopAppearance::AppModeFilter : public QAbstractNativeEventFilter {
 public:
  explicit AppModeFilter(DesktopAppearance* owner) : owner_(owner) {}

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "windows_generic_MSG" || message == nullptr) return false;
    const auto* msg = static_cast<const MSG*>(message);
    if (msg->message != WM_SETTINGCHANGE || msg->lParam == 0) return false;
    if (std::wcscmp(reinterpret_cast<const wchar_t*>(msg->lParam), L"ImmersiveColorSet") != 0) {
      return false;
    }
    // Every window gets it: one look at the registry is enough.
    if (!owner_->recheckQueued_) {
      owner_->recheckQueued_ = true;
      QTimer::singleShot(0, owner_, &DesktopAppearance::platformChanged);
    }
    return false;
  }

 private:
  DesktopAppearance* owner_;
};
#endif

bool LeavesAppModeAlone(const QString& platform) {
  const QString name = platform.section(QLatin1Char(':'), 0, 0);
  if (name.compare(QLatin1String("windows"), Qt::CaseInsensitive) != 0) return false;
  const QStringList options =
      platform.section(QLatin1Char(':'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
  // Qt reads the options in order; the last darkmode counts.
  bool alone = false;
  for (const QString& option : options) {
    if (option.startsWith(QLatin1String("darkmode=")))
      alone = option == QLatin1String("darkmode=0");
  }
  return alone;
}

DesktopAppearance::DesktopAppearance(QObject* parent, bool followAppMode)
    : QObject(parent), followsAppMode_(followAppMode) {
  interval_.setSingleShot(true);
  interval_.setInterval(kChangeInterval);
  connect(&interval_, &QTimer::timeout, this, &DesktopAppearance::intervalOver);
  platformPalette_ = PlatformPalette();
#if ZENSOMAT_HAVE_DBUS
  // Only a bus that runs already: connecting where none runs would make libdbus start one. The
  // start-up has made sure it answers, or has kept libdbus away from it.
  if (SessionBusAnnounced()) {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) bus_ = bus;
  }
  askPortal();
#endif
#if defined(Q_OS_WIN)
  if (followsAppMode_) systemPreference_ = WindowsAppMode();
  appModeFilter_ = std::make_unique<AppModeFilter>(this);
  qApp->installNativeEventFilter(appModeFilter_.get());
#endif
  qApp->installEventFilter(this);
  decide();
}

#if ZENSOMAT_HAVE_DBUS
DesktopAppearance::DesktopAppearance(const QDBusConnection& bus, QObject* parent)
    : QObject(parent) {
  interval_.setSingleShot(true);
  interval_.setInterval(kChangeInterval);
  connect(&interval_, &QTimer::timeout, this, &DesktopAppearance::intervalOver);
  platformPalette_ = PlatformPalette();
  if (bus.isConnected()) bus_ = bus;
  askPortal();
  qApp->installEventFilter(this);
  decide();
}
#endif

DesktopAppearance::~DesktopAppearance() = default;

#if ZENSOMAT_HAVE_DBUS
void DesktopAppearance::askPortal() {
  if (!bus_) return;
  // SettingChanged carries a variant; Qt relays a bus signal only once its types are known.
  qRegisterMetaType<QDBusVariant>();
  auto* settings = new PortalSettings(*bus_, this);
  connect(settings, &PortalSettings::SettingChanged, this,
          &DesktopAppearance::portalSettingChanged);
  portalAnswered_ = false;
  asked_.start();
  // Sent now, answered whenever: Qt's D-Bus thread receives the answer, the event loop hands it
  // over. A portal that never answers costs nothing but this watcher.
  auto* watcher = new QDBusPendingCallWatcher(
      settings->asyncCall(QStringLiteral("Read"), kAppearance, kColorScheme), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
    w->deleteLater();
    takeFirstAnswer(w->reply());
  });
}

void DesktopAppearance::takeFirstAnswer(const QDBusMessage& answer) {
  portalAnswered_ = true;
  if (waiting_) waiting_->quit();
  if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) return;
  const auto number = AppearanceNumber(answer.arguments().constFirst());
  if (!number) return;
  portalPreference_ = SchemeFromAppearanceSetting(*number);
  // Before the window is shown the answer simply decides; later it is a change like any other.
  if (waiting_) {
    decide();
  } else {
    decideSoon();
  }
}

void DesktopAppearance::portalSettingChanged(const QString& nameSpace, const QString& key,
                                             const QDBusVariant& value) {
  if (nameSpace != kAppearance || key != kColorScheme) return;
  const auto number = AppearanceNumber(value.variant());
  portalPreference_ = number ? SchemeFromAppearanceSetting(*number) : std::nullopt;
  decideSoon();
}
#endif

bool DesktopAppearance::awaitPortal(std::chrono::milliseconds wait) {
#if ZENSOMAT_HAVE_DBUS
  if (portalAnswered_) return true;
  const auto left = std::chrono::milliseconds(wait.count() - asked_.elapsed());
  if (left.count() > 0) {
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The answer is taken by the watcher's handler, which runs inside this loop and ends it.
    waiting_ = &loop;
    deadline.start(left);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    waiting_ = nullptr;
  }
#else
  Q_UNUSED(wait);
#endif
  return portalAnswered_;
}

void DesktopAppearance::decideSoon() {
  if (interval_.isActive()) {
    decisionWaiting_ = true;
    return;
  }
  decide();
  interval_.start();
}

void DesktopAppearance::intervalOver() {
  if (!decisionWaiting_) return;
  decisionWaiting_ = false;
  decide();
  interval_.start();
}

bool DesktopAppearance::eventFilter(QObject* watched, QEvent* event) {
  // A new platform theme reaches every window; one look at the platform's palette is enough.
  const bool themeChanged = event->type() == QEvent::ThemeChange && watched->isWindowType();
  const bool paletteChanged =
      event->type() == QEvent::ApplicationPaletteChange && watched == qApp && !applying_;
  if ((themeChanged || paletteChanged) && !recheckQueued_) {
    recheckQueued_ = true;
    QTimer::singleShot(0, this, &DesktopAppearance::platformChanged);
  }
  return QObject::eventFilter(watched, event);
}

void DesktopAppearance::platformChanged() {
  recheckQueued_ = false;
  applying_ = true;
  platformPalette_ = PlatformPalette();
  applying_ = false;
#if defined(Q_OS_WIN)
  if (followsAppMode_) systemPreference_ = WindowsAppMode();
#endif
  decide();
}

void DesktopAppearance::decide() {
  const ColorScheme chosen = ChooseColorScheme(
      portalPreference_ ? portalPreference_ : systemPreference_, platformPalette_);
  const bool changed = chosen != scheme_;
  scheme_ = chosen;
  // Whoever follows puts the scheme in force now; that palette change is no news from the desktop.
  applying_ = true;
  emit decided(chosen);
  applying_ = false;
  if (changed) emit schemeChanged(chosen);
}

}  // namespace desktop

#include "DesktopAppearance.moc"
