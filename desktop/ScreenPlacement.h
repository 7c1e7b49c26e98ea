// Keeping a window's whole outer frame on the screen, in device-independent units.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace desktop {

// Where a window whose outer frame is `frame` big goes when it asks for its outer top-left corner
// at `wanted`: there when the whole frame fits into `area`; otherwise moved just far enough to
// fit, and to the area's top-left corner along a side where the frame is larger than the area.
QPoint FitIntoArea(const QRect& area, const QSize& frame, const QPoint& wanted);

// The scale, at most `scale` (device pixels per unit), at which a window with a client area of
// `client` units and a frame of `frame` pixels fits whole into `area` pixels. Never below 1 for
// the sake of fitting: a screen too small even then gets the window at its top-left corner.
double FittingScale(const QSize& area, const QMargins& frame, const QSize& client, double scale);

// Before the application object: where the primary screen at its own scale could not hold a
// window with a client area of `client` units and the system's frame, scales the program down
// just far enough that it does (Windows only; a scale the user set through Qt's variables wins).
void FitScaleToScreen(const QSize& client);

// Moves the top-level `window` to `wanted`, kept inside the available area of the screen there
// (of the primary screen when no screen is there). Called before the window is shown it counts
// with no frame; it places the window again while the window manager frames it.
void PlaceOnScreen(QWidget* window, const QPoint& wanted);

}  // namespace desktop
