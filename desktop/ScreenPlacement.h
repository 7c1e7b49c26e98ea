// Keeping a window's whole outer frame on the screen, in device-independent units.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace desktop {

// Where a window whose outer frame is `frame` big goes when it asks for its outer top-left corner
// at `wanted`: there when the whole frame fits into `area`; otherwise moved just far enough to
// fit, and to the area's top-left corner along a side where the frame is larger than the area.
QPoint FitIntoArea(const QRect& area, const QSize& frame, const QPoint& wanted);

// Moves the top-level `window` to `wanted`, kept inside the available area of the screen there
// (of the primary screen when no screen is there). Called before the window is shown it counts
// with no frame; it places the window again while the window manager frames it.
void PlaceOnScreen(QWidget* window, const QPoint& wanted);

}  // namespace desktop
