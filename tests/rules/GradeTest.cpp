#include "rules/Grade.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/Notation.h"

namespace rules::testing {
namespace {

struct GradeCase {
  double points;
  double maximum;
  const char16_t* percentLine;
  const char16_t* gradeLine;
};

class CalculateGradeTest : public NotationTest {};
INSTANTIATE_FOR_BOTH_NOTATIONS(CalculateGradeTest);

TEST_P(CalculateGradeTest, PercentAndGrade) {
  const std::vector<GradeCase> cases = {
      // inside the bands
      {38, 40, u"95% ist richtig", u"Note 2"},
      {50, 50, u"100% ist richtig", u"Note 1"},
      {0, 50, u"0% ist richtig", u"Note 6"},
      {40, 50, u"80% ist richtig", u"Note 2"},
      {189, 200, u"94% ist richtig", u"Note 2"},
      // percent and band are rounded apart: 95.98 shows 96 % but earns a 2
      {47.99, 50, u"96% ist richtig", u"Note 2"},
      {48, 50, u"96% ist richtig", u"Note 1"},
      {191, 200, u"96% ist richtig", u"Note 2"},
      // lower bounds of the bands
      {8, 50, u"16% ist richtig", u"Note 5"},
      {7.99, 50, u"16% ist richtig", u"Note 6"},
      {22.5, 50, u"45% ist richtig", u"Note 4"},
      {29.99, 50, u"60% ist richtig", u"Note 4"},
      // whole percent ties to even: 62.5 and 87.5
      {5, 8, u"62% ist richtig", u"Note 3"},
      {7, 8, u"88% ist richtig", u"Note 2"},
      // the double pct and its exact hundredfold decide: 15.995, 79.995, 95.995, 100.005
      {31.99, 200, u"16% ist richtig", u"Note 6"},
      {159.99, 200, u"80% ist richtig", u"Note 2"},
      {191.99, 200, u"96% ist richtig", u"Note 1"},
      {200.01, 200, u"100% ist richtig", u"Note 1"},
      // above 100.00 %
      {50.01, 50, u"Alles ist richtig \U0001F60A", u"Note (+)1   gut gemacht"},
      {100.01, 100, u"Alles ist richtig \U0001F60A", u"Note (+)1   gut gemacht"},
      {1e300, 1, u"Alles ist richtig \U0001F60A", u"Note (+)1   gut gemacht"},
      // a maximum of 0 gives no share
      {0, 0, u"Maximale Punktzahl fehlt", u"Keine Note"},
      {5, 0, u"Maximale Punktzahl fehlt", u"Keine Note"},
      // a negative share (not from the page) is no full marks
      {-5, 50, u"-10% ist richtig", u"Note 6"},
  };
  for (const GradeCase& c : cases) {
    const GradeLines lines = CalculateGrade(c.points, c.maximum);
    EXPECT_EQ(lines.percentLine, c.percentLine) << c.points << " of " << c.maximum;
    EXPECT_EQ(lines.gradeLine, c.gradeLine) << c.points << " of " << c.maximum;
  }
}

TEST(CalculateGrade, FullMarksTextIsTwentyUnits) {
  EXPECT_EQ(CalculateGrade(51, 50).percentLine.size(), 20u);
}

}  // namespace
}  // namespace rules::testing
