#pragma once

#include <string>

namespace rules {

// "Der Durchschnitt ist " and the mean grade weighted by the six counts.
std::u16string CalculateAverage(double ones, double twos, double threes, double fours, double fives,
                                double sixes);

}  // namespace rules
