#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "tests/app/ProgramOutput.h"

namespace {

using Action = CommandLineAnswer::Action;

struct ReadCase {
  QStringList arguments;  // after the program's name
  Action action;
  const char* text;  // a part the answer's text must hold
};

const ReadCase kReadCases[] = {
    // Nothing to do but run.
    {{}, Action::Run, ""},
    // Help and version, also among options only Qt knows.
    {{"--help"}, Action::ShowHelp, "--version"},
    {{"-h"}, Action::ShowHelp, "Notenskala"},
    {{"--help-all"}, Action::ShowHelpWithQtOptions, ""},
    {{"--version"}, Action::ShowVersion, "Zensomat "},
    {{"-v"}, Action::ShowVersion, "Zensomat "},
    {{"-style", "fusion", "--version"}, Action::ShowVersion, "Zensomat "},
    {{"--bogus", "--help"}, Action::ShowHelp, "--help"},
    // What is neither ours nor was taken by Qt.
    // Qt's own messages, in German like everything the program says.
    {{"--bogus"}, Action::Refuse, "zensomat: Unbekannte Option 'bogus'."},
    {{"-x", "-y"}, Action::Refuse, "zensomat: Unbekannte Optionen: x, y."},
    {{"noten.txt"}, Action::Refuse, "zensomat: Unerwartetes Argument 'noten.txt'."},
    // Qt's own options are single-dash words, never letters: none holds our -h or -v.
    {{"-stylesheet", "a.qss"}, Action::Run, ""},
    {{"-platformtheme", "gtk3"}, Action::Run, ""},
    {{"-platformpluginpath", "/opt/qt"}, Action::Run, ""},
    {{"-reverse"}, Action::Run, ""},
    {{"-visual", "0x21"}, Action::Run, ""},
    {{"--style=fusion", "-widgetcount"}, Action::Run, ""},
    {{"-style", "-v"}, Action::Run, ""},  // -v is the style's name here, as Qt takes it
    {{"-reverse", "-v"}, Action::ShowVersion, "Zensomat "},
    // One of them without its value, as the last word.
    {{"-style"}, Action::Refuse, "zensomat: "},
    {{"-stylesheet"}, Action::Refuse, "'-stylesheet'"},
    {{"-reverse", "--platformtheme"}, Action::Refuse, "'--platformtheme'"},
};

// A missing value is refused before the application object, which would leave the option behind
// and need a display first; an unknown option waits for it, as it may be a platform plugin's.
TEST(ReadCommandLine, RefusesAMissingValueWithoutWaitingForQt) {
  const auto read = [](QStringList arguments) {
    return ReadCommandLine(QStringList{QStringLiteral("zensomat")} + arguments);
  };
  EXPECT_TRUE(read({"-style"}).final);
  EXPECT_TRUE(read({"-qwindowgeometry"}).final);
  EXPECT_FALSE(read({"--bogus"}).final);
  EXPECT_FALSE(read({"-reverse", "noten.txt"}).final);
}

// The platform as the application object will take it: the last option, else the variable.
TEST(RequestedPlatform, LastOptionThenVariable) {
  struct Case {
    std::vector<const char*> arguments;  // after the program's name
    const char* variable;                // QT_QPA_PLATFORM, or none
    const char* platform;
  };
  const Case cases[] = {
      {{}, nullptr, ""},
      {{}, "windows:darkmode=0", "windows:darkmode=0"},
      {{"-platform", "windows:darkmode=0"}, "windows:darkmode=2", "windows:darkmode=0"},
      {{"--platform", "offscreen"}, nullptr, "offscreen"},
      {{"-platform", "xcb", "-platform", "windows:darkmode=0"}, nullptr, "windows:darkmode=0"},
      {{"-platform"}, "xcb", "xcb"},  // no value: refused later, Qt keeps the variable
  };
  const QByteArray saved = qgetenv("QT_QPA_PLATFORM");
  const bool had = qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.platform);
    if (c.variable != nullptr) {
      qputenv("QT_QPA_PLATFORM", c.variable);
    } else {
      qunsetenv("QT_QPA_PLATFORM");
    }
    std::vector<char*> argv{const_cast<char*>("zensomat")};
    for (const char* argument : c.arguments) argv.push_back(const_cast<char*>(argument));
    argv.push_back(nullptr);
    EXPECT_EQ(RequestedPlatform(static_cast<int>(argv.size()) - 1, argv.data()),
              QString::fromLatin1(c.platform));
  }
  if (had) {
    qputenv("QT_QPA_PLATFORM", saved);
  } else {
    qunsetenv("QT_QPA_PLATFORM");
  }
}

