#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTranslator>
#include <algorithm>
#include <cstdio>

#include "app/Identity.h"
#include "desktop/QtTranslations.h"

namespace {

void Print(std::FILE* stream, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stream);
  std::fflush(stream);
}

struct Options {
  QCommandLineOption help;
  QCommandLineOption version;
};

// The options Qt documents for every program, single-dash words as Qt writes them; the
// application object takes them out. Known here, so that the early reading neither splits
// -reverse into letters (and finds -v in it) nor takes their values for our own.
struct QtOption {
  const char* name;
  bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    // QGuiApplication
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qmljsdebugger", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"reverse", false},
    {"session", true},
    // QApplication
    {"style", true},
    {"stylesheet", true},
    {"widgetcount", false},
    // the X11 platform plugin
    {"display", true},
    {"geometry", true},
    {"title", true},
    {"icon", true},
    {"name", true},
    {"visual", true},
    {"sync", false},
};

Options Describe(QCommandLineParser& parser) {
  parser.setApplicationDescription(
      QStringLiteral("Rechnet Punkte in Noten um, zeigt die Punktetabelle einer Arbeit und den "
                     "Notendurchschnitt, auf der Notenskala von 1 bis 6."));
  // -h and -v stay ours; -stylesheet is one word, as Qt reads it.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  for (const QtOption& qt : kQtOptions) {
    QCommandLineOption option(QString::fromLatin1(qt.name));
    if (qt.takesValue) option.setValueName(QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  return {parser.addHelpOption(), parser.addVersionOption()};
}

// Whether `argument` is one of Qt's options that needs a value, in any of the spellings Qt takes
// (-style, --style).
bool IsQtOptionWithValue(QString argument) {
  if (argument.startsWith(QStringLiteral("--"))) argument.remove(0, 1);
  if (!argument.startsWith(QLatin1Char('-'))) return false;
  for (const QtOption& qt : kQtOptions) {
    if (qt.takesValue && argument.mid(1) == QLatin1String(qt.name)) return true;
  }
  return false;
}

// Whether `argument` gives a value to one of our options that take none (--version=3): Qt's
// parser says so, yet reports the option as set.
bool GivesValueToAFlag(const QString& argument) {
  static const QRegularExpression kFlag(QStringLiteral("^--?(h|help|help-all|v|version)="));
  return kFlag.match(argument).hasMatch();
}

// The complaint as one line that quotes a long argument cut short: a megabyte of argument is no
// help on a terminal, its beginning is.
QString ComplaintLine(const QString& program, QString text, const QStringList& arguments) {
  constexpr qsizetype kLongest = 64;
  constexpr qsizetype kKept = 40;
  constexpr qsizetype kLongestLine = 400;
  QStringList quoted;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments.at(i);
    if (argument.size() <= kLongest) continue;
    // Qt names an option without its dashes and its value.
    QString name = argument;
    while (name.startsWith(QLatin1Char('-'))) name.remove(0, 1);
    quoted << argument << name << name.section(QLatin1Char('='), 0, 0);
  }
  // The longest first, so that a part of an argument does not spoil its whole.
  std::sort(quoted.begin(), quoted.end(),
            [](const QString& a, const QString& b) { return a.size() > b.size(); });
  for (const QString& long_ : quoted) {
    if (long_.size() > kLongest) text.replace(long_, long_.left(kKept) + QChar(0x2026));
  }
  text = text.simplified();
  if (text.size() > kLongestLine) text = text.left(kLongestLine) + QChar(0x2026);
  return QStringLiteral("%1: %2\n").arg(program, text);
}

// Qt's parser's words (its help's headings, its complaints) in German, as everything the program
// says, while a reading of the command line runs; gone with it.
class GermanParserTexts {
 public:
  GermanParserTexts() {
    if (desktop::LoadGermanQtTexts(translator_)) {
      installed_ = QCoreApplication::installTranslator(&translator_);
    }
  }
  ~GermanParserTexts() {
    if (installed_) QCoreApplication::removeTranslator(&translator_);
  }
  GermanParserTexts(const GermanParserTexts&) = delete;
  GermanParserTexts& operator=(const GermanParserTexts&) = delete;

