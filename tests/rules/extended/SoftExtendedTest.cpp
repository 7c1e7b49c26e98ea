// Known x87 results, checked on every platform; on x86 the x87 unit is held to them as well.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "tests/rules/extended/Subjects.h"

namespace zensomat_test {
namespace {

using rules::SoftExtended;

// The value of an image is significand * 2^(field - 16383 - 63), with the integer bit stored
// explicitly as bit 63. Here that is 2^63 * 2^-63 = 1.
constexpr X87Image kOne{0x3FFF, 0x8000000000000000u};
constexpr X87Image kTwo{0x4000, 0x8000000000000000u};
constexpr X87Image kThree{0x4000, 0xC000000000000000u};
// 10 is 1.25 * 2^3, so the field is 0x3FFF + 3 and the significand starts with binary 1.01, which
// is 0xA.
constexpr X87Image kTen{0x4002, 0xA000000000000000u};
constexpr X87Image kZero{0x0000, 0};
constexpr X87Image kMinusZero{0x8000, 0};
constexpr X87Image kInfinity{0x7FFF, 0x8000000000000000u};
constexpr X87Image kMinusInfinity{0xFFFF, 0x8000000000000000u};
// The negative quiet NaN that the x87 unit delivers for a masked invalid operation such as 0/0.
constexpr X87Image kIndefinite{0xFFFF, 0xC000000000000000u};
// Differs from the indefinite NaN in its sign and lowest bit, so a result shows which of two NaN
// operands survived.
constexpr X87Image kQuietNaN{0x7FFF, 0xC000000000000001u};
constexpr X87Image kSmallestSubnormal{0x0000, 1};
// Together with the next two constants this pins the subnormal boundary. Field 0 has the same
// scale as field 1, so adding the smallest subnormal carries into bit 63 and gives exactly the
// smallest normal value.
constexpr X87Image kLargestSubnormal{0x0000, 0x7FFFFFFFFFFFFFFFu};
constexpr X87Image kSmallestNormal{0x0001, 0x8000000000000000u};
constexpr X87Image kLargest{0x7FFE, 0xFFFFFFFFFFFFFFFFu};
constexpr X87Image kOnePlusLastBit{0x3FFF, 0x8000000000000001u};
// The last bit of 1.0 is worth 2^-63, so half of it is 2^-64, a field 64 below that of 1.0. Adding
// it to 1.0 gives an exact tie.
constexpr X87Image kHalfLastBitOfOne{0x3FFF - 64, 0x8000000000000000u};

struct KnownCase {
  const char* what;
  Operation operation;
  X87Image a, b;
  X87Image expected;
};

Operands OperandsOf(const KnownCase& known) {
  Operands operands;
  operands.a = known.a;
  operands.b = known.b;
  return operands;
}

// clang-format off
const KnownCase kKnownCases[] = {
    {"1/3",                         Operation::Divide,   kOne, kThree, {0x3FFD, 0xAAAAAAAAAAAAAAABu}},
    {"2/3",                         Operation::Divide,   kTwo, kThree, {0x3FFE, 0xAAAAAAAAAAAAAAABu}},
    {"1/10",                        Operation::Divide,   kOne, kTen, {0x3FFB, 0xCCCCCCCCCCCCCCCDu}},
    {"0/0 is the indefinite NaN",   Operation::Divide,   kZero, kZero, kIndefinite},
    {"inf-inf",                     Operation::Subtract, kInfinity, kInfinity, kIndefinite},
    {"0*inf",                       Operation::Multiply, kZero, kMinusInfinity, kIndefinite},
    {"inf/inf",                     Operation::Divide,   kInfinity, kMinusInfinity, kIndefinite},
    {"1/0",                         Operation::Divide,   kOne, kZero, kInfinity},
    {"1/-0",                        Operation::Divide,   kOne, kMinusZero, kMinusInfinity},
    {"-0 + -0",                     Operation::Add,      kMinusZero, kMinusZero, kMinusZero},
    {"-0 + 0",                      Operation::Add,      kMinusZero, kZero, kZero},
    {"-0 - 0",                      Operation::Subtract, kMinusZero, kZero, kMinusZero},
    {"1 - 1",                       Operation::Subtract, kOne, kOne, kZero},
    {"-0 * 3",                      Operation::Multiply, kMinusZero, kThree, kMinusZero},
    {"NaN operand kept",            Operation::Add,      kOne, kQuietNaN, kQuietNaN},
    {"larger NaN significand wins", Operation::Multiply, kQuietNaN, kIndefinite, kQuietNaN},
    {"equal NaNs: the positive",    Operation::Add,      kQuietNaN, {0xFFFF, 0xC000000000000001u}, kQuietNaN},
    {"equal NaNs: either order",    Operation::Divide,   {0xFFFF, 0xC000000000000001u}, kQuietNaN, kQuietNaN},
    {"tie at half the last bit",    Operation::Add,      kOne, kHalfLastBitOfOne, kOne},
    {"tie rounds to even upwards",  Operation::Add,      kOnePlusLastBit, kHalfLastBitOfOne, {0x3FFF, 0x8000000000000002u}},
    {"subnormal tie to even zero",  Operation::Divide,   kSmallestSubnormal, kTwo, kZero},
    {"subnormal tie to even up",    Operation::Divide,   {0x0000, 3}, kTwo, {0x0000, 2}},
    {"subnormal sum becomes normal", Operation::Add,     kLargestSubnormal, kSmallestSubnormal, kSmallestNormal},
    {"normal minus subnormal",      Operation::Subtract, kSmallestNormal, kSmallestSubnormal, kLargestSubnormal},
    {"overflow to infinity",        Operation::Multiply, kLargest, kTwo, kInfinity},
    {"largest plus half last bit",  Operation::Add,      kLargest, {0x7FFE - 64, 0x8000000000000000u}, kInfinity},
    {"to double: 1/3",              Operation::ToDouble, {0x3FFD, 0xAAAAAAAAAAAAAAABu}, {}, {0, 0x3FD5555555555555u}},
    {"to double: tie to even",      Operation::ToDouble, {0x3FFF, 0x8000000000000400u}, {}, {0, 0x3FF0000000000000u}},
    {"to double: above tie",        Operation::ToDouble, {0x3FFF, 0x8000000000000401u}, {}, {0, 0x3FF0000000000001u}},
    {"to double: 2^-1075 to zero",  Operation::ToDouble, {0x3FFF - 1075, 0x8000000000000000u}, {}, {0, 0}},
    {"to double: 1.5*2^-1075 up",   Operation::ToDouble, {0x3FFF - 1075, 0xC000000000000000u}, {}, {0, 1}},
    {"to double: -2^-1022 stays",   Operation::ToDouble, {0x8000 | (0x3FFF - 1022), 0x8000000000000000u}, {}, {0, 0x8010000000000000u}},
    {"to double: overflow",         Operation::ToDouble, {0x3FFF + 1024, 0x8000000000000000u}, {}, {0, 0x7FF0000000000000u}},
    {"to double: rounds to overflow", Operation::ToDouble, {0x3FFF + 1023, 0xFFFFFFFFFFFFFC00u}, {}, {0, 0x7FF0000000000000u}},
    {"to double: below overflow tie", Operation::ToDouble, {0x3FFF + 1023, 0xFFFFFFFFFFFFFBFFu}, {}, {0, 0x7FEFFFFFFFFFFFFFu}},
    {"to double: indefinite",       Operation::ToDouble, kIndefinite, {}, {0, 0xFFF8000000000000u}},
    {"to double: -0",               Operation::ToDouble, kMinusZero, {}, {0, 0x8000000000000000u}},
};
// clang-format on

class KnownResults : public testing::TestWithParam<KnownCase> {};

// The images are compared as text, so a failure prints both bit patterns in hex.
TEST_P(KnownResults, SoftwareGivesTheX87Bits) {
  const KnownCase& known = GetParam();
  EXPECT_EQ(Describe(Apply<SoftSubject>(known.operation, OperandsOf(known))),
            Describe(known.expected));
}

#if LDBL_MANT_DIG == 64
// Compiled only where long double has a 64-bit significand, the same condition under which
// X87Subject exists. It holds the table itself to the hardware.
TEST_P(KnownResults, X87GivesTheseBits) {
  const KnownCase& known = GetParam();
  EXPECT_EQ(Describe(Apply<X87Subject>(known.operation, OperandsOf(known))),
            Describe(known.expected));
}
#endif

// Both parameterised tests share this fixture, so one instantiation runs the table through each of
// them.
INSTANTIATE_TEST_SUITE_P(Table, KnownResults, testing::ValuesIn(kKnownCases));

// The 53 significant bits of a double and the 64 bits of an integer both fit a 64-bit significand,
// so these conversions never round.
TEST(SoftExtendedConversions, DoublesAndIntegersEnterExactly) {
  // The smallest subnormal double, 2^-1074, is an ordinary normal value here because the extended
  // exponent range reaches much lower.
  EXPECT_EQ(SoftSubject::ImageOf(SoftExtended(std::numeric_limits<double>::denorm_min())),
            (X87Image{0x3FFF - 1074, 0x8000000000000000u}));
  EXPECT_EQ(SoftSubject::ImageOf(SoftExtended(std::numeric_limits<std::int64_t>::min())),
            (X87Image{0x8000 | (0x3FFF + 63), 0x8000000000000000u}));
  // 2^64 - 1 needs all 64 significand bits; one bit less of precision would round it up to 2^64.
  EXPECT_EQ(SoftSubject::ImageOf(SoftExtended(std::numeric_limits<std::uint64_t>::max())),
            (X87Image{0x3FFF + 63, 0xFFFFFFFFFFFFFFFFu}));
  // Checked through the image, because == treats the two zeros as equal and would not notice a
  // lost sign.
  EXPECT_EQ(SoftSubject::ImageOf(SoftExtended(-0.0)), kMinusZero);
  EXPECT_EQ(SoftSubject::ImageOf(SoftExtended(0)), kZero);
}

TEST(SoftExtendedComparisons, FollowIeee) {
  const SoftExtended nan = SoftExtended::Indefinite();
  EXPECT_TRUE(SoftExtended(-0.0) == SoftExtended(0.0));
  EXPECT_FALSE(nan == nan);
  // A NaN is unordered, so both comparisons must be false; deriving one as the negation of the
  // other would fail here.
  EXPECT_FALSE(nan < SoftExtended(1) || nan > SoftExtended(1));
  EXPECT_TRUE(SoftExtended(-2) < SoftExtended(-1));
  // Fields 0 and 1 share one scale, so this compares 1 with 2^63 in units of 2^-16445.
  EXPECT_TRUE(SoftExtended::FromBits(0, 1) < SoftExtended::FromBits(1, 0x8000000000000000u));
  EXPECT_TRUE(SoftExtended(1) / 3 > SoftExtended(1.0 / 3.0));  // 1/3 rounded to double is below
}

// Digests of the x87 results for a fixed random sample, recorded on x86: a platform without an
// x87 unit still has its software results compared with the x87 unit's.
struct RecordedDigest {
  Operation operation;
  std::uint64_t digest;
};

// The recorded digests belong to this seed, this case count and the exact sequence of draws in
// CaseSource. Changing any of them means recording the digests again on an x87 unit.
constexpr std::uint64_t kDigestSeed = 20240605;
constexpr int kDigestCases = 20000;

// clang-format off
const RecordedDigest kRecordedDigests[] = {
    {Operation::Add, 0xD6D01A46B015F294},
    {Operation::Subtract, 0x46A95B9458DBC5EA},
    {Operation::Multiply, 0x6E71ED029EBC3486},
    {Operation::Divide, 0x6E6E069013CFB4C7},
    {Operation::FromDouble, 0xCE94377614FC6A4B},
    {Operation::FromInt64, 0x75BABD1484C75C94},
    {Operation::FromUint64, 0x058A213994B1D0D7},
    {Operation::ToDouble, 0xACAEEFFC96C3BF28},
    {Operation::Scale, 0x66287B9348C7A156},
};
// clang-format on

template <class Subject>
std::uint64_t DigestOf(Operation operation) {
  // The numeric value of the operation is part of the seed, so reordering the enumerators also
  // changes the samples.
  CaseSource source(kDigestSeed + static_cast<std::uint64_t>(operation));
  std::uint64_t digest = kDigestStart;
  for (int i = 0; i < kDigestCases; ++i) {
    // Folds each result into one running value, so a mismatch tells that some case differs but not
    // which one; the differential test names the operands.
    digest = AddToDigest(digest, Apply<Subject>(operation, source.Next(operation)));
  }
  return digest;
}

class RecordedX87Digests : public testing::TestWithParam<RecordedDigest> {};

TEST_P(RecordedX87Digests, SoftwareReproducesThem) {
  EXPECT_EQ(DigestOf<SoftSubject>(GetParam().operation), GetParam().digest)
      << NameOf(GetParam().operation);
}

#if LDBL_MANT_DIG == 64
TEST_P(RecordedX87Digests, X87ReproducesThem) {
  // Precision and rounding control alter x87 results, so the control word is loaded before the
  // first operation.
  SetX87ControlWord(kProgramControlWord);
  EXPECT_EQ(DigestOf<X87Subject>(GetParam().operation), GetParam().digest)
      << NameOf(GetParam().operation);
}
#endif

INSTANTIATE_TEST_SUITE_P(Table, RecordedX87Digests, testing::ValuesIn(kRecordedDigests),
                         [](const auto& info) {
                           return std::string(NameOf(info.param.operation));
                         });

}  // namespace
}  // namespace zensomat_test
