#include "rules/Numbers.h"

#include <bit>
#include <charconv>
#include <limits>

#include "rules/DecimalDigits.h"

namespace rules {
namespace {

__extension__ typedef unsigned __int128 UInt128;

constexpr std::int64_t kInvalidInteger = std::numeric_limits<std::int64_t>::min();

std::u16string SpecialText(const ExtendedParts& parts) {
  if (parts.kind == ExtendedParts::Kind::NaN) return u"NAN";
  return parts.negative ? u"-INF" : u"INF";
}

bool IsBlank(char16_t unit) {
  return unit == u' ';
}

// Steps 1 to 3 of reading a number, one unit at a time: blanks trimmed, thousands separators
// dropped, every other "." and "," made the decimal separator. Stops when the sink returns false.
template <typename Sink>
void ForEachNormalizedUnit(std::u16string_view text, char16_t decimal, char16_t thousand,
                           Sink&& sink) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  // With equal separators the character is the decimal separator and must stay.
  const bool dropThousands = thousand != decimal;
  for (std::size_t i = begin; i < end; ++i) {
    char16_t unit = text[i];
    if (dropThousands && unit == thousand) continue;
    if ((unit == u'.' || unit == u',') && unit != decimal && unit != thousand) unit = decimal;
    if (!sink(unit)) return;
  }
}

// Checks the grammar [+-] digits [sep digits] [(E|e) [+-] digits] on normalized units and keeps
// the number as significant digits and a decimal exponent: value = 0.digits * 10^exponent.
class NumberScanner {
 public:
  explicit NumberScanner(char16_t decimal) : decimal_(decimal) {}

  // False once the text can no longer be a number.
  bool Feed(char16_t unit) {
    FeedUnit(unit);
    return state_ != State::Failed;
  }

  std::optional<double> Result() const {
    const bool complete = (state_ == State::Integer || state_ == State::Fraction ||
                           state_ == State::ExponentDigits) &&
                          anyDigit_;
    if (!complete) return std::nullopt;
    const double sign = negative_ ? -1.0 : 1.0;
    if (significant_.empty()) return sign * 0.0;
    const std::int64_t exponent = position_ + (exponentNegative_ ? -exponent_ : exponent_);
    // 0.1 * 10^310 is above the largest double, 0.99... * 10^-324 below half the smallest one.
    if (exponent > 310) return sign * std::numeric_limits<double>::infinity();
    if (exponent < -324) return sign * 0.0;
    std::string canonical = "0.";
    canonical.append(significant_, 0, significantLength_);
    canonical.push_back('e');
    canonical.append(std::to_string(exponent));
    double value = 0;
    const auto [end, error] =
        std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
    (void)end;
    // from_chars leaves the value alone when the result is out of range.
    if (error == std::errc::result_out_of_range) {
      value = exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc()) {
      return std::nullopt;
    }
    return sign * value;
  }

 private:
  enum class State {
    Start,
    Integer,
    Fraction,
    ExponentStart,
    ExponentSign,
    ExponentDigits,
    Failed
  };
  static constexpr std::int64_t kExponentLimit = 1'000'000'000'000'000LL;

  void FeedUnit(char16_t unit) {
    const bool isDigit = unit >= u'0' && unit <= u'9';
    switch (state_) {
      case State::Start:
        if (unit == u'+' || unit == u'-') {
          negative_ = unit == u'-';
          state_ = State::Integer;
          return;
        }
        state_ = State::Integer;
        [[fallthrough]];
      case State::Integer:
        if (isDigit) return IntegerDigit(unit);
        if (unit == decimal_) {
          state_ = State::Fraction;
          return;
        }
        return ExponentMarkOrFail(unit);
      case State::Fraction:
        if (isDigit) return FractionDigit(unit);
        return ExponentMarkOrFail(unit);
      case State::ExponentStart:
        if (unit == u'+' || unit == u'-') {
          exponentNegative_ = unit == u'-';
          state_ = State::ExponentSign;
          return;
        }
        [[fallthrough]];
      case State::ExponentSign:
      case State::ExponentDigits:
        if (!isDigit) {
          state_ = State::Failed;
          return;
        }
        state_ = State::ExponentDigits;
        // Saturates far beyond any double exponent, so a long exponent cannot overflow.
        if (exponent_ < kExponentLimit) exponent_ = exponent_ * 10 + (unit - u'0');
        return;
      case State::Failed:
        return;
    }
  }

  void IntegerDigit(char16_t unit) {
    anyDigit_ = true;
    if (unit != u'0' || !significant_.empty()) {
      AppendSignificant(unit);
      ++position_;
    }
  }

  void FractionDigit(char16_t unit) {
    anyDigit_ = true;
    if (unit == u'0' && significant_.empty()) {
      --position_;
    } else {
      AppendSignificant(unit);
    }
  }

