#include "app/DisplaySettings.h"

#include <QRegularExpression>
#include <cmath>
#include <cstdio>

#include "app/CommandLine.h"

namespace {

bool UsableScale(const QByteArray& text) {
  bool ok = false;
  const double scale = text.trimmed().toDouble(&ok);
  // toDouble takes "nan" and "inf"; the comparisons refuse both.
  return ok && scale >= kLeastScale && scale <= kGreatestScale;
}

// QT_SCREEN_SCALE_FACTORS: factors separated by ';', each alone or as screen=factor.
bool UsableScreenScales(const QByteArray& text) {
  for (const QByteArray& entry : text.split(';')) {
    if (entry.trimmed().isEmpty()) continue;
    const qsizetype equals = entry.lastIndexOf('=');
    if (!UsableScale(equals < 0 ? entry : entry.mid(equals + 1))) return false;
  }
  return true;
}

bool UsableFontDpi(const QByteArray& text) {
  bool ok = false;
  const int dpi = text.trimmed().toInt(&ok);
  return ok && dpi >= 96 * kLeastScale && dpi <= 96 * kGreatestScale;
}

// An X11 geometry, [=][W{xX}H][{+-}X{+-}Y]; one Qt cannot read it leaves alone, so it is usable.
bool UsableGeometry(const QString& text) {
  static const QRegularExpression kGeometry(
      QStringLiteral(R"(^=?(?:(\d+)[xX](\d+))?(?:([+-]\d+)([+-]\d+))?$)"));
  const QRegularExpressionMatch match = kGeometry.match(text);
  if (!match.hasMatch()) return true;
  for (int part = 1; part <= 4; ++part) {
    if (match.capturedLength(part) == 0) continue;
    bool ok = false;
    const qlonglong number = match.captured(part).toLongLong(&ok);
    if (!ok || number > kGreatestGeometry || number < -kGreatestGeometry) return false;
  }
  return true;
}

QString Range(double least, double greatest) {
  return QStringLiteral("%1 bis %2")
      .arg(least)
      .arg(greatest)
      .replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace

std::optional<QString> UnusableDisplaySetting(
    const QString& program, const QStringList& arguments,
    const std::function<QByteArray(const char*)>& environment) {
  struct Setting {
    const char* name;
    bool (*usable)(const QByteArray&);
    QString range;
  };
  const Setting settings[] = {
      {"QT_SCALE_FACTOR", UsableScale, Range(kLeastScale, kGreatestScale)},
      {"QT_SCREEN_SCALE_FACTORS", UsableScreenScales, Range(kLeastScale, kGreatestScale)},
      {"QT_FONT_DPI", UsableFontDpi, Range(96 * kLeastScale, 96 * kGreatestScale)},
  };
  for (const Setting& setting : settings) {
    const QByteArray value = environment(setting.name);
    if (value.isEmpty() || setting.usable(value)) continue;
    return QStringLiteral("%1: %2=%3 ist unbrauchbar: erlaubt sind Werte von %4.\n")
        .arg(program, QString::fromLatin1(setting.name), QString::fromLocal8Bit(value).simplified(),
             setting.range);
  }
  // Qt takes the value from the next word, under any of the names it knows for it.
  for (qsizetype i = 0; i + 1 < arguments.size(); ++i) {
    QString option = arguments.at(i);
    if (option.startsWith(QStringLiteral("--"))) option.remove(0, 1);
    if (option != QStringLiteral("-qwindowgeometry") && option != QStringLiteral("-geometry")) {
      continue;
    }
    const QString& geometry = arguments.at(i + 1);
    if (UsableGeometry(geometry)) continue;
    return QStringLiteral("%1: Fenstergröße '%2' ist unbrauchbar: erlaubt sind bis zu %3 Pixel.\n")
        .arg(program, geometry.simplified())
        .arg(kGreatestGeometry);
  }
  return std::nullopt;
}

std::optional<int> RefuseUnusableDisplaySettings(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const auto complaint = UnusableDisplaySetting(ProgramName(argc, argv), arguments,
                                                [](const char* name) { return qgetenv(name); });
  if (!complaint) return std::nullopt;
  std::fputs(complaint->toLocal8Bit().constData(), stderr);
  std::fflush(stderr);
  return kExitUsage;
}
