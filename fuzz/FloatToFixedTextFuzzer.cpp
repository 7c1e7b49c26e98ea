// FloatToFixedText on non-negative doubles below 10^15 with 0 to 20 decimals.
//
// Input: byte 0 picks the separators, byte 1 the decimals (low five bits, taken modulo 21) and
// how the value is built (top bits):
//   0: a double from the bytes, sign dropped and folded below 10^15;
//   1: a whole or two-decimal number up to 10000, as a number box holds it;
//   2: a value sitting on a half of the last decimal shown (27.5, 0.125), where rounding turns.
// Oracle: the text equals the one built from glibc's exact digits, has exactly that many
// decimals, and reads back with ParseLocaleNumber to within half a unit of the last decimal.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "rules/Numbers.h"
#include "rules/Startup.h"

namespace {

using fuzzing::Extended;
using fuzzing::Fail;
using fuzzing::Printable;

constexpr int kMostDecimals = 20;
constexpr double kLimit = 1e15;

double FoldedValue(const std::uint8_t* data) {
  double x = std::fabs(fuzzing::DoubleFromBytes(data));
  if (std::isnan(x)) return 0;
  if (std::isinf(x)) return std::nextafter(kLimit, 0.0);
  if (x >= kLimit) x = std::fmod(x, kLimit);
  return x;
}

double PageValue(const std::uint8_t* data) {
  const std::uint64_t raw = fuzzing::Uint64FromBytes(data);
  const double hundredths = static_cast<double>(raw % 1000001);
  return (raw >> 32) & 1 ? std::floor(hundredths / 100) : hundredths / 100;
}

double HalfwayValue(const std::uint8_t* data, int decimals) {
  const std::uint64_t raw = fuzzing::Uint64FromBytes(data);
  const int shift = decimals + static_cast<int>((raw >> 56) % 3);
  const double units = static_cast<double>((raw & 0xFFFFFFFFFF) % 100000000) + 0.5;
  const double x = units / std::pow(10.0, shift);
  return x < kLimit ? x : 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rules::InitNumberEnvironment(u',', u'.');
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 10) return 0;
  const fuzzing::Separators separators = fuzzing::SeparatorsFromByte(data[0]);
  fuzzing::UseSeparators(separators);
  const int decimals = (data[1] & 0x1F) % (kMostDecimals + 1);
  double x = 0;
  switch ((data[1] >> 5) % 3) {
    case 0:
      x = FoldedValue(data + 2);
      break;
    case 1:
      x = PageValue(data + 2);
      break;
    default:
      x = HalfwayValue(data + 2, decimals);
      break;
  }

  const std::u16string text = rules::FloatToFixedText(x, decimals);
  const auto acceptable = fuzzing::AcceptableFixedTexts(x, decimals, separators.decimal);
  const std::string where = "value " + fuzzing::Describe(x) + ", " + std::to_string(decimals) +
                            " decimals\nresult \"" + Printable(text) + "\"";
  if (!fuzzing::Contains(acceptable, text)) {
    Fail("FloatToFixedText gives a wrong text",
         where + "\nexpected one of\n" + fuzzing::Listing(acceptable));
  }
  const std::size_t separatorAt = text.find(separators.decimal);
  const std::size_t shown = separatorAt == std::u16string::npos ? 0 : text.size() - separatorAt - 1;
  if (shown != static_cast<std::size_t>(decimals)) Fail("wrong count of decimals", where);

  const std::optional<double> parsed = rules::ParseLocaleNumber(text);
  if (!parsed) Fail("the text does not read back", where);
  // Half a unit of the last decimal, plus the rounding of D and of the reading to a double.
  const Extended allowed =
      0.5000001L * std::pow(10.0L, -decimals) + 2.5e-16L * static_cast<Extended>(x) + 0x1p-1074L;
  if (std::fabs(static_cast<Extended>(*parsed) - static_cast<Extended>(x)) > allowed) {
    Fail("the text reads back too far from the value",
         where + "\nread " + fuzzing::Describe(*parsed));
  }
  return 0;
}
