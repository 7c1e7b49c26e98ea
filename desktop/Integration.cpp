#include "desktop/Integration.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

#include "desktop/DesktopAppearance.h"
#include "desktop/LookStyle.h"
#include "desktop/Looks.h"
#include "desktop/QtTranslations.h"

namespace desktop {

namespace {

#if defined(Q_OS_WIN)
// Windows' own style draws push buttons, spin boxes and headers from the light theme's images
// whatever the palette, so the dark look is drawn with our own style, as on Linux (Qt 6.5 and
// later switch to their portable style the same way); the light look keeps Windows' own.
void UseStyleFor(ColorScheme scheme) {
  const bool ours = qobject_cast<const LookStyle*>(QApplication::style()) != nullptr;
  if (scheme == ColorScheme::Dark && !ours) {
    QApplication::setStyle(new LookStyle);
  } else if (scheme == ColorScheme::Light && ours) {
    QApplication::setStyle(
        new LatchingButtonStyle(QStyleFactory::create(QStringLiteral("windowsvista"))));
  }
}
#else
void UseStyleFor(ColorScheme) {}
#endif

}  // namespace

void ApplyProgramLook() {
#if defined(Q_OS_WIN)
  // Windows' own style for everything but the menu bar's buttons.
  QApplication::setStyle(
      new LatchingButtonStyle(QStyleFactory::create(QStringLiteral("windowsvista"))));
  const QString textFamily = QApplication::font().family();
  const QString emojiFamily = QStringLiteral("Segoe UI Emoji");
#else
  QApplication::setStyle(new LookStyle);
  const QString textFamily = QStringLiteral("Noto Sans");
  const QString emojiFamily = QStringLiteral("Noto Color Emoji");
#endif
  ApplyColorScheme(ColorScheme::Light);
  InstallGermanQtTexts();
  // A text font without emoji first: a text font that carries a monochrome emoji would win over
  // the colour one behind it.
  QFont font;
  font.setFamilies({textFamily, emojiFamily});
  font.setPixelSize(12);
  // Normal width, as the heading asks for anyway: bold text elsewhere (a grid header measures
  // its sections in bold) then shares the heading's font engine instead of loading its own.
  font.setStretch(QFont::Unstretched);
  QApplication::setFont(font);
}

void FollowAppearance(DesktopAppearance& appearance) {
  const auto apply = [](ColorScheme scheme) {
    // Also when unchanged: whoever changed the palette in force did not put ours back.
    if (!ColorSchemeInForce(scheme)) {
      // The style first: a new style puts its own palette in force.
      UseStyleFor(scheme);
      ApplyColorScheme(scheme);
    }
  };
  apply(appearance.scheme());
  QObject::connect(&appearance, &DesktopAppearance::decided, &appearance, apply);
}

Integration::Integration(bool followAppMode) {
  ApplyProgramLook();
  appearance_ = std::make_unique<DesktopAppearance>(nullptr, followAppMode);
  FollowAppearance(*appearance_);
}

Integration::~Integration() = default;

void Integration::awaitDesktop() const {
  appearance_->awaitPortal();
}

}  // namespace desktop
