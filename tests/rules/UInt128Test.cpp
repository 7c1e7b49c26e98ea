/*
 * Checks a portable 128-bit unsigned integer in two ways: known answers settled at compile time,
 * and comparison with the compiler's own 128-bit type where there is one. Operands come from a
 * table of edge values, crossed with itself, and from generators with fixed seeds, so a failing
 * case comes back on the next run. Each case is converted to the built-in type, computed on both
 * sides and reported in hex if the two differ. Without the built-in type, one skipped test takes
 * the place of the comparisons.
 */
#include "rules/UInt128.h"

#include <gtest/gtest.h>

#include <compare>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace rules::testing {
namespace {

using P = PortableUInt128;
constexpr std::uint64_t kMax64 = ~std::uint64_t{0};
constexpr std::uint64_t kTop64 = std::uint64_t{1} << 63;

// Known answers, also proving the class works in constant expressions.
static_assert(P(kMax64) + 1 == P::FromHalves(1, 0));
static_assert(P::FromHalves(1, 0) - 1 == P(kMax64));
static_assert(P(0) - 1 == P::FromHalves(kMax64, kMax64));
// (2^64 - 1)^2 is 2^128 - 2^65 + 1, so the high half is 2^64 - 2 and the low half is 1: a carry
// lost between partial products shows here.
static_assert(P(kMax64) * kMax64 == P::FromHalves(kMax64 - 1, 1));
// Arithmetic wraps modulo 2^128, where the all-ones value acts as -1, and (-1) * (-1) is 1.
static_assert(P::FromHalves(kMax64, kMax64) * P::FromHalves(kMax64, kMax64) == P(1));
// 2^128 - 1 factors into (2^64 - 1) * (2^64 + 1), so the quotient needs both halves.
static_assert(P::FromHalves(kMax64, kMax64) / kMax64 == P::FromHalves(1, 1));
static_assert(P::FromHalves(kMax64, kMax64) % P::FromHalves(1, 0) == P(kMax64));
static_assert(P(7) / P::FromHalves(1, 0) == P(0));
static_assert((P(1) << 127) == P::FromHalves(kTop64, 0));
static_assert((P::FromHalves(kTop64, 0) >> 127) == P(1));
static_assert(P::FromHalves(1, 0) > P(kMax64));
static_assert(static_cast<std::uint64_t>(P::FromHalves(5, 7)) == 7);

#ifdef __SIZEOF_INT128__

// __extension__ keeps pedantic builds from complaining about a type outside the ISO standard.
__extension__ typedef unsigned __int128 Native;

std::string Hex(P x) {
  char text[40];
  // The text takes 35 characters and the terminator, which fits the 40 bytes.
  std::snprintf(text, sizeof text, "0x%016llx'%016llx", static_cast<unsigned long long>(x.High()),
                static_cast<unsigned long long>(x.Low()));
  return text;
}

Native ToNative(P x) {
  // The high half must be widened before the shift; shifting a 64-bit value by 64 is undefined.
  return (static_cast<Native>(x.High()) << 64) | x.Low();
}

P FromNative(Native x) {
  return P::FromHalves(static_cast<std::uint64_t>(x >> 64), static_cast<std::uint64_t>(x));
}

// Takes the right operand as text so that 128-bit operands and plain shift counts share one
// report. ADD_FAILURE does not stop the test, so the remaining cases still run.
void ExpectSame(P got, Native want, P a, const char* op, const std::string& b) {
  if (got != FromNative(want)) {
    ADD_FAILURE() << Hex(a) << ' ' << op << ' ' << b << ": " << Hex(got) << ", expected "
                  << Hex(FromNative(want));
  }
}

// Every two-operand operation, plain and compound, against the built-in type.
void ExpectSameAsNative(P a, P b) {
  const Native x = ToNative(a), y = ToNative(b);
  const std::string bText = Hex(b);
  ExpectSame(a + b, x + y, a, "+", bText);
  ExpectSame(a - b, x - y, a, "-", bText);
  ExpectSame(a * b, x * y, a, "*", bText);
  ExpectSame(a & b, x & y, a, "&", bText);
  ExpectSame(a | b, x | y, a, "|", bText);
  // Each compound operator changes c, so c is reset to a before the next one. The value checked is
  // the one the operator returns.
  P c = a;
  ExpectSame(c += b, x + y, a, "+=", bText);
  c = a;
  ExpectSame(c -= b, x - y, a, "-=", bText);
  c = a;
  ExpectSame(c *= b, x * y, a, "*=", bText);
  c = a;
  ExpectSame(c &= b, x & y, a, "&=", bText);
  c = a;
  ExpectSame(c |= b, x | y, a, "|=", bText);
  // Division by zero is undefined for the built-in type, so there is nothing to compare with.
  if (y != 0) {
    ExpectSame(a / b, x / y, a, "/", bText);
    ExpectSame(a % b, x % y, a, "%", bText);
    c = a;
    ExpectSame(c /= b, x / y, a, "/=", bText);
    c = a;
    ExpectSame(c %= b, x % y, a, "%=", bText);
  }
  if ((a <=> b) != (x <=> y) || (a == b) != (x == y) || (a < b) != (x < y) ||
      (a >= b) != (x >= y)) {
    ADD_FAILURE() << Hex(a) << " compared with " << bText;
  }
  EXPECT_EQ(static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(x)) << Hex(a);
}

// The count must lie in 0 to 127, because a wider shift of the built-in type is undefined.
void ExpectShiftsSameAsNative(P a, int count) {
  const Native x = ToNative(a);
  const std::string countText = std::to_string(count);
  ExpectSame(a << count, x << count, a, "<<", countText);
  ExpectSame(a >> count, x >> count, a, ">>", countText);
  P c = a;
  ExpectSame(c <<= count, x << count, a, "<<=", countText);
  c = a;
  ExpectSame(c >>= count, x >> count, a, ">>=", countText);
}

// Around the half boundary, the top bit, the 32-bit pieces of a product and both ends.
const std::vector<P> kEdgeValues = {
    P(0),
    P(1),
    P(2),
    P(3),
    P(0xFFFFFFFFu),
    P(0x100000000u),
    P(kTop64),
    P(kMax64 - 1),
    P(kMax64),
    P::FromHalves(1, 0),
    P::FromHalves(1, 1),
    P::FromHalves(1, kMax64),
    P::FromHalves(2, 0),
    P::FromHalves(0xFFFFFFFFu, 0xFFFFFFFF00000000u),
    P::FromHalves(kMax64, 0),
    P::FromHalves(kTop64 - 1, kMax64),
    P::FromHalves(kTop64, 0),
    P::FromHalves(kTop64, 1),
    P::FromHalves(0x0123456789ABCDEFu, 0xFEDCBA9876543210u),
    P(7'450'580'596'923'828'125u),  // 5^27, the largest divisor the scaling builds
    P::FromHalves(kMax64, kMax64 - 1),
    P::FromHalves(kMax64, kMax64),
};

constexpr int kEdgeShifts[] = {0, 1, 31, 32, 63, 64, 65, 96, 126, 127};

TEST(PortableUInt128Test, EdgeValuesMatchBuiltInType) {
  for (const P a : kEdgeValues) {
    for (const P b : kEdgeValues) ExpectSameAsNative(a, b);
    for (const int count : kEdgeShifts) ExpectShiftsSameAsNative(a, count);
  }
}

// Random bits cut to a random length, so that small, mid-sized and full-width operands (and so
// quotients of every size) all occur.
P RandomValue(std::mt19937_64& random) {
  const P bits = P::FromHalves(random(), random());
  const int length = static_cast<int>(random() % 129);
  // Length 0 is handled apart because it would need a shift by 128. Length 1 shifts by 127 and
  // leaves just the top bit.
  return length == 0 ? P(0) : bits >> (128 - length);
}

constexpr int kRandomCases = 100'000;

TEST(PortableUInt128Test, RandomOperandsMatchBuiltInType) {
  std::mt19937_64 random(20240611);
  for (int i = 0; i < kRandomCases; ++i) {
    ExpectSameAsNative(RandomValue(random), RandomValue(random));
  }
}

TEST(PortableUInt128Test, RandomFullWidthOperandsMatchBuiltInType) {
  std::mt19937_64 random(7);
  for (int i = 0; i < kRandomCases; ++i) {
    ExpectSameAsNative(P::FromHalves(random(), random()), P::FromHalves(random(), random()));
  }
}

TEST(PortableUInt128Test, RandomWideProductsMatchBuiltInType) {
  std::mt19937_64 random(64);
  for (int i = 0; i < kRandomCases; ++i) {
    const std::uint64_t a = random(), b = random();
    // Both factors are below 2^64, so the full product fits and nothing wraps.
    ExpectSame(P(a) * b, static_cast<Native>(a) * b, P(a), "*", Hex(P(b)));
  }
}

TEST(PortableUInt128Test, RandomShiftsMatchBuiltInType) {
  std::mt19937_64 random(128);
  for (int i = 0; i < kRandomCases; ++i) {
    const P a = P::FromHalves(random(), random());
    ExpectShiftsSameAsNative(a, static_cast<int>(random() % 128));
  }
}

#else

TEST(PortableUInt128Test, EdgeValuesMatchBuiltInType) {
  GTEST_SKIP() << "no built-in 128-bit type to compare with; the known answers above still hold";
}

#endif

}  // namespace
}  // namespace rules::testing
