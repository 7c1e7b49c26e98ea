#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <map>
#include <string>

#include "desktop/SessionBus.h"

namespace {

// A runtime directory with "bus" as a listening socket, as the user's bus leaves it, or as a
// plain file, as nothing does.
class RuntimeDirectory {
 public:
  enum class Bus { None, Socket, File };

  explicit RuntimeDirectory(Bus bus) {
    const QByteArray path = QFile::encodeName(directory_.path()) + "/bus";
    if (bus == Bus::File) {
      QFile file(QFile::decodeName(path));
      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    } else if (bus == Bus::Socket) {
      socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      EXPECT_LT(static_cast<std::size_t>(path.size()), sizeof address.sun_path);
      std::copy(path.begin(), path.end(), address.sun_path);
      EXPECT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
  }
  ~RuntimeDirectory() {
    if (socket_ >= 0) ::close(socket_);
  }
  QByteArray path() const { return QFile::encodeName(directory_.path()); }

 private:
  QTemporaryDir directory_;
  int socket_ = -1;
};

struct BusCase {
  const char* name;
  const char* address;  // DBUS_SESSION_BUS_ADDRESS
  bool runtimeDirectorySet;
  RuntimeDirectory::Bus bus;
  bool announced;
};

const BusCase kCases[] = {
    // An address names the bus, whatever the runtime directory holds.
    {"address", "unix:path=/run/user/1000/bus", false, RuntimeDirectory::Bus::None, true},
    // One that starts a bus or runs a program announces none.
    {"autolaunch", "autolaunch:", true, RuntimeDirectory::Bus::Socket, false},
    {"unixexec", "unixexec:path=/bin/true", false, RuntimeDirectory::Bus::None, false},
    {"autolaunch after", "unix:path=/elsewhere;autolaunch:", false, RuntimeDirectory::Bus::None,
     true},
    {"address and socket", "unix:path=/elsewhere", true, RuntimeDirectory::Bus::Socket, true},
    // Without one, only the user's bus socket counts.
    {"socket", "", true, RuntimeDirectory::Bus::Socket, true},
    {"plain file", "", true, RuntimeDirectory::Bus::File, false},
    {"empty runtime directory", "", true, RuntimeDirectory::Bus::None, false},
    {"nothing", "", false, RuntimeDirectory::Bus::None, false},
};

TEST(SessionBusAnnounced, FindsARunningBusOnlyWhereLibdbusWould) {
  for (const BusCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const RuntimeDirectory runtime(c.bus);
    std::map<std::string, QByteArray> environment{{"DBUS_SESSION_BUS_ADDRESS", c.address}};
    if (c.runtimeDirectorySet) environment["XDG_RUNTIME_DIR"] = runtime.path();
    const auto lookUp = [&](const char* name) {
      const auto found = environment.find(name);
      return found == environment.end() ? QByteArray() : found->second;
    };
    EXPECT_EQ(desktop::SessionBusAnnounced(lookUp), c.announced);
  }
}

struct AddressCase {
  const char* address;
  const char* connecting;
};

const AddressCase kAddressCases[] = {
    {"unix:path=/run/user/1000/bus", "unix:path=/run/user/1000/bus"},
    {"unix:abstract=/tmp/dbus-x,guid=1", "unix:abstract=/tmp/dbus-x,guid=1"},
    {"tcp:host=localhost,port=1;nonce-tcp:host=h", "tcp:host=localhost,port=1;nonce-tcp:host=h"},
    {"autolaunch:", ""},
    {"autolaunch:scope=*user", ""},
    {"unixexec:path=/usr/bin/dbus-daemon,argv1=--session", ""},
    {"launchd:env=DBUS_LAUNCHD_SESSION_BUS_SOCKET", ""},
    {"unix:path=/a;autolaunch:;unix:path=/b", "unix:path=/a;unix:path=/b"},
    {"disabled:", ""},
    {"", ""},
};

TEST(ConnectingBusAddresses, KeepsOnlyWhatConnectsToARunningBus) {
  for (const AddressCase& c : kAddressCases) {
    EXPECT_EQ(desktop::ConnectingBusAddresses(c.address), QByteArray(c.connecting)) << c.address;
  }
}

// A socket that takes connections and never says a word: the kernel accepts them for it.
class SilentBus {
 public:
  SilentBus() {
    path_ = QFile::encodeName(directory_.path()) + "/bus";
    socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::copy(path_.begin(), path_.end(), address.sun_path);
    EXPECT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(socket_, 8), 0);
  }
  ~SilentBus() { ::close(socket_); }
  QByteArray address() const { return "unix:path=" + path_; }

 private:
  QTemporaryDir directory_;
  QByteArray path_;
  int socket_ = -1;
};

// A dbus-daemon of the test's own; Stop and Continue as SIGSTOP and SIGCONT do.
class Daemon {
 public:
  Daemon() {
    process_.start(QStringLiteral("dbus-daemon"),
                   {"--session", "--nofork", "--nosyslog", "--print-address=1"});
    if (process_.waitForStarted(5000) && process_.waitForReadyRead(5000)) {
      address_ = process_.readLine().trimmed();
    }
  }
  ~Daemon() {
    ::kill(static_cast<pid_t>(process_.processId()), SIGCONT);
    process_.terminate();
    if (!process_.waitForFinished(3000)) process_.kill();
  }
  QByteArray address() const { return address_; }
  void stop() { ::kill(static_cast<pid_t>(process_.processId()), SIGSTOP); }

 private:
  QProcess process_;
  QByteArray address_;
};

// Whether a bus answers, not how fast: a bus that answers is given all the time a loaded machine
// may need, and one that cannot answer is refused whatever the deadline. The deadline itself is
// the startup-faults check's to measure, on the real program.
TEST(SessionBusCheck, AnswersOnlyForABusThatAnswers) {
  using namespace std::chrono_literals;
  const auto tried = [](const QByteArray& address, std::chrono::milliseconds deadline) {
    desktop::SessionBusCheck check(address, deadline);
    return check.answered();
  };
  const auto ample = 30s;
  const auto deadline = desktop::SessionBusCheck::kDeadline;
  Daemon daemon;
  ASSERT_FALSE(daemon.address().isEmpty());
  EXPECT_TRUE(tried(daemon.address(), ample));
  EXPECT_TRUE(
      tried("unix:path=/nonexistent;" + daemon.address(), ample));  // the first that connects
  EXPECT_FALSE(tried(SilentBus().address(), deadline));
  EXPECT_FALSE(tried("unix:path=/nonexistent/bus", ample));
  EXPECT_FALSE(tried("autolaunch:", ample));
  daemon.stop();
  EXPECT_FALSE(tried(daemon.address(), deadline));
}

}  // namespace
