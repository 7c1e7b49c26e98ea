#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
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

}  // namespace
