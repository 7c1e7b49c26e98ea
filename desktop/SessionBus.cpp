/*
 * Decides from environment variables whether a session bus is announced, tests it with a real
 * D-Bus handshake, and steers libdbus by rewriting DBUS_SESSION_BUS_ADDRESS. Everything rests on
 * ConnectingBusAddresses, which filters the address list for the announcement test, the rewriting
 * and the check alike. SessionBusCheck runs the handshake on its own thread against one deadline
 * fixed at construction, and the result comes back through a future. The rewriting works only if
 * it happens before libdbus reads the variable.
 */
#include "desktop/SessionBus.h"

#include <QList>
#include <QtGlobal>
#include <future>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <fcntl.h>
#include <cerrno>
#include <cstring>
#define ZENSOMAT_SESSION_BUS_CHECK 1
#endif

namespace desktop {

namespace {

// Once set, this also makes SessionBusAnnounced false: the address is not empty, so the socket is
// not looked for, and no connecting entry is left in it.
constexpr char kNoBus[] = "disabled:";  // libdbus knows no such transport: fails at once

// "unix:path=/run/bus" gives "unix"; an entry without a colon gives an empty name, which matches
// no transport.
QByteArray Transport(const QByteArray& entry) {
  const qsizetype colon = entry.indexOf(':');
  return colon < 0 ? QByteArray() : entry.left(colon).trimmed();
}

#if ZENSOMAT_SESSION_BUS_CHECK
using Clock = std::chrono::steady_clock;

// A key's value in one address entry, its %-escapes undone.
QByteArray AddressValue(const QByteArray& entry, const QByteArray& key) {
  for (const QByteArray& pair : entry.mid(entry.indexOf(':') + 1).split(',')) {
    // The '=' belongs to the match, so a longer key with the same beginning is passed over. With
    // key "path", "unix:path=/tmp/a%20b,guid=1" gives "/tmp/a b".
    if (pair.startsWith(key + '='))
      return QByteArray::fromPercentEncoding(pair.mid(key.size() + 1));
  }
  return {};
}

// Owns the descriptor, so that every early return of the handshake closes it; a copy would close
// it twice.
class Socket {
 public:
  explicit Socket(int descriptor) : descriptor_(descriptor) {}
  ~Socket() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int get() const { return descriptor_; }

