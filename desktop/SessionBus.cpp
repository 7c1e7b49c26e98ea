#include "desktop/SessionBus.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <sys/stat.h>
#endif

namespace desktop {

bool SessionBusAnnounced(const std::function<QByteArray(const char*)>& environment) {
  if (!environment("DBUS_SESSION_BUS_ADDRESS").isEmpty()) return true;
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
  if (SessionBusAnnounced()) return;
  // libdbus knows no transport of this name, so connecting fails without a process or a file.
  qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
#endif
}

}  // namespace desktop
