// The extended-precision type of all arithmetic: the x87 80-bit format, 64-bit significand.
// Where long double is that format (x86 with GCC or Clang) it is used directly; elsewhere (MSVC's
// plain double, AArch64's quad) SoftExtended gives the same bits in software.
#pragma once

#include <cfloat>
#include <cstdint>

#if LDBL_MANT_DIG == 64 && !defined(ZENSOMAT_SOFT_EXTENDED)
#define ZENSOMAT_EXTENDED_IS_LONG_DOUBLE 1
#else
#include "rules/SoftExtended.h"
#endif

namespace rules {

#ifdef ZENSOMAT_EXTENDED_IS_LONG_DOUBLE
using Extended = long double;
#else
using Extended = SoftExtended;
#endif

// An Extended value taken apart: value = (-1)^negative * significand * 2^exponent for Finite.
// Formatting and rounding work on these parts, so they never depend on the host's long double.
struct ExtendedParts {
  enum class Kind { Zero, Finite, Infinity, NaN };
  Kind kind = Kind::Zero;
  bool negative = false;
  std::uint64_t significand = 0;  // for Finite: non-zero, shifted up until the top bit is set
  int exponent = 0;
};

ExtendedParts Decompose(Extended x);
// The inverse: exact whenever the parts describe a value the format holds (a subnormal result
// keeps the significand bits that fit).
Extended Compose(const ExtendedParts& parts);

}  // namespace rules
