// Counts where Boost.Multiprecision's 64-bit cpp_bin_float differs from the x87 unit, per
// operation, on the differential test's sample. It is why the rules use their own type.
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cstdio>

#include "tests/rules/extended/Subjects.h"

namespace zensomat_test {
namespace {

using BoostExtended = boost::multiprecision::number<
    boost::multiprecision::backends::cpp_bin_float<
        64, boost::multiprecision::backends::digit_base_2, void, std::int16_t, -16382, 16383>,
    boost::multiprecision::et_off>;

// Offers the same static functions as X87Subject, so that Apply can run either one on the same
// operands.
struct BoostSubject {
  using Value = BoostExtended;
  static Value FromImage(const X87Image& image) {
    const bool negative = (image.signAndExponent & 0x8000) != 0;
    const int biased = image.signAndExponent & 0x7FFF;
    Value magnitude;
    if (biased == 0x7FFF) {
      // The left shift drops the explicit integer bit. What remains is the fraction: zero means
      // infinity, anything else a NaN.
      magnitude = (image.significand << 1) == 0 ? std::numeric_limits<Value>::infinity()
                                                : std::numeric_limits<Value>::quiet_NaN();
    } else {
      // The significand is an integer with 63 fraction bits, hence the extra -63: 1.0 is 2^63 *
      // 2^(16383 - 16383 - 63). A zero exponent field has the same scale as field 1, which is why
      // it is replaced by 1.
      magnitude = ldexp(Value(image.significand), (biased == 0 ? 1 : biased) - 16383 - 63);
    }
    return negative ? Value(-magnitude) : magnitude;
  }
  static X87Image ImageOf(const Value& x) {
    // The sign is read from the backend because a comparison with zero cannot tell -0 from +0.
    const std::uint16_t sign = x.backend().sign() ? 0x8000 : 0;
    if ((boost::multiprecision::isnan)(x)) {
      return {static_cast<std::uint16_t>(sign | 0x7FFF), 0xC000000000000000u};
    }
    if ((boost::multiprecision::isinf)(x)) {
      return {static_cast<std::uint16_t>(sign | 0x7FFF), 0x8000000000000000u};
    }
    if (x == 0) return {sign, 0};
    int exponent = 0;
    // frexp gives a fraction in [0.5, 1), so scaling by 2^64 sets the top bit of the significand.
    // For 1.0 the fraction is 0.5 and the exponent 1, giving 0x8000000000000000 and the field 1 -
    // 1 + 16383 = 0x3FFF.
    const Value fraction = frexp(abs(x), &exponent);
    const auto significand = ldexp(fraction, 64).convert_to<std::uint64_t>();
    const int biased = exponent - 1 + 16383;
    if (biased <= 0) return {sign, significand >> (1 - biased)};  // never produced by Boost
    return {static_cast<std::uint16_t>(sign | biased), significand};
  }
  static Value FromDouble(double x) { return x; }
  static Value FromInt64(std::int64_t n) { return n; }
  static Value FromUint64(std::uint64_t n) { return n; }
  static double ToDouble(const Value& x) { return x.convert_to<double>(); }
  static Value Scale(bool negative, std::uint64_t significand, int exponent) {
    const Value magnitude = ldexp(Value(significand), exponent);
    return negative ? Value(-magnitude) : magnitude;
  }
};

}  // namespace
}  // namespace zensomat_test

int main() {
  using namespace zensomat_test;
  constexpr int kCases = 200000;
  for (const Operation operation : kAllOperations) {
    // This matches the seed formula and the case count of the differential test at its defaults,
    // so both see the same cases.
    CaseSource source(131 + static_cast<std::uint64_t>(operation));
    int mismatches = 0, nanOnly = 0, subnormal = 0;
    std::string first;
    for (int i = 0; i < kCases; ++i) {
      const Operands operands = source.Next(operation);
      const Result expected = Apply<X87Subject>(operation, operands);
      const Result actual = Apply<BoostSubject>(operation, operands);
      if (actual == expected) continue;
      ++mismatches;
      // A NaN payload Boost cannot carry is not counted as a difference in value.
      const bool bothNaN =
          (expected.signAndExponent & 0x7FFF) == 0x7FFF && (expected.significand << 1) != 0 &&
          (actual.signAndExponent & 0x7FFF) == 0x7FFF && (actual.significand << 1) != 0;
      // Boost has no subnormals: an operand or result in that range is a known loss.
      const auto tiny = [](const X87Image& x) {
        return (x.signAndExponent & 0x7FFF) == 0 && x.significand != 0;
      };
      const bool inSubnormalRange = operation != Operation::ToDouble
                                        ? tiny(operands.a) || tiny(operands.b) || tiny(expected)
                                        : tiny(operands.a);
      // The NaN check comes first and the branches exclude each other, so the "other" column can
      // be found by subtraction.
      if (bothNaN) {
        ++nanOnly;
      } else if (inSubnormalRange) {
        ++subnormal;
      }
      // Keeps one example per operation, from the mismatches that neither category explains.
      if (first.empty() && !bothNaN && !inSubnormalRange) {
        first = DescribeCase(operation, operands) + ": x87 " + Describe(expected) + ", boost " +
                Describe(actual);
      }
    }
    std::printf(
        "%-10s %6d of %d differ: %6d NaN sign or payload, %6d subnormal range, %6d other"
        "  %s\n",
        NameOf(operation), mismatches, kCases, nanOnly, subnormal, mismatches - nanOnly - subnormal,
        first.c_str());
  }
}
