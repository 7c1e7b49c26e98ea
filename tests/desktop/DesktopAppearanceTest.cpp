#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusConnection>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <utility>

#include "desktop/DesktopAppearance.h"
#include "desktop/Integration.h"
#include "desktop/Looks.h"
#include "tests/ResidentMemory.h"
#include "ui/TLabel.h"

namespace {

using desktop::ColorScheme;
using testing_support::ResidentBytes;
using namespace std::chrono_literals;

// Waits that only end a test that has already failed: an answer that is sure to come is waited for
// this long, so a loaded machine is slow but never wrong. What the program itself waits is the
// startup-faults check's to measure, on the real program.
constexpr auto kSureToCome = 30s;
constexpr int kSureToComeMs = 30000;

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

  // Starts the fake portal answering `scheme` after `delay` (milliseconds, or "held" for an
  // answer that waits for tellPortal("answer")); true once it owns its name.
  bool startPortal(int scheme, const QString& delay = QStringLiteral("0")) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    portal_.setProcessEnvironment(environment);
    portal_.setProgram(QStringLiteral(ZENSOMAT_FAKE_PORTAL));
    portal_.setArguments({QString::number(scheme), delay});
    portal_.start();
    return portal_.waitForStarted(kSureToComeMs) && portal_.waitForReadyRead(kSureToComeMs) &&
           portal_.readLine().trimmed() == "ready";
  }
  // The desktop changes its mind.
  void tellPortal(int scheme) { tellPortal(QByteArray::number(scheme)); }
  void tellPortal(const QByteArray& line) {
    portal_.write(line + '\n');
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
    EXPECT_TRUE(appearance.awaitPortal(kSureToCome));
    EXPECT_EQ(appearance.scheme(), c.scheme) << "color-scheme " << c.setting;
    EXPECT_EQ(appearance.portalPreference(), desktop::SchemeFromAppearanceSetting(c.setting));
    EXPECT_EQ(desktop::AppliedColorScheme(), c.scheme);
    EXPECT_EQ(ShownTextColor(), desktop::PaletteFor(c.scheme).color(QPalette::WindowText));
    bus_.stopPortal();
  }
}

TEST_F(DesktopAppearanceTest, NoPortalOnTheBusLeavesThePlatformsLook) {
  desktop::DesktopAppearance appearance(bus_.bus());
  // Nobody owns the portal's name: the bus says so, and that answer, not the end of the wait, ends
  // the waiting.
  EXPECT_TRUE(appearance.awaitPortal(kSureToCome));
  EXPECT_TRUE(appearance.portalAnswered());
  EXPECT_EQ(appearance.portalPreference(), std::nullopt);
  EXPECT_EQ(appearance.scheme(), ColorScheme::Light);
}

TEST_F(DesktopAppearanceTest, SwitchesLiveWhenTheDesktopDoes) {
  ASSERT_TRUE(bus_.startPortal(2));
  desktop::DesktopAppearance appearance(bus_.bus());
  desktop::FollowAppearance(appearance);
  ASSERT_TRUE(appearance.awaitPortal(kSureToCome));
  QSignalSpy changes(&appearance, &desktop::DesktopAppearance::schemeChanged);
  ASSERT_EQ(appearance.scheme(), ColorScheme::Light);

  bus_.tellPortal(1);
  ASSERT_TRUE(changes.wait(kSureToComeMs));
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(appearance.scheme(), ColorScheme::Dark);
  EXPECT_EQ(ShownTextColor(), desktop::DarkPalette().color(QPalette::WindowText));

  // The same answer again changes nothing.
  bus_.tellPortal(1);
  QTest::qWait(200);
  EXPECT_EQ(changes.count(), 1);

  bus_.tellPortal(0);  // no preference: the platform's light palette
  ASSERT_TRUE(changes.wait(kSureToComeMs));
  EXPECT_EQ(changes.count(), 2);
  EXPECT_EQ(appearance.scheme(), ColorScheme::Light);
  EXPECT_EQ(ShownTextColor(), QColor(Qt::black));
}

