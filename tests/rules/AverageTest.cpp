#include "rules/Average.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tests/Notation.h"

namespace rules::testing {
namespace {

struct AverageCase {
  std::array<double, 6> counts;  // ones to sixes
  const char16_t* german;
};

class CalculateAverageTest : public NotationTest {};
INSTANTIATE_FOR_BOTH_NOTATIONS(CalculateAverageTest);

TEST_P(CalculateAverageTest, AnswerLine) {
  const std::vector<AverageCase> cases = {
      // no grades at all: 0/0
      {{0, 0, 0, 0, 0, 0}, u"Der Durchschnitt ist NAN"},
      // whole and simple averages
      {{3, 0, 0, 0, 0, 0}, u"Der Durchschnitt ist 1"},
      {{0, 1, 0, 0, 0, 0}, u"Der Durchschnitt ist 2"},
      {{0, 0, 0, 0, 0, 10000}, u"Der Durchschnitt ist 6"},
      {{1, 1, 0, 0, 0, 0}, u"Der Durchschnitt ist 1,5"},
      {{1, 1, 1, 1, 1, 1}, u"Der Durchschnitt ist 3,5"},
      {{10000, 10000, 10000, 10000, 10000, 10000}, u"Der Durchschnitt ist 3,5"},
      // cut to 15 digits
      {{2, 0, 0, 0, 1, 0}, u"Der Durchschnitt ist 2,33333333333333"},
      {{1, 2, 0, 0, 0, 0}, u"Der Durchschnitt ist 1,66666666666667"},
      {{5, 7, 3, 2, 1, 0}, u"Der Durchschnitt ist 2,27777777777778"},
      {{9999, 0, 0, 0, 0, 10000}, u"Der Durchschnitt ist 3,50012500625031"},
      // trailing zeros of the 15 digits dropped
      {{1, 0, 0, 0, 0, 10000}, u"Der Durchschnitt ist 5,999500049995"},
      {{10000, 0, 0, 0, 0, 1}, u"Der Durchschnitt ist 1,000499950005"},
      // the extended quotient decides the last digit (a double would give ...771 and ...169)
      {{9, 39, 11, 2, 0, 0}, u"Der Durchschnitt ist 2,0983606557377"},
      {{6070, 8023, 484, 7689, 712, 5054}, u"Der Durchschnitt ist 3,14668949771689"},
  };
  for (const AverageCase& c : cases) {
    const auto& n = c.counts;
    EXPECT_EQ(CalculateAverage(n[0], n[1], n[2], n[3], n[4], n[5]), Local(c.german))
        << ::testing::PrintToString(n);
  }
}

}  // namespace
}  // namespace rules::testing
