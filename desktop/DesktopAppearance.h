// Watches the desktop's colour preference: the freedesktop settings portal's
// org.freedesktop.appearance color-scheme where a session bus and a portal answer, on Windows the
// app mode in the registry, otherwise the palette the platform theme hands to Qt. Reports the
// scheme that matches it at once and again whenever the desktop changes its mind; putting it in
// force is up to whoever follows it (FollowAppearance). The portal is asked without waiting for it:
// its answer is taken when it comes, and the start waits for it only a short while (awaitPortal).
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPalette>
#include <QString>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>

#include "desktop/Looks.h"

class QEventLoop;

#if ZENSOMAT_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusVariant>
#endif

namespace desktop {

// The palette the platform theme gives, whatever palette the program has put in force.
QPalette PlatformPalette();

// Windows' app mode (Settings, Personalisation, Colours): the registry's AppsUseLightTheme, 0 dark
// and 1 light. Qt 6.4 keeps Windows' style in either mode, and that style draws from the light
// theme whatever the palette; the program picks its own style from this. Empty where the value is
// missing (Windows before 10) and on other systems.
std::optional<ColorScheme> WindowsAppMode();

// Whether `platform`, as Qt takes it ("windows:darkmode=0,fontengine=gdi"), tells Qt's windows
// platform to leave Windows' dark app mode alone (darkmode=0): whoever passes that wants the light
// look, and the program keeps to it as well.
bool LeavesAppModeAlone(const QString& platform);

class DesktopAppearance : public QObject {
  Q_OBJECT
 public:
  // Asks the session bus when there is one. `followAppMode`: whether Windows' app mode counts.
  explicit DesktopAppearance(QObject* parent = nullptr, bool followAppMode = true);
#if ZENSOMAT_HAVE_DBUS
  // Asks the portal on `bus` (tests give a private one). Both send the question and return.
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

  // How long the start waits for the portal's first answer, counted from the question: a running
  // portal answers within a millisecond or two; one that is still starting takes half a second and
  // more, and its answer then switches the look once, like a change on the desktop.
  static constexpr std::chrono::milliseconds kPortalWait{50};
  // Looks are put in force at most once in this time; a change within it waits for its end, and
  // the last one counts. A desktop flooding changes then costs next to nothing.
  static constexpr std::chrono::milliseconds kChangeInterval{100};

  // Handles events until the portal's first answer is in, at most until `wait` after the
  // question; true when it came. Before the first window is shown.
  bool awaitPortal(std::chrono::milliseconds wait = kPortalWait);
  // Whether the portal's first answer (or its failure) is in.
  bool portalAnswered() const {
    return portalAnswered_;
  }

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
  void takeFirstAnswer(const QDBusMessage& answer);
  std::optional<QDBusConnection> bus_;
#endif
  void platformChanged();
  void decide();
  // A change from the desktop: decided now, or at the end of the running interval.
  void decideSoon();
  void intervalOver();

  std::optional<ColorScheme> portalPreference_;
  // Windows' app mode, where there is no portal to ask.
  std::optional<ColorScheme> systemPreference_;
  bool followsAppMode_ = true;
  std::optional<QPalette> platformPalette_;
  ColorScheme scheme_ = ColorScheme::Light;
  bool recheckQueued_ = false;
  bool applying_ = false;
  bool portalAnswered_ = true;     // until a question is out
  QEventLoop* waiting_ = nullptr;  // awaitPortal's, while it runs
  QElapsedTimer asked_;
  QTimer interval_;
  bool decisionWaiting_ = false;
#if defined(Q_OS_WIN)
  // Tells of a change of the app mode while the program runs.
  class AppModeFilter;
  std::unique_ptr<AppModeFilter> appModeFilter_;
#endif
};

}  // namespace desktop
