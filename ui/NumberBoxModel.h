// The number box without a widget: value, text shown, commit, step and change notification.
#pragma once

#include <string>
#include <string_view>

namespace ui {

enum class ValueType { Integer, Float };

class NumberBoxModel {
 public:
  NumberBoxModel();

  // Settings. Changing them never notifies.
  void setMin(double min);
  void setMax(double max);
  void setIncrement(double increment);
  void setDecimalDigits(int digits);
  void setValueType(ValueType type);
  double min() const;
  double max() const;
  double increment() const;
  int decimalDigits() const;
  ValueType valueType() const;

  // The last value taken over; never the text still being typed.
  double value() const;
  // What the box shows: the value's text, or the text being typed.
  const std::u16string& text() const;

  // Whether the typing filter lets `c` into the text.
  bool accepts(char16_t c) const;
  // Keeps only the accepted characters of `typed`.
  std::u16string filter(std::u16string_view typed) const;

  // The user changed the text to `typed` (already filtered). Never notifies.
  void edit(std::u16string_view typed);
  // Enter or focus loss. Returns whether the box sends its change notification.
  bool commit();
  // Escape: drops the edit and shows the value's text again.
  void cancelEdit();
  // A step of one increment up (+1) or down (-1): button, arrow key or wheel. Returns whether the
  // box sends its change notification.
  bool step(int direction);

 private:
  // ... implementation state
};

}  // namespace ui
