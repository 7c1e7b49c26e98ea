// Watches the desktop's colour preference: the freedesktop settings portal's
// org.freedesktop.appearance color-scheme where a session bus and a portal answer, otherwise the
// palette the platform theme hands to Qt. Reports the scheme that matches it at once and again
// whenever the desktop changes its mind; putting it in force is up to whoever follows it
// (FollowAppearance).
#pragma once

#include <QObject>
#include <QPalette>
#include <QString>
#include <optional>

#include "desktop/Looks.h"

#if ZENSOMAT_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusVariant>
#endif

namespace desktop {

// The palette the platform theme gives, whatever palette the program has put in force.
QPalette PlatformPalette();

class DesktopAppearance : public QObject {
  Q_OBJECT
 public:
  // Asks the session bus when there is one.
  explicit DesktopAppearance(QObject* parent = nullptr);
#if ZENSOMAT_HAVE_DBUS
  // Asks the portal on `bus` (tests give a private one).
  explicit DesktopAppearance(const QDBusConnection& bus, QObject* parent = nullptr);
#endif
  ~DesktopAppearance() override;

  // What the portal last said; empty without a portal or without a preference.
  std::optional<ColorScheme> portalPreference() const {
    return portalPreference_;
  }
  ColorScheme scheme() const {
    return scheme_;
  }

  // How long the first question to the portal may hold up the start.
  static constexpr int kPortalTimeoutMs = 400;

 signals:
  // After every look at the desktop, also when the scheme stays: a palette put in force by
  // someone else is then replaced by the scheme's again.
  void decided(desktop::ColorScheme scheme);
  void schemeChanged(desktop::ColorScheme scheme);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
#if ZENSOMAT_HAVE_DBUS
 private slots:
  void portalSettingChanged(const QString& nameSpace, const QString& key,
                            const QDBusVariant& value);

 private:
  void askPortal();
  std::optional<QDBusConnection> bus_;
#endif
  void platformChanged();
  void decide();

  std::optional<ColorScheme> portalPreference_;
  std::optional<QPalette> platformPalette_;
  ColorScheme scheme_ = ColorScheme::Light;
  bool recheckQueued_ = false;
  bool applying_ = false;
};

}  // namespace desktop
