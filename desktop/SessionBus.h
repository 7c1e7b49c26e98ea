// Qt's D-Bus library asks libdbus for the session bus, and libdbus starts one of its own
// (dbus-launch, a file under ~/.dbus, daemons that outlive the program) where none runs. The
// program keeps state nowhere, so where no session bus runs it goes without one: accessibility and
// the desktop's settings are then not available, as with any program on such a desktop.
#pragma once

#include <QByteArray>
#include <functional>

namespace desktop {

// Whether libdbus would find a running session bus without starting one: an address in
// DBUS_SESSION_BUS_ADDRESS, or the user's bus socket $XDG_RUNTIME_DIR/bus.
bool SessionBusAnnounced(const std::function<QByteArray(const char*)>& environment);
// The same for this process's environment.
bool SessionBusAnnounced();

// Before the application object: where no session bus is announced, gives libdbus an address that
// fails at once instead of its default, which launches a bus.
void KeepFromLaunchingSessionBus();

}  // namespace desktop
