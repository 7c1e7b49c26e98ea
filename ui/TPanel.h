#pragma once

#include <QFrame>

#include "ui/AlignedLayout.h"

namespace ui {

// A framed container in the style's panel look; never takes the focus.
class TPanel : public QFrame {
  Q_OBJECT
 public:
  explicit TPanel(QWidget* parent = nullptr);
  AlignedLayout* alignedLayout() const;
};

}  // namespace ui
