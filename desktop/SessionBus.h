// Qt's D-Bus library asks libdbus for the session bus, and libdbus starts one of its own
// (dbus-launch, a file under ~/.dbus, daemons that outlive the program) where none runs, or where
// the address asks it to (autolaunch:, or unixexec: which runs a program). The program keeps
// state nowhere, so it connects only to a bus that runs already, and only to one that answers:
// Qt asks the bus on the main thread without a deadline, so a bus that does not answer would keep
// the window from ever appearing. Without a bus, accessibility and the desktop's settings are not
// available, as with any program on such a desktop.
#pragma once

#include <QByteArray>
#include <chrono>
#include <functional>
#include <memory>

namespace desktop {

// The entries of a bus address list that connect to a running bus (unix:, tcp:, nonce-tcp:), in
// their order; the others (autolaunch:, unixexec:, launchd:, ...) start something.
QByteArray ConnectingBusAddresses(const QByteArray& addresses);

// Whether libdbus would find a running session bus without starting one: a connecting address in
// DBUS_SESSION_BUS_ADDRESS, or, without an address, the user's bus socket $XDG_RUNTIME_DIR/bus.
bool SessionBusAnnounced(const std::function<QByteArray(const char*)>& environment);
// The same for this process's environment.
bool SessionBusAnnounced();

// Before the application object: keeps only the connecting entries of the address, and where no
// bus is announced gives libdbus an address that fails at once instead of its default.
void KeepFromLaunchingSessionBus();

// Asks the announced session bus, on a thread of its own, whether it answers: the
// authentication and the first call every client makes (Hello), each within the deadline.
class SessionBusCheck {
 public:
  // How long a bus may take to answer both; a running bus takes about a millisecond.
  static constexpr std::chrono::milliseconds kDeadline{150};

  // Starts asking at `address` (a bus address list, as in DBUS_SESSION_BUS_ADDRESS).
  explicit SessionBusCheck(const QByteArray& address,
                           std::chrono::milliseconds deadline = kDeadline);
  // Starts asking the bus this process's environment announces, if any.
  SessionBusCheck();
  ~SessionBusCheck();
  SessionBusCheck(const SessionBusCheck&) = delete;
  SessionBusCheck& operator=(const SessionBusCheck&) = delete;

  // Waits for the answer, at most until the deadline that began with the check.
  bool answered();

  // Where the bus did not answer in time: keeps libdbus, and so Qt, away from it for this run.
  void KeepFromSilentBus();

 private:
  struct Run;
  std::unique_ptr<Run> run_;
};

}  // namespace desktop
