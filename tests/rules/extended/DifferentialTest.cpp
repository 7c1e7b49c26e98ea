// The software type against the x87 unit, bit for bit, on a random sample of every operation.
// ZENSOMAT_DIFFERENTIAL_CASES sets the sample size per operation; the soak build raises it, and
// ZENSOMAT_SOAK_SEED in the environment varies the sample.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "rules/Extended.h"
#include "tests/rules/extended/Subjects.h"

#ifndef ZENSOMAT_DIFFERENTIAL_CASES
#define ZENSOMAT_DIFFERENTIAL_CASES 200000
#endif

namespace zensomat_test {
namespace {

std::uint64_t Seed() {
  const char* text = std::getenv("ZENSOMAT_SOAK_SEED");
  return text != nullptr ? std::strtoull(text, nullptr, 10) : 1;
}

class Differential : public testing::TestWithParam<Operation> {
 protected:
  void SetUp() override {
    SetX87ControlWord(kProgramControlWord);
    // Precision control 64 bits and round to nearest: otherwise the unit is not the reference.
    ASSERT_EQ(X87ControlWord() & 0x0F00, 0x0300);
  }
};

TEST_P(Differential, SoftwareMatchesX87BitForBit) {
  const Operation operation = GetParam();
  CaseSource source(Seed() * 131 + static_cast<std::uint64_t>(operation));
  long mismatches = 0;
  for (long i = 0; i < ZENSOMAT_DIFFERENTIAL_CASES; ++i) {
    const Operands operands = source.Next(operation);
    const Result expected = Apply<X87Subject>(operation, operands);
    const Result actual = Apply<SoftSubject>(operation, operands);
    if (actual != expected && ++mismatches <= 10) {
      ADD_FAILURE() << DescribeCase(operation, operands) << ": x87 " << Describe(expected)
                    << ", software " << Describe(actual);
    }
  }
  EXPECT_EQ(mismatches, 0) << "of " << ZENSOMAT_DIFFERENTIAL_CASES << " cases";
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, Differential, testing::ValuesIn(kAllOperations),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

#ifndef ZENSOMAT_EXTENDED_IS_LONG_DOUBLE
// With the software type in force, the rules take values apart and build them exactly as they
// would from long double.
rules::ExtendedParts DecomposeLongDouble(long double x) {
  rules::ExtendedParts parts;
  parts.negative = std::signbit(x);
  if (std::isnan(x)) {
    parts.kind = rules::ExtendedParts::Kind::NaN;
  } else if (std::isinf(x)) {
    parts.kind = rules::ExtendedParts::Kind::Infinity;
  } else if (x != 0) {
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(x), &exponent);
    parts.kind = rules::ExtendedParts::Kind::Finite;
    parts.significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    parts.exponent = exponent - 64;
  }
  return parts;
}

TEST(SoftExtendedParts, DecomposeAndComposeMatchLongDouble) {
  SetX87ControlWord(kProgramControlWord);
  CaseSource source(Seed());
  long mismatches = 0;
  for (long i = 0; i < ZENSOMAT_DIFFERENTIAL_CASES; ++i) {
    const X87Image image = source.Next(Operation::ToDouble).a;
    const rules::ExtendedParts expected = DecomposeLongDouble(X87Subject::FromImage(image));
    const rules::ExtendedParts actual = rules::Decompose(SoftSubject::FromImage(image));
    const bool same = actual.kind == expected.kind && actual.negative == expected.negative &&
                      actual.significand == expected.significand &&
                      actual.exponent == expected.exponent;
    const X87Image rebuilt = SoftSubject::ImageOf(rules::Compose(actual));
    const bool nan = expected.kind == rules::ExtendedParts::Kind::NaN;
    const bool rebuiltSame = nan ? SoftSubject::FromImage(rebuilt).IsNaN() : rebuilt == image;
    if ((!same || !rebuiltSame) && ++mismatches <= 10) {
      ADD_FAILURE() << Describe(image)
                    << " decomposed or rebuilt differently: " << Describe(rebuilt);
    }
  }
  EXPECT_EQ(mismatches, 0);
}
#endif

}  // namespace
}  // namespace zensomat_test