TEST(ReadCommandLine, AnswersEachCommandLine) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
    const CommandLineAnswer answer =
        ReadCommandLine(QStringList{QStringLiteral("/usr/bin/zensomat")} + c.arguments);
    EXPECT_EQ(answer.action, c.action);
    EXPECT_NE(answer.text.indexOf(QString::fromUtf8(c.text)), -1) << answer.text.toStdString();
    if (answer.action == Action::Refuse || answer.action == Action::ShowVersion) {
      EXPECT_EQ(answer.text.count(QLatin1Char('\n')), 1) << "one line";
      EXPECT_TRUE(answer.text.endsWith(QLatin1Char('\n')));
    }
  }
}

// The real program: what it prints and how it ends. The offscreen platform, one of Qt's own
// options, must pass through untouched; help and version need no platform at all.
struct ProgramCase {
  QStringList arguments;
  int status;
  const char* out;
  const char* err;
};

const ProgramCase kProgramCases[] = {
    {{"--version"}, 0, "Zensomat " ZENSOMAT_PROJECT_VERSION "\n", ""},
    {{"-platform", "nonesuch", "-v"}, 0, "Zensomat " ZENSOMAT_PROJECT_VERSION "\n", ""},
    // Qt's parser's words too are German, whatever the locale.
    {{"--help"}, 0, "Aufruf: ", ""},
    {{"-platform", "offscreen", "--frobnicate"},
     2,
     "",
     "zensomat: Unbekannte Option 'frobnicate'.\n"},
    {{"-stylesheet"}, 2, "", "zensomat: Nach '-stylesheet' fehlt der Wert.\n"},
    {{"-platformtheme", "none", "-platformpluginpath"},
     2,
     "",
     "zensomat: Nach '-platformpluginpath' fehlt der Wert.\n"},
    {{"-style"}, 2, "", "zensomat: Nach '-style' fehlt der Wert.\n"},
    // Our flags take no value.
    {{"--version=3"}, 2, "", "zensomat: Wert unerwartet nach '--version'.\n"},
    {{"--help=all"}, 2, "", "zensomat: Wert unerwartet nach '--help'.\n"},
    {{"-reverse", "--version"}, 0, "Zensomat " ZENSOMAT_PROJECT_VERSION "\n", ""},
    {{"-visual", "0x21", "-stylesheet", "a.qss", "-v"}, 0, "Zensomat ", ""},
    {{"-platform", "offscreen", "-style", "fusion", "extra"},
     2,
     "",
     "zensomat: Unerwartetes Argument 'extra'.\n"},
};

using app_testing::AsWritten;

TEST(ProgramCommandLine, PrintsAndEndsWithItsStatus) {
  for (const ProgramCase& c : kProgramCases) {
    SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
    QProcess program;
    // An English locale: the program's words stay German.
    program.setEnvironment(QProcess::systemEnvironment()
                           << QStringLiteral("QT_LOGGING_RULES=*=false")
                           << QStringLiteral("LC_ALL=C.UTF-8"));
    program.start(QStringLiteral(ZENSOMAT_PROGRAM), c.arguments);
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), c.status);
    const std::string out = program.readAllStandardOutput().toStdString();
    const std::string err = program.readAllStandardError().toStdString();
    const std::string expectedOut = AsWritten(c.out);
    EXPECT_EQ(out.substr(0, expectedOut.size()), expectedOut);
    EXPECT_EQ(err, AsWritten(c.err));
  }
}

#if !defined(Q_OS_WIN)
// Started as from a bare terminal: no runtime directory, no display, no logging rules. What the
// program itself causes (Qt's runtime directory notes) stays off the terminal, a wrong command line
// is named before the missing display, and a long argument is quoted cut. (Windows has neither
// runtime directories nor a start without a display.)
TEST(ProgramCommandLine, SaysOnlyWhatMatters) {
  const QString longArgument(100000, QLatin1Char('y'));
  struct Case {
    QStringList arguments;
    int status;
    std::string err;  // the start of it; all of it where `whole`
    bool whole;
  };
  const Case cases[] = {
      {{"-platform", "offscreen", "extra"}, 2, "zensomat: Unerwartetes Argument 'extra'.\n", true},
      {{"--bogus"},
       2,
       "zensomat: Unbekannte Option 'bogus'.\nzensomat: Ohne Anzeige kein Fenster: ",
       false},
      {{"-platform", "offscreen", longArgument, longArgument},
       2,
       "zensomat: Unerwartetes Argument '" + std::string(40, 'y') + "\u2026'.\n",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).left(80).toStdString());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"XDG_RUNTIME_DIR", "QT_LOGGING_RULES", "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
      environment.remove(QString::fromLatin1(name));
    }
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(ZENSOMAT_PROGRAM), c.arguments);
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitCode(), c.status);
    const std::string err = program.readAllStandardError().toStdString();
    if (c.whole) {
      EXPECT_EQ(err, c.err);
    } else {
      EXPECT_EQ(err.substr(0, c.err.size()), c.err);
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
    }
  }
}
#endif

}  // namespace
