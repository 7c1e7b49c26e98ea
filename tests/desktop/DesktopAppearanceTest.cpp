#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "desktop/DesktopAppearance.h"
#include "desktop/Integration.h"
#include "desktop/Looks.h"
#include "ui/TLabel.h"

namespace {

using desktop::ColorScheme;

// A session bus of the test's own, started and stopped with it, and the fake portal on it.
class PrivateBus {
 public:
  PrivateBus() {
    // The session bus's settings without its service directories: a bus that started the
    // machine's own portal on the first call (xdg-desktop-portal, where it is installed) would
    // test that portal, not the program.
    QFile config(configDir_.filePath(QStringLiteral("bus.conf")));
    if (!config.open(QIODevice::WriteOnly)) return;
    config.write(
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig><type>session</type><keep_umask/><listen>unix:tmpdir=/tmp</listen>"
        "<auth>EXTERNAL</auth><policy context=\"default\">"
        "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
        "<allow own=\"*\"/></policy></busconfig>\n");
    config.close();
    daemon_.setProgram(QStringLiteral("dbus-daemon"));
    daemon_.setArguments(
        {"--config-file=" + config.fileName(), "--nofork", "--nosyslog", "--print-address=1"});
    daemon_.start();
    if (!daemon_.waitForStarted(5000) || !daemon_.waitForReadyRead(5000)) return;
    address_ = QString::fromLocal8Bit(daemon_.readLine()).trimmed();
    static int serial = 0;
    name_ = QStringLiteral("zensomat-test-%1").arg(++serial);
    bus_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address_, name_));
  }
  ~PrivateBus() {
    stopPortal();
    bus_.reset();
    QDBusConnection::disconnectFromBus(name_);
    daemon_.terminate();
    if (!daemon_.waitForFinished(3000)) daemon_.kill();
  }

  bool connected() const { return bus_ && bus_->isConnected(); }
  const QDBusConnection& bus() const { return *bus_; }

  // Starts the fake portal answering `scheme`; true once it owns its name.
  bool startPortal(int scheme) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    portal_.setProcessEnvironment(environment);
    portal_.setProgram(QStringLiteral(ZENSOMAT_FAKE_PORTAL));
    portal_.setArguments({QString::number(scheme)});
    portal_.start();
    return portal_.waitForStarted(5000) && portal_.waitForReadyRead(5000) &&
           portal_.readLine().trimmed() == "ready";
  }
  // The desktop changes its mind.
  void tellPortal(int scheme) {
    portal_.write(QByteArray::number(scheme) + '\n');
    portal_.waitForBytesWritten(1000);
  }
  void stopPortal() {
    if (portal_.state() == QProcess::NotRunning) return;
    portal_.write("quit\n");
    portal_.closeWriteChannel();
    if (!portal_.waitForFinished(3000)) portal_.kill();
  }

 private:
  QTemporaryDir configDir_;
  QProcess daemon_;
  QProcess portal_;
  QString address_;
  QString name_;
  std::unique_ptr<QDBusConnection> bus_;
};

class DesktopAppearanceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(bus_.connected()) << "no private session bus"; }
  // The light look back for every other test.
  void TearDown() override { desktop::ApplyColorScheme(ColorScheme::Light); }

  PrivateBus bus_;
};

QColor ShownTextColor() {
  ui::TLabel label(QStringLiteral("Punktetabelle"));
  return label.palette().color(QPalette::WindowText);
}

TEST_F(DesktopAppearanceTest, PortalAnswerDecides) {
  struct Case {
    int setting;
    ColorScheme scheme;
  };
  // The offscreen platform's palette is light, so "no preference" is light too.
  for (const Case c :
       {Case{1, ColorScheme::Dark}, Case{2, ColorScheme::Light}, Case{0, ColorScheme::Light}}) {
    ASSERT_TRUE(bus_.startPortal(c.setting));
    desktop::DesktopAppearance appearance(bus_.bus());
    desktop::FollowAppearance(appearance);
    EXPECT_EQ(appearance.scheme(), c.scheme) << "color-scheme " << c.setting;
    EXPECT_EQ(appearance.portalPreference(), desktop::SchemeFromAppearanceSetting(c.setting));
    EXPECT_EQ(desktop::AppliedColorScheme(), c.scheme);
    EXPECT_EQ(ShownTextColor(), desktop::PaletteFor(c.scheme).color(QPalette::WindowText));
    bus_.stopPortal();
  }
}

TEST_F(DesktopAppearanceTest, NoPortalOnTheBusLeavesThePlatformsLook) {
  QElapsedTimer clock;
  clock.start();
  const desktop::DesktopAppearance appearance(bus_.bus());
  // Nobody owns the portal's name: the bus says so at once, there is no waiting for a timeout.
  EXPECT_LT(clock.elapsed(), desktop::DesktopAppearance::kPortalTimeoutMs);
  EXPECT_EQ(appearance.portalPreference(), std::nullopt);
  EXPECT_EQ(appearance.scheme(), ColorScheme::Light);
}

TEST_F(DesktopAppearanceTest, SwitchesLiveWhenTheDesktopDoes) {
  ASSERT_TRUE(bus_.startPortal(2));
  desktop::DesktopAppearance appearance(bus_.bus());
  desktop::FollowAppearance(appearance);
  QSignalSpy changes(&appearance, &desktop::DesktopAppearance::schemeChanged);
  ASSERT_EQ(appearance.scheme(), ColorScheme::Light);

  bus_.tellPortal(1);
  ASSERT_TRUE(changes.wait(3000));
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(appearance.scheme(), ColorScheme::Dark);
  EXPECT_EQ(ShownTextColor(), desktop::DarkPalette().color(QPalette::WindowText));

  // The same answer again changes nothing.
  bus_.tellPortal(1);
  QTest::qWait(200);
  EXPECT_EQ(changes.count(), 1);

  bus_.tellPortal(0);  // no preference: the platform's light palette
  ASSERT_TRUE(changes.wait(3000));
  EXPECT_EQ(changes.count(), 2);
  EXPECT_EQ(appearance.scheme(), ColorScheme::Light);
  EXPECT_EQ(ShownTextColor(), QColor(Qt::black));
}

// --- Without a session bus

class EnvironmentGuard {
 public:
  explicit EnvironmentGuard(const char* name)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), value_(qgetenv(name)) {}
  ~EnvironmentGuard() {
    if (had_) {
      qputenv(name_, value_);
    } else {
      qunsetenv(name_);
    }
  }

 private:
  const char* name_;
  bool had_;
  QByteArray value_;
};

TEST(SessionBus, WithoutOneThePlatformDecides) {
  const EnvironmentGuard address("DBUS_SESSION_BUS_ADDRESS");
  const EnvironmentGuard runtime("XDG_RUNTIME_DIR");
  qunsetenv("DBUS_SESSION_BUS_ADDRESS");
  qunsetenv("XDG_RUNTIME_DIR");
  const desktop::DesktopAppearance appearance;
  EXPECT_EQ(appearance.portalPreference(), std::nullopt);
  EXPECT_EQ(appearance.scheme(), ColorScheme::Light);
}

}  // namespace
