#include "rules/Average.h"

#include "rules/Numbers.h"

namespace rules {

std::u16string CalculateAverage(double ones, double twos, double threes, double fours, double fives,
                                double sixes) {
  const double total = static_cast<double>(Extended(ones) + Extended(twos) + Extended(threes) +
                                           Extended(fours) + Extended(fives) + Extended(sixes));
  // Twos first, then left to right: for counts beyond the exact range the order decides the
  // rounding, and every build must give the same text.
  const Extended weighted = Extended(twos) * Extended(2) + Extended(ones) +
                            Extended(threes) * Extended(3) + Extended(fours) * Extended(4) +
                            Extended(fives) * Extended(5) + Extended(sixes) * Extended(6);
  // The quotient keeps its extended precision: its 16th digit decides the last one shown.
  const Extended average = weighted / Extended(total);
  return u"Der Durchschnitt ist " + FloatToGeneralText(average);
}

}  // namespace rules
