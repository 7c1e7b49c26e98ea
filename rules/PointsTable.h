#pragma once

#include <array>
#include <string>

namespace rules {

// Lowest share of the maximum that still earns grades 1 to 5.
inline constexpr std::array<double, 5> GradeFactors{0.96, 0.80, 0.60, 0.45, 0.16};

struct PointsTable {
  std::array<std::u16string, 6> rangeTexts;      // grades 1 to 6
  std::array<std::u16string, 5> allowanceTexts;  // grades 1 to 5; grade 6 has none
};

PointsTable CalculatePointsTable(double maximum);

// "1" to "6" for rows 0 to 5.
std::u16string GradeText(int row);

}  // namespace rules
