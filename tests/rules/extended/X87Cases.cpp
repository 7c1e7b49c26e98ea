/*
 * Produces the operands on which the extended-precision implementations are compared, and the
 * texts that describe them in failures. Next picks a recipe for the operation, and the helpers
 * beneath it draw from one shared random stream, so a seed fixes the whole sequence. Plain random
 * bits would seldom reach the hard cases, so the recipes favour ties, cancellation, special values
 * and the edges of the subnormal and overflow ranges. For two-operand operations the first operand
 * is drawn before the second, which is often aimed at a chosen result exponent.
 */
#include "tests/rules/extended/X87Cases.h"

#include <bit>
#include <cinttypes>
#include <cstdio>

namespace zensomat_test {

namespace {

constexpr int kBias = 16383;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

// Sets the integer bit itself, so callers may pass a significand without it. Exponents beyond the
// format become a zero or an infinity instead of an invalid encoding.
X87Image Make(std::uint16_t sign, int biasedExponent, std::uint64_t significand) {
  if (biasedExponent <= 0) return {sign, 0};  // clamped away: a zero keeps the case valid
  if (biasedExponent >= 0x7FFF) return {static_cast<std::uint16_t>(sign | 0x7FFF), kIntegerBit};
  return {static_cast<std::uint16_t>(sign | biasedExponent), significand | kIntegerBit};
}

int BiasedExponentOf(const X87Image& image) {
  return image.signAndExponent & 0x7FFF;
}

}  // namespace

std::string Describe(const X87Image& image) {
  char text[40];
  std::snprintf(text, sizeof text, "%04x:%016" PRIx64, image.signAndExponent, image.significand);
  return text;
}

const char* NameOf(Operation operation) {
  switch (operation) {
    case Operation::Add:
      return "Add";
    case Operation::Subtract:
      return "Subtract";
    case Operation::Multiply:
      return "Multiply";
    case Operation::Divide:
      return "Divide";
    case Operation::FromDouble:
      return "FromDouble";
    case Operation::FromInt64:
      return "FromInt64";
    case Operation::FromUint64:
      return "FromUint64";
    case Operation::ToDouble:
      return "ToDouble";
    case Operation::Scale:
      return "Scale";
  }
  // The switch has no default, so a compiler can warn about an enumerator without a name; this
  // line is left for values outside the enumeration.
  return "?";
}

std::string DescribeCase(Operation operation, const Operands& operands) {
  char text[160];
  switch (operation) {
    case Operation::FromDouble:
      // %a writes the double in hexadecimal, so a finite value can be reproduced exactly from the
      // message.
      std::snprintf(text, sizeof text, "double %a", operands.number);
      return text;
    case Operation::FromInt64:
    case Operation::FromUint64:
      std::snprintf(text, sizeof text, "integer 0x%016" PRIx64, operands.integer);
      return text;
    case Operation::Scale:
      std::snprintf(text, sizeof text, "%c0x%016" PRIx64 " * 2^%d",
                    operands.scaleNegative ? '-' : '+', operands.scaleSignificand,
                    operands.scaleExponent);
      return text;
    case Operation::ToDouble:
      return Describe(operands.a);
    default:
      return Describe(operands.a) + " " + NameOf(operation) + " " + Describe(operands.b);
  }
}

// Keeps the top `keptBits` of a random significand: such operands make exact results and ties.
std::uint64_t CaseSource::ShortSignificand(int keptBits) {
  const std::uint64_t bits = Bits() | kIntegerBit;
  // With 8 kept bits the mask clears the low 56, and with 1 only the integer bit is left, a power
  // of two. 64 is handled apart because shifting by the full width is undefined.
  return keptBits >= 64 ? bits : bits & ~(~std::uint64_t{0} >> keptBits);
}

// A value near 1 whose significand has at most `maxKeptBits` bits. Every draw is a statement of
// its own: the order of evaluating arguments differs between compilers.
X87Image CaseSource::ShortNearOne(int maxKeptBits) {
  const std::uint16_t sign = Sign();
  const int biased = Between(kBias - 80, kBias + 80);
  return Make(sign, biased, ShortSignificand(Between(1, maxKeptBits)));
}

X87Image CaseSource::WithExponent(int biasedExponent) {
  if (biasedExponent <= 0) {
    // Subnormal: the value shifted down by the missing exponent, as the format holds it.
    const int shift = 1 - biasedExponent;
    // Exponent 0 shifts by 1, which clears the integer bit as a subnormal requires. From a shift
    // of 64 on nothing is left, and the smallest subnormal is used instead of zero.
    const std::uint64_t significand = shift >= 64 ? 0 : (Bits() | kIntegerBit) >> shift;
    return {Sign(), significand == 0 ? 1u : significand};
  }
  const std::uint64_t significand = Below(4) == 0 ? ShortSignificand(Between(1, 40)) : Bits();
  return Make(Sign(), biasedExponent, significand);
}

X87Image CaseSource::AnyValue() {
  // Values 6 to 9 have no label and go to the default, which gives ordinary magnitudes around 1 a
  // larger share than any single special case.
  switch (Below(16)) {
    case 0:
      return {Sign(), 0};
    case 1:
      switch (Below(4)) {
        case 0:
          return {static_cast<std::uint16_t>(Sign() | 0x7FFF), kIntegerBit};
        case 1:  // the indefinite NaN, or its significand with the other sign
          return {static_cast<std::uint16_t>(Sign() | 0x7FFF), 0xC000000000000000u};
        case 2:
          // Elements of a braced list are evaluated left to right, so two draws may share one
          // here, unlike in function arguments.
          return {static_cast<std::uint16_t>(Sign() | 0x7FFF), 0xC000000000000000u | Bits()};
        default:  // signalling
          // The shift by 2 leaves bit 62 clear, which marks the NaN as signalling. The lowest bit
          // is forced on because a zero fraction would mean infinity.
          return {static_cast<std::uint16_t>(Sign() | 0x7FFF), (kIntegerBit | (Bits() >> 2)) | 1u};
      }
    case 2: {
      // Shifting by at least 1 keeps the integer bit clear, so the value stays subnormal.
      const std::uint64_t significand = Bits() >> Between(1, 63);
      return {Sign(), significand == 0 ? 1u : significand};
    }
    case 3:
      return WithExponent(Between(1, 4));
    case 4:
      return WithExponent(Between(0x7FFF - 5, 0x7FFE));
    case 5:
      return WithExponent(Between(1, 0x7FFE));
    case 10:
    case 11:
      return ShortNearOne(40);
    case 12: {
      const std::uint16_t sign = Sign();
      const int biased = Between(kBias - 80, kBias + 80);
      // Either all ones, where rounding up carries through the whole significand, or 1 followed by
      // at most 24 random low bits.
      return Make(sign, biased,
                  Below(2) == 0 ? ~std::uint64_t{0} : kIntegerBit | (Bits() >> Between(40, 63)));
    }
    case 13: {
      const double number = AnyDouble();
      std::uint64_t bits = 0;
      std::memcpy(&bits, &number, sizeof bits);
      const int biased = static_cast<int>((bits >> 52) & 0x7FF);
      // Zeros, subnormals, infinities and NaNs lack the implicit leading one that the next line
      // relies on.
      if (biased == 0 || biased == 0x7FF) return WithExponent(Between(kBias - 80, kBias + 80));
      // Moves the 52 fraction bits to just below the integer bit and changes the bias, so the low
      // 11 bits are zero and the value converts back to double without rounding.
      return Make(bits >> 63 != 0 ? 0x8000 : 0, biased - 1023 + kBias, (bits << 11));
    }
    case 14: {
      const std::uint64_t integer = Below(100000) + 1;
      const int leadingZeros = std::countl_zero(integer);
      // Normalises the integer: 10 has 60 leading zeros, giving the field 16383 + 3 and the
      // significand 0xA000000000000000.
      return Make(Sign(), kBias + 63 - leadingZeros, integer << leadingZeros);
    }
    case 15:
      return NearDoubleLimits();
    default:
      return WithExponent(Between(kBias - 80, kBias + 80));
  }
}

// Around the double subnormal boundary, below it and around the double overflow boundary, with
// the bits that a conversion to double drops set to ties and near-ties.
X87Image CaseSource::NearDoubleLimits() {
  int biased = 0;
  switch (Below(3)) {
    case 0:
      biased = Between(kBias - 1022 - 60, kBias - 1022 + 2);
      break;
    case 1:
      // Exponents from -1078 to -1072 surround 2^-1075, half the smallest double, where a
      // conversion decides between zero and the smallest subnormal.
      biased = Between(kBias - 1022 - 56, kBias - 1022 - 50);
      break;
    default:
      biased = Between(kBias + 1020, kBias + 1025);
      break;
  }
  std::uint64_t significand = ShortSignificand(Between(1, 64));
  if (Below(2) == 0) {
    // A tie at a random place: one bit set, nothing below it, maybe nudged by one.
    const int place = Between(0, 62);
    // The place stops at 62 so that the shift by place + 1 stays below 64 and the integer bit
    // survives the mask.
    significand = (significand & (~std::uint64_t{0} << (place + 1))) | std::uint64_t{1} << place;
    // Adding all ones subtracts 1 in wrapping arithmetic, so the tie moves just above or just
    // below.
    if (Below(3) == 0) significand += Below(2) == 0 ? 1 : ~std::uint64_t{0};
    // A carry out of the top can clear the integer bit, so it is set again.
    significand |= kIntegerBit;
  }
  return Make(Sign(), biased, significand);
}

double CaseSource::AnyDouble() {
  std::uint64_t bits = Bits();
  switch (Below(4)) {
    case 0:
      bits &= 0x800FFFFFFFFFFFFFu >> Between(0, 52);
      break;  // subnormal or zero
    case 1:
      bits = (bits & 0x800FFFFFFFFFFFFFu) | std::uint64_t{Below(4) == 0 ? 0x7FFu : 0x3FFu} << 52;
      break;
    default:
      break;
  }
  double number = 0;
  std::memcpy(&number, &bits, sizeof number);
  return number;
}

X87Image CaseSource::AdditionPartner(const X87Image& a) {
  const int biased = BiasedExponentOf(a);
  // Zeros, subnormals, infinities and NaNs give no normal exponent to aim from.
  if (biased == 0 || biased == 0x7FFF) return AnyValue();
  switch (Below(4)) {
    case 0:
      // The distance goes past the 64 significand bits, so some partners only affect rounding.
      return WithExponent(biased + Between(-70, 70));
    case 1: {  // nearly equal: cancellation
      const std::uint64_t up = Bits() >> Between(40, 63);
      const std::uint64_t down = Bits() >> Between(40, 63);
      const std::uint16_t sign = Sign();
      return Make(sign, biased, a.significand + up - down);
    }
    case 2:  // a multiple of half the last place of a: ties and near-ties
    {
      const std::uint16_t sign = Sign();
      // The last place of a lies 63 below its exponent and half of it 64 below, so these distances
      // surround the tie.
      const int below = Between(62, 66);
      return Make(sign, biased - below, ShortSignificand(Between(1, 8)));
    }
    default:
      return AnyValue();
  }
}

X87Image CaseSource::ProductPartner(const X87Image& a, bool divide) {
  const int biased = BiasedExponentOf(a);
  if (biased == 0 || biased == 0x7FFF) return AnyValue();
  // An exponent that puts the result near the subnormal range, or near overflow.
  const int target = Below(2) == 0 ? Between(-70, 3) : Between(0x7FFF - 3, 0x7FFF + 1);
  // A product has field a + partner - bias and a quotient a - partner + bias, solved here for the
  // partner. With a at 10 and target 3, multiplication needs 16376 and division 16390. Rounding
  // and the significands can move the result by one.
  const int partner = divide ? biased - target + kBias : target - biased + kBias;
  switch (Below(4)) {
    case 0:
      return WithExponent(partner);
    case 1: {
      const std::uint16_t sign = Sign();
      return Make(sign, partner, ShortSignificand(Between(1, 32)));
    }
    case 2:
      // Two 33-bit significands multiply to at most 66 bits, so little is rounded away, and exact
      // products and ties turn up often.
      return ShortNearOne(33);
    default:
      return AnyValue();
  }
}

// Adding, removing or reordering a draw changes the later cases for a given seed, and with them
// the recorded digests.
Operands CaseSource::Next(Operation operation) {
  Operands operands;
  switch (operation) {
    case Operation::Add:
    case Operation::Subtract:
      operands.a = AnyValue();
      operands.b = AdditionPartner(operands.a);
      break;
    case Operation::Multiply:
    case Operation::Divide:
      operands.a = Below(4) == 0 ? ShortNearOne(33) : AnyValue();
      operands.b = ProductPartner(operands.a, operation == Operation::Divide);
      break;
    case Operation::FromDouble:
      operands.number = AnyDouble();
      break;
    case Operation::FromInt64:
    case Operation::FromUint64:
      // The random shift spreads the integers over all magnitudes. 2^63 gets its own share because
      // it is the minimum of the signed type, and negating it gives the same bits.
      operands.integer = Below(64) == 0 ? std::uint64_t{1} << 63 : Bits() >> Between(0, 63);
      if (operation == Operation::FromInt64 && Below(2) == 0)
        operands.integer = 0 - operands.integer;
      break;
    case Operation::ToDouble:
      operands.a = Below(2) == 0 ? NearDoubleLimits() : AnyValue();
      break;
    case Operation::Scale:
      operands.scaleNegative = (Bits() & 1) != 0;
      operands.scaleSignificand = Bits() >> Between(0, 63);
      // Half the draws end around the smallest subnormal, 2^-16445. At the low end, even a full
      // 64-bit significand stays below 2^-16451 and must round to zero.
      operands.scaleExponent =
          Below(2) == 0 ? Between(-16445 - 70, -16445 + 2) : Between(-16600, 16400);
      break;
  }
  return operands;
}

}  // namespace zensomat_test
