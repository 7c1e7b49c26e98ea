#include "app/PlatformStart.h"

#include "app/CommandLine.h"

#include <QMessageLogContext>
#include <cstdio>
#include <cstdlib>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

PlatformStart* current = nullptr;

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
QtMessageHandler beforeQuiet = nullptr;

// Qt says that it found no runtime directory and could make none at the paths named above: what the
// program asked for, so not worth a line on the terminal at every start.
void QuietAboutRuntimeDirectory(QtMsgType type, const QMessageLogContext& context,
                                const QString& message) {
  if (type != QtFatalMsg && message.startsWith(QLatin1String("QStandardPaths: ")) &&
      (message.contains(QLatin1String("XDG_RUNTIME_DIR")) ||
       message.contains(QLatin1String("runtime directory")))) {
    return;
  }
  if (beforeQuiet) {
    beforeQuiet(type, context, message);
  } else {
    qt_message_output(type, context, message);
  }
}
#endif

}  // namespace

bool UsableRuntimeDirectory(const QByteArray& path) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
  struct stat status {};
  return !path.isEmpty() && ::lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
         status.st_uid == ::geteuid() && (status.st_mode & 07777) == 0700;
#else
  Q_UNUSED(path);
  return true;
#endif
}

void KeepQtFromMakingRuntimeDirectory() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
  const QByteArray runtimeDirectory = qgetenv("XDG_RUNTIME_DIR");
  if (UsableRuntimeDirectory(runtimeDirectory)) return;
  // mkdir of /dev/null fails (it exists), and of /dev/null/runtime-$USER too (no directory).
  if (!runtimeDirectory.isEmpty()) qputenv("XDG_RUNTIME_DIR", "/dev/null");
  qputenv("TMPDIR", "/dev/null");
  beforeQuiet = qInstallMessageHandler(&QuietAboutRuntimeDirectory);
#endif
}

PlatformStart::PlatformStart(QString program, QString refusal)
    : program_(std::move(program)), refusal_(std::move(refusal)) {
  current = this;
  previous_ = qInstallMessageHandler(&PlatformStart::Receive);
}

PlatformStart::~PlatformStart() {
  qInstallMessageHandler(previous_);
  current = nullptr;
  for (const Held& held : held_) {
    const QByteArray category = held.category.toUtf8();
    // No category stays none: the default message pattern would print an empty one as ": ".
    const QMessageLogContext context(nullptr, 0, nullptr,
                                     category.isEmpty() ? nullptr : category.constData());
    if (previous_) {
      previous_(held.type, context, held.message);
    } else {
      qt_message_output(held.type, context, held.message);
    }
  }
}

QString PlatformStart::Complaint(const QString& program, const QString& reason) {
  return QStringLiteral("%1: Ohne Anzeige kein Fenster: %2\n")
      .arg(program, reason.section(QLatin1Char('\n'), 0, 0).simplified());
}

void PlatformStart::Receive(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
  if (type != QtFatalMsg) {
    current->held_.push_back({type, QString::fromUtf8(context.category), message});
    return;
  }
  // The platform plugin's own words say what is missing ("could not connect to display");
  // Qt's fatal message only that no plugin started.
  QString reason = message;
  for (const Held& held : current->held_) {
    if (held.category.startsWith(QStringLiteral("qt.qpa"))) {
      reason = held.message;
      break;
    }
  }
  const QString said = current->refusal_ + Complaint(current->program_, reason);
  std::fputs(said.toLocal8Bit().constData(), stderr);
  std::fflush(stderr);
  // Qt is half started; nothing of ours needs tidying up yet.
  std::_Exit(current->refusal_.isEmpty() ? kExitNoDisplay : kExitUsage);
}
