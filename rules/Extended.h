// The extended-precision type of all arithmetic: the x87 80-bit format, 64-bit significand.
#pragma once

#include <cstdint>

namespace rules {

using Extended = long double;

// An Extended value taken apart: value = (-1)^negative * significand * 2^exponent for Finite.
// Formatting and rounding work on these parts, so they never depend on the host's long double.
struct ExtendedParts {
  enum class Kind { Zero, Finite, Infinity, NaN };
  Kind kind = Kind::Zero;
  bool negative = false;
  std::uint64_t significand = 0;  // for Finite: non-zero; normal values have the top bit set
  int exponent = 0;
};

ExtendedParts Decompose(Extended x);
// The inverse: exact whenever the parts describe a value the format holds (a subnormal result
// keeps the significand bits that fit).
Extended Compose(const ExtendedParts& parts);

}  // namespace rules
