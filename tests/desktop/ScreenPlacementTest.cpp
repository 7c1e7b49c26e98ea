#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "desktop/ScreenPlacement.h"

namespace {

// The main window asks for 660,240; its outer frame is 424 x 524 and a window manager's frame.
constexpr QPoint kDesigned(660, 240);
constexpr QSize kFramed(436, 557);  // 6 each side, 27 title bar, 6 below

TEST(ScreenPlacement, FitsOrMovesJustFarEnough) {
  struct Case {
    const char* what;
    QRect area;
    QSize frame;
    QPoint placed;
  };
  const Case cases[] = {
      // it fits
      {"1920x1080, panel below", {0, 0, 1920, 1040}, kFramed, kDesigned},
      {"exactly to the right and bottom edge", {0, 0, 1096, 797}, kFramed, kDesigned},
      // too far right
      {"1000 wide", {0, 0, 1000, 1040}, kFramed, {564, 240}},
      {"one unit too narrow", {0, 0, 1095, 1040}, kFramed, {659, 240}},
      // too far down
      {"1366x768 at 100 %, 28 panel", {0, 0, 1366, 740}, kFramed, {660, 183}},
      {"1366x768, panel on top", {0, 28, 1366, 740}, kFramed, {660, 211}},
      // larger than the area: its top-left corner
      {"smaller than the window", {0, 0, 400, 500}, kFramed, {0, 0}},
      {"higher than the area only", {0, 0, 1920, 500}, kFramed, {660, 0}},
      {"panel on the left, too small", {48, 0, 400, 500}, kFramed, {48, 0}},
      // at 150 % and 200 %, in device-independent units
      {"1920x1080 at 150 %", {0, 0, 1280, 690}, kFramed, {660, 133}},
      {"1600x900 at 200 %", {0, 0, 800, 436}, kFramed, {364, 0}},
      {"2560x1440 at 125 %", {0, 0, 2048, 1124}, kFramed, kDesigned},
      // a screen that starts right of the designed corner
      {"second screen at 1920", {1920, 0, 1280, 1024}, kFramed, {1920, 240}},
      // no frame known yet
      {"unframed on 1366x768", {0, 0, 1366, 768}, {424, 524}, {660, 240}},
      {"unframed, 1366x740", {0, 0, 1366, 740}, {424, 524}, {660, 216}},
  };
  for (const Case& c : cases) {
    const QPoint placed = desktop::FitIntoArea(c.area, c.frame, kDesigned);
    EXPECT_EQ(placed, c.placed) << c.what;
    if (c.frame.width() <= c.area.width() && c.frame.height() <= c.area.height()) {
      EXPECT_TRUE(c.area.contains(QRect(placed, c.frame))) << c.what;
    }
  }
}

TEST(ScreenPlacement, ScaledDownJustEnoughToFit) {
  struct Case {
    const char* what;
    QSize area;
    QMargins frame;
    double scale;
    double fitting;
  };
  // The main window's client area; a frame of 5 pixels and a title bar as Windows draws them.
  const QSize client(424, 524);
  const Case cases[] = {
      {"1920x1080 at 100 %", {1920, 1080}, {5, 28, 5, 5}, 1.0, 1.0},
      {"1920x1080 at 150 %", {1920, 1080}, {5, 33, 5, 5}, 1.5, 1.5},
      {"1920x1080 at 200 %", {1920, 1080}, {5, 42, 5, 5}, 2.0, 1.97},
      {"1366x768 at 125 %", {1366, 768}, {5, 30, 5, 5}, 1.25, 1.25},
      {"1366x768 at 150 %", {1366, 768}, {5, 33, 5, 5}, 1.5, 1.39},
      {"1366x768 at 200 %", {1366, 768}, {5, 42, 5, 5}, 2.0, 1.37},
      {"1366x738 at 200 %, taskbar", {1366, 738}, {5, 42, 5, 5}, 2.0, 1.31},
      {"exactly high enough", {1920, 1095}, {5, 42, 5, 5}, 2.0, 2.0},
      {"narrow and high", {900, 2000}, {8, 31, 8, 8}, 2.5, 2.08},
      {"too small even at 100 %", {800, 500}, {5, 28, 5, 5}, 1.0, 1.0},
      {"too small, scaled, never below 100 %", {800, 500}, {5, 28, 5, 5}, 1.5, 1.0},
  };
  for (const Case& c : cases) {
    const double fitting = desktop::FittingScale(c.area, c.frame, client, c.scale);
    EXPECT_DOUBLE_EQ(fitting, c.fitting) << c.what;
    if (fitting < c.scale && fitting > 1.0) {
      // Whole pixels, as Qt rounds up the scaled client area.
      EXPECT_LE(std::ceil(client.height() * fitting) + c.frame.top() + c.frame.bottom(),
                c.area.height())
          << c.what;
      EXPECT_LE(std::ceil(client.width() * fitting) + c.frame.left() + c.frame.right(),
                c.area.width())
          << c.what;
    }
  }
}

TEST(ScreenPlacement, WindowIsMovedOntoItsScreen) {
  QWidget window;
  window.resize(424, 524);
  desktop::PlaceOnScreen(&window, kDesigned);
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
#if defined(Q_OS_WIN)
  // Before it is shown the window counts with the frame Windows will give it, so it stands
  // further in by that frame where the screen is small.
  EXPECT_TRUE(area.contains(QRect(window.pos(), QSize(424, 524))));
#else
  EXPECT_EQ(window.pos(), desktop::FitIntoArea(area, QSize(424, 524), kDesigned));
#endif
  window.show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(area.contains(window.frameGeometry())) << area.width() << "x" << area.height();
}

}  // namespace
