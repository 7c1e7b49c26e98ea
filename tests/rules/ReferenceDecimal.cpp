/*
 * Works out the decimal text of a binary number with whole-number arithmetic, with no
 * floating-point step. ExpandExactly gives all digits, RoundToEighteenDigits cuts them to 18 with
 * ties to even, and the two text functions cut again with halves away from zero before they place
 * the separator. Digits travel with an exponent e and mean 0.digits * 10^e. The significand must
 * not be 0, since the digit conversion reads the top limb.
 */
#include "tests/rules/ReferenceDecimal.h"

#include <algorithm>
#include <vector>

namespace rules::testing {
namespace {

// Nine decimal digits fit in each 32-bit limb, so turning limbs into text needs no long division.
constexpr std::uint32_t kLimbBase = 1'000'000'000;

// A natural number in base 10^9, least significant limb first.
using Limbs = std::vector<std::uint32_t>;

void MultiplyBy(Limbs& number, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : number) {
    const std::uint64_t product = static_cast<std::uint64_t>(limb) * factor + carry;
    limb = static_cast<std::uint32_t>(product % kLimbBase);
    carry = product / kLimbBase;
  }
  // The carry stays below the factor, which may exceed 10^9, so it can fill more than one limb.
  while (carry != 0) {
    number.push_back(static_cast<std::uint32_t>(carry % kLimbBase));
    carry /= kLimbBase;
  }
}

// number * base^count, in chunks small enough that limb * chunk fits in 64 bits.
void MultiplyByPower(Limbs& number, std::uint32_t base, std::int64_t count) {
  std::uint32_t chunk = 1;
  for (std::int64_t i = 0; i < count; ++i) {
    // For base 5 the chunk grows to 5^12 = 244140625 and is then multiplied in; for base 2 it
    // grows to 2^29.
    if (chunk > (1u << 29) / base) {
      MultiplyBy(number, chunk);
      chunk = 1;
    }
    chunk *= base;
  }
  MultiplyBy(number, chunk);
}

std::string ToDigits(const Limbs& number) {
  std::string digits = std::to_string(number.back());
  for (std::size_t i = number.size() - 1; i-- > 0;) {
    const std::string limb = std::to_string(number[i]);
    // Lower limbs need their leading zeros: the limbs {5, 1} are 1000000005, not 15.
    digits += std::string(9 - limb.size(), '0') + limb;
  }
  return digits;
}

// Adds one to a decimal digit string; false when the carry runs out of the first digit (the
// digits are then all zeros).
bool Increment(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return true;
    }
    digits[i] = '0';
  }
  return false;
}

void DropTrailingZeros(std::string& digits) {
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
}

// Significant digits and exponent: value = 0.digits * 10^exponent.
struct Cut {
  std::string digits;
  std::int64_t exponent = 0;
};

// Keeps `keep` digits of D and looks at the next one alone.
Cut CutEighteen(const ReferenceEighteen& eighteen, std::int64_t keep) {
  Cut cut{eighteen.digits.substr(0, static_cast<std::size_t>(std::min<std::int64_t>(keep, 18))),
          eighteen.exponent};
  const char next = keep < 18 ? eighteen.digits[static_cast<std::size_t>(keep)] : '0';
  // Increment also returns false for an empty string, which makes keep = 0 work: 0.5 without
  // decimals has exponent 0 and next digit 5, and becomes 0.1 * 10^1 = 1.
  if (next >= '5' && !Increment(cut.digits)) {
    cut.digits = "1";
    ++cut.exponent;
  }
  DropTrailingZeros(cut.digits);
  return cut;
}

}  // namespace

