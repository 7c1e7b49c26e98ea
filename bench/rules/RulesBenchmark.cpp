// The number rules against the C library doing the same work, side by side in one run:
// FloatToGeneralText against snprintf("%.17Le") (which forms the same 18 digits exactly) and
// ParseLocaleNumber against strtod, each on values like those the pages produce and on random
// extended bit patterns; then the three grading rules on page inputs.
//
// Without arguments it runs five interleaved repetitions and reports medians; any
// --benchmark_* argument given replaces that default.
#include <benchmark/benchmark.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rules/Average.h"
#include "rules/Extended.h"
#include "rules/Grade.h"
#include "rules/Numbers.h"
#include "rules/PointsTable.h"
#include "rules/Startup.h"

namespace {

using rules::Extended;

constexpr std::size_t kInputCount = 4096;  // a power of two, so cycling is a mask
constexpr std::uint32_t kSeed = 20240611;

// Whole numbers, two-decimal numbers and quotients of whole numbers up to 10000, in equal shares;
// the quotients are divided in Extended as the grading rules do (41/18, 60001/10001).
std::vector<Extended> PageValues() {
  std::mt19937_64 random(kSeed);
  std::uniform_int_distribution<int> whole(0, 10000);
  std::uniform_int_distribution<int> hundredths(0, 1000000);
  std::uniform_int_distribution<int> numerator(1, 60001);
  std::uniform_int_distribution<int> denominator(1, 10001);
  std::vector<Extended> values;
  values.reserve(kInputCount);
  values.push_back(Extended{41} / 18);
  values.push_back(Extended{60001} / 10001);
  while (values.size() < kInputCount) {
    switch (values.size() % 3) {
      case 0:
        values.push_back(whole(random));
        break;
      case 1:
        values.push_back(static_cast<double>(hundredths(random)) / 100);
        break;
      default:
        values.push_back(static_cast<Extended>(numerator(random)) / denominator(random));
        break;
    }
  }
  return values;
}

// Uniform over the bit patterns of finite non-zero Extended values: any sign, any biased
// exponent, any significand (subnormals where the biased exponent is zero).
std::vector<Extended> RandomValues(int lowestExponent, int highestExponent) {
  std::mt19937_64 random(kSeed + 1);
  std::uniform_int_distribution<int> exponent(lowestExponent, highestExponent);
  std::vector<Extended> values;
  values.reserve(kInputCount);
  while (values.size() < kInputCount) {
    rules::ExtendedParts parts;
    parts.kind = rules::ExtendedParts::Kind::Finite;
    parts.negative = (random() & 1) != 0;
    parts.significand = random() | (std::uint64_t{1} << 63);
    parts.exponent = exponent(random);
    if (parts.exponent < -16445) {
      parts.significand >>= 1;  // the subnormal range, biased exponent zero
      parts.exponent = -16445;
    }
    values.push_back(rules::Compose(parts));
  }
  return values;
}

// Whole range of the format: biased exponents 0 to 32766, a subnormal for 0.
std::vector<Extended> RandomExtendedValues() {
  return RandomValues(-16446, 16320);
}

// Random bit patterns of Extended values inside the double range, so the readers have a number
// to convert rather than an overflow to report.
std::vector<Extended> RandomDoubleRangeValues() {
  return RandomValues(-1022 - 63, 1023 - 63);
}

const std::vector<Extended>& PageSet() {
  static const std::vector<Extended> values = PageValues();
  return values;
}
const std::vector<Extended>& RandomSet() {
  static const std::vector<Extended> values = RandomExtendedValues();
  return values;
}

struct TextPair {
  std::vector<std::u16string> locale;  // "," as the decimal separator, for ParseLocaleNumber
  std::vector<std::string> c;          // the same digits with "." for strtod
};

TextPair TextsOf(const std::vector<Extended>& values, const char* format) {
  TextPair texts;
  for (Extended value : values) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    std::string c = buffer;
    std::u16string locale(c.begin(), c.end());
    for (char16_t& unit : locale) {
      if (unit == u'.') unit = u',';
    }
    texts.c.push_back(c);
    texts.locale.push_back(locale);
  }
  return texts;
}

// What a person types and the pages show: up to 15 significant digits.
const TextPair& PageTexts() {
  static const TextPair texts = TextsOf(PageSet(), "%.15Lg");
  return texts;
}
// Full 18-digit texts of random values.
const TextPair& RandomTexts() {
  static const TextPair texts = TextsOf(RandomDoubleRangeValues(), "%.17Le");
  return texts;
}
const TextPair& RandomExtendedTexts() {
  static const TextPair texts = TextsOf(RandomSet(), "%.17Le");
  return texts;
}