 private:
  QTranslator translator_;
  bool installed_ = false;
};

}  // namespace

QString ProgramName(int argc, char** argv) {
  if (argc < 1 || argv[0] == nullptr) return ApplicationName().toLower();
  return QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
}

CommandLineAnswer ReadCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  const Options options = Describe(parser);
  const bool understood = parser.parse(arguments);
  const QString program =
      arguments.isEmpty() ? ApplicationName() : QFileInfo(arguments.constFirst()).fileName();

  if (!understood && std::any_of(arguments.begin(), arguments.end(), GivesValueToAFlag)) {
    return {CommandLineAnswer::Action::Refuse,
            ComplaintLine(program, parser.errorText(), arguments), true};
  }
  if (parser.isSet(options.help)) return {CommandLineAnswer::Action::ShowHelp, parser.helpText()};
  // Qt adds this one along with the help option.
  if (parser.isSet(QStringLiteral("help-all"))) {
    return {CommandLineAnswer::Action::ShowHelpWithQtOptions, {}};
  }
  if (parser.isSet(options.version)) {
    return {CommandLineAnswer::Action::ShowVersion,
            QStringLiteral("%1 %2\n").arg(ApplicationName(), ApplicationVersion())};
  }
  if (!understood) {
    // Qt's own option as the last word has no value, and the application object would leave it
    // behind: that needs no display to refuse.
    const bool missingValue = arguments.size() > 1 && IsQtOptionWithValue(arguments.constLast());
    // Several unknown options come as one sentence, so this stays one line.
    return {CommandLineAnswer::Action::Refuse,
            ComplaintLine(program, parser.errorText(), arguments), missingValue};
  }
  if (!parser.positionalArguments().isEmpty()) {
    return {CommandLineAnswer::Action::Refuse,
            ComplaintLine(program,
                          QStringLiteral("Unerwartetes Argument '%1'.")
                              .arg(parser.positionalArguments().constFirst()),
                          arguments)};
  }
  return {};
}

std::optional<int> AnswerInformationOptions(int argc, char** argv, QString* pendingRefusal) {
  // Only for the reading, which names the program by its arguments; gone before the real one.
  const QCoreApplication reader(argc, argv);
  const GermanParserTexts german;
  const QStringList arguments = QCoreApplication::arguments();
  const CommandLineAnswer answer = ReadCommandLine(arguments);
  switch (answer.action) {
    case CommandLineAnswer::Action::ShowHelpWithQtOptions: {
      QCommandLineParser parser;
      Describe(parser);
      parser.process({arguments.value(0), QStringLiteral("--help-all")});  // prints and exits
      return 0;
    }
    case CommandLineAnswer::Action::ShowHelp:
    case CommandLineAnswer::Action::ShowVersion:
      Print(stdout, answer.text);
      return 0;
    case CommandLineAnswer::Action::Refuse:
      if (answer.final) {
        Print(stderr, answer.text);
        return kExitUsage;
      }
      // Otherwise it may be an option of a platform plugin, which only the application object
      // knows; where no platform starts, it is said first.
      if (pendingRefusal != nullptr) *pendingRefusal = answer.text;
      break;
    case CommandLineAnswer::Action::Run:
      break;
  }
  return std::nullopt;
}

QString RequestedPlatform(int argc, char** argv) {
  QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
  for (int i = 1; i + 1 < argc; ++i) {
    const QByteArray argument(argv[i]);
    if (argument == "-platform" || argument == "--platform") {
      platform = QString::fromLocal8Bit(argv[++i]);
    }
  }
  return platform;
}

std::optional<int> RefuseLeftoverArguments(const QStringList& arguments) {
  const GermanParserTexts german;
  const CommandLineAnswer answer = ReadCommandLine(arguments);
  if (answer.action != CommandLineAnswer::Action::Refuse) return std::nullopt;
  Print(stderr, answer.text);
  return kExitUsage;
}
