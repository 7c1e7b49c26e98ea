#include "rules/Extended.h"

#include <bit>
#include <cmath>

namespace rules {

#ifdef ZENSOMAT_EXTENDED_IS_LONG_DOUBLE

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
    case ExtendedParts::Kind::Zero:
      magnitude = 0;
      break;
    case ExtendedParts::Kind::Infinity:
      magnitude = HUGE_VALL;
      break;
    case ExtendedParts::Kind::NaN:
      magnitude = std::nanl("");
      break;
    case ExtendedParts::Kind::Finite:
      magnitude = std::ldexp(static_cast<long double>(parts.significand), parts.exponent);
      break;
  }
  return parts.negative ? -magnitude : magnitude;
}

#else

ExtendedParts Decompose(Extended x) {
  ExtendedParts parts;
  parts.negative = x.IsNegative();
  if (x.IsNaN()) {
    parts.kind = ExtendedParts::Kind::NaN;
  } else if (x.IsInfinity()) {
    parts.kind = ExtendedParts::Kind::Infinity;
  } else if (x.IsZero()) {
    parts.kind = ExtendedParts::Kind::Zero;
  } else {
    // Subnormals too get their top bit set, as frexpl gives them on x87.
    const int leadingZeros = std::countl_zero(x.Significand());
    parts.kind = ExtendedParts::Kind::Finite;
    parts.significand = x.Significand() << leadingZeros;
    parts.exponent = x.LastBitExponent() - leadingZeros;
  }
  return parts;
}

Extended Compose(const ExtendedParts& parts) {
  switch (parts.kind) {
    case ExtendedParts::Kind::Zero:
      return SoftExtended::Zero(parts.negative);
    case ExtendedParts::Kind::Infinity:
      return SoftExtended::Infinity(parts.negative);
    case ExtendedParts::Kind::NaN: {
      const SoftExtended nan = SoftExtended::QuietNaN();
      return parts.negative ? -nan : nan;
    }
    case ExtendedParts::Kind::Finite:
      break;
  }
  return SoftExtended::FromScaled(parts.negative, parts.significand, parts.exponent);
}

#endif

}  // namespace rules
