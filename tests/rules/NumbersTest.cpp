/*
 * Pins down how numbers are rounded to 64-bit integers, written as text and read back from it. The
 * table tests run rows of input and expected result, and a label or the input itself goes into the
 * message when a row fails. Texts that depend on the notation stand in the tables in German form
 * and pass through Local, so one table serves both notations of the parameterized suites.
 * Separators of other locales are set row by row with a SeparatorGuard, because the parser
 * receives only the text.
 */
#include "rules/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/Notation.h"

namespace rules::testing {
namespace {

// RoundToInt64 is expected to give this for NaN, the infinities and results outside the range. It
// is also the correct result for -2^63, so the value alone does not tell the two apart.
constexpr std::int64_t kInvalid = std::numeric_limits<std::int64_t>::min();
// Text beyond the range of a double is expected to read as this value, with its sign, and not as
// an empty optional.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Built at run time, so that 0/0 and 1/0 are computed by the arithmetic, not the compiler.
double Zero() {
  // Without volatile the optimizer could replace the read by a constant and fold the divisions
  // that use it.
  volatile double zero = 0.0;
  return zero;
}

// The value is significand * 2^exponent, so 2^63 with exponent -133 is 2^-70. All 64 significand
// bits can be set, which a double with its 53 bits cannot do: 2^63 - 0.5 needs every one of them.
Extended FromParts(bool negative, std::uint64_t significand, int exponent) {
  return Compose({ExtendedParts::Kind::Finite, negative, significand, exponent});
}

struct RoundCase {
  const char* label;
  Extended value;
  std::int64_t expected;
};

// Ties are settled before the range is judged: 2^63 - 0.5 lies between the odd 2^63 - 1 and the
// even 2^63, goes to the latter and so is out of range. 2^63 - 1.5 goes down to the even 2^63 - 2
// and still fits. Values such as 2^-70 must give 0, though their exponent calls for a shift wider
// than the significand.
TEST(RoundToInt64, RoundsToNearestWithTiesToEven) {
  const std::vector<RoundCase> cases = {
      // ties go to the even neighbour
      {"0.5", Extended(0.5), 0},
      {"1.5", Extended(1.5), 2},
      {"2.5", Extended(2.5), 2},
      {"-0.5", Extended(-0.5), 0},
      {"-2.5", Extended(-2.5), -2},
      {"62.5", Extended(62.5), 62},
      {"87.5", Extended(87.5), 88},
      {"94.5", Extended(94.5), 94},
      {"95.5", Extended(95.5), 96},
      // not ties
      {"0.5 + 2^-63", FromParts(false, (std::uint64_t{1} << 63) + 1, -64), 1},
      {"0.5 - 2^-65", FromParts(false, ~std::uint64_t{0}, -65), 0},
      {"2^-70", FromParts(false, std::uint64_t{1} << 63, -133), 0},
      {"-2^-16445", FromParts(true, std::uint64_t{1} << 63, -16508), 0},
      {"-1.75", Extended(-1.75), -2},
      {"-0", Extended(-0.0), 0},
      {"2^52 + 0.5", Extended(4503599627370496.5), 4503599627370496},
      // the ends of the 64-bit range
      {"2^63 - 1", Extended(std::numeric_limits<std::int64_t>::max()),
       std::numeric_limits<std::int64_t>::max()},
      {"-2^63", Extended(kInvalid), kInvalid},
      {"2^63 - 0.5", FromParts(false, ~std::uint64_t{0}, -1), kInvalid},
      {"2^63 - 1.5", FromParts(false, ~std::uint64_t{0} - 2, -1),
       std::numeric_limits<std::int64_t>::max() - 1},
      {"2^63", Extended(9223372036854775808.0), kInvalid},
      {"-2^63 - 1", FromParts(true, (std::uint64_t{1} << 63) + 1, 0), kInvalid},
      {"1e300", Extended(1e300), kInvalid},
      // no number at all
      {"NaN", Extended(Zero() / Zero()), kInvalid},
      {"+infinity", Extended(1 / Zero()), kInvalid},
      {"-infinity", Extended(-1 / Zero()), kInvalid},
  };
  for (const RoundCase& c : cases) EXPECT_EQ(RoundToInt64(c.value), c.expected) << c.label;
}

// -2^63 has no positive counterpart in 64 bits, so a conversion that negates first and then writes
// digits would overflow on the last row. No digit grouping is expected, so the test needs no
// notation.
TEST(Int64ToText, WritesPlainDigits) {
  const std::vector<std::pair<std::int64_t, std::u16string>> cases = {
      {0, u"0"},
      {7, u"7"},
      {-7, u"-7"},
      {1234567890, u"1234567890"},
      {std::numeric_limits<std::int64_t>::max(), u"9223372036854775807"},
      {kInvalid, u"-9223372036854775808"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(Int64ToText(value), text) << value;
}

struct GeneralCase {
  const char* label;
  Extended value;
  const char16_t* german;
};

// The suite takes its notation as test parameter; without the instantiation below GoogleTest would
// have no notation to run the TEST_P bodies with.
class GeneralText : public NotationTest {};
INSTANTIATE_FOR_BOTH_NOTATIONS(GeneralText);

// The form is chosen after rounding to 15 digits. 999999999999999.5 has a 5 as its 16th digit, so
// it becomes 10^15, one digit too long for the positional form, and is written 1E15. The row just
// below 1e-4 rounds up to 0.0001 and so keeps the positional form. 128/61 is
// 2.0983606557377049..., where the 16th digit is 4 and the 15th, a zero, is dropped; as a double
// its 16th digit is already 5 and the text ends in 71.
TEST_P(GeneralText, FifteenSignificantDigits) {
  const std::vector<GeneralCase> cases = {
      // examples of the number rules
      {"0.1 + 0.2 in doubles", Extended(0.1 + 0.2), u"0,3"},
      {"1/3", Extended(1) / Extended(3), u"0,333333333333333"},
      {"2/3", Extended(2) / Extended(3), u"0,666666666666667"},
      {"2.5", Extended(2.5), u"2,5"},
      {"-1", Extended(-1), u"-1"},
      {"1500", Extended(1500), u"1500"},
      {"0.05", Extended(0.05), u"0,05"},
      {"41/18", Extended(41) / Extended(18), u"2,27777777777778"},
      {"-2.5", Extended(-2.5), u"-2,5"},
      // positional and exponent form
      {"0.0001", Extended(0.0001), u"0,0001"},
      {"0.001", Extended(0.001), u"0,001"},
      {"0.00001", Extended(0.00001), u"1E-5"},
      {"0.000015", Extended(0.000015), u"1,5E-5"},
      {"-0.000015", Extended(-0.000015), u"-1,5E-5"},
      {"just below 1e-4, cut up to it", Extended(99999999999999995) / Extended(1e21), u"0,0001"},
      {"999999999999999", Extended(999999999999999), u"999999999999999"},
      {"10^15", Extended(1e15), u"1E15"},
      {"999999999999999.5", Extended(999999999999999.5), u"1E15"},
      {"999999999999999.4", Extended(9999999999999994) / Extended(10), u"999999999999999"},
      {"10^16", Extended(1e16), u"1E16"},
      {"123456789012345678", Extended(123456789012345678), u"1,23456789012346E17"},
      {"1.5e300", Extended(1.5e300), u"1,5E300"},
      {"1e-300", Extended(1e-300), u"1E-300"},
      // the 16th digit alone decides, halves away from zero
      {"1234567890123445", Extended(1234567890123445), u"1,23456789012345E15"},
      {"1234567890123455", Extended(1234567890123455), u"1,23456789012346E15"},
      {"-1234567890123455", Extended(-1234567890123455), u"-1,23456789012346E15"},
      {"123456789012344.5", Extended(123456789012344.5), u"123456789012345"},
      // ...444999 is D ...44500 first, so its 16th digit is 5, though the exact one is 4
      {"1234567890123444999", Extended(1234567890123444999), u"1,23456789012345E18"},
      // D rounds ties to even first: ...499.5 becomes ...500, ...498.5 stays ...498
      {"123456789012345499.5", Extended(123456789012345499) + Extended(0.5),
       u"1,23456789012346E17"},
      {"123456789012345498.5", Extended(123456789012345498) + Extended(0.5),
       u"1,23456789012345E17"},
      // the extended quotient, not the double, is cut
      {"128/61", Extended(128) / Extended(61), u"2,0983606557377"},
      {"128/61 as a double", Extended(128.0 / 61.0), u"2,09836065573771"},
      // ends of the extended range
      {"largest extended", FromParts(false, ~std::uint64_t{0}, 16320), u"1,18973149535723E4932"},
      {"smallest normal", FromParts(false, std::uint64_t{1} << 63, -16445),
       u"3,36210314311209E-4932"},
      {"smallest subnormal", FromParts(false, std::uint64_t{1} << 63, -16508),
       u"3,64519953188247E-4951"},
      // zeros, infinities, NaN
      {"0", Extended(0), u"0"},
      {"-0", Extended(-0.0), u"0"},
      {"0/0", Extended(Zero()) / Extended(Zero()), u"NAN"},
      {"-(0/0)", Extended(0) - Extended(Zero()) / Extended(Zero()), u"NAN"},
      {"1/0", Extended(1) / Extended(Zero()), u"INF"},
      {"-1/0", Extended(-1) / Extended(Zero()), u"-INF"},
  };
  // Texts without a separator, such as NAN and 1E15, go through Local as well: they have to come
  // out alike in both notations.
  for (const GeneralCase& c : cases)
    EXPECT_EQ(FloatToGeneralText(c.value), Local(c.german)) << c.label;
}

struct FixedCase {
  // A literal here stands for its nearest double: 2.675 is really 2.67499999999999982..., which is
  // why it gives 2,67.
  double value;
  // A negative count is expected to act like 0: 2.5 with -3 gives 3.
  int decimals;
  const char16_t* german;
};

class FixedText : public NotationTest {};
INSTANTIATE_FOR_BOTH_NOTATIONS(FixedText);

TEST_P(FixedText, ExactlyTheDecimalsAsked) {
  const std::vector<FixedCase> cases = {
      // examples of the number rules
      {38, 2, u"38,00"},
      {27.5, 0, u"28"},
      {16.5, 0, u"17"},
      {0.04, 0, u"0"},
      {0.55, 0, u"1"},
      {0, 2, u"0,00"},
      {0, 0, u"0"},
      // halves away from zero, on the 18 digits
      {0.5, 0, u"1"},
      {0.45, 0, u"0"},
      {0.125, 2, u"0,13"},
      {0.375, 2, u"0,38"},
      {0.005, 2, u"0,01"},
      {0.004, 2, u"0,00"},
      {2.675, 2, u"2,67"},  // the double lies below 2.675
      {1.005, 2, u"1,00"},
      {9.9999, 2, u"10,00"},
      {999999999999999.875, 0, u"1000000000000000"},
      // digits run out, or there are none to show
      {123.456, 5, u"123,45600"},
      {1e-20, 3, u"0,000"},
      {100000000000000.25, 2, u"100000000000000,25"},
      {0.1, 10, u"0,1000000000"},
      {0.1, 20, u"0,10000000000000000600"},
      {4.9406564584124654e-324, 2, u"0,00"},
      // outside what the number boxes hold: still a sound text
      {-2.5, 1, u"-2,5"},
      {-0.001, 2, u"0,00"},
      {-0.0, 2, u"0,00"},
      {1e20, 0, u"100000000000000000000"},
      {2.5, -3, u"3"},
      {Zero() / Zero(), 2, u"NAN"},
      {1 / Zero(), 2, u"INF"},
  };
  for (const FixedCase& c : cases) {
    EXPECT_EQ(FloatToFixedText(c.value, c.decimals), Local(c.german))
        << c.value << " with " << c.decimals << " decimals";
  }
}

struct ParseCase {
  const char16_t* german;  // in the other notation "," and "." trade places
  // Compared for equality, with no tolerance: the parser has to hit the nearest double.
  double expected;
};

class ParseNumber : public NotationTest {
 protected:
  void ExpectReads(const ParseCase& c) {
    const std::u16string text = Local(c.german);
    const std::optional<double> value = ParseLocaleNumber(text);
    // A fatal assertion leaves only this helper, so an empty optional is not dereferenced below
    // and the caller goes on with its next row.
    ASSERT_TRUE(value.has_value()) << ::testing::PrintToString(text);
    EXPECT_EQ(*value, c.expected) << ::testing::PrintToString(text);
    // -0.0 == 0.0 holds, so the comparison above cannot see a lost sign; the rows "-0" and
    // "-1e-400" need this check.
    EXPECT_EQ(std::signbit(*value), std::signbit(c.expected)) << ::testing::PrintToString(text);
  }
};
INSTANTIATE_FOR_BOTH_NOTATIONS(ParseNumber);

TEST_P(ParseNumber, ReadsNumbersOfTheNotation) {
  const std::vector<ParseCase> cases = {
      // examples of the number rules
      {u"1.000", 1000},
      {u"2.5", 25},
      {u"2,5", 2.5},
      {u"5,", 5},
      {u",5", 0.5},
      // blanks, signs, separators anywhere
      {u"  12,5  ", 12.5},
      {u"-3", -3},
      {u"+3", 3},
      {u"-0", -0.0},
      {u"-,0", -0.0},
      {u"1.234.567,89", 1234567.89},
      {u"1.2.3", 123},
      {u".1", 1},
      {u"000000,000001e6", 1},
      {u"0,30000000000000004", 0.30000000000000004},
      // exponents
      {u"1e3", 1000},
      {u"1E-3", 0.001},
      {u"1,5e+2", 150},
      {u"0e99999999999999999999", 0},
      // nearest double, ties to even
      {u"9007199254740993", 9007199254740992},
      {u"9007199254740993,0000000000001", 9007199254740994},
      {u"4,9406564584124654e-324", 4.9406564584124654e-324},
      {u"2,4703282292062328e-324", 4.9406564584124654e-324},
      {u"2,4703282292062327e-324", 0},
      {u"1,7976931348623158e308", 1.7976931348623157e308},
      // beyond the range: the IEEE result
      {u"1,7976931348623159e308", kInfinity},
      {u"1e400", kInfinity},
      {u"-1e400", -kInfinity},
      {u"1e99999999999999999999999999", kInfinity},
      {u"1e-400", 0},
      {u"-1e-400", -0.0},
      {u"1e-99999999999999999999999999", 0},
  };
  for (const ParseCase& c : cases) ExpectReads(c);
}

// Two decimal separators are an error although repeated thousands separators are not, so 1,2,3
// fails here while 1.2.3 reads as 123. Blanks are trimmed but a tab is not, so "1" with a tab is
// invalid. The strings with a NUL are built with an explicit length, because a conversion from the
// literal alone would stop at the NUL.
TEST_P(ParseNumber, RejectsEverythingElse) {
  const std::vector<std::u16string> cases = {
      // nothing, or no digit
      u"",
      u"   ",
      u"+",
      u"-",
      u",",
      u"e5",
      u",e5",
      // broken grammar
      u"1,2,3",
      u"5e",
      u"5e+",
      u"1e5,5",
      u"--1",
      u"+-1",
      u"1-",
      u"1 2",
      u"1e 5",
      u"0x10",
      u"inf",
      u"nan",
      u"abc",
      u"1a",
      // characters that are not ASCII digits, blanks or separators
      u"1\t",
      std::u16string(u"1\0", 2),
      std::u16string(u"\0", 1),
      u"\u0661",
      u"\u0661\u0662",
      u"\uFF11",
      u"\uFF0C5",
      u"\U0001F60A",
      std::u16string(1, char16_t{0xD800}),
      std::u16string(u"1") + char16_t{0xDC00},
      u"1\u00A0000",
  };
  for (const std::u16string& german : cases) {
    const std::u16string text = Local(german);
    EXPECT_FALSE(ParseLocaleNumber(text).has_value()) << ::testing::PrintToString(text);
  }
}

// No time is measured: a reader that rescans the text for each character would need about 10^12
// steps for 2^20 units and show up as a run that hardly ends.
TEST_P(ParseNumber, HugeTextsInLinearTime) {
  const std::size_t megabyte = 1 << 20;
  // A megabyte of digits, the point in front of them, and as many zeros before a digit.
  EXPECT_EQ(ParseLocaleNumber(std::u16string(megabyte, u'1')), kInfinity);
  // So many ones after the point equal 1/9 to far more digits than a double holds, so the result
  // is the double nearest to 1/9.
  EXPECT_EQ(ParseLocaleNumber(Local(u",") + std::u16string(megabyte, u'1')), 0.11111111111111111);
  // The 1 stands at decimal place 2^20 + 1 = 1048577, and the exponent brings it back to the
  // units. Judging the exponent alone would give infinity, and the digits alone 0.
  EXPECT_EQ(ParseLocaleNumber(Local(u"0,") + std::u16string(megabyte, u'0') + u"1e1048577"), 1.0);
  EXPECT_EQ(ParseLocaleNumber(u"1" + std::u16string(megabyte, u'0') + u"e-1048576"), 1.0);
  // The exponent itself has 2^20 digits, more than an integer type can hold, so it has to saturate
  // and not wrap around.
  EXPECT_EQ(ParseLocaleNumber(u"1e" + std::u16string(megabyte, u'9')), kInfinity);
  // A megabyte of separators or signs is no number.
  EXPECT_EQ(ParseLocaleNumber(std::u16string(megabyte, u',')), std::nullopt);
  EXPECT_EQ(ParseLocaleNumber(std::u16string(megabyte, u'-')), std::nullopt);
  EXPECT_EQ(ParseLocaleNumber(std::u16string(megabyte, char16_t{0xD83D})), std::nullopt);
}

// 1 + 2^-53 lies exactly halfway between 1 and the next double: ties go to the even 1, and any
// non-zero digit after it, however far out, tips the value up.
TEST_P(ParseNumber, HalfwayDecidedByTheLastDigit) {
  // The literal has all 53 decimals of 2^-53, so the tie is exact.
  const std::u16string halfway = Local(u"1,00000000000000011102230246251565404236316680908203125");
  const double above = 1.0000000000000002;
  EXPECT_EQ(ParseLocaleNumber(halfway), 1.0);
  EXPECT_EQ(ParseLocaleNumber(halfway + std::u16string(2000, u'0')), 1.0);
  // The deciding digit stands at decimal place 53 + 2000 + 1 = 2054, so a parser that keeps a
  // limited number of digits must still note that something non-zero followed.
  EXPECT_EQ(ParseLocaleNumber(halfway + std::u16string(2000, u'0') + u"1"), above);
  // Zeros behind the deciding digit must not hide it: looking at the last digit alone would take
  // this for a tie.
  EXPECT_EQ(
      ParseLocaleNumber(halfway + std::u16string(900, u'0') + u"1" + std::u16string(900, u'0')),
      above);
}

struct NormalizeCase {
  const char16_t* german;
  const char16_t* normalized;
};

class NormalizeNumber : public NotationTest {};
INSTANTIATE_FOR_BOTH_NOTATIONS(NormalizeNumber);

// The function does not check that the text is a number: a,b stays as it is, and of "-." the sign
// remains. Blanks go only at the ends, so the one between 1 and 2 stays. The expected text passes
// through Local too, because the decimal separator that comes out is the one of the notation.
TEST_P(NormalizeNumber, TrimsDropsThousandsAndUnifiesSeparators) {
  const std::vector<NormalizeCase> cases = {
      {u"  1.000,5  ", u"1000,5"},
      {u"2.5", u"25"},
      {u"a,b", u"a,b"},
      {u" 1 2 ", u"1 2"},
      {u"", u""},
      {u"   ", u""},
      {u"-.", u"-"},
  };
  for (const NormalizeCase& c : cases) {
    EXPECT_EQ(NormalizeLocaleNumberText(Local(c.german)), Local(c.normalized))
        << ::testing::PrintToString(Local(c.german));
  }
}

struct LocaleParseCase {
  // Used only in the failure message; the two separators below decide how the text is read.
  const char* locale;
  char16_t decimal;
  char16_t thousand;
  // Written with the separators of its own row, so it does not go through Local.
  const char16_t* text;
  std::optional<double> expected;
};

// Separators of other locales: any UTF-16 unit, and equal ones.
TEST(ParseLocaleNumber, OtherSeparators) {
  // A comma or point that is not the thousands separator also counts as a decimal separator: with
  // the Swiss pair 1,5 is 1.5, and 1,000.5 fails because it then has two of them.
  const std::vector<LocaleParseCase> cases = {
      // Swiss: "'" groups
      {"de-CH", u'.', u'\'', u"1'000.5", 1000.5},
      {"de-CH", u'.', u'\'', u"1,5", 1.5},
      {"de-CH", u'.', u'\'', u"1,000.5", std::nullopt},
      // narrow no-break space groups
      {"fr", u',', u'\u202F', u"1\u202F000,5", 1000.5},
      {"fr", u',', u'\u202F', u"1.5", 1.5},
      {"fr", u',', u'\u202F', u"1.000,5", std::nullopt},
      // Arabic separators
      {"ar", u'\u066B', u'\u066C', u"1\u066C000\u066B5", 1000.5},
      {"ar", u'\u066B', u'\u066C', u"1,5", 1.5},
      // equal separators: the character stays a decimal separator
      {"equal", u',', u',', u"1,5", 1.5},
      {"equal", u',', u',', u"1.5", 1.5},
      {"equal", u',', u',', u"1,000,5", std::nullopt},
      // a blank as thousands separator
      {"blank", u',', u' ', u" 1 000,5 ", 1000.5},
  };
  for (const LocaleParseCase& c : cases) {
    // Has to be in place before the call below and lasts for one pass of the loop, so each row
    // sets its own pair.
    const SeparatorGuard guard(c.decimal, c.thousand);
    EXPECT_EQ(ParseLocaleNumber(c.text), c.expected)
        << c.locale << ": " << ::testing::PrintToString(std::u16string(c.text));
  }
}

}  // namespace
}  // namespace rules::testing
