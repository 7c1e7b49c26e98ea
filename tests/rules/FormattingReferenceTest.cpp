// The fast digit generation against the slow exact reference, on many values of every kind.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "rules/DecimalDigits.h"
#include "rules/Numbers.h"
#include "tests/Notation.h"
#include "tests/rules/ReferenceDecimal.h"

namespace rules::testing {
namespace {

// Any UTF-16 unit must pass through as the separator (here the Arabic decimal separator).
constexpr char16_t kUnusualSeparator = u'\u066B';

// The binary exponents of Extended values: normal ones from the smallest to the largest, and
// subnormals below them (their significand is shifted up until its top bit is set).
constexpr int kLargestExponent = 16383 - 63;
constexpr int kSmallestNormalExponent = -16382 - 63;
constexpr int kSmallestSubnormalExponent = -16445 - 63;

constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

Extended FromParts(bool negative, std::uint64_t significand, int exponent) {
  return Compose({ExtendedParts::Kind::Finite, negative, significand, exponent});
}

std::string Describe(const ExtendedParts& parts) {
  return std::string(parts.negative ? "-" : "+") + std::to_string(parts.significand) + " * 2^" +
         std::to_string(parts.exponent);
}

::testing::AssertionResult GeneralTextMatchesReference(Extended x) {
  const ExtendedParts parts = Decompose(x);
  if (parts.kind != ExtendedParts::Kind::Finite) return ::testing::AssertionSuccess();
  const ReferenceEighteen expected =
      RoundToEighteenDigits(ExpandExactly(parts.significand, parts.exponent));
  const EighteenDigits actual = ToEighteenDigits(parts.significand, parts.exponent);
  if (std::to_string(actual.digits) != expected.digits || actual.exponent != expected.exponent) {
    return ::testing::AssertionFailure()
           << Describe(parts) << ": D " << actual.digits << " E " << actual.exponent
           << ", expected D " << expected.digits << " E " << expected.exponent;
  }
  const std::u16string text = FloatToGeneralText(x);
  const std::u16string reference =
      ReferenceGeneralText(parts.negative, expected, kUnusualSeparator);
  if (text != reference) {
    return ::testing::AssertionFailure()
           << Describe(parts) << ": " << ::testing::PrintToString(text) << ", expected "
           << ::testing::PrintToString(reference);
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult FixedTextMatchesReference(double x, int decimals) {
  const ExtendedParts parts = Decompose(Extended(x));
  const std::u16string text = FloatToFixedText(x, decimals);
  const std::u16string reference =
      parts.kind == ExtendedParts::Kind::Zero
          ? (decimals > 0 ? u"0" + std::u16string(1, kUnusualSeparator) +
                                std::u16string(static_cast<std::size_t>(decimals), u'0')
                          : u"0")
          : ReferenceFixedText(
                RoundToEighteenDigits(ExpandExactly(parts.significand, parts.exponent)), decimals,
                kUnusualSeparator);
  if (text != reference) {
    return ::testing::AssertionFailure() << Describe(parts) << " with " << decimals
                                         << " decimals: " << ::testing::PrintToString(text)
                                         << ", expected " << ::testing::PrintToString(reference);
  }
  return ::testing::AssertionSuccess();
}

class AgainstReference : public ::testing::Test {
 protected:
  std::uint64_t RandomSignificand() {
    std::uint64_t significand = random_() | kTopBit;
    // One in four is short, so that exact expansions and exact ties come up often.
    if (random_() % 4 == 0) significand &= ~std::uint64_t{0} << (random_() % 64);
    return significand;
  }
  int RandomExponent(int lowest, int highest) {
    return std::uniform_int_distribution<int>(lowest, highest)(random_);
  }
  bool RandomSign() { return (random_() & 1) != 0; }
  std::uint64_t RandomBelow(std::uint64_t limit) { return random_() % limit; }

  std::mt19937_64 random_{0x5A3E50};
  SeparatorGuard guard_{kUnusualSeparator, u'\''};
};

TEST_F(AgainstReference, GeneralTextOfCommonMagnitudes) {
  // 2^-200 to 2^200: both sides of the 128-bit path's limits (about 1e-10 and 1e45).
  for (int i = 0; i < 200'000; ++i) {
    const Extended x = FromParts(RandomSign(), RandomSignificand(), RandomExponent(-264, 136));
    ASSERT_TRUE(GeneralTextMatchesReference(x)) << "sample " << i;
  }
}

TEST_F(AgainstReference, GeneralTextOfRandomBitPatterns) {
  for (int i = 0; i < 1'000; ++i) {
    const Extended x = FromParts(RandomSign(), RandomSignificand(),
                                 RandomExponent(kSmallestSubnormalExponent, kLargestExponent));
    ASSERT_TRUE(GeneralTextMatchesReference(x)) << "sample " << i;
  }
}

TEST_F(AgainstReference, GeneralTextOfSubnormals) {
  for (int i = 0; i < 40; ++i) {
    const Extended x =
        FromParts(RandomSign(), RandomSignificand(),
                  RandomExponent(kSmallestSubnormalExponent, kSmallestNormalExponent - 1));
    ASSERT_TRUE(GeneralTextMatchesReference(x)) << "sample " << i;
  }
}

TEST_F(AgainstReference, GeneralTextOfExtremes) {
  const std::vector<Extended> extremes = {
      FromParts(false, ~std::uint64_t{0}, kLargestExponent),             // largest finite
      FromParts(true, ~std::uint64_t{0}, kLargestExponent),              // most negative finite
      FromParts(false, kTopBit, kSmallestNormalExponent),                // smallest normal
      FromParts(false, ~std::uint64_t{0}, kSmallestNormalExponent - 1),  // largest subnormal
      FromParts(false, kTopBit, kSmallestSubnormalExponent),             // smallest subnormal
      Extended(1),
      Extended(-1),
      Extended(9),
      Extended(10),
      Extended(1e-10),
      Extended(1e45),
      Extended(1e-9),
      Extended(1e44),
      Extended(1e18),
      Extended(1e19),
  };
  for (const Extended x : extremes) EXPECT_TRUE(GeneralTextMatchesReference(x));
}

// Integers of 16 to 19 digits whose 16th digit is 4 or 5 and whose later digits sit next to the
// cut: the 15-digit cut then depends on every one of the 18 digits being right.
TEST_F(AgainstReference, GeneralTextOnTheFifteenthDigitCut) {
  const std::vector<std::uint64_t> tails = {0, 1, 49, 50, 51, 99, 499, 500, 501, 999};
  for (int i = 0; i < 3'000; ++i) {
    // Below 9 * 10^14, so that even 19 digits fit in a signed 64-bit integer.
    const std::uint64_t prefix = 100'000'000'000'000ULL + RandomBelow(800'000'000'000'000ULL);
    const std::uint64_t sixteenth = 4 + RandomBelow(2);
    const int extraDigits = static_cast<int>(RandomBelow(4));
    std::uint64_t scale = 1;
    for (int d = 0; d < extraDigits; ++d) scale *= 10;
    const std::uint64_t n =
        (prefix * 10 + sixteenth) * scale + tails[RandomBelow(tails.size())] % scale;
    const auto whole = static_cast<std::int64_t>(n);
    ASSERT_TRUE(GeneralTextMatchesReference(Extended(whole))) << n;
    // The same digits as a fraction, one rounding away from the decimal value.
    const int decimals = 1 + static_cast<int>(RandomBelow(22));
    double power = 1;
    for (int d = 0; d < decimals; ++d) power *= 10;  // exact up to 10^22
    ASSERT_TRUE(GeneralTextMatchesReference(Extended(whole) / Extended(power)))
        << n << " / 10^" << decimals;
    // Halfway between two 18-digit values: D rounds to even, and that decides the 16th digit.
    ASSERT_TRUE(GeneralTextMatchesReference(Extended(whole / 10) + Extended(0.5))) << n;
  }
}

TEST_F(AgainstReference, FixedTextOfRandomDoubles) {
  const std::vector<int> decimalCounts = {0, 1, 2, 3, 4, 6, 10, 15, 17, 20, 30};
  for (int i = 0; i < 30'000; ++i) {
    // Doubles from the smallest subnormal up to below 1e15 (2^49 < 1e15 < 2^50).
    const Extended magnitude = FromParts(false, RandomSignificand(), RandomExponent(-1138, -15));
    const double x = static_cast<double>(magnitude);
    if (!(x < 1e15)) continue;
    const int decimals = decimalCounts[RandomBelow(decimalCounts.size())];
    ASSERT_TRUE(FixedTextMatchesReference(x, decimals)) << "sample " << i;
  }
}

// Doubles next to a decimal with a 5 right after the last digit shown.
TEST_F(AgainstReference, FixedTextOnTheCut) {
  for (int i = 0; i < 20'000; ++i) {
    const int digits = 1 + static_cast<int>(RandomBelow(17));
    std::uint64_t limit = 1;
    for (int d = 0; d < digits - 1; ++d) limit *= 10;
    const std::uint64_t n = (1 + RandomBelow(limit)) * 10 + 5;  // ends in 5
    const int scale = 1 + static_cast<int>(RandomBelow(20));
    double power = 1;
    for (int d = 0; d < scale; ++d) power *= 10;
    const double x = static_cast<double>(Extended(static_cast<std::int64_t>(n)) / Extended(power));
    if (!(x < 1e15)) continue;
    ASSERT_TRUE(FixedTextMatchesReference(x, scale - 1)) << n << " / 10^" << scale;
  }
}

}  // namespace
}  // namespace rules::testing
