#pragma once

#include <QLabel>

namespace ui {

// Text in the UI font at 12 device-independent pixels, black, left-aligned, vertically centred,
// wrapping at words. The accessible name follows the text.
class TLabel : public QLabel {
  Q_OBJECT
 public:
  explicit TLabel(const QString& text = {}, QWidget* parent = nullptr);

  void setText(const QString& text);  // hides QLabel::setText to keep the accessible name in step
  void setHorzAlignCenter();
  void setHeadingStyle();  // bold (700), upright, normal width
};

}  // namespace ui
