#include "app/DisplaySettings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <map>
#include <string>

#include "app/PlatformStart.h"
#include "tests/app/ProgramOutput.h"

namespace {

struct SettingCase {
  const char* name;  // the variable, or "" for a command line alone
  const char* value;
  QStringList arguments;
  bool usable;
};

const SettingCase kSettingCases[] = {
    {"", "", {}, true},
    {"QT_SCALE_FACTOR", "1.5", {}, true},
    {"QT_SCALE_FACTOR", "0.25", {}, true},
    {"QT_SCALE_FACTOR", "8", {}, true},
    {"QT_SCALE_FACTOR", "0", {}, false},
    {"QT_SCALE_FACTOR", "0.2", {}, false},
    {"QT_SCALE_FACTOR", "-1", {}, false},
    {"QT_SCALE_FACTOR", "nan", {}, false},
    {"QT_SCALE_FACTOR", "inf", {}, false},
    {"QT_SCALE_FACTOR", "1e9", {}, false},
    {"QT_SCALE_FACTOR", "zwei", {}, false},
    {"QT_SCREEN_SCALE_FACTORS", "1;2", {}, true},
    {"QT_SCREEN_SCALE_FACTORS", "DP-1=1.25;HDMI-1=2;", {}, true},
    {"QT_SCREEN_SCALE_FACTORS", "junk", {}, false},
    {"QT_SCREEN_SCALE_FACTORS", "DP-1=2;HDMI-1=1e9", {}, false},
    {"QT_FONT_DPI", "144", {}, true},
    {"QT_FONT_DPI", "1e9", {}, false},
    {"QT_FONT_DPI", "0", {}, false},
    {"QT_FONT_DPI", "100000", {}, false},
    {"", "", {"-qwindowgeometry", "800x600+10+10"}, true},
    {"", "", {"-geometry", "=640x480"}, true},
    {"", "", {"-qwindowgeometry", "99999999x99999999"}, false},
    {"", "", {"--qwindowgeometry", "100x100+99999999+0"}, false},
    {"", "", {"-geometry", "20000x10"}, false},
    // A geometry Qt cannot read it ignores, and so does the check.
    {"", "", {"-qwindowgeometry", "groß"}, true},
    // The word after another option is no geometry.
    {"", "", {"-qwindowtitle", "99999999x99999999"}, true},
};

TEST(UnusableDisplaySetting, RefusesScalesAndGeometriesOutOfRange) {
  for (const SettingCase& c : kSettingCases) {
    SCOPED_TRACE(std::string(c.name) + "=" + c.value + " " +
                 c.arguments.join(QLatin1Char(' ')).toStdString());
    const auto lookUp = [&](const char* name) {
      return std::string(name) == c.name ? QByteArray(c.value) : QByteArray();
    };
    const auto complaint = UnusableDisplaySetting(QStringLiteral("zensomat"), c.arguments, lookUp);
    EXPECT_EQ(!complaint.has_value(), c.usable);
    if (complaint) {
      EXPECT_TRUE(complaint->startsWith(QStringLiteral("zensomat: "))) << complaint->toStdString();
      EXPECT_EQ(complaint->count(QLatin1Char('\n')), 1) << "one line";
      EXPECT_TRUE(complaint->endsWith(QLatin1Char('\n')));
    }
  }
}

// The real program, where nothing it could show a window on is left: it ends at once with its
// status and one line, before any platform is asked.
struct ProgramCase {
  std::map<QString, QString> environment;  // an empty value takes the variable away
  QStringList arguments;
  int status;
  const char* err;  // how the line begins
};

const ProgramCase kProgramCases[] = {
    {{{"QT_SCALE_FACTOR", "0"}}, {}, 2, "zensomat: QT_SCALE_FACTOR=0 "},
    {{{"QT_SCALE_FACTOR", "nan"}}, {}, 2, "zensomat: QT_SCALE_FACTOR=nan "},
    {{{"QT_SCALE_FACTOR", "1e9"}}, {}, 2, "zensomat: QT_SCALE_FACTOR=1e9 "},
    {{{"QT_FONT_DPI", "1e9"}}, {}, 2, "zensomat: QT_FONT_DPI=1e9 "},
    {{{"QT_SCREEN_SCALE_FACTORS", "junk"}}, {}, 2, "zensomat: QT_SCREEN_SCALE_FACTORS=junk "},
    {{}, {"-qwindowgeometry", "99999999x99999999"}, 2, "zensomat: Fenstergröße '99999999x"},
    // No display: Qt's own reason, in one line, and no abort.
    {{{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}},
     {},
     kExitNoDisplay,
#if defined(Q_OS_WIN)
     // Windows has no X11 plugin to ask for, so Qt's reason is that it found none.
     "zensomat: Ohne Anzeige kein Fenster: Could not find the Qt platform plugin"},
#else
     "zensomat: Ohne Anzeige kein Fenster: could not connect to display"},
#endif
};

TEST(ProgramDisplaySettings, EndsWithItsStatusAndOneLine) {
  for (const ProgramCase& c : kProgramCases) {
    SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString() + " " + c.err);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : c.environment) {
      if (value.isEmpty()) {
        environment.remove(name);
      } else {
        environment.insert(name, value);
      }
    }
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(ZENSOMAT_PROGRAM), c.arguments);
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), c.status);
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_TRUE(err.startsWith(QString::fromStdString(app_testing::AsWritten(c.err))))
        << err.toStdString();
    EXPECT_EQ(err.count(QLatin1Char('\n')), 1) << err.toStdString();
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
  }
}

TEST(PlatformStart, SaysWhyInOneLine) {
  EXPECT_EQ(PlatformStart::Complaint(QStringLiteral("zensomat"),
                                     QStringLiteral("could not connect to display \n\nmore")),
            "zensomat: Ohne Anzeige kein Fenster: could not connect to display\n");
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
// Only a directory Qt would take as it is counts; for any other Qt would make one.
TEST(UsableRuntimeDirectory, TakesOnlyAPrivateDirectory) {
  QTemporaryDir directory;
  ASSERT_TRUE(directory.isValid());
  const QByteArray path = QFile::encodeName(directory.path());
  ASSERT_TRUE(QFile::setPermissions(directory.path(),
                                    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  EXPECT_TRUE(UsableRuntimeDirectory(path));
  EXPECT_FALSE(UsableRuntimeDirectory(path + "/missing"));
  EXPECT_FALSE(UsableRuntimeDirectory(""));
  EXPECT_FALSE(UsableRuntimeDirectory("/dev/null"));
  ASSERT_TRUE(QFile::setPermissions(directory.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                          QFile::ExeOwner | QFile::ReadOther |
                                                          QFile::ExeOther));
  EXPECT_FALSE(UsableRuntimeDirectory(path));
}
#endif

}  // namespace
