// The platform plugin's start: where it cannot start (no display, no plugin), Qt ends the process
// with an abort after several lines of explanation. The program ends instead with one line and
// exit status 1, as a command does that cannot do its work.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <vector>

inline constexpr int kExitNoDisplay = 1;

// Qt makes the runtime directory where XDG_RUNTIME_DIR names none that is usable: the one named,
// or else $TMPDIR/runtime-$USER. The program writes nothing, so it then names paths where no
// directory can be made (Qt says so and goes without one). The program makes no temporary files,
// so the temporary directory it gives up is none it uses. Before the application object.
void KeepQtFromMakingRuntimeDirectory();
// Whether `path` is a runtime directory Qt takes as it is: a directory of this user's alone.
bool UsableRuntimeDirectory(const QByteArray& path);

// Held while the application object is being made: Qt's messages are kept back meanwhile, and
// handed on when the platform started; a fatal one ends the process as said above.
class PlatformStart {
 public:
  // `refusal`: a complaint about the command line that waited for the platform, said first where
  // the platform cannot start (the command line is then the first thing to mend).
  explicit PlatformStart(QString program, QString refusal = {});
  ~PlatformStart();
  PlatformStart(const PlatformStart&) = delete;
  PlatformStart& operator=(const PlatformStart&) = delete;

  // The one line said when the platform cannot start, from the first line of `reason`: the
  // platform plugin's first message, or Qt's fatal one where the plugin said nothing.
  static QString Complaint(const QString& program, const QString& reason);

 private:
  static void Receive(QtMsgType type, const QMessageLogContext& context, const QString& message);

  struct Held {
    QtMsgType type;
    QString category;
    QString message;
  };
  QString program_;
  QString refusal_;
  QtMessageHandler previous_;
  std::vector<Held> held_;
};
