// FloatToGeneralText on every kind of Extended value: zeros, subnormals, the whole exponent
// range, infinities and NaNs of either sign.
//
// Input: byte 0 picks the separators, byte 1 how the value is built:
//   0: kind, sign, significand and exponent straight from the bytes, put together with Compose;
//   1: a double from the bytes (the values a page holds);
//   2: a quotient of two integers from the bytes, divided in Extended (41/18, 60001/10001).
// Oracle: the text equals the one built from glibc's exact digits, and a finite value's text reads
// back with ParseLocaleNumber to within the 15 digits shown.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "rules/Extended.h"
#include "rules/Numbers.h"
#include "rules/Startup.h"

namespace {

using fuzzing::Extended;
using fuzzing::Fail;
using fuzzing::Printable;
using rules::ExtendedParts;

// Exponents of Compose from below the smallest subnormal (which round to it or to zero) to the
// top of the range.
constexpr int kLowestExponent = -16445 - 64;
constexpr int kHighestExponent = 16384 - 64;

Extended ComposedValue(const std::uint8_t* data) {
  ExtendedParts parts;
  switch (data[0] & 0x0F) {
    case 0:
      parts.kind = ExtendedParts::Kind::Zero;
      break;
    case 1:
      parts.kind = ExtendedParts::Kind::Infinity;
      break;
    case 2:
      parts.kind = ExtendedParts::Kind::NaN;
      break;
    default:
      parts.kind = ExtendedParts::Kind::Finite;
      break;
  }
  parts.negative = (data[0] & 0x10) != 0;
  parts.significand = fuzzing::Uint64FromBytes(data + 1);
  const bool subnormal = (data[0] & 0x20) != 0;
  if (!subnormal) parts.significand |= std::uint64_t{1} << 63;
  if (parts.significand == 0) parts.significand = 1;
  const unsigned raw = data[9] | (data[10] << 8);
  parts.exponent = subnormal ? -16445
                             : kLowestExponent +
                                   static_cast<int>(raw % (kHighestExponent - kLowestExponent + 1));
  return rules::Compose(parts);
}

Extended QuotientValue(const std::uint8_t* data) {
  const auto numerator = static_cast<std::int32_t>(fuzzing::Uint64FromBytes(data) & 0xFFFFFFFF);
  const auto denominator = static_cast<std::int32_t>(fuzzing::Uint64FromBytes(data) >> 32);
  return static_cast<Extended>(numerator) / static_cast<Extended>(denominator);
}

void CheckReadsBack(Extended x, const std::u16string& text) {
  const std::optional<double> parsed = rules::ParseLocaleNumber(text);
  if (!std::isfinite(x)) {
    if (parsed) Fail("the text of a non-finite value reads as a number", Printable(text));
    return;
  }
  if (!parsed) Fail("the text of a finite value does not read back", Printable(text));
  const Extended magnitude = std::fabs(x);
  const Extended back = *parsed;
  if (x != 0 && std::signbit(back) != std::signbit(x)) {
    Fail("the text reads back with the other sign",
         Printable(text) + "\nvalue " + fuzzing::Describe(x));
  }
  const Extended largest = DBL_MAX;
  if (magnitude > largest * (1 + 1e-14L)) {
    if (!std::isinf(back)) {
      Fail("a text beyond the double range reads back finite", Printable(text));
    }
    return;
  }
  if (std::isinf(back)) {
    if (magnitude < largest * (1 - 1e-14L)) {
      Fail("a text within the double range reads back infinite", Printable(text));
    }
    return;
  }
  // Half a unit of the 15th digit is at most 5e-15 of the value; reading back to a double adds
  // half an ulp, or half the smallest subnormal.
  const Extended allowed = 5.2e-15L * magnitude + 0x1p-1074L;
  if (std::fabs(back - x) > allowed) {
    Fail(
        "the text reads back too far from the value",
        Printable(text) + "\nvalue " + fuzzing::Describe(x) + "\nread  " + fuzzing::Describe(back));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rules::InitNumberEnvironment(u',', u'.');
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 13) return 0;
  const fuzzing::Separators separators = fuzzing::SeparatorsFromByte(data[0]);
  fuzzing::UseSeparators(separators);
  Extended x = 0;
  switch (data[1] % 3) {
    case 0:
      x = ComposedValue(data + 2);
      break;
    case 1:
      x = fuzzing::DoubleFromBytes(data + 2);
      break;
    default:
      x = QuotientValue(data + 2);
      break;
  }

  const std::u16string text = rules::FloatToGeneralText(x);
  const auto acceptable = fuzzing::AcceptableGeneralTexts(x, separators.decimal);
  if (!fuzzing::Contains(acceptable, text)) {
    Fail("FloatToGeneralText gives a wrong text", "value " + fuzzing::Describe(x) + "\nresult \"" +
                                                      Printable(text) + "\"\nexpected one of\n" +
                                                      fuzzing::Listing(acceptable));
  }
  CheckReadsBack(x, text);
  return 0;
}
