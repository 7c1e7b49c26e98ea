#pragma once

#include <QPushButton>

namespace ui {

// A latching button with the look of a push button; the style draws it by its state. It never
// takes the focus, reacts to the primary mouse button only, and fires `clicked` on a release over
// it; the second press of a double click fires at once.
class TSpeedButton : public QPushButton {
  Q_OBJECT
 public:
  explicit TSpeedButton(const QString& text, QWidget* parent = nullptr);

  bool StaysPressed() const;
  void setStaysPressed(bool latched);
  // Drawn pressed: latched, or held down with the pointer over it.
  bool IsPressed() const;

 protected:
  void nextCheckState() override;  // the toolkit never latches on its own
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace ui
