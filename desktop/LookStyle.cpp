#include "desktop/LookStyle.h"

#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <cmath>

#include "desktop/Looks.h"

namespace desktop {

namespace {

void DrawFrameOnWholePixels(QPainter* painter, const QRect& rect, const QColor& color) {
  const QTransform toDevice = painter->deviceTransform();
  if (toDevice.type() > QTransform::TxScale) {  // rotated or sheared: no pixel grid to meet
    painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), color);
    return;
  }
  const QTransform toLogical = toDevice.inverted();
  // Slightly inside, so that a rounding error does not push an edge onto the next pixel.
  constexpr qreal kSlack = 1.0 / 64;
  const QRectF device = toDevice.mapRect(QRectF(rect));
  const qreal left = std::ceil(device.left() - kSlack);
  const qreal top = std::ceil(device.top() - kSlack);
  const qreal right = std::floor(device.right() + kSlack);
  const qreal bottom = std::floor(device.bottom() + kSlack);
  if (right - left < 2 || bottom - top < 2) return;
  const auto fill = [&](qreal x0, qreal y0, qreal x1, qreal y1) {
    painter->fillRect(toLogical.mapRect(QRectF(QPointF(x0, y0), QPointF(x1, y1))), color);
  };
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  fill(left, top, right, top + 1);
  fill(left, bottom - 1, right, bottom);
  fill(left, top, left + 1, bottom);
  fill(right - 1, top, right, bottom);
  painter->restore();
}

}  // namespace

LatchingButtonStyle::LatchingButtonStyle(QStyle* base) : QProxyStyle(base) {}

LookStyle::LookStyle() : LatchingButtonStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int LookStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const {
  if (hint == SH_Table_GridLineColor && option != nullptr) {
    return static_cast<int>(GridLineColor(option->palette).rgba());
  }
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void LookStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const {
  // Fusion draws a panel's frame as a line one unit wide. At 150 % a unit is a pixel and a half:
  // a line that starts between device pixels is cut off by the panel's edge or covered by the
  // child drawn inside it (the info text's left and bottom edges, the grid's right edge). The
  // frame is drawn instead on the outermost device pixels that lie wholly inside the panel.
  if (element == PE_Frame && option != nullptr &&
      !(widget && widget->inherits("QComboBoxPrivateContainer"))) {
    DrawFrameOnWholePixels(painter, option->rect, FrameLineColor(option->palette));
    return;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void LatchingButtonStyle::drawControl(ControlElement element, const QStyleOption* option,
                                      QPainter* painter, const QWidget* widget) const {
  const auto* button = qobject_cast<const QPushButton*>(widget);
  const auto* buttonOption = qstyleoption_cast<const QStyleOptionButton*>(option);
  if (element != CE_PushButton || button == nullptr || !button->isCheckable() ||
      buttonOption == nullptr) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  // Latched or held: the pressed fill, an accent border and a bar; under the pointer: the hot
  // fill. All from the palette in force, so the latched one stands out in light and dark alike.
  const QPalette& colors = option->palette;
  const bool pressed = (option->state & (State_Sunken | State_On)) != 0;
  const MenuButtonState state = pressed                             ? MenuButtonState::Pressed
                                : (option->state & State_MouseOver) ? MenuButtonState::Hot
                                                                    : MenuButtonState::Normal;
  const QColor accent = MenuButtonAccent(colors);
  const QRectF box(option->rect);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  // A border one unit wide on the outermost unit, with Fusion's slightly rounded corners.
  constexpr qreal kRadius = 2;
  painter->setPen(QPen(pressed ? accent : MenuButtonBorder(colors), 1));
  painter->setBrush(MenuButtonFill(colors, state));
  painter->drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
  if (pressed) {
    // Along the bottom, on the border: marked by shape, not by hue alone.
    constexpr qreal kBar = 3;
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(QRectF(box.left() + 1, box.bottom() + 1 - 1 - kBar, box.width() - 2, kBar),
                      accent);
  }
  painter->restore();
  drawItemText(painter, option->rect, Qt::AlignCenter | Qt::TextSingleLine, colors,
               (option->state & State_Enabled) != 0, buttonOption->text, QPalette::ButtonText);
}

}  // namespace desktop
