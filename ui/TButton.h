#pragma once

#include <QPushButton>

namespace ui {

// A push button that takes the focus when clicked (so a number box being edited commits first)
// and fires on Enter or Space without Shift, Ctrl or Alt. Its text is never elided.
class TButton : public QPushButton {
  Q_OBJECT
 public:
  explicit TButton(const QString& text, QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
};

}  // namespace ui
