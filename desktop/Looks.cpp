#include "desktop/Looks.h"

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <vector>

namespace desktop {

namespace {

ColorScheme appliedScheme = ColorScheme::Light;
// The program's and each themed class's palette as last put in force.
std::vector<QPalette> appliedPalettes;

QColor Mix(const QColor& from, const QColor& to, double share) {
  const auto channel = [share](int a, int b) {
    return static_cast<int>(std::lround(a + (b - a) * share));
  };
  return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                channel(from.blue(), to.blue()));
}

double LinearChannel(double srgb) {
  return srgb <= 0.04045 ? srgb / 12.92 : std::pow((srgb + 0.055) / 1.055, 2.4);
}

// The widget classes a platform theme may give palettes of their own (Qt sets them for exactly
// these when it starts).
constexpr const char* kThemedClasses[] = {
    "QToolButton",
    "QAbstractButton",
    "QCheckBox",
    "QRadioButton",
    "QHeaderView",
    "QAbstractItemView",
    "QMessageBoxLabel",
    "QTabBar",
    "QLabel",
    "QGroupBox",
    "QMenu",
    "QMenuBar",
    "QTextEdit",
    "QTextControl",
    "QLineEdit",
    "QComboBoxPrivateContainer",
    "QComboMenuItem",
    "QTipLabel",
};

}  // namespace

std::optional<ColorScheme> SchemeFromAppearanceSetting(quint32 value) {
  switch (value) {
    case 1:
      return ColorScheme::Dark;
    case 2:
      return ColorScheme::Light;
    default:
      return std::nullopt;
  }
}

bool IsDarkPalette(const QPalette& palette) {
  return RelativeLuminance(palette.color(QPalette::Active, QPalette::WindowText)) >
         RelativeLuminance(palette.color(QPalette::Active, QPalette::Window));
}

ColorScheme ChooseColorScheme(std::optional<ColorScheme> desktopPreference,
                              const std::optional<QPalette>& platformPalette) {
  if (desktopPreference) return *desktopPreference;
  if (platformPalette && IsDarkPalette(*platformPalette)) return ColorScheme::Dark;
  return ColorScheme::Light;
}

QPalette LightPalette() {
  // Fusion's light greys, written out: Qt 6.4's own Fusion palette turns dark with Windows' dark
  // app mode, also where Qt was told to leave the mode alone (darkmode=0), and the light look must
  // stay light everywhere.
  const QColor window(0xef, 0xef, 0xef);
  const QColor text(Qt::black);
  const QColor disabledText(0xbe, 0xbe, 0xbe);
  // Fusion's blue leaves white selected text at 3.7:1; this one reaches 5:1.
  const QColor highlight(0x28, 0x72, 0xb0);

  // A role's colour without a group is the colour of every group; the disabled ones follow.
  QPalette palette(window, window);
  palette.setColor(QPalette::Window, window);
  palette.setColor(QPalette::Button, window);
  palette.setColor(QPalette::Light, Qt::white);
  palette.setColor(QPalette::Midlight, QColor(0xca, 0xca, 0xca));
  palette.setColor(QPalette::Dark, QColor(0x9f, 0x9f, 0x9f));
  palette.setColor(QPalette::Mid, QColor(0xb8, 0xb8, 0xb8));
  palette.setColor(QPalette::Shadow, QColor(0x76, 0x76, 0x76));
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::BrightText, Qt::white);
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::AlternateBase, QColor(0xf7, 0xf7, 0xf7));
  palette.setColor(QPalette::Highlight, highlight);
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::Link, Qt::blue);
  palette.setColor(QPalette::LinkVisited, Qt::magenta);
  palette.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xdc));
  palette.setColor(QPalette::ToolTipText, text);
  palette.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 0x80));

  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Disabled, role, disabledText);
  }
  palette.setColor(QPalette::Disabled, QPalette::Base, window);
  palette.setColor(QPalette::Disabled, QPalette::Dark, disabledText);
  palette.setColor(QPalette::Disabled, QPalette::Shadow, QColor(0xb1, 0xb1, 0xb1));
  palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x91, 0x91, 0x91));
  return palette;
}

QPalette DarkPalette() {
  // Neutral greys a little warm of pure grey; boxes and the grid sit darker than the page, raised
  // things (buttons, headers) lighter, as in the light look.
  const QColor window(0x2b, 0x2d, 0x30);
  const QColor base(0x1f, 0x20, 0x22);
  const QColor button(0x3a, 0x3d, 0x41);
  const QColor text(0xec, 0xec, 0xec);
  const QColor highlight(0x2a, 0x68, 0xc0);

  QPalette palette(button, window);
  const auto both = [&palette](QPalette::ColorRole role, const QColor& color) {
    palette.setColor(QPalette::Active, role, color);
    palette.setColor(QPalette::Inactive, role, color);
  };
  both(QPalette::Window, window);
  both(QPalette::WindowText, text);
  both(QPalette::Base, base);
  both(QPalette::AlternateBase, QColor(0x27, 0x29, 0x2b));
  both(QPalette::Text, text);
  both(QPalette::Button, button);
  both(QPalette::ButtonText, text);
  both(QPalette::BrightText, Qt::white);
  both(QPalette::Light, QColor(0x4d, 0x51, 0x56));
  both(QPalette::Midlight, QColor(0x44, 0x47, 0x4c));
  both(QPalette::Mid, QColor(0x5c, 0x60, 0x66));
  both(QPalette::Dark, QColor(0x18, 0x19, 0x1b));
  both(QPalette::Shadow, QColor(0x0c, 0x0c, 0x0d));
  both(QPalette::Highlight, highlight);
  both(QPalette::HighlightedText, Qt::white);
  both(QPalette::Link, QColor(0x7c, 0xb4, 0xff));
  both(QPalette::LinkVisited, QColor(0xc4, 0x9c, 0xff));
  both(QPalette::ToolTipBase, QColor(0x45, 0x48, 0x4d));
  both(QPalette::ToolTipText, text);
  both(QPalette::PlaceholderText, QColor(0xa0, 0xa3, 0xa8));
  // The inactive window keeps its selection visible, a shade quieter.
  palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0x3a, 0x4f, 0x6e));

  const QColor disabledText(0x8c, 0x8f, 0x94);
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                          QPalette::HighlightedText, QPalette::PlaceholderText}) {
    palette.setColor(QPalette::Disabled, role, disabledText);
  }
  palette.setColor(QPalette::Disabled, QPalette::Window, window);
  palette.setColor(QPalette::Disabled, QPalette::Base, window);
  palette.setColor(QPalette::Disabled, QPalette::Button, QColor(0x33, 0x35, 0x39));
  palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x44, 0x47, 0x4c));
  return palette;
}

