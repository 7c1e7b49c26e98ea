#include "rules/PointsTable.h"

#include <cstdint>

#include "rules/Numbers.h"

namespace rules {

PointsTable CalculatePointsTable(double maximum) {
  PointsTable table;
  double previousLower = 0;
  for (std::size_t i = 0; i < GradeFactors.size(); ++i) {
    const double lower = static_cast<double>(Extended(maximum) * Extended(GradeFactors[i]));
    const double allowance = static_cast<double>(Extended(maximum) - Extended(lower));
    table.allowanceTexts[i] = FloatToGeneralText(Extended(allowance));
    // A grade's range ends one point below the lowest score of the grade above, unrounded.
    const Extended upper = i == 0 ? Extended(maximum) : Extended(previousLower) - Extended(1);
    table.rangeTexts[i] =
        FloatToGeneralText(upper) + u"  bis  " + FloatToGeneralText(Extended(lower));
    previousLower = lower;
  }
  table.rangeTexts[5] = u"0";
  return table;
}

std::u16string GradeText(int row) {
  return Int64ToText(static_cast<std::int64_t>(row) + 1);
}

}  // namespace rules
