#include <gtest/gtest.h>

#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <string>

#include "app/NumberEnvironment.h"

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

// Runs the program's own start-up in a fresh process and returns the separators it printed.
std::string ProbeSeparators(const QProcessEnvironment& env) {
  QProcess probe;
  probe.setProcessEnvironment(env);
  probe.start(QStringLiteral(ZENSOMAT_SEPARATOR_PROBE), {});
  EXPECT_TRUE(probe.waitForFinished(10000));
  EXPECT_EQ(probe.exitCode(), 0);
  return QString::fromLatin1(probe.readAllStandardOutput()).trimmed().toStdString();
}

#if defined(Q_OS_WIN)
// On Windows the separators are the user's regional settings, which Qt's system locale reads.
// The test sets them for the user as the control panel does and puts the old ones back after.
class RegionalSettings {
 public:
  RegionalSettings() {
    for (const QString& key : kKeys)
      if (settings_.contains(key)) saved_.insert(key, settings_.value(key));
  }
  ~RegionalSettings() {
    for (const QString& key : kKeys)
      if (saved_.contains(key))
        settings_.setValue(key, saved_.value(key));
      else
        settings_.remove(key);
    settings_.sync();
  }
  void Set(const QString& decimal, const QString& thousand) {
    settings_.setValue(QStringLiteral("sDecimal"), decimal);
    settings_.setValue(QStringLiteral("sThousand"), thousand);
    settings_.sync();
  }

 private:
  inline static const QStringList kKeys{QStringLiteral("sDecimal"), QStringLiteral("sThousand")};
  QSettings settings_{QStringLiteral("HKEY_CURRENT_USER\\Control Panel\\International"),
                      QSettings::NativeFormat};
  QVariantMap saved_;
};

struct RegionalCase {
  const char16_t* decimal;
  const char16_t* thousand;
  char16_t expectedDecimal;
  char16_t expectedThousand;
};

const RegionalCase kRegionalSettings[] = {
    {u",", u".", u',', u'.'},
    {u".", u",", u'.', u','},
    {u".", u"\u2019", u'.', u'\u2019'},  // Swiss: a typographic apostrophe
    {u",", u"\u00a0", u',', u'\u00a0'},  // a no-break space
};

TEST(StartNumberEnvironment, ReadsTheSeparatorsFromTheRegionalSettings) {
  RegionalSettings regional;
  for (const RegionalCase& c : kRegionalSettings) {
    const QString decimal = QString::fromUtf16(c.decimal);
    const QString thousand = QString::fromUtf16(c.thousand);
    SCOPED_TRACE((decimal + QStringLiteral(" / ") + thousand).toStdString());
    regional.Set(decimal, thousand);
    EXPECT_EQ(ProbeSeparators(QProcessEnvironment::systemEnvironment()),
              Hex(c.expectedDecimal, c.expectedThousand));
  }
}
#else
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
    EXPECT_EQ(ProbeSeparators(env), Hex(c.decimal, c.thousand));
  }
}
#endif

}  // namespace