 private:
  int descriptor_;
};

bool WaitFor(int socket, short events, Clock::time_point deadline) {
  for (;;) {
    // Counted anew on each round, so that interrupting signals cannot stretch the wait. Less than
    // a whole millisecond left rounds down to 0 and counts as expired.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd entry{socket, events, 0};
    const int ready = ::poll(&entry, 1, static_cast<int>(left.count()));
    if (ready > 0) return (entry.revents & events) != 0;
    if (ready < 0 && errno != EINTR) return false;
  }
}

bool SendAll(int socket, const char* data, std::size_t size, Clock::time_point deadline) {
  while (size > 0) {
    if (!WaitFor(socket, POLLOUT, deadline)) return false;
    // MSG_NOSIGNAL turns a connection closed by the bus into an error return; otherwise SIGPIPE
    // would end the program. A partial send goes round again with the rest.
    const ssize_t sent = ::send(socket, data, size, MSG_NOSIGNAL);
    if (sent < 0 && errno != EINTR && errno != EAGAIN) return false;
    if (sent > 0) {
      data += sent;
      size -= static_cast<std::size_t>(sent);
    }
  }
  return true;
}

// Reads until `done` says the bytes so far are enough.
bool Receive(int socket, QByteArray& received, Clock::time_point deadline,
             const std::function<bool(const QByteArray&)>& done) {
  while (!done(received)) {
    if (!WaitFor(socket, POLLIN, deadline)) return false;
    char buffer[256];
    const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
    if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) return false;
    if (got > 0) received.append(buffer, got);
  }
  return true;
}

// org.freedesktop.DBus.Hello, serial 1, little-endian, as every client sends it first.
constexpr char kHello[] =
    "l\x01\x00\x01\x00\x00\x00\x00\x01\x00\x00\x00\x6e\x00\x00\x00"
    "\x01\x01o\x00\x15\x00\x00\x00/org/freedesktop/DBus\x00\x00\x00"
    "\x06\x01s\x00\x14\x00\x00\x00org.freedesktop.DBus\x00\x00\x00\x00"
    "\x02\x01s\x00\x14\x00\x00\x00org.freedesktop.DBus\x00\x00\x00\x00"
    "\x03\x01s\x00\x05\x00\x00\x00Hello\x00\x00\x00";
// The fixed 16 bytes and 0x6e = 110 bytes of header fields make 126, padded to a multiple of 8:
// 128. Hello has no body.
static_assert(sizeof kHello - 1 == 128);

// One unix: entry: connects, authenticates as this user and says Hello, as libdbus does.
// Anything else than a timely answer counts as no bus there.
bool UnixBusAnswers(const QByteArray& entry, Clock::time_point deadline) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  QByteArray path = AddressValue(entry, "path");
  std::size_t offset = 0;
  if (path.isEmpty()) {
    path = AddressValue(entry, "abstract");
    if (path.isEmpty()) return false;
    offset = 1;  // an abstract name begins with a zero byte
  }
  // With >=, at least one zero byte of the cleared address stays behind the name, which ends a
  // path.
  if (offset + static_cast<std::size_t>(path.size()) >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path + offset, path.constData(), static_cast<std::size_t>(path.size()));
  const Socket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (socket.get() < 0) return false;
  // The exact length matters for an abstract name, where trailing zeros would count as part of it:
  // "bus" takes 1 + 3 bytes after the family.
  const auto length =
      static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
  if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), length) != 0) {
    if (errno != EINPROGRESS && errno != EAGAIN) return false;
    if (!WaitFor(socket.get(), POLLOUT, deadline)) return false;
    // A non-blocking connect that has become writable is finished, not necessarily successful;
    // SO_ERROR holds its outcome.
    int error = 0;
    socklen_t size = sizeof error;
    if (::getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) {
      return false;
    }
  }
  // EXTERNAL takes the decimal user id as hex of its ASCII digits: 1000 becomes "31303030". The
  // zero byte sent before AUTH is required by the protocol.
  const QByteArray uid = QByteArray::number(static_cast<qulonglong>(::getuid())).toHex();
  const QByteArray auth = QByteArray(1, '\0') + "AUTH EXTERNAL " + uid + "\r\n";
  if (!SendAll(socket.get(), auth.constData(), static_cast<std::size_t>(auth.size()), deadline)) {
    return false;
  }
  QByteArray line;
  if (!Receive(socket.get(), line, deadline,
               [](const QByteArray& got) { return got.contains("\r\n"); }) ||
      !line.startsWith("OK ")) {
    return false;
  }
  // The bus sends no reply to BEGIN, so Hello follows in the same write. The size is given because
  // the message contains zero bytes.
  const QByteArray begin = QByteArray("BEGIN\r\n") + QByteArray(kHello, sizeof kHello - 1);
  if (!SendAll(socket.get(), begin.constData(), static_cast<std::size_t>(begin.size()), deadline)) {
    return false;
  }
  QByteArray reply;
  // A message's fixed header: the byte order, then the type, 2 for a method's return.
  return Receive(socket.get(), reply, deadline,
                 [](const QByteArray& got) { return got.size() >= 2; }) &&
         reply.at(1) == 2;
}

// Like libdbus, the first entry that connects is the bus. Entries this check cannot try (tcp:)
// count as answering: they are rare and left to libdbus.
bool BusAnswers(const QByteArray& addresses, Clock::time_point deadline) {
  // Filtered first, because below any transport but unix counts as answering, and an autolaunch:
  // entry would too.
  for (const QByteArray& entry : ConnectingBusAddresses(addresses).split(';')) {
    if (entry.isEmpty()) continue;
    if (Transport(entry) != "unix") return true;
    if (UnixBusAnswers(entry, deadline)) return true;
    // All entries share the deadline: one that refuses at once leaves the next nearly all the
    // time, a silent one uses it up.
    if (Clock::now() >= deadline) return false;
  }
  return false;
}
#endif

}  // namespace

