// The browser edition's style sheet draws with the desktop's looks: each colour it shares with them
// is what the looks compute, so a change of a look fails here until the site has it too.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>

#include "SiteStyleSheet.h"
#include "desktop/Looks.h"

namespace {

using desktop::ColorScheme;

// The custom properties of the style sheet's light block (":root") or of its dark one.
QString Block(ColorScheme scheme) {
  const QString sheet = QString::fromUtf8(kSiteStyleSheet);
  const qsizetype dark = sheet.indexOf(QStringLiteral("@media (prefers-color-scheme: dark)"));
  if (scheme == ColorScheme::Dark) return dark < 0 ? QString() : sheet.mid(dark);
  return sheet.left(dark);
}

QString CssColour(const QColor& colour) {
  return colour.name(QColor::HexRgb);
}

// The block for SCHEME as the looks give it, to paste into the style sheet.
QString Expected(ColorScheme scheme) {
  QString lines;
  for (const auto& [name, colour] : desktop::SiteColours(scheme))
    lines += QStringLiteral("  --%1: %2;\n").arg(QLatin1String(name), CssColour(colour));
  return lines;
}

TEST(SiteColours, StyleSheetHasTheLooksColours) {
  for (const ColorScheme scheme : {ColorScheme::Light, ColorScheme::Dark}) {
    const bool dark = scheme == ColorScheme::Dark;
    SCOPED_TRACE(dark ? "dark" : "light");
    const QString block = Block(scheme);
    ASSERT_FALSE(block.isEmpty());
    for (const auto& [name, colour] : desktop::SiteColours(scheme)) {
      const QRegularExpression property(
          QStringLiteral("--%1:\\s*(#[0-9a-fA-F]{6})\\s*;").arg(QLatin1String(name)));
      const QRegularExpressionMatch found = property.match(block);
      ASSERT_TRUE(found.hasMatch()) << name;
      EXPECT_EQ(found.captured(1).toLower().toStdString(), CssColour(colour).toStdString())
          << "--" << name << " in web/site/zensomat.css; the looks give:\n"
          << Expected(scheme).toStdString();
    }
  }
}

}  // namespace
