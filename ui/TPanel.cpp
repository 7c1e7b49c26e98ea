#include "ui/TPanel.h"

namespace ui {

TPanel::TPanel(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Raised);
  setAutoFillBackground(true);
  setFocusPolicy(Qt::NoFocus);
  // Children are placed against the panel's outer edges, not inside the drawn frame.
  setAttribute(Qt::WA_LayoutOnEntireRect);
  new AlignedLayout(this);
}

AlignedLayout* TPanel::alignedLayout() const {
  return static_cast<AlignedLayout*>(layout());
}

}  // namespace ui
