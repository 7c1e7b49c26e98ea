// A slow reference for the number texts, written for clarity rather than speed: it expands the
// binary value into its exact decimal digits (every binary fraction has a finite expansion) and
// then follows the rounding rules on that digit string, one step at a time.
#pragma once

#include <cstdint>
#include <string>

namespace rules::testing {

// value = 0.digits * 10^pointPosition, digits[0] != '0'.
struct ExactDecimal {
  std::string digits;
  std::int64_t pointPosition = 0;
};

ExactDecimal ExpandExactly(std::uint64_t significand, int binaryExponent);

// The 18-digit D of the value, ties to even, and its decimal exponent E.
struct ReferenceEighteen {
  std::string digits;  // exactly 18 digits
  std::int64_t exponent = 0;
};
ReferenceEighteen RoundToEighteenDigits(const ExactDecimal& exact);

// The texts, from the 18 digits above.
std::u16string ReferenceGeneralText(bool negative, const ReferenceEighteen& eighteen,
                                    char16_t separator);
// For a positive value.
std::u16string ReferenceFixedText(const ReferenceEighteen& eighteen, int decimals,
                                  char16_t separator);

}  // namespace rules::testing
