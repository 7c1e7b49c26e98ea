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

LookStyle::LookStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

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

void LookStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
  const auto* button = qobject_cast<const QPushButton*>(widget);
  if (element == CE_PushButton && button != nullptr && button->isCheckable() &&
      qstyleoption_cast<const QStyleOptionButton*>(option) != nullptr) {
    // Latched or held: the pressed fill; under the pointer: the hot one. Both come from the
    // palette in force, so the latched button stands out in light and dark alike.
    const MenuButtonState state = (option->state & (State_Sunken | State_On))
                                      ? MenuButtonState::Pressed
                                  : (option->state & State_MouseOver) ? MenuButtonState::Hot
                                                                      : MenuButtonState::Normal;
    QStyleOptionButton filled = *qstyleoption_cast<const QStyleOptionButton*>(option);
    filled.palette.setColor(QPalette::Button, MenuButtonFill(filled.palette, state));
    QProxyStyle::drawControl(element, &filled, painter, widget);
    return;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

}  // namespace desktop
