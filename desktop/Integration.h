// How the program starts on the desktop, after the application object and before the first form.
#pragma once

#include <memory>

namespace desktop {

class DesktopAppearance;

// Style, fonts, the light look and Qt's German texts: what every window of the program is drawn
// with. Tests and benchmarks put it in force for their offscreen windows.
void ApplyProgramLook();

// Puts the scheme the watcher chose in force now, and again whenever it decides anew, for as long
// as the watcher lives. The watcher itself only reports.
void FollowAppearance(DesktopAppearance& appearance);

// The program on the desktop: the program's look at once, then the desktop's colour preference,
// followed while this object lives. Made before the first form, so that it is drawn in the
// desktop's look from the start.
class Integration {
 public:
  // `followAppMode`: whether Windows' app mode counts (LeavesAppModeAlone).
  explicit Integration(bool followAppMode = true);
  ~Integration();
  Integration(const Integration&) = delete;
  Integration& operator=(const Integration&) = delete;

  // Waits a short while at most for the portal's first answer, so that the first window opens in
  // the desktop's look (DesktopAppearance::awaitPortal). Right before the first window is shown.
  void awaitDesktop() const;

 private:
  std::unique_ptr<DesktopAppearance> appearance_;
};

}  // namespace desktop
