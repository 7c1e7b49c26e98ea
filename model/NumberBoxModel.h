// The number box without a widget: value, text shown, commit, step and change notification.
#pragma once

#include <string>
#include <string_view>

namespace model {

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
  // Keeps only the accepted characters of `typed`, the first kMaxTextLength of them: a pasted
  // megabyte of digits makes no better number than this many.
  std::u16string filter(std::u16string_view typed) const;
  static constexpr std::size_t kMaxTextLength = 32767;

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
  // Where the box stands between two change notifications: what its own text is, and whether the
  // user's text is over it. A new box counts as edited, and so does typing.
  enum class Shown {
    NewBox,    // still the "0" of a new box: neither committed nor stepped
    Edited,    // the value's text, edited since the last notification
    Notified,  // the value's text, nothing edited since the last notification
  };
  struct State {
    Shown shown = Shown::NewBox;
    bool typing = false;  // not yet taken over; Escape goes back to what is shown
  };
  bool edited() const { return state_.typing || state_.shown != Shown::Notified; }

  // Applies the value-type rounding and the bounds to a number being taken over.
  double takeOver(double number, bool roundToDecimals) const;
  // The text the value shows: Int64ToText (Integer) or FloatToFixedText (Float).
  std::u16string valueText() const;
  // Reads the typed text; empty stands for Min. False when it is not a number.
  bool readText(double& number) const;
  // After a settings change: the value back within the rules, its text shown unless typing.
  void settingsChanged();
  void show(std::u16string text);

  double min_ = 0;
  double max_ = 100;
  double increment_ = 1;
  int decimalDigits_ = 2;
  ValueType valueType_ = ValueType::Integer;
  double value_ = 0;
  std::u16string text_ = u"0";
  // The text the box itself put up last; Escape goes back to it.
  std::u16string shown_ = u"0";
  State state_;
};

}  // namespace model
