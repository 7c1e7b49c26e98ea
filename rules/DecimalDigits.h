// Decimal digits of a binary value, and the layouts that turn digits into text.
//
// Formatting runs in two stages, as in double-conversion, Ryu or {fmt}:
//   1. The value significand * 2^exponent becomes decimal digits and a decimal exponent. This stage
//      does all the rounding: first exactly to 18 digits (ties to even), then by a cut that looks
//      at one digit alone (halves away from zero, on the 18 digits, not on the exact value).
//   2. A layout writes the digits out with the separator it is given. It never rounds.
//
// Worked example, 128/61 in Extended = 2.09836065573770491794...:
//   EighteenDigits         -> digits 209836065573770492, exponent 1   (10^0 <= x < 10^1)
//   CutDigits(.., 15)      -> "20983606557377", exponent 1  (16th digit 4 drops the rest, then
//                             the trailing zero goes)
//   LayOutGeneral(.., ',') -> "2,0983606557377"
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace rules {

// 10^17 <= digits < 10^18 and digits * 10^(exponent - 18) is the value rounded to 18 significant
// digits, ties to even; 10^(exponent - 1) <= value < 10^exponent (after a carry to 10^18 the
// digits become 10^17 and the exponent grows by one).
struct EighteenDigits {
  std::uint64_t digits = 0;
  int exponent = 0;
};

// Exact for every significand != 0 and every exponent an Extended or a double can have.
EighteenDigits ToEighteenDigits(std::uint64_t significand, int binaryExponent);

// Significant digits without trailing zeros: value = 0.d1 d2 ... dn * 10^exponent. count 0 is zero.
struct DecimalDigits {
  std::array<char, 20> digits{};  // '0' to '9'; digits[0] != '0' when count > 0
  int count = 0;
  int exponent = 0;
};

// Keeps the first `keep` digits (a negative keep keeps none) and rounds by digit keep + 1 alone:
// 5 or more adds one to the kept prefix, carrying through nines (an empty prefix becomes "1");
// a carry out of the first digit gives "1" and exponent + 1. keep >= 18 keeps all digits.
DecimalDigits CutDigits(const EighteenDigits& value, std::int64_t keep);

// General layout: "0" for count 0; exponent form ("1,5E-5", "1E15") when the exponent is above 15
// or below -3; otherwise positional ("0,0001", "1500", "2,5"). "-" in front when negative.
std::u16string LayOutGeneral(const DecimalDigits& value, bool negative, char16_t separator);

// Fixed layout: integer part ("0" when the exponent is not positive), then, when decimals > 0,
// the separator and exactly `decimals` digits; zeros where the digits have run out. No sign.
std::u16string LayOutFixed(const DecimalDigits& value, int decimals, char16_t separator);

}  // namespace rules