ExactDecimal ExpandExactly(std::uint64_t significand, int binaryExponent) {
  Limbs number;
  for (std::uint64_t rest = significand; rest != 0; rest /= kLimbBase) {
    number.push_back(static_cast<std::uint32_t>(rest % kLimbBase));
  }
  ExactDecimal exact;
  if (binaryExponent >= 0) {
    MultiplyByPower(number, 2, binaryExponent);
    exact.digits = ToDigits(number);
    exact.pointPosition = static_cast<std::int64_t>(exact.digits.size());
  } else {
    // m / 2^s = m * 5^s / 10^s
    MultiplyByPower(number, 5, -static_cast<std::int64_t>(binaryExponent));
    exact.digits = ToDigits(number);
    // The exponent is negative here, so adding it moves the point left: 3 / 2^2 gives 3 * 25 = 75
    // and position 2 - 2 = 0, which is 0.75.
    exact.pointPosition = static_cast<std::int64_t>(exact.digits.size()) + binaryExponent;
  }
  // Must come after pointPosition is set, which counts the untrimmed digits.
  DropTrailingZeros(exact.digits);
  return exact;
}

ReferenceEighteen RoundToEighteenDigits(const ExactDecimal& exact) {
  ReferenceEighteen result{exact.digits.substr(0, 18), exact.pointPosition};
  result.digits.resize(18, '0');
  const std::string rest = exact.digits.size() > 18 ? exact.digits.substr(18) : "";
  bool roundUp = false;
  if (!rest.empty()) {
    const bool moreThanHalf =
        rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
    // This relies on ExpandExactly having dropped trailing zeros, so an exact half is a single 5.
    const bool exactlyHalf = rest == "5";
    const bool lastDigitOdd = (result.digits.back() - '0') % 2 == 1;
    roundUp = moreThanHalf || (exactlyHalf && lastDigitOdd);
  }
  if (roundUp && !Increment(result.digits)) {
    result.digits = "1" + std::string(17, '0');
    ++result.exponent;
  }
  return result;
}

std::u16string ReferenceGeneralText(bool negative, const ReferenceEighteen& eighteen,
                                    char16_t separator) {
  const Cut cut = CutEighteen(eighteen, 15);
  const std::string& d = cut.digits;
  const std::int64_t e = cut.exponent;
  std::string text;
  const std::string sep = "|";  // replaced by the separator below
  // The scientific exponent is e - 1, so positional form covers 10^-4 (e = -3) up to just below
  // 10^15 (e = 15).
  if (e > 15 || e < -3) {
    text = d.substr(0, 1) + (d.size() > 1 ? sep + d.substr(1) : "") + "E" + std::to_string(e - 1);
  } else if (e <= 0) {
    text = "0" + sep + std::string(static_cast<std::size_t>(-e), '0') + d;
  } else {
    std::string whole = d.substr(0, static_cast<std::size_t>(e));
    whole.resize(static_cast<std::size_t>(e), '0');
    text = whole + (static_cast<std::int64_t>(d.size()) > e ? sep + d.substr(e) : "");
  }
  if (negative) text = "-" + text;
  std::u16string result;
  for (const char c : text) result.push_back(c == '|' ? separator : static_cast<char16_t>(c));
  return result;
}

std::u16string ReferenceFixedText(const ReferenceEighteen& eighteen, int decimals,
                                  char16_t separator) {
  const std::int64_t keep = eighteen.exponent + decimals;
  Cut cut;
  // With a negative keep the value is below a tenth of the last place shown, so the empty cut
  // stands for 0.
  if (keep >= 0) cut = CutEighteen(eighteen, keep);
  std::u16string text;
  text.reserve(32);
  // Indexes outside the digits give 0, on both sides. 0.05 with two decimals has digits "5" and
  // exponent -1, so the decimals are read from index -1: 0, then 5.
  const auto digitAt = [&](std::int64_t i) {
    return i >= 0 && i < static_cast<std::int64_t>(cut.digits.size())
               ? static_cast<char16_t>(cut.digits[static_cast<std::size_t>(i)])
               : u'0';
  };
  if (cut.digits.empty() || cut.exponent <= 0) {
    text.push_back(u'0');
  } else {
    for (std::int64_t i = 0; i < cut.exponent; ++i) text.push_back(digitAt(i));
  }
  if (decimals > 0) {
    text.push_back(separator);
    const std::int64_t first = cut.digits.empty() ? 0 : cut.exponent;
    for (int j = 0; j < decimals; ++j)
      text.push_back(cut.digits.empty() ? u'0' : digitAt(first + j));
  }
  return text;
}

}  // namespace rules::testing
