#include <gtest/gtest.h>

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <memory>
#include <optional>

#include "desktop/Looks.h"
#include "ui/TLabel.h"

namespace {

using desktop::ColorScheme;

// Puts the light look back, as every other test expects it.
class LookGuard {
 public:
  ~LookGuard() { desktop::ApplyColorScheme(ColorScheme::Light); }
};

// --- Contrast

TEST(Contrast, RatioAsTheGuidelinesDefineIt) {
  EXPECT_DOUBLE_EQ(desktop::ContrastRatio(Qt::black, Qt::white), 21.0);
  EXPECT_DOUBLE_EQ(desktop::ContrastRatio(Qt::white, Qt::black), 21.0);
  EXPECT_DOUBLE_EQ(desktop::ContrastRatio(QColor(0x80, 0x40, 0x20), QColor(0x80, 0x40, 0x20)), 1.0);
  // The guidelines' well-known pair: #777777 on white just misses 4.5:1.
  EXPECT_NEAR(desktop::ContrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
}

// --- The desktop's preference

TEST(ColorSchemeChoice, AppearanceSettingValues) {
  EXPECT_EQ(desktop::SchemeFromAppearanceSetting(0), std::nullopt);
  EXPECT_EQ(desktop::SchemeFromAppearanceSetting(1), ColorScheme::Dark);
  EXPECT_EQ(desktop::SchemeFromAppearanceSetting(2), ColorScheme::Light);
  EXPECT_EQ(desktop::SchemeFromAppearanceSetting(3), std::nullopt);
}

TEST(ColorSchemeChoice, PortalFirstThenPlatformPaletteThenLight) {
  const QPalette darkPlatform(QColor(0x35, 0x35, 0x35), QColor(0x2d, 0x2d, 0x2d));
  const QPalette lightPlatform(QColor(0xef, 0xef, 0xef), QColor(0xef, 0xef, 0xef));
  struct Case {
    const char* what;
    std::optional<ColorScheme> portal;
    std::optional<QPalette> platform;
    ColorScheme chosen;
  };
  const Case cases[] = {
      // nothing says anything
      {"nothing", std::nullopt, std::nullopt, ColorScheme::Light},
      // the platform theme alone
      {"dark platform", std::nullopt, darkPlatform, ColorScheme::Dark},
      {"light platform", std::nullopt, lightPlatform, ColorScheme::Light},
      {"Qt's dark Fusion", std::nullopt, QPalette(Qt::darkGray), ColorScheme::Dark},
      // the portal wins over the platform palette
      {"portal dark, platform light", ColorScheme::Dark, lightPlatform, ColorScheme::Dark},
      {"portal light, platform dark", ColorScheme::Light, darkPlatform, ColorScheme::Light},
      {"portal dark, no platform", ColorScheme::Dark, std::nullopt, ColorScheme::Dark},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(desktop::ChooseColorScheme(c.portal, c.platform), c.chosen) << c.what;
  }
}

TEST(ColorSchemeChoice, OwnPalettesAreTakenForWhatTheyAre) {
  EXPECT_FALSE(desktop::IsDarkPalette(desktop::LightPalette()));
  EXPECT_TRUE(desktop::IsDarkPalette(desktop::DarkPalette()));
}

// --- Both looks

// Every text the program draws, on what it is drawn on.
struct TextRole {
  const char* what;
  QPalette::ColorRole text;
  QPalette::ColorRole background;
};
constexpr TextRole kTextRoles[] = {
    {"heading, captions, result lines (page and panels)", QPalette::WindowText, QPalette::Window},
    {"number boxes, grid cells, info text", QPalette::Text, QPalette::Base},
    {"Berechnen, step buttons, grid header", QPalette::ButtonText, QPalette::Button},
    {"selected grid cell, selected text", QPalette::HighlightedText, QPalette::Highlight},
    {"tooltips", QPalette::ToolTipText, QPalette::ToolTipBase},
};

TEST(Looks, EveryTextReachesFourAndAHalfToOne) {
  for (const ColorScheme scheme : {ColorScheme::Light, ColorScheme::Dark}) {
    const QPalette palette = desktop::PaletteFor(scheme);
    const char* look = scheme == ColorScheme::Dark ? "dark" : "light";
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
      for (const TextRole& role : kTextRoles) {
        EXPECT_GE(desktop::ContrastRatio(palette.color(group, role.text),
                                         palette.color(group, role.background)),
                  4.5)
            << look << ", group " << group << ": " << role.what;
      }
    }
    const QColor buttonText = palette.color(QPalette::Active, QPalette::ButtonText);
    for (const auto state : {desktop::MenuButtonState::Normal, desktop::MenuButtonState::Hot,
                             desktop::MenuButtonState::Pressed}) {
      EXPECT_GE(desktop::ContrastRatio(buttonText, desktop::MenuButtonFill(palette, state)), 4.5)
          << look << ": menu button in state " << static_cast<int>(state);
    }
  }
}

TEST(Looks, LightLookHasBlackText) {
  const QPalette light = desktop::LightPalette();
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    EXPECT_EQ(light.color(QPalette::Active, role), QColor(Qt::black)) << role;
  }
}

