#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <cstddef>
#include <string>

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
    {{"--help"}, 0, "Usage: ", ""},
    {{"-platform", "offscreen", "--frobnicate"}, 2, "", "zensomat: Unknown option 'frobnicate'.\n"},
    {{"-stylesheet"}, 2, "", "zensomat: Missing value after '-stylesheet'.\n"},
    {{"-platformtheme", "none", "-platformpluginpath"},
     2,
     "",
     "zensomat: Missing value after '-platformpluginpath'.\n"},
    {{"-style"}, 2, "", "zensomat: Missing value after '-style'.\n"},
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
    // Qt's own complaints, such as about XDG_RUNTIME_DIR, are not the program's.
    program.setEnvironment(QProcess::systemEnvironment()
                           << QStringLiteral("QT_LOGGING_RULES=*=false"));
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

}  // namespace
