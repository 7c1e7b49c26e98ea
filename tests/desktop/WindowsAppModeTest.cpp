// Windows' app mode as a user sets it, in the registry, and what the program makes of it: the
// dark look in our own style, the light one in Windows' own, also when the mode changes while the
// program runs. Under Wine the registry is the prefix's own.
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QProxyStyle>
#include <QSettings>
#include <optional>

#include <windows.h>

#include "desktop/DesktopAppearance.h"
#include "desktop/Integration.h"
#include "desktop/LookStyle.h"
#include "desktop/Looks.h"

namespace {

using desktop::ColorScheme;

const QString kPersonalize = QStringLiteral(
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize");
const QString kLightTheme = QStringLiteral("AppsUseLightTheme");

// Sets the app mode (empty: no value at all) for one test, and puts the user's value and the
// program's light look back afterwards.
class AppModeTest : public ::testing::Test {
 protected:
  AppModeTest() {
    QSettings personalize(kPersonalize, QSettings::NativeFormat);
    saved_ = personalize.value(kLightTheme);
  }
  ~AppModeTest() override {
    QSettings personalize(kPersonalize, QSettings::NativeFormat);
    if (saved_.isValid()) {
      personalize.setValue(kLightTheme, saved_);
    } else {
      personalize.remove(kLightTheme);
    }
    desktop::ApplyProgramLook();
  }

  static void SetAppMode(std::optional<int> light) {
    QSettings personalize(kPersonalize, QSettings::NativeFormat);
    if (light) {
      personalize.setValue(kLightTheme, *light);
    } else {
      personalize.remove(kLightTheme);
    }
    personalize.sync();
  }

  // What Windows sends every top-level window after the user has switched the mode, handed to the
  // native event filters as Qt's windows platform hands them its messages.
  static void TellOfNewMode(const wchar_t* area = L"ImmersiveColorSet") {
    MSG message{};
    message.message = WM_SETTINGCHANGE;
    message.lParam = reinterpret_cast<LPARAM>(area);
    qintptr result = 0;
    QAbstractEventDispatcher::instance()->filterNativeEvent("windows_generic_MSG", &message,
                                                            &result);
    QCoreApplication::processEvents();
  }

  static bool DrawnInOurStyle() {
    return qobject_cast<const desktop::LookStyle*>(QApplication::style()) != nullptr;
  }
  static QString BaseStyleName() {
    const auto* proxy = qobject_cast<const QProxyStyle*>(QApplication::style());
    return proxy ? proxy->baseStyle()->name().toLower() : QString();
  }

 private:
  QVariant saved_;
};

TEST_F(AppModeTest, RegistryValueGivesTheLookAndItsStyle) {
  struct Case {
    std::optional<int> light;
    std::optional<ColorScheme> mode;
    ColorScheme scheme;
    const char* baseStyle;
  };
  const Case cases[] = {
      {0, ColorScheme::Dark, ColorScheme::Dark, "fusion"},
      {1, ColorScheme::Light, ColorScheme::Light, "windowsvista"},
      // Windows before 10 has no app mode.
      {std::nullopt, std::nullopt, ColorScheme::Light, "windowsvista"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.light ? *c.light : -1);
    SetAppMode(c.light);
    EXPECT_EQ(desktop::WindowsAppMode(), c.mode);
    desktop::ApplyProgramLook();
    desktop::DesktopAppearance appearance;
    desktop::FollowAppearance(appearance);
    EXPECT_EQ(appearance.scheme(), c.scheme);
    EXPECT_EQ(desktop::AppliedColorScheme(), c.scheme);
    EXPECT_EQ(DrawnInOurStyle(), c.scheme == ColorScheme::Dark);
    EXPECT_EQ(BaseStyleName(), QLatin1String(c.baseStyle));
    EXPECT_EQ(QApplication::palette().color(QPalette::ButtonText),
              desktop::PaletteFor(c.scheme).color(QPalette::ButtonText));
  }
}

TEST_F(AppModeTest, FollowsAChangeWhileRunning) {
  SetAppMode(1);
  desktop::ApplyProgramLook();
  desktop::DesktopAppearance appearance;
  desktop::FollowAppearance(appearance);
  // What putting the look in force has set going is over before the user switches.
  QCoreApplication::processEvents();
  ASSERT_EQ(appearance.scheme(), ColorScheme::Light);

  SetAppMode(0);
  // Another setting's change says nothing of the mode.
  TellOfNewMode(L"intl");
  EXPECT_EQ(appearance.scheme(), ColorScheme::Light);
  EXPECT_FALSE(DrawnInOurStyle());
  TellOfNewMode();
  EXPECT_EQ(appearance.scheme(), ColorScheme::Dark);
  EXPECT_TRUE(DrawnInOurStyle());
  EXPECT_EQ(QApplication::palette().color(QPalette::Window),
            desktop::DarkPalette().color(QPalette::Window));

  SetAppMode(1);
  TellOfNewMode();
  EXPECT_EQ(appearance.scheme(), ColorScheme::Light);
  EXPECT_EQ(BaseStyleName(), QStringLiteral("windowsvista"));
  EXPECT_EQ(QApplication::palette().color(QPalette::Window),
            desktop::LightPalette().color(QPalette::Window));
}

// -platform windows:darkmode=0 asks Qt to leave the app mode alone: the program stays light, in
// Windows' own style, also when the mode changes while it runs.
TEST_F(AppModeTest, LeftAloneTheLookStaysLight) {
  SetAppMode(0);
  desktop::ApplyProgramLook();
  desktop::DesktopAppearance appearance(nullptr, /*followAppMode=*/false);
  desktop::FollowAppearance(appearance);
  EXPECT_EQ(appearance.scheme(), ColorScheme::Light);
  EXPECT_EQ(BaseStyleName(), QStringLiteral("windowsvista"));
  // Light in every colour, although Qt's own Fusion palette follows the dark app mode.
  EXPECT_FALSE(desktop::IsDarkPalette(desktop::LightPalette()));
  EXPECT_FALSE(desktop::IsDarkPalette(QApplication::palette()));
  TellOfNewMode();
  EXPECT_EQ(appearance.scheme(), ColorScheme::Light);
  EXPECT_FALSE(DrawnInOurStyle());
}

}  // namespace
