// Short ways to declare how a control sits, for the layout and form tests.
#pragma once

#include "ui/Align.h"

namespace placements {

// top and height come before left and width because TopAt and BottomAt pass just the first two;
// left and width then stay 0.
inline ui::Placement Make(ui::Align align, ui::Margins margins, qreal top, qreal height,
                          qreal left = 0, qreal width = 0) {
  ui::Placement p;
  p.align = align;
  p.margins = margins;
  p.top = top;
  p.height = height;
  p.left = left;
  p.width = width;
  return p;
}
inline ui::Placement TopAt(qreal top, qreal height, ui::Margins margins = {}) {
  return Make(ui::Align::Top, margins, top, height);
}
inline ui::Placement BottomAt(qreal top, qreal height, ui::Margins margins = {}) {
  return Make(ui::Align::Bottom, margins, top, height);
}
inline ui::Placement Client(ui::Margins margins = {}) {
  return Make(ui::Align::Client, margins, 0, 0);
}
// Make takes top, height, left, width in that order, so Centred(200, 80) gives height 80, width
// 200 and 0 for both offsets.
inline ui::Placement Centred(qreal width, qreal height) {
  return Make(ui::Align::Center, {}, 0, height, 0, width);
}

}  // namespace placements
