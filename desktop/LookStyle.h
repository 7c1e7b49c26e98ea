// Latching buttons (checkable push buttons, the menu bar's) drawn from the look in force over any
// platform style, and everything else as that style draws it. Windows' themed style paints push
// buttons from the theme's own images and reads no palette colour, so without this the latched
// button would look almost like a hot one there, and the dark look could not reach it.
#pragma once

#include <QProxyStyle>

namespace desktop {

class LatchingButtonStyle : public QProxyStyle {
  Q_OBJECT
 public:
  // Takes the base style over.
  explicit LatchingButtonStyle(QStyle* base);

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
};

// Fusion as the program draws it: frame lines and grid lines in colours that show in both looks,
// frame lines that stay whole at every scale, and the latching buttons as above.
class LookStyle : public LatchingButtonStyle {
  Q_OBJECT
 public:
  // A Fusion style of its own underneath.
  LookStyle();

  int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace desktop