// A portal that is still starting: the start stops waiting for it, and its answer then switches
// the look once, as a change on the desktop does. The portal holds its answer until told, so the
// answer is late however fast or slow the machine is.
TEST_F(DesktopAppearanceTest, LateAnswerSwitchesOnce) {
  ASSERT_TRUE(bus_.startPortal(1, QStringLiteral("held")));
  desktop::DesktopAppearance appearance(bus_.bus());
  desktop::FollowAppearance(appearance);
  QSignalSpy changes(&appearance, &desktop::DesktopAppearance::schemeChanged);
  EXPECT_FALSE(appearance.awaitPortal());
  EXPECT_FALSE(appearance.portalAnswered());
  EXPECT_EQ(appearance.scheme(), ColorScheme::Light);
  EXPECT_EQ(changes.count(), 0);

  bus_.tellPortal(QByteArrayLiteral("answer"));
  ASSERT_TRUE(changes.wait(kSureToComeMs));
  EXPECT_TRUE(appearance.portalAnswered());
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(appearance.scheme(), ColorScheme::Dark);
  EXPECT_EQ(desktop::AppliedColorScheme(), ColorScheme::Dark);
  QTest::qWait(2 * desktop::DesktopAppearance::kChangeInterval.count());
  EXPECT_EQ(changes.count(), 1);
}

// Twenty thousand changes at once, dark and light by turns: the look is put in force at most once
// an interval, the last change wins, and nothing piles up. Counted, not timed: how long the event
// loop stalls meanwhile is the startup-faults check's to measure, on the real program.
TEST_F(DesktopAppearanceTest, FloodOfChangesIsCoalesced) {
  ASSERT_TRUE(bus_.startPortal(2));
  desktop::DesktopAppearance appearance(bus_.bus());
  desktop::FollowAppearance(appearance);
  ASSERT_TRUE(appearance.awaitPortal(kSureToCome));
  QSignalSpy changes(&appearance, &desktop::DesktopAppearance::schemeChanged);
  QSignalSpy decisions(&appearance, &desktop::DesktopAppearance::decided);
  const long before = ResidentBytes();

  // The intervals that end while the flood comes in: at most one look can be put in force in each,
  // and one more at the first change.
  int intervals = 0;
  QTimer beat;
  beat.setInterval(desktop::DesktopAppearance::kChangeInterval);
  QObject::connect(&beat, &QTimer::timeout, [&] { ++intervals; });
  constexpr int kFlood = 20001;
  bus_.tellPortal(QByteArray("flood ") + QByteArray::number(kFlood));  // ends on 1, dark
  beat.start();
  // Until the flood is through: dark, and no decision for two intervals.
  int seen = -1;
  int quietIntervals = 0;
  while (intervals < kSureToComeMs / desktop::DesktopAppearance::kChangeInterval.count()) {
    const int counted = intervals;
    QTest::qWait(static_cast<int>(desktop::DesktopAppearance::kChangeInterval.count()));
    if (intervals == counted) continue;
    if (decisions.count() != seen) {
      seen = static_cast<int>(decisions.count());
      quietIntervals = 0;
    } else if (appearance.scheme() == ColorScheme::Dark && ++quietIntervals >= 2) {
      break;
    }
  }
  EXPECT_EQ(appearance.scheme(), ColorScheme::Dark);
  EXPECT_EQ(desktop::AppliedColorScheme(), ColorScheme::Dark);
  // Each decision puts a look in force; twenty thousand changes make at most one an interval (a
  // quarter more for timers that Qt lets fire a little early or late, and the first change).
  EXPECT_LE(decisions.count(), intervals + intervals / 4 + 3)
      << "over " << intervals << " intervals";
  EXPECT_LT(decisions.count(), kFlood / 10);
  EXPECT_LE(changes.count(), decisions.count());
  if (before > 0) {
    EXPECT_LT(ResidentBytes() - before, 16L << 20);
  }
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

// Only darkmode=0 given to Qt's windows platform leaves the app mode alone; the other modes and
// other platforms keep following it.
TEST(LeavesAppModeAlone, OnlyDarkmode0OfTheWindowsPlatform) {
  const std::pair<const char*, bool> cases[] = {
      {"windows:darkmode=0", true},
      {"Windows:fontengine=gdi,darkmode=0", true},
      {"windows:darkmode=2,darkmode=0", true},  // the last one counts, as Qt reads them
      {"windows:darkmode=0,darkmode=1", false},
      {"windows:darkmode=1", false},
      {"windows:darkmode=2", false},
      {"windows:darkmode=00", false},
      {"windows", false},
      {"", false},
      {"xcb:darkmode=0", false},
      {"offscreen", false},
  };
  for (const auto& [platform, alone] : cases) {
    SCOPED_TRACE(platform);
    EXPECT_EQ(desktop::LeavesAppModeAlone(QString::fromLatin1(platform)), alone);
  }
}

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
