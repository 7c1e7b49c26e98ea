/*
 * Checks the texts of the points table for a given maximum in both notations: a range and an
 * allowance for grades 1 to 5, and the fixed range text of grade 6. Each case lists the ten texts
 * of the first five rows, and the loop reads them in pairs. A separate test covers the grade
 * labels by row index.
 */
#include "rules/PointsTable.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tests/Notation.h"

namespace rules::testing {
namespace {

// Grades 1 to 5 as "range text" and "allowance text"; grade 6 is always "0" with no allowance.
struct PointsTableCase {
  double maximum;
  // Row g has its range at index 2 * g and its allowance at 2 * g + 1. Fewer than ten texts would
  // leave null pointers at the end.
  std::array<const char16_t*, 10> rangeAndAllowance;
};

class CalculatePointsTableTest : public NotationTest {};
INSTANTIATE_FOR_BOTH_NOTATIONS(CalculatePointsTableTest);

TEST_P(CalculatePointsTableTest, RangesAndAllowances) {
  const std::vector<PointsTableCase> cases = {
      // whole and fractional lower ends
      {50,
       {u"50  bis  48", u"2", u"47  bis  40", u"10", u"39  bis  30", u"20", u"29  bis  22,5",
        u"27,5", u"21,5  bis  8", u"42"}},
      {40,
       {u"40  bis  38,4", u"1,6", u"37,4  bis  32", u"8", u"31  bis  24", u"16", u"23  bis  18",
        u"22", u"17  bis  6,4", u"33,6"}},
      {100,
       {u"100  bis  96", u"4", u"95  bis  80", u"20", u"79  bis  60", u"40", u"59  bis  45", u"55",
        u"44  bis  16", u"84"}},
      {30,
       {u"30  bis  28,8", u"1,2", u"27,8  bis  24", u"6", u"23  bis  18", u"12", u"17  bis  13,5",
        u"16,5", u"12,5  bis  4,8", u"25,2"}},
      // the rounding error of a double shows: 20 - 19.2 is 0.8000000000000007
      {20,
       {u"20  bis  19,2", u"0,800000000000001", u"18,2  bis  16", u"4", u"15  bis  12", u"8",
        u"11  bis  9", u"11", u"8  bis  3,2", u"16,8"}},
      // narrower than a point, starting below its own lower end, negative upper ends
      {7,
       {u"7  bis  6,72", u"0,28", u"5,72  bis  5,6", u"1,4", u"4,6  bis  4,2", u"2,8",
        u"3,2  bis  3,15", u"3,85", u"2,15  bis  1,12", u"5,88"}},
      {3,
       {u"3  bis  2,88", u"0,12", u"1,88  bis  2,4", u"0,6", u"1,4  bis  1,8", u"1,2",
        u"0,8  bis  1,35", u"1,65", u"0,35  bis  0,48", u"2,52"}},
      {1,
       {u"1  bis  0,96", u"0,04", u"-0,04  bis  0,8", u"0,2", u"-0,2  bis  0,6", u"0,4",
        u"-0,4  bis  0,45", u"0,55", u"-0,55  bis  0,16", u"0,84"}},
      {0,
       {u"0  bis  0", u"0", u"-1  bis  0", u"0", u"-1  bis  0", u"0", u"-1  bis  0", u"0",
        u"-1  bis  0", u"0"}},
      // two roundings of the product (to extended, then to double): 38.376000000000005
      {47.97,
       {u"47,97  bis  46,0512", u"1,9188", u"45,0512  bis  38,376", u"9,59399999999999",
        u"37,376  bis  28,782", u"19,188", u"27,782  bis  21,5865", u"26,3835",
        u"20,5865  bis  7,6752", u"40,2948"}},
  };
  for (const PointsTableCase& c : cases) {
    const PointsTable table = CalculatePointsTable(c.maximum);
    for (int grade = 0; grade < 5; ++grade) {
      EXPECT_EQ(table.rangeTexts[grade], Local(c.rangeAndAllowance[2 * grade]))
          << "maximum " << c.maximum << ", grade " << grade + 1;
      EXPECT_EQ(table.allowanceTexts[grade], Local(c.rangeAndAllowance[2 * grade + 1]))
          << "maximum " << c.maximum << ", grade " << grade + 1;
    }
    // Compared without Local, because this text has no separator and is the same for each maximum.
    EXPECT_EQ(table.rangeTexts[5], u"0") << "maximum " << c.maximum;
  }
}

TEST(GradeText, OneToSixForRowsZeroToFive) {
  const std::array<const char16_t*, 6> texts = {u"1", u"2", u"3", u"4", u"5", u"6"};
  for (int row = 0; row < 6; ++row) EXPECT_EQ(GradeText(row), texts[row]) << row;
}

}  // namespace
}  // namespace rules::testing
