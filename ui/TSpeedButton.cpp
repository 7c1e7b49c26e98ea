#include "ui/TSpeedButton.h"

#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace ui {

TSpeedButton::TSpeedButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
  setCheckable(true);
  setAutoDefault(false);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);
  setAccessibleName(text);
}

bool TSpeedButton::StaysPressed() const {
  return isChecked();
}

void TSpeedButton::setStaysPressed(bool latched) {
  setChecked(latched);
  update();
}

bool TSpeedButton::IsPressed() const {
  return isDown() || isChecked();
}

void TSpeedButton::nextCheckState() {}

void TSpeedButton::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt turns the second press of a double click into this event; it fires at once, and the
  // release that follows finds the button up and fires nothing more.
  if (event->button() != Qt::LeftButton || !isEnabled() ||
      !hitButton(event->position().toPoint())) {
    event->ignore();
    return;
  }
  event->accept();
  click();
}

void TSpeedButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.state &=
      ~(QStyle::State_Sunken | QStyle::State_On | QStyle::State_Raised | QStyle::State_HasFocus);
  option.state |= IsPressed() ? (QStyle::State_Sunken | QStyle::State_On) : QStyle::State_Raised;
  option.features &= ~QStyleOptionButton::DefaultButton;
  // Sunken and on, or under the pointer: the style in force gives a latching button's fill for
  // each, so the latched one stands out in whatever look the program has.
  painter.drawControl(QStyle::CE_PushButton, option);
}

}  // namespace ui
