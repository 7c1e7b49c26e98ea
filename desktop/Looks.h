// The program's two looks, light and dark: one palette each, from which every colour drawn comes,
// and the choice between them from what the desktop says.
#pragma once

#include <QColor>
#include <QPalette>
#include <optional>
#include <utility>
#include <vector>

namespace desktop {

enum class ColorScheme { Light, Dark };

// The freedesktop appearance setting "color-scheme": 0 no preference, 1 dark, 2 light. No
// preference, or a value this program does not know, says nothing.
std::optional<ColorScheme> SchemeFromAppearanceSetting(quint32 value);

// A palette is dark when its window text is lighter than its window.
bool IsDarkPalette(const QPalette& palette);

// The desktop's preference where it states one; otherwise the platform palette's darkness;
// light when there is neither.
ColorScheme ChooseColorScheme(std::optional<ColorScheme> desktopPreference,
                              const std::optional<QPalette>& platformPalette);

// Light: the style's standard palette, black text on light grey. Dark: designed to match it.
QPalette LightPalette();
QPalette DarkPalette();
QPalette PaletteFor(ColorScheme scheme);

// The fill of a menu button in each of its states, derived from the palette in force so that the
// latched button stands out in both looks; its text is always ButtonText.
enum class MenuButtonState { Normal, Hot, Pressed };
QColor MenuButtonFill(const QPalette& palette, MenuButtonState state);
// What marks the latched button beside its fill, so that it shows without telling colours apart:
// its border and a bar along its bottom edge, in a shade of the highlight that stands at least
// 3:1 off the pressed fill.
QColor MenuButtonAccent(const QPalette& palette);
// The border of a menu button that is not latched.
QColor MenuButtonBorder(const QPalette& palette);

// Lines that separate, not text: the frame around panels, the info text and the grid, and the
// grid's lines between cells. In the light look Fusion's own; Fusion darkens the window colour for
// them, which vanishes on a dark window, so the dark look lightens instead.
QColor FrameLineColor(const QPalette& palette);
QColor GridLineColor(const QPalette& palette);

// The colours the browser edition draws with, as CSS custom properties ("window", "button-hot"),
// in the order its style sheet lists them: the same look on the web as on the desktop.
std::vector<std::pair<const char*, QColor>> SiteColours(ColorScheme scheme);

// Puts the look's palette in force for the whole program, also for the widget classes a platform
// theme gives palettes of their own (they would otherwise keep the desktop's colours).
void ApplyColorScheme(ColorScheme scheme);
// The scheme whose palette is in force.
ColorScheme AppliedColorScheme();
// Whether the scheme's palette is in force for the program and for each of those widget classes:
// a platform theme that changes (Windows' dark mode does at start) gives them its own again.
bool ColorSchemeInForce(ColorScheme scheme);

// Contrast as the Web Content Accessibility Guidelines define it, 1 to 21.
double RelativeLuminance(const QColor& color);
double ContrastRatio(const QColor& a, const QColor& b);

}  // namespace desktop
