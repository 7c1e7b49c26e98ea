// Random operands for comparing an extended type with the x87 unit, and a runner that applies one
// operation to them. The sequence depends only on the seed (mt19937_64 bits, no distributions), so
// every platform sees the same cases.
#pragma once

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace zensomat_test {

// The x87 memory image: sign bit and 15-bit biased exponent, then the 64-bit significand.
struct X87Image {
  std::uint16_t signAndExponent = 0;
  std::uint64_t significand = 0;
  friend bool operator==(const X87Image&, const X87Image&) = default;
};

std::string Describe(const X87Image& image);

enum class Operation {
  Add,
  Subtract,
  Multiply,
  Divide,
  FromDouble,
  FromInt64,
  FromUint64,
  ToDouble,
  Scale
};
inline constexpr Operation kAllOperations[] = {
    Operation::Add,        Operation::Subtract,   Operation::Multiply,
    Operation::Divide,     Operation::FromDouble, Operation::FromInt64,
    Operation::FromUint64, Operation::ToDouble,   Operation::Scale};
const char* NameOf(Operation operation);

// One case: the operands that an operation reads.
struct Operands {
  X87Image a, b;
  double number = 0;
  std::uint64_t integer = 0;  // FromInt64 reads it as two's complement
  bool scaleNegative = false;
  std::uint64_t scaleSignificand = 0;
  int scaleExponent = 0;
};

// A result: an image, or for ToDouble the double's bits (in `significand`).
using Result = X87Image;

class CaseSource {
 public:
  explicit CaseSource(std::uint64_t seed) : random_(seed) {}
  Operands Next(Operation operation);

 private:
  std::uint64_t Bits() { return random_(); }
  std::uint64_t Below(std::uint64_t bound) { return random_() % bound; }  // slight bias is fine
  int Between(int low, int high) { return low + static_cast<int>(Below(high - low + 1)); }
  std::uint16_t Sign() { return (Bits() & 1) != 0 ? 0x8000 : 0; }
  std::uint64_t ShortSignificand(int keptBits);
  X87Image AnyValue();
  X87Image ShortNearOne(int maxKeptBits);
  X87Image WithExponent(int biasedExponent);
  X87Image AdditionPartner(const X87Image& a);
  X87Image ProductPartner(const X87Image& a, bool divide);
  X87Image NearDoubleLimits();
  double AnyDouble();

  std::mt19937_64 random_;
};

// Applies `operation` through a Subject, which provides
//   Value FromImage(X87Image), X87Image ImageOf(Value), Value FromDouble(double),
//   Value FromInt64(int64_t), Value FromUint64(uint64_t), double ToDouble(Value),
//   Value Scale(bool negative, uint64_t significand, int exponent)
// and the operators + - * / on Value.
template <class Subject>
Result Apply(Operation operation, const Operands& operands) {
  using Value = typename Subject::Value;
  const auto doubleBits = [](double x) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return Result{0, bits};
  };
  const Value a = Subject::FromImage(operands.a);
  const Value b = Subject::FromImage(operands.b);
  switch (operation) {
    case Operation::Add:
      return Subject::ImageOf(a + b);
    case Operation::Subtract:
      return Subject::ImageOf(a - b);
    case Operation::Multiply:
      return Subject::ImageOf(a * b);
    case Operation::Divide:
      return Subject::ImageOf(a / b);
    case Operation::FromDouble:
      return Subject::ImageOf(Subject::FromDouble(operands.number));
    case Operation::FromInt64:
      return Subject::ImageOf(Subject::FromInt64(static_cast<std::int64_t>(operands.integer)));
    case Operation::FromUint64:
      return Subject::ImageOf(Subject::FromUint64(operands.integer));
    case Operation::ToDouble:
      return doubleBits(Subject::ToDouble(a));
    case Operation::Scale:
      return Subject::ImageOf(Subject::Scale(operands.scaleNegative, operands.scaleSignificand,
                                             operands.scaleExponent));
  }
  return {};
}

std::string DescribeCase(Operation operation, const Operands& operands);

// FNV-1a over the results, to compare whole runs across platforms.
inline std::uint64_t AddToDigest(std::uint64_t digest, const Result& result) {
  const auto mix = [&digest](std::uint64_t word, int bytes) {
    for (int i = 0; i < bytes; ++i) {
      digest ^= (word >> (8 * i)) & 0xFF;
      digest *= 0x100000001B3u;
    }
  };
  mix(result.signAndExponent, 2);
  mix(result.significand, 8);
  return digest;
}
inline constexpr std::uint64_t kDigestStart = 0xCBF29CE484222325u;

}  // namespace zensomat_test
