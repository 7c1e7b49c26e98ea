// The command line, read as Qt programs read it. Qt's own options (-style, -platform, ...) are
// taken out by the application object; whatever it leaves must be ours.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

struct CommandLineAnswer {
  enum class Action { Run, ShowHelp, ShowHelpWithQtOptions, ShowVersion, Refuse };
  Action action = Action::Run;
  // The help, the version line or the one-line complaint, each ending in '\n'; the help with Qt's
  // options only Qt itself prints.
  QString text;
  // A refusal that no option of Qt's platform plugins can turn into a run.
  bool final = false;
};

// Exit statuses: as the shell's own commands have them.
inline constexpr int kExitUsage = 2;

// The name the program's messages begin with: the file name it was started by.
QString ProgramName(int argc, char** argv);

// The arguments including the program's name first. Help and version win over anything else.
CommandLineAnswer ReadCommandLine(const QStringList& arguments);

// Before the application object: answers --help and --version, which need no display, and says
// with which status to end. Everything else waits for the application object; a complaint that
// may yet be an option of a platform plugin goes to `pendingRefusal`.
std::optional<int> AnswerInformationOptions(int argc, char** argv,
                                            QString* pendingRefusal = nullptr);

// The platform Qt is to start, as the application object will read it: the last -platform (or
// --platform) and its value, else QT_QPA_PLATFORM; empty where neither names one. Before the
// application object, which takes the option out.
QString RequestedPlatform(int argc, char** argv);

// After the application object took its own options: refuses anything left over.
std::optional<int> RefuseLeftoverArguments(const QStringList& arguments);
