#include "ui/TButton.h"

#include <QKeyEvent>

namespace ui {

namespace {

// Enter and Space act only on their own; Keypad and Meta don't count as held keys.
bool Plain(const QKeyEvent* event) {
  return (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
         Qt::NoModifier;
}

}  // namespace

TButton::TButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAutoDefault(false);
  setDefault(false);
  setAccessibleName(text);
}

void TButton::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Enter:
    case Qt::Key_Return:
      if (!Plain(event)) break;
      if (!event->isAutoRepeat()) click();
      event->accept();
      return;
    case Qt::Key_Space:
      if (!Plain(event)) break;
      QPushButton::keyPressEvent(event);  // down now, click at the release
      return;
    default:
      QPushButton::keyPressEvent(event);
      return;
  }
  event->ignore();
}

void TButton::keyReleaseEvent(QKeyEvent* event) {
  // A modifier pressed while Space is held cancels the click instead of firing it.
  if (event->key() == Qt::Key_Space && !Plain(event)) {
    if (isDown() && !event->isAutoRepeat()) setDown(false);
    event->ignore();
    return;
  }
  QPushButton::keyReleaseEvent(event);
}

}  // namespace ui