QPalette PaletteFor(ColorScheme scheme) {
  return scheme == ColorScheme::Dark ? DarkPalette() : LightPalette();
}

QColor MenuButtonFill(const QPalette& palette, MenuButtonState state) {
  const QColor button = palette.color(QPalette::Active, QPalette::Button);
  const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
  switch (state) {
    case MenuButtonState::Hot:
      return Mix(button, highlight, 0.2);
    case MenuButtonState::Pressed:
      return Mix(button, highlight, 0.4);
    case MenuButtonState::Normal:
      break;
  }
  return button;
}

QColor MenuButtonAccent(const QPalette& palette) {
  const QColor fill = MenuButtonFill(palette, MenuButtonState::Pressed);
  const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
  const QColor text = palette.color(QPalette::Active, QPalette::ButtonText);
  // Towards the text, which stands far off every fill, until the mark is plain: a little above
  // 3:1, so that rounding to whole colour steps cannot take it below.
  constexpr double kWanted = 3.2;
  for (int step = 0; step <= 20; ++step) {
    const QColor accent = Mix(highlight, text, step / 20.0);
    if (ContrastRatio(accent, fill) >= kWanted) return accent;
  }
  return text;
}

QColor MenuButtonBorder(const QPalette& palette) {
  // Fusion's own button outline: the window colour darkened, in both looks a line that shows.
  const QColor window = palette.color(QPalette::Active, QPalette::Window);
  if (IsDarkPalette(palette)) return Mix(window, palette.color(QPalette::WindowText), 0.3);
  return window.darker(140);
}

QColor FrameLineColor(const QPalette& palette) {
  const QColor window = palette.color(QPalette::Window);
  if (IsDarkPalette(palette)) return Mix(window, palette.color(QPalette::WindowText), 0.22);
  return window.darker(140).lighter(108);
}

QColor GridLineColor(const QPalette& palette) {
  if (IsDarkPalette(palette)) {
    return Mix(palette.color(QPalette::Base), palette.color(QPalette::Text), 0.2);
  }
  return palette.color(QPalette::Window).darker(120);
}

std::vector<std::pair<const char*, QColor>> SiteColours(ColorScheme scheme) {
  const QPalette p = PaletteFor(scheme);
  return {
      {"window", p.color(QPalette::Active, QPalette::Window)},
      {"text", p.color(QPalette::Active, QPalette::WindowText)},
      {"base", p.color(QPalette::Active, QPalette::Base)},
      {"button", p.color(QPalette::Active, QPalette::Button)},
      {"button-hot", MenuButtonFill(p, MenuButtonState::Hot)},
      {"button-pressed", MenuButtonFill(p, MenuButtonState::Pressed)},
      {"highlight", p.color(QPalette::Active, QPalette::Highlight)},
      {"frame", FrameLineColor(p)},
      {"grid-line", GridLineColor(p)},
  };
}

void ApplyColorScheme(ColorScheme scheme) {
  const QPalette palette = PaletteFor(scheme);
  appliedScheme = scheme;
  // The program-wide palette first: setting it drops every class's own palette.
  QApplication::setPalette(palette);
  for (const char* className : kThemedClasses) QApplication::setPalette(palette, className);
  appliedPalettes = {QApplication::palette()};
  for (const char* className : kThemedClasses) {
    appliedPalettes.push_back(QApplication::palette(className));
  }
}

ColorScheme AppliedColorScheme() {
  return appliedScheme;
}

bool ColorSchemeInForce(ColorScheme scheme) {
  if (scheme != appliedScheme || appliedPalettes.empty()) return false;
  // As the style left them when they were put in force: Windows' style adjusts a palette it is
  // given, so the look's own would never compare equal there.
  if (QApplication::palette() != appliedPalettes.front()) return false;
  std::size_t i = 1;
  for (const char* className : kThemedClasses) {
    if (QApplication::palette(className) != appliedPalettes[i++]) return false;
  }
  return true;
}

double RelativeLuminance(const QColor& color) {
  const QColor rgb = color.toRgb();
  return 0.2126 * LinearChannel(rgb.redF()) + 0.7152 * LinearChannel(rgb.greenF()) +
         0.0722 * LinearChannel(rgb.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace desktop
