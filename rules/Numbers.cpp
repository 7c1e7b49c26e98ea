#include "rules/Numbers.h"

#include <bit>
#include <cfloat>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>

#include "rules/DecimalDigits.h"
#include "rules/UInt128.h"

namespace rules {
namespace {

constexpr std::int64_t kInvalidInteger = std::numeric_limits<std::int64_t>::min();

// libc++ before 17 has from_chars for integers only. Where that meets wasi-libc, whose locale is
// always "C", the C library's correctly rounded strtod reads the canonical text instead. Nowhere
// else: a desktop's strtod follows the user's locale and would misread "0.5" under German.
#if !defined(__cpp_lib_to_chars) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
#if !defined(__wasi__)
#error "This standard library cannot read a floating-point number without the locale."
#endif
#define ZENSOMAT_READS_DOUBLES_WITH_STRTOD 1
#endif

// Reads the canonical "0.<digits>e<exponent>" text, correctly rounded. Out of range, the value
// goes to an infinity or zero by the caller's sign of the exponent.
std::errc ReadCanonical(const char* first, const char* last, double& value) {
#if defined(ZENSOMAT_READS_DOUBLES_WITH_STRTOD)
  const std::string text(first, last);
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  // strtod itself gives the infinity on overflow and the rounded result, down to zero, below.
  return end == text.c_str() + text.size() ? std::errc() : std::errc::invalid_argument;
#else
  return std::from_chars(first, last, value).ec;
#endif
}

std::u16string SpecialText(const ExtendedParts& parts) {
  if (parts.kind == ExtendedParts::Kind::NaN) return u"NAN";
  return parts.negative ? u"-INF" : u"INF";
}

bool IsBlank(char16_t unit) {
  return unit == u' ';
}

// Steps 1 to 3 of reading a number, one unit at a time: blanks trimmed, thousands separators
// dropped, every other "." and "," made the decimal separator.
class NormalizedUnits {
 public:
  NormalizedUnits(std::u16string_view text, char16_t decimal, char16_t thousand)
      : next_(text.data()),
        end_(text.data() + text.size()),
        decimal_(decimal),
        thousand_(thousand),
        // With equal separators the character is the decimal separator and must stay.
        dropThousands_(thousand != decimal),
        // A dropped digit would have to be seen one unit at a time.
        fourAtOnce_(std::endian::native == std::endian::little &&
                    !(dropThousands_ && thousand >= u'0' && thousand <= u'9')) {
    while (next_ != end_ && IsBlank(*next_)) ++next_;
    while (end_ != next_ && IsBlank(end_[-1])) --end_;
  }

  static constexpr int kEnd = -1;

  // The next unit, or kEnd.
  int Next() {
    while (next_ != end_) {
      const char16_t current = *next_++;
      if (current == thousand_ && dropThousands_) continue;
      if ((current == u'.' || current == u',') && current != decimal_ && current != thousand_) {
        return decimal_;
      }
      return current;
    }
    return kEnd;
  }

  // Takes the next four units when they are all digits; lane i of `lanes` holds unit i.
  bool TakeFourDigits(std::uint64_t& lanes) {
    if (!fourAtOnce_ || end_ - next_ < 4) return false;
    std::uint64_t four = 0;
    std::memcpy(&four, next_, sizeof four);
    // Each lane 0x30 to 0x3F, and adding 6 does not carry its low nibble: '0' to '9'.
    if ((four & 0xFFF0FFF0FFF0FFF0u) != 0x0030003000300030u ||
        ((four + 0x0006000600060006u) & 0x0040004000400040u) != 0) {
      return false;
    }
    next_ += 4;
    lanes = four;
    return true;
  }