  void AppendSignificant(char16_t unit) {
    significant_.push_back(static_cast<char>(unit));
    if (unit != u'0') significantLength_ = significant_.size();  // trailing zeros are dropped
  }

  void ExponentMarkOrFail(char16_t unit) {
    state_ = (unit == u'e' || unit == u'E') && anyDigit_ ? State::ExponentStart : State::Failed;
  }

  char16_t decimal_;
  State state_ = State::Start;
  bool negative_ = false;
  bool anyDigit_ = false;
  std::string significant_;            // from the first non-zero digit on
  std::size_t significantLength_ = 0;  // without trailing zeros
  std::int64_t position_ = 0;          // decimal exponent of the digits before any "E"
  bool exponentNegative_ = false;
  std::int64_t exponent_ = 0;
};

}  // namespace

std::int64_t RoundToInt64(Extended x) {
  const ExtendedParts parts = Decompose(x);
  if (parts.kind == ExtendedParts::Kind::Zero) return 0;
  if (parts.kind != ExtendedParts::Kind::Finite) return kInvalidInteger;
  const std::uint64_t significand = parts.significand;
  const int bitLength = 64 - std::countl_zero(significand);
  std::uint64_t magnitude = 0;
  if (parts.exponent >= 0) {
    // 2^63 itself is in range only as -2^63, which is the invalid result anyway.
    if (bitLength + parts.exponent > 63) return kInvalidInteger;
    magnitude = significand << parts.exponent;
  } else if (parts.exponent >= -64) {
    const int shift = -parts.exponent;
    const UInt128 value = significand;
    const UInt128 floor = value >> shift;
    const UInt128 remainder = value - (floor << shift);
    const UInt128 half = static_cast<UInt128>(1) << (shift - 1);
    magnitude = static_cast<std::uint64_t>(floor);
    if (remainder > half || (remainder == half && (magnitude & 1) != 0)) ++magnitude;
  }  // else below 2^64 * 2^-65 = 1/2: rounds to zero
  if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    return kInvalidInteger;
  }
  const auto result = static_cast<std::int64_t>(magnitude);
  return parts.negative ? -result : result;
}

std::u16string Int64ToText(std::int64_t n) {
  char16_t buffer[20];
  std::size_t start = sizeof buffer / sizeof buffer[0];
  std::uint64_t magnitude =
      n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  do {
    buffer[--start] = static_cast<char16_t>(u'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  std::u16string text;
  if (n < 0) text.push_back(u'-');
  text.append(buffer + start, std::end(buffer));
  return text;
}

std::u16string FloatToGeneralText(Extended x) {
  const ExtendedParts parts = Decompose(x);
  switch (parts.kind) {
    case ExtendedParts::Kind::Zero:
      return u"0";
    case ExtendedParts::Kind::Infinity:
    case ExtendedParts::Kind::NaN:
      return SpecialText(parts);
    case ExtendedParts::Kind::Finite:
      break;
  }
  const EighteenDigits digits = ToEighteenDigits(parts.significand, parts.exponent);
  return LayOutGeneral(CutDigits(digits, 15), parts.negative, DecimalSeparator);
}

std::u16string FloatToFixedText(double x, int decimals) {
  const ExtendedParts parts = Decompose(Extended(x));
  if (parts.kind == ExtendedParts::Kind::Infinity || parts.kind == ExtendedParts::Kind::NaN) {
    return SpecialText(parts);
  }
  if (decimals < 0) decimals = 0;
  DecimalDigits cut;
  if (parts.kind == ExtendedParts::Kind::Finite) {
    const EighteenDigits digits = ToEighteenDigits(parts.significand, parts.exponent);
    cut = CutDigits(digits, static_cast<std::int64_t>(digits.exponent) + decimals);
  }
  std::u16string text = LayOutFixed(cut, decimals, DecimalSeparator);
  // Not a value the number boxes hold, but a negative number must not read as positive.
  if (parts.negative && cut.count > 0) text.insert(text.begin(), u'-');
  return text;
}

std::optional<double> ParseLocaleNumber(std::u16string_view text) {
  NumberScanner scanner(DecimalSeparator);
  ForEachNormalizedUnit(text, DecimalSeparator, ThousandSeparator,
                        [&](char16_t unit) { return scanner.Feed(unit); });
  return scanner.Result();
}

std::u16string NormalizeLocaleNumberText(std::u16string_view text) {
  std::u16string normalized;
  normalized.reserve(text.size());
  ForEachNormalizedUnit(text, DecimalSeparator, ThousandSeparator, [&](char16_t unit) {
    normalized.push_back(unit);
    return true;
  });
  return normalized;
}

}  // namespace rules