// "autolaunch:;unix:path=/run/bus" becomes "unix:path=/run/bus". Empty entries drop out too, and
// an empty result means there is nothing to connect to.
QByteArray ConnectingBusAddresses(const QByteArray& addresses) {
  QList<QByteArray> kept;
  for (const QByteArray& entry : addresses.split(';')) {
    const QByteArray transport = Transport(entry);
    if (transport == "unix" || transport == "tcp" || transport == "nonce-tcp") kept << entry;
  }
  return kept.join(';');
}

bool SessionBusAnnounced(const std::function<QByteArray(const char*)>& environment) {
  const QByteArray address = environment("DBUS_SESSION_BUS_ADDRESS");
  // A set address decides alone: "autolaunch:" gives false even where the runtime directory has a
  // bus socket.
  if (!address.isEmpty()) return !ConnectingBusAddresses(address).isEmpty();
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
  const QByteArray runtimeDirectory = environment("XDG_RUNTIME_DIR");
  if (runtimeDirectory.isEmpty()) return false;
  struct stat status {};
  const QByteArray socket = runtimeDirectory + "/bus";
  return ::stat(socket.constData(), &status) == 0 && S_ISSOCK(status.st_mode);
#else
  return false;
#endif
}

bool SessionBusAnnounced() {
  return SessionBusAnnounced([](const char* name) { return qgetenv(name); });
}

void KeepFromLaunchingSessionBus() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
  if (!SessionBusAnnounced()) {
    qputenv("DBUS_SESSION_BUS_ADDRESS", kNoBus);
    return;
  }
  const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
  const QByteArray connecting = ConnectingBusAddresses(address);
  // An empty address is left alone here: the bus was then announced by its socket, which libdbus
  // finds by itself.
  if (!address.isEmpty() && connecting != address) {
    qputenv("DBUS_SESSION_BUS_ADDRESS", connecting);
  }
#endif
}

// A future gives its value only once, so the first answer is kept here for later calls.
struct SessionBusCheck::Run {
  std::future<bool> answer;
  bool known = false;
  bool answered = false;
};

SessionBusCheck::SessionBusCheck(const QByteArray& address, std::chrono::milliseconds deadline)
    : run_(std::make_unique<Run>()) {
#if ZENSOMAT_SESSION_BUS_CHECK
  const auto until = Clock::now() + deadline;
  // Every step waits at most until the deadline, so the thread ends by then whatever the bus does.
  run_->answer =
      std::async(std::launch::async, [address, until] { return BusAnswers(address, until); });
#else
  Q_UNUSED(address);
  Q_UNUSED(deadline);
  run_->known = true;
  run_->answered = true;  // Qt's own transport there needs no check
#endif
}

namespace {

QByteArray AnnouncedAddress() {
  // With nothing announced the list is empty, and the check answers false without opening a
  // socket.
  if (!SessionBusAnnounced()) return {};
  const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
  if (!address.isEmpty()) return address;
  return "unix:path=" + qgetenv("XDG_RUNTIME_DIR") + "/bus";
}

}  // namespace

SessionBusCheck::SessionBusCheck() : SessionBusCheck(AnnouncedAddress()) {}

SessionBusCheck::~SessionBusCheck() {
  // The future is no longer valid once answered() has taken the result; otherwise this blocks for
  // what remains of the deadline.
  if (run_->answer.valid()) run_->answer.wait();
}

bool SessionBusCheck::answered() {
  if (!run_->known) {
    run_->answered = run_->answer.get();
    run_->known = true;
  }
  return run_->answered;
}

void SessionBusCheck::KeepFromSilentBus() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
  // The order spares the wait where no bus is announced.
  if (SessionBusAnnounced() && !answered()) qputenv("DBUS_SESSION_BUS_ADDRESS", kNoBus);
#endif
}

}  // namespace desktop