 private:
  const char16_t* next_;
  const char16_t* end_;
  char16_t decimal_;
  char16_t thousand_;
  bool dropThousands_;
  bool fourAtOnce_;
};

bool IsDigit(int unit) {
  return static_cast<unsigned>(unit - u'0') < 10;
}

// A halfway point between two doubles has fewer than 770 significant digits, so past the kept
// ones only whether a non-zero digit follows matters; a single "1" behind them stands for it.
constexpr std::size_t kKeptDigits = 800;
// Up to 19 digits fit a 64-bit integer.
constexpr std::size_t kIntegerDigits = 19;
// Saturates far beyond any double exponent, so a long exponent cannot overflow.
constexpr std::int64_t kExponentLimit = 1'000'000'000'000'000LL;

// 10^0 to 10^22 are exact doubles.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::int64_t kLargestExactPowerOfTen = 22;
// One double operation rounds correctly only where double arithmetic is done in double.
constexpr bool kDoubleOperationsRoundOnce = FLT_EVAL_METHOD == 0;

// Checks the grammar [+-] digits [sep digits] [(E|e) [+-] digits] on normalized units and reads
// the number as value = 0.digits * 10^exponent, rounded once to a double.
std::optional<double> ReadNumber(std::u16string_view text, char16_t decimal, char16_t thousand) {
  NormalizedUnits units(text, decimal, thousand);
  // "0.", the kept digits from the first non-zero one on, then room for "1", "e" and exponent.
  char canonical[2 + kKeptDigits + 1 + 1 + 20];
  canonical[0] = '0';
  canonical[1] = '.';
  char* const digits = canonical + 2;
  std::size_t count = 0;              // kept digits
  std::size_t significantLength = 0;  // kept digits without trailing zeros
  bool droppedNonZero = false;        // a non-zero digit beyond the kept ones
  std::uint64_t integer = 0;          // the kept digits, while there are kIntegerDigits at most
  std::int64_t position = 0;          // decimal exponent of the digits before any "E"
  bool anyDigit = false;
  const auto append = [&](int unit) {
    if (count == kKeptDigits) {
      if (unit != u'0') droppedNonZero = true;
      return;
    }
    // Wraps past kIntegerDigits digits, where it is no longer used.
    integer = integer * 10 + static_cast<unsigned>(unit - u'0');
    digits[count++] = static_cast<char>(unit);
    if (unit != u'0') significantLength = count;  // trailing zeros are dropped
  };
  // Four digits from TakeFourDigits at once, where the kept digits have room for them.
  std::uint64_t lanes = 0;
  const auto appendFour = [&]() {
    if (count + 4 > kKeptDigits || !units.TakeFourDigits(lanes)) return false;
    const std::uint64_t values = lanes & 0x000F000F000F000Fu;
    integer = integer * 10000 + (values & 0xF) * 1000 + ((values >> 16) & 0xF) * 100 +
              ((values >> 32) & 0xF) * 10 + (values >> 48);
    const auto text =
        static_cast<std::uint32_t>((lanes & 0xFF) | ((lanes >> 8) & 0xFF00) |
                                   ((lanes >> 16) & 0xFF0000) | ((lanes >> 24) & 0xFF000000));
    std::memcpy(digits + count, &text, sizeof text);
    count += 4;
    // The last lane that is not '0' ends the significant digits.
    if (values != 0) significantLength = count - std::countl_zero(values) / 16;
    return true;
  };

  constexpr int kEnd = NormalizedUnits::kEnd;
  int unit = units.Next();
  bool negative = false;
  if (unit == u'+' || unit == u'-') {
    negative = unit == u'-';
    unit = units.Next();
  }
  for (; unit == u'0'; unit = units.Next()) anyDigit = true;
  for (; IsDigit(unit); unit = units.Next()) {
    anyDigit = true;
    append(unit);
    ++position;
    while (appendFour()) position += 4;
  }
  if (unit == decimal) {
    unit = units.Next();
    if (count == 0) {
      for (; unit == u'0'; unit = units.Next()) {
        anyDigit = true;
        --position;
      }
    }
    for (; IsDigit(unit); unit = units.Next()) {
      anyDigit = true;
      append(unit);
      while (appendFour()) {
      }
    }
  }
  if (!anyDigit) return std::nullopt;
  std::int64_t exponent = 0;
  if (unit != kEnd) {
    if (unit != u'e' && unit != u'E') return std::nullopt;
    unit = units.Next();
    bool exponentNegative = false;
    if (unit == u'+' || unit == u'-') {
      exponentNegative = unit == u'-';
      unit = units.Next();
    }
    if (unit == kEnd) return std::nullopt;
    for (; unit != kEnd; unit = units.Next()) {
      if (!IsDigit(unit)) return std::nullopt;
      if (exponent < kExponentLimit) exponent = exponent * 10 + (unit - u'0');
    }
    if (exponentNegative) exponent = -exponent;
  }

  const double sign = negative ? -1.0 : 1.0;
  if (count == 0) return sign * 0.0;
  exponent += position;
  // 0.1 * 10^310 is above the largest double, 0.99... * 10^-324 below half the smallest one.
  if (exponent > 310) return sign * std::numeric_limits<double>::infinity();
  if (exponent < -324) return sign * 0.0;

  // value = integer * 10^scale; with both factors exact doubles one operation rounds it.
  const std::int64_t scale = exponent - static_cast<std::int64_t>(count);
  if (kDoubleOperationsRoundOnce && count <= kIntegerDigits && integer <= std::uint64_t{1} << 53 &&
      scale >= -kLargestExactPowerOfTen && scale <= kLargestExactPowerOfTen) {
    const auto whole = static_cast<double>(integer);
    return sign *
           (scale >= 0 ? whole * kExactPowersOfTen[scale] : whole / kExactPowersOfTen[-scale]);
  }

  char* end = digits + (droppedNonZero ? kKeptDigits : significantLength);
  if (droppedNonZero) *end++ = '1';
  *end++ = 'e';
  end = std::to_chars(end, std::end(canonical), exponent).ptr;
  double value = 0;
  const std::errc error = ReadCanonical(canonical, end, value);
  // from_chars leaves the value alone when the result is out of range.
  if (error == std::errc::result_out_of_range) {
    value = exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (error != std::errc()) {
    return std::nullopt;
  }
  return sign * value;
}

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
  // Rounded to zero, a negative number shows no sign, as Int64ToText never writes "-0".
  if (parts.negative && cut.count > 0) text.insert(text.begin(), u'-');
  return text;
}

std::optional<double> ParseLocaleNumber(std::u16string_view text) {
  return ReadNumber(text, DecimalSeparator, ThousandSeparator);
}

std::u16string NormalizeLocaleNumberText(std::u16string_view text) {
  std::u16string normalized;
  normalized.reserve(text.size());
  NormalizedUnits units(text, DecimalSeparator, ThousandSeparator);
  for (int unit = units.Next(); unit != NormalizedUnits::kEnd; unit = units.Next()) {
    normalized.push_back(static_cast<char16_t>(unit));
  }
  return normalized;
}

}  // namespace rules