void FormatOurs(benchmark::State& state, const std::vector<Extended>& values) {
  std::size_t i = 0;
  for (auto _ : state) {
    std::u16string text = rules::FloatToGeneralText(values[i++ & (kInputCount - 1)]);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(state.iterations());
}

void FormatSnprintf(benchmark::State& state, const std::vector<Extended>& values) {
  std::size_t i = 0;
  char buffer[64];
  for (auto _ : state) {
    std::snprintf(buffer, sizeof buffer, "%.17Le", values[i++ & (kInputCount - 1)]);
    benchmark::DoNotOptimize(buffer);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

void ParseOurs(benchmark::State& state, const TextPair& texts) {
  std::size_t i = 0;
  for (auto _ : state) {
    std::optional<double> value = rules::ParseLocaleNumber(texts.locale[i++ & (kInputCount - 1)]);
    benchmark::DoNotOptimize(value);
  }
  state.SetItemsProcessed(state.iterations());
}

void ParseStrtod(benchmark::State& state, const TextPair& texts) {
  std::size_t i = 0;
  for (auto _ : state) {
    double value = std::strtod(texts.c[i++ & (kInputCount - 1)].c_str(), nullptr);
    benchmark::DoNotOptimize(value);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_FloatToGeneralText_Page(benchmark::State& state) {
  FormatOurs(state, PageSet());
}
void BM_Snprintf17Le_Page(benchmark::State& state) {
  FormatSnprintf(state, PageSet());
}
void BM_FloatToGeneralText_Random(benchmark::State& state) {
  FormatOurs(state, RandomSet());
}
void BM_Snprintf17Le_Random(benchmark::State& state) {
  FormatSnprintf(state, RandomSet());
}

void BM_ParseLocaleNumber_Page(benchmark::State& state) {
  ParseOurs(state, PageTexts());
}
void BM_Strtod_Page(benchmark::State& state) {
  ParseStrtod(state, PageTexts());
}
void BM_ParseLocaleNumber_Random(benchmark::State& state) {
  ParseOurs(state, RandomTexts());
}
void BM_Strtod_Random(benchmark::State& state) {
  ParseStrtod(state, RandomTexts());
}
void BM_ParseLocaleNumber_RandomExtended(benchmark::State& state) {
  ParseOurs(state, RandomExtendedTexts());
}
void BM_Strtod_RandomExtended(benchmark::State& state) {
  ParseStrtod(state, RandomExtendedTexts());
}

// Points and maxima as the grade calculator gets them: whole maxima up to 200, points in
// quarters up to the maximum.
void BM_CalculateGrade(benchmark::State& state) {
  std::mt19937_64 random(kSeed + 2);
  std::vector<std::pair<double, double>> inputs;
  for (std::size_t n = 0; n < kInputCount; ++n) {
    const double maximum = static_cast<double>(1 + random() % 200);
    const double points = static_cast<double>(random() % (static_cast<int>(maximum) * 4 + 1)) / 4;
    inputs.emplace_back(points, maximum);
  }
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& [points, maximum] = inputs[i++ & (kInputCount - 1)];
    rules::GradeLines lines = rules::CalculateGrade(points, maximum);
    benchmark::DoNotOptimize(lines.gradeLine.data());
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_CalculatePointsTable(benchmark::State& state) {
  std::mt19937_64 random(kSeed + 3);
  std::vector<double> maxima;
  for (std::size_t n = 0; n < kInputCount; ++n) {
    maxima.push_back(static_cast<double>(1 + random() % 200));
  }
  std::size_t i = 0;
  for (auto _ : state) {
    rules::PointsTable table = rules::CalculatePointsTable(maxima[i++ & (kInputCount - 1)]);
    benchmark::DoNotOptimize(table.rangeTexts[0].data());
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_CalculateAverage(benchmark::State& state) {
  std::mt19937_64 random(kSeed + 4);
  std::vector<std::array<double, 6>> counts(kInputCount);
  for (auto& row : counts) {
    for (double& count : row) count = static_cast<double>(random() % 31);
  }
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& c = counts[i++ & (kInputCount - 1)];
    std::u16string text = rules::CalculateAverage(c[0], c[1], c[2], c[3], c[4], c[5]);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_FloatToGeneralText_Page);
BENCHMARK(BM_Snprintf17Le_Page);
BENCHMARK(BM_FloatToGeneralText_Random);
BENCHMARK(BM_Snprintf17Le_Random);
BENCHMARK(BM_ParseLocaleNumber_Page);
BENCHMARK(BM_Strtod_Page);
BENCHMARK(BM_ParseLocaleNumber_Random);
BENCHMARK(BM_Strtod_Random);
BENCHMARK(BM_ParseLocaleNumber_RandomExtended);
BENCHMARK(BM_Strtod_RandomExtended);
BENCHMARK(BM_CalculateGrade);
BENCHMARK(BM_CalculatePointsTable);
BENCHMARK(BM_CalculateAverage);

}  // namespace

int main(int argc, char** argv) {
  rules::InitNumberEnvironment(u',', u'.');
  // The inputs are built before timing starts.
  PageTexts();
  RandomTexts();
  RandomExtendedTexts();

  std::vector<char*> arguments(argv, argv + argc);
  bool defaults = true;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]).starts_with("--benchmark_repetitions")) defaults = false;
  }
  // Interleaved repetitions spread the noise of a shared machine over every benchmark alike.
  static char repetitions[] = "--benchmark_repetitions=5";
  static char interleaving[] = "--benchmark_enable_random_interleaving=true";
  static char aggregates[] = "--benchmark_report_aggregates_only=true";
  if (defaults) {
    arguments.insert(arguments.begin() + 1, {repetitions, interleaving, aggregates});
  }
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
