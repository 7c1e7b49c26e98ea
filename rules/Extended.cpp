#include "rules/Extended.h"

#include <cfloat>
#include <cmath>

namespace rules {

static_assert(LDBL_MANT_DIG == 64, "Extended needs the x87 80-bit long double");

ExtendedParts Decompose(Extended x) {
  ExtendedParts parts;
  parts.negative = std::signbit(x);
  if (std::isnan(x)) {
    parts.kind = ExtendedParts::Kind::NaN;
  } else if (std::isinf(x)) {
    parts.kind = ExtendedParts::Kind::Infinity;
  } else if (x == 0) {
    parts.kind = ExtendedParts::Kind::Zero;
  } else {
    int exponent = 0;
    // frexpl gives |x| = f * 2^exponent with f in [0.5, 1); f * 2^64 is the 64-bit significand.
    const long double fraction = std::frexp(std::fabs(x), &exponent);
    parts.kind = ExtendedParts::Kind::Finite;
    parts.significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    parts.exponent = exponent - 64;
  }
  return parts;
}

Extended Compose(const ExtendedParts& parts) {
  Extended magnitude = 0;
  switch (parts.kind) {
    case ExtendedParts::Kind::Zero: magnitude = 0; break;
    case ExtendedParts::Kind::Infinity: magnitude = HUGE_VALL; break;
    case ExtendedParts::Kind::NaN: magnitude = std::nanl(""); break;
    case ExtendedParts::Kind::Finite:
      magnitude = std::ldexp(static_cast<long double>(parts.significand), parts.exponent);
      break;
  }
  return parts.negative ? -magnitude : magnitude;
}

}  // namespace rules