// The light look is Fusion's light palette with a darker highlight, whatever the platform makes of
// Fusion's: here, where the platform is light, the two must agree in every other colour.
TEST(Looks, LightLookIsFusionsLightPalette) {
  std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  ASSERT_NE(fusion, nullptr);
  const QPalette standard = fusion->standardPalette();
  ASSERT_FALSE(desktop::IsDarkPalette(standard));
  const QPalette light = desktop::LightPalette();
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      const auto r = static_cast<QPalette::ColorRole>(role);
      if (r == QPalette::NoRole || (r == QPalette::Highlight && group != QPalette::Disabled)) {
        continue;
      }
      EXPECT_EQ(light.color(group, r).rgba(), standard.color(group, r).rgba())
          << group << " " << role;
    }
  }
}

TEST(Looks, LatchedMenuButtonStandsOut) {
  for (const QPalette& palette : {desktop::LightPalette(), desktop::DarkPalette()}) {
    const QColor normal = desktop::MenuButtonFill(palette, desktop::MenuButtonState::Normal);
    const QColor hot = desktop::MenuButtonFill(palette, desktop::MenuButtonState::Hot);
    const QColor pressed = desktop::MenuButtonFill(palette, desktop::MenuButtonState::Pressed);
    EXPECT_EQ(normal, palette.color(QPalette::Button));
    EXPECT_NE(hot, normal);
    // Told apart by hue as well as by lightness: it takes a good part of the highlight.
    EXPECT_GT(pressed.saturation(), normal.saturation() + 40);
    EXPECT_GT(pressed.saturation(), hot.saturation());
  }
}

TEST(Looks, LatchedMenuButtonMarkedBeyondColour) {
  for (const QPalette& palette : {desktop::LightPalette(), desktop::DarkPalette()}) {
    const QColor normal = desktop::MenuButtonFill(palette, desktop::MenuButtonState::Normal);
    const QColor hot = desktop::MenuButtonFill(palette, desktop::MenuButtonState::Hot);
    const QColor pressed = desktop::MenuButtonFill(palette, desktop::MenuButtonState::Pressed);
    const QColor accent = desktop::MenuButtonAccent(palette);
    // The bar and border stand off the fill around them, and off the released buttons beside.
    EXPECT_GE(desktop::ContrastRatio(accent, pressed), 3.0);
    EXPECT_GE(desktop::ContrastRatio(accent, normal), 3.0);
    EXPECT_GE(desktop::ContrastRatio(accent, palette.color(QPalette::Window)), 3.0);
    // The hot look is neither of the others.
    EXPECT_NE(hot, pressed);
    EXPECT_NE(hot, normal);
    EXPECT_NE(desktop::MenuButtonBorder(palette), accent);
  }
}

