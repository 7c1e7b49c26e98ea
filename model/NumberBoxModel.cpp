#include "model/NumberBoxModel.h"

#include <algorithm>
#include <cmath>

#include "rules/Numbers.h"

namespace model {

namespace {

// Every double at or beyond 2^53 is a whole number already; below it RoundToInt64 is safe.
constexpr double kWholeFrom = 9007199254740992.0;
constexpr int kMaxDecimalDigits = 20;
// A Float box rounds a committed number to its decimals below this magnitude and takes a larger
// one as it is: only unusual bounds reach it, and there no decimals are worth a second rounding.
constexpr double kRoundsToDecimalsBelow = 1e15;

bool IsBlankOrControl(char16_t c) {
  return c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0x1680 || (c >= 0x2000 && c <= 0x200B) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

}  // namespace

NumberBoxModel::NumberBoxModel() = default;

void NumberBoxModel::setMin(double min) {
  if (!std::isfinite(min)) return;
  min_ = min;
  max_ = std::max(max_, min_);
  settingsChanged();
}

void NumberBoxModel::setMax(double max) {
  if (!std::isfinite(max)) return;
  max_ = max;
  min_ = std::min(min_, max_);
  settingsChanged();
}

void NumberBoxModel::setIncrement(double increment) {
  if (std::isfinite(increment)) increment_ = increment;
}

void NumberBoxModel::setDecimalDigits(int digits) {
  decimalDigits_ = std::clamp(digits, 0, kMaxDecimalDigits);
  settingsChanged();
}

void NumberBoxModel::setValueType(ValueType type) {
  valueType_ = type;
  settingsChanged();
}

double NumberBoxModel::min() const {
  return min_;
}
double NumberBoxModel::max() const {
  return max_;
}
double NumberBoxModel::increment() const {
  return increment_;
}
int NumberBoxModel::decimalDigits() const {
  return decimalDigits_;
}
ValueType NumberBoxModel::valueType() const {
  return valueType_;
}
double NumberBoxModel::value() const {
  return value_;
}
const std::u16string& NumberBoxModel::text() const {
  return text_;
}

bool NumberBoxModel::accepts(char16_t c) const {
  // An integer box takes the separators too: a typed "12,5" must commit as 12, not silently
  // become 125 once the comma is dropped.
  return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.' || c == u',' ||
         c == rules::DecimalSeparator;
}

std::u16string NumberBoxModel::filter(std::u16string_view typed) const {
  std::u16string kept;
  for (char16_t c : typed) {
    if (kept.size() == kMaxTextLength) break;
    if (accepts(c)) kept.push_back(c);
  }
  return kept;
}

void NumberBoxModel::edit(std::u16string_view typed) {
  if (typed == text_) return;
  state_.typing = true;
  text_ = typed;
}

bool NumberBoxModel::commit() {
  double number = 0;
  if (readText(number)) value_ = takeOver(number, true);
  const bool notify = edited();
  show(valueText());
  state_ = {Shown::Notified, false};
  return notify;
}

void NumberBoxModel::cancelEdit() {
  if (!state_.typing) return;
  text_ = shown_;
  state_.typing = false;
}

bool NumberBoxModel::step(int direction) {
  if (direction == 0) return false;
  const double before = value_;
  double number = 0;
  if (state_.typing && readText(number)) value_ = takeOver(number, false);
  value_ = takeOver(value_ + (direction > 0 ? increment_ : -increment_), false);
  show(valueText());
  const double halfUnit =
      valueType_ == ValueType::Integer ? 0.5 : 0.5 * std::pow(10.0, -decimalDigits_);
  const bool notify = std::fabs(value_ - before) > halfUnit;
  state_ = {notify || !edited() ? Shown::Notified : Shown::Edited, false};
  return notify;
}

double NumberBoxModel::takeOver(double number, bool roundToDecimals) const {
  // Rounding comes first, but only where it is defined: RoundToInt64 would turn a number beyond
  // the int64 range (or an infinity) into INT64_MIN instead of letting the bound take it.
  if (valueType_ == ValueType::Integer) {
    if (std::fabs(number) < kWholeFrom) number = static_cast<double>(rules::RoundToInt64(number));
  } else if (roundToDecimals && std::fabs(number) < kRoundsToDecimalsBelow) {
    // To the number the text shows: the text read back, a rounded-away sign kept.
    if (auto shown = rules::ParseLocaleNumber(rules::FloatToFixedText(number, decimalDigits_)))
      number = std::copysign(*shown, number);
  }
  return std::clamp(number, min_, max_);
}

std::u16string NumberBoxModel::valueText() const {
  if (valueType_ == ValueType::Integer) {
    if (std::fabs(value_) < rules::Int64Limit)
      return rules::Int64ToText(rules::RoundToInt64(value_));
    return rules::FloatToFixedText(value_, 0);
  }
  return rules::FloatToFixedText(value_, decimalDigits_);
}

bool NumberBoxModel::readText(double& number) const {
  std::u16string cleaned;
  cleaned.reserve(text_.size());
  for (char16_t c : text_) {
    if (!IsBlankOrControl(c)) cleaned.push_back(c);
  }
  if (cleaned.empty()) {
    number = min_;
    return true;
  }
  const auto read = rules::ParseLocaleNumber(cleaned);
  if (!read || std::isnan(*read)) return false;
  number = *read;
  return true;
}

void NumberBoxModel::settingsChanged() {
  const double before = value_;
  if (valueType_ == ValueType::Integer && std::fabs(value_) < kWholeFrom) {
    value_ = static_cast<double>(rules::RoundToInt64(value_));
  }
  value_ = std::clamp(value_, min_, max_);
  // A new box keeps its "0" as long as the value is still 0.
  if (state_.shown == Shown::NewBox) {
    if (value_ == before) return;
    state_.shown = Shown::Edited;
  }
  shown_ = valueText();
  if (!state_.typing) text_ = shown_;
}

void NumberBoxModel::show(std::u16string text) {
  shown_ = text;
  text_ = std::move(text);
}

}  // namespace model
