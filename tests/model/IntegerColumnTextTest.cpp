#include "model/IntegerColumnText.h"

#include <gtest/gtest.h>

#include <string>

#include "rules/Numbers.h"
#include "tests/Notation.h"

namespace {

using Separators = rules::testing::SeparatorGuard;

std::u16string Widen(std::string_view text) {
  return {text.begin(), text.end()};
}
std::string Narrow(const std::u16string& text) {
  return {text.begin(), text.end()};
}

struct DisplayCase {
  const char* german;   // stored with "," as decimal and "." as thousands separator
  const char* english;  // the same number stored with "." and ","
  const char* shown;
};

class IntegerColumnDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(IntegerColumnDisplay, German) {
  Separators german(u',', u'.');
  EXPECT_EQ(Narrow(model::IntegerColumnDisplayText(Widen(GetParam().german))), GetParam().shown);
}

TEST_P(IntegerColumnDisplay, English) {
  Separators english(u'.', u',');
  EXPECT_EQ(Narrow(model::IntegerColumnDisplayText(Widen(GetParam().english))), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    IntegerColumnCases, IntegerColumnDisplay,
    ::testing::Values(
        // empty stays empty
        DisplayCase{"", "", ""},
        // whole numbers show as Int64ToText
        DisplayCase{"0", "0", "0"}, DisplayCase{"6", "6", "6"}, DisplayCase{"-0", "-0", "0"},
        DisplayCase{"+0042", "+0042", "42"}, DisplayCase{" 7 ", " 7 ", "7"},
        DisplayCase{"1.000", "1,000", "1000"},
        DisplayCase{"-9223372036854775808", "-9223372036854775808", "-9223372036854775808"},
        // other numbers round to whole numbers, halves away from zero
        DisplayCase{"27,5", "27.5", "28"}, DisplayCase{"16,5", "16.5", "17"},
        DisplayCase{"1,6", "1.6", "2"}, DisplayCase{"0,800000000000001", "0.800000000000001", "1"},
        DisplayCase{"0,04", "0.04", "0"}, DisplayCase{"0,5", "0.5", "1"},
        DisplayCase{"33,6", "33.6", "34"}, DisplayCase{"1e3", "1e3", "1000"},
        DisplayCase{",5", ".5", "1"}, DisplayCase{"5,", "5.", "5"},
        // negative: the sign in front, none when it rounds to zero
        DisplayCase{"-0,55", "-0.55", "-1"}, DisplayCase{"-27,5", "-27.5", "-28"},
        DisplayCase{"-0,04", "-0.04", "0"},
        // beyond the int64 range or FloatToFixedText's: whole numbers while they fit int64
        DisplayCase{"9223372036854775808", "9223372036854775808", "9223372036854775808"},
        DisplayCase{"1000000000000000,5", "1000000000000000.5", "1000000000000001"},
        DisplayCase{"99999999999999999999", "99999999999999999999", "99999999999999999999"},
        DisplayCase{"1e999", "1e999", "1e999"},
        // anything else as stored
        DisplayCase{"50  bis  48", "50  bis  48", "50  bis  48"},
        DisplayCase{"-1  bis  0", "-1  bis  0", "-1  bis  0"}, DisplayCase{"abc", "abc", "abc"},
        DisplayCase{"-", "-", "-"}, DisplayCase{" ", " ", " "}));

}  // namespace
