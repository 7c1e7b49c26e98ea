#include "rules/Grade.h"

#include <cmath>
#include <cstdint>

#include "rules/Numbers.h"

namespace rules {
namespace {

// Lowest band, in hundredths of a percent, of grades 1 to 5; below the last one is grade 6.
struct GradeBand {
  std::int64_t lowestBand;
  const char16_t* grade;
};
constexpr GradeBand kGradeBands[] = {
    {9600, u"1"}, {8000, u"2"}, {6000, u"3"}, {4500, u"4"}, {1600, u"5"}, {0, u"6"},
};
constexpr std::int64_t kFullMarksBand = 10000;

}  // namespace

GradeLines CalculateGrade(double points, double maximum) {
  const double pct = static_cast<double>(Extended(points) / Extended(maximum) * Extended(100));
  // A maximum of 0 gives no share at all (infinity or NaN); say so instead of printing a grade.
  if (!std::isfinite(pct)) return {u"Maximale Punktzahl fehlt", u"Keine Note"};

  GradeLines lines{Int64ToText(RoundToInt64(Extended(pct))) + u"% ist richtig", u"Note "};
  const std::int64_t band = RoundToInt64(Extended(pct) * Extended(100));
  // A negative share (never from the page) is no full marks: it earns the lowest grade.
  if (pct < 0) {
    lines.gradeLine += u"6";
    return lines;
  }
  if (band >= 0 && band <= kFullMarksBand) {
    for (const GradeBand& entry : kGradeBands) {
      if (band >= entry.lowestBand) {
        lines.gradeLine += entry.grade;
        return lines;
      }
    }
  }
  // Above 100 % (a share too large for a 64-bit band lands here too).
  lines.percentLine = u"Alles ist richtig \U0001F60A";
  lines.gradeLine += u"(+)1   gut gemacht";
  return lines;
}

}  // namespace rules
