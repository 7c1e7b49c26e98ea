#include <gtest/gtest.h>

#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <string>

#include "app/Startup.h"

namespace {

std::string Hex(char16_t a, char16_t b) {
  return QStringLiteral("%1 %2")
      .arg(static_cast<int>(a), 4, 16, QLatin1Char('0'))
      .arg(static_cast<int>(b), 4, 16, QLatin1Char('0'))
      .toStdString();
}

// Locale names as they come from LANG and LC_*; Qt needs no glibc locale for them.
struct LocaleCase {
  const char* name;
  char16_t decimal;
  char16_t thousand;
};

const LocaleCase kLocales[] = {
    {"de_DE.UTF-8", u',', u'.'},
    {"en_US.UTF-8", u'.', u','},
    {"de_CH.UTF-8", u'.', u'\u2019'},  // a typographic apostrophe, one UTF-16 unit
    {"fr_FR.UTF-8", u',', u'\u202f'},  // a narrow no-break space
    {"C", u'.', u','},
};

TEST(NumberSeparatorsOf, TakesTheFirstUnitOfEachSeparator) {
  for (const LocaleCase& c : kLocales) {
    SCOPED_TRACE(c.name);
    const NumberSeparators s = NumberSeparatorsOf(QLocale(QString::fromLatin1(c.name)));
    EXPECT_EQ(Hex(s.decimal, s.thousand), Hex(c.decimal, c.thousand));
  }
}

// The program's own start-up in a fresh process: which variable wins is Qt's reading of the
// environment, as the program sees it.
struct EnvironmentCase {
  const char* lang;
  const char* lcNumeric;
  const char* lcAll;
  char16_t decimal;
  char16_t thousand;
};

const EnvironmentCase kEnvironments[] = {
    {"de_DE.UTF-8", "", "", u',', u'.'},
    {"en_US.UTF-8", "", "", u'.', u','},
    {"en_US.UTF-8", "de_DE.UTF-8", "", u',', u'.'},
    {"de_DE.UTF-8", "de_DE.UTF-8", "en_US.UTF-8", u'.', u','},
    {"C", "", "", u'.', u','},
};

TEST(StartNumberEnvironment, ReadsTheSeparatorsFromTheEnvironment) {
  for (const EnvironmentCase& c : kEnvironments) {
    SCOPED_TRACE(std::string(c.lang) + " / " + c.lcNumeric + " / " + c.lcAll);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const std::pair<const char*, const char*> variables[] = {
        {"LANG", c.lang}, {"LC_NUMERIC", c.lcNumeric}, {"LC_ALL", c.lcAll}};
    for (const auto& [name, value] : variables) {
      if (*value)
        env.insert(QString::fromLatin1(name), QString::fromLatin1(value));
      else
        env.remove(QString::fromLatin1(name));
    }
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(ZENSOMAT_SEPARATOR_PROBE), {});
    ASSERT_TRUE(probe.waitForFinished(10000));
    EXPECT_EQ(probe.exitCode(), 0);
    EXPECT_EQ(QString::fromLatin1(probe.readAllStandardOutput()).trimmed().toStdString(),
              Hex(c.decimal, c.thousand));
  }
}

}  // namespace
