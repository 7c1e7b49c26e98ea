#pragma once

#include <string>

namespace rules {

struct GradeLines {
  std::u16string percentLine;
  std::u16string gradeLine;
};

// The share of points in whole percent and the grade 1 to 6 it earns.
GradeLines CalculateGrade(double points, double maximum);

}  // namespace rules