// The desktop check compares screenshots with these colours; it names them as numbers.
TEST(Looks, MenuButtonColorsAsTheDesktopCheckExpectsThem) {
  struct Expected {
    ColorScheme scheme;
    desktop::MenuButtonState state;
    QColor fill;
  };
  const Expected table[] = {
      {ColorScheme::Light, desktop::MenuButtonState::Normal, QColor(239, 239, 239)},
      {ColorScheme::Light, desktop::MenuButtonState::Pressed, QColor(159, 189, 214)},
      {ColorScheme::Dark, desktop::MenuButtonState::Normal, QColor(58, 61, 65)},
      {ColorScheme::Dark, desktop::MenuButtonState::Pressed, QColor(52, 78, 116)},
  };
  for (const Expected& e : table) {
    EXPECT_EQ(desktop::MenuButtonFill(desktop::PaletteFor(e.scheme), e.state), e.fill)
        << static_cast<int>(e.scheme) << ", state " << static_cast<int>(e.state);
  }
  EXPECT_EQ(desktop::MenuButtonAccent(desktop::LightPalette()), QColor(34, 97, 150));
  EXPECT_EQ(desktop::MenuButtonAccent(desktop::DarkPalette()), QColor(129, 163, 212));
}

TEST(Looks, LinesShowInBothLooks) {
  // The light look keeps Fusion's own lines.
  const QPalette light = desktop::LightPalette();
  // (as Fusion draws them, to the unit)
  EXPECT_NEAR(desktop::FrameLineColor(light).red(), 0xb8, 1);
  EXPECT_NEAR(desktop::GridLineColor(light).red(), 0xc7, 1);
  // In both, a line stands off what it is drawn on about as much as in the light look.
  for (const QPalette& palette : {light, desktop::DarkPalette()}) {
    EXPECT_GE(
        desktop::ContrastRatio(desktop::FrameLineColor(palette), palette.color(QPalette::Window)),
        1.5);
    EXPECT_GE(
        desktop::ContrastRatio(desktop::GridLineColor(palette), palette.color(QPalette::Base)),
        1.5);
  }
}

// A platform theme that changes hands its own palettes to widget classes again (Windows' does so
// when it turns to dark mode); the look then no longer counts as in force.
TEST(Looks, SchemeInForceOnlyWhileEveryThemedClassHasItsPalette) {
  const LookGuard restore;
  desktop::ApplyColorScheme(ColorScheme::Dark);
  EXPECT_TRUE(desktop::ColorSchemeInForce(ColorScheme::Dark));
  EXPECT_FALSE(desktop::ColorSchemeInForce(ColorScheme::Light));
  QApplication::setPalette(QPalette(Qt::gray), "QAbstractButton");
  EXPECT_FALSE(desktop::ColorSchemeInForce(ColorScheme::Dark));
  desktop::ApplyColorScheme(ColorScheme::Dark);
  EXPECT_TRUE(desktop::ColorSchemeInForce(ColorScheme::Dark));
}

TEST(Looks, AppliedSchemeReachesWidgetsAndThemedClasses) {
  const LookGuard restore;
  desktop::ApplyColorScheme(ColorScheme::Dark);
  EXPECT_EQ(desktop::AppliedColorScheme(), ColorScheme::Dark);
  ui::TLabel label(QStringLiteral("Punktetabelle"));
  const QColor darkText = desktop::DarkPalette().color(QPalette::WindowText);
  EXPECT_EQ(label.palette().color(QPalette::WindowText), darkText);
  // A platform theme's own palette for labels would otherwise win over the program's.
  EXPECT_EQ(QApplication::palette("QLabel").color(QPalette::WindowText), darkText);
  EXPECT_EQ(QApplication::palette("QAbstractItemView").color(QPalette::Base),
            desktop::DarkPalette().color(QPalette::Base));

  QWidget window;
  auto* child = new ui::TLabel(QStringLiteral("Note"), &window);
  window.show();
  desktop::ApplyColorScheme(ColorScheme::Light);
  EXPECT_EQ(desktop::AppliedColorScheme(), ColorScheme::Light);
  QCoreApplication::processEvents();
  EXPECT_EQ(child->palette().color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::black));
}

}  // namespace
