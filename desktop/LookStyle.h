// Fusion as the program draws it: frame lines and grid lines in colours that show in both looks,
// frame lines that stay whole at every scale, and latching buttons (checkable push buttons, the
// menu bar's) filled by their state so that the latched one stands out.
#pragma once

#include <QProxyStyle>

namespace desktop {

class LookStyle : public QProxyStyle {
  Q_OBJECT
 public:
  // A Fusion style of its own underneath.
  LookStyle();

  int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
};

}  // namespace desktop
