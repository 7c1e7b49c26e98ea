// The two ways of computing an extended result that the tests compare.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "rules/SoftExtended.h"
#include "tests/rules/extended/X87Cases.h"

namespace zensomat_test {

struct SoftSubject {
  using Value = rules::SoftExtended;
  static Value FromImage(const X87Image& image) {
    return Value::FromBits(image.signAndExponent, image.significand);
  }
  static X87Image ImageOf(Value x) { return {x.SignAndExponent(), x.Significand()}; }
  static Value FromDouble(double x) { return x; }
  static Value FromInt64(std::int64_t n) { return n; }
  static Value FromUint64(std::uint64_t n) { return n; }
  static double ToDouble(Value x) { return static_cast<double>(x); }
  static Value Scale(bool negative, std::uint64_t significand, int exponent) {
    return Value::FromScaled(negative, significand, exponent);
  }
};

#if LDBL_MANT_DIG == 64
// The x87 unit itself, through long double.
struct X87Subject {
  using Value = long double;
  static Value FromImage(const X87Image& image) {
    long double x = 0;
    std::memcpy(&x, &image.significand, 8);
    std::memcpy(reinterpret_cast<char*>(&x) + 8, &image.signAndExponent, 2);
    return x;
  }
  static X87Image ImageOf(Value x) {
    X87Image image;
    std::memcpy(&image.significand, &x, 8);
    std::memcpy(&image.signAndExponent, reinterpret_cast<const char*>(&x) + 8, 2);
    return image;
  }
  static Value FromDouble(double x) { return x; }
  static Value FromInt64(std::int64_t n) { return static_cast<long double>(n); }
  static Value FromUint64(std::uint64_t n) { return static_cast<long double>(n); }
  static double ToDouble(Value x) { return static_cast<double>(x); }
  static Value Scale(bool negative, std::uint64_t significand, int exponent) {
    const long double magnitude = std::ldexp(static_cast<long double>(significand), exponent);
    return negative ? -magnitude : magnitude;
  }
};

// The x87 control word: precision control (bits 8-9) and rounding control (bits 10-11).
inline std::uint16_t X87ControlWord() {
  std::uint16_t word = 0;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}
inline void SetX87ControlWord(std::uint16_t word) {
  asm volatile("fldcw %0" : : "m"(word));
}
// 64-bit precision, round to nearest, every exception masked: what the program runs with.
inline constexpr std::uint16_t kProgramControlWord = 0x037F;
#endif

}  // namespace zensomat_test
