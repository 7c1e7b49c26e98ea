// What the software extended type costs against the x87 unit. The same program is built twice,
// once with Extended as long double and once with the software type forced; compare.sh runs both
// in one go and prints each benchmark's median and the ratio of the two.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "rules/Average.h"
#include "rules/Extended.h"
#include "rules/PointsTable.h"

namespace {

using rules::Extended;

constexpr std::size_t kValueCount = 1024;  // a power of two, so cycling is a mask

// Quotients of page-sized whole numbers: the operands the grading rules see.
std::vector<Extended> Operands(std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<Extended> values;
  for (std::size_t i = 0; i < kValueCount; ++i) {
    values.push_back(Extended(static_cast<double>(random() % 10000 + 1)) /
                     Extended(static_cast<double>(random() % 1000 + 1)));
  }
  return values;
}

template <class Operation>
void RunOperation(benchmark::State& state, Operation operation) {
  const std::vector<Extended> left = Operands(1), right = Operands(2);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(operation(left[i], right[i]));
    i = (i + 1) & (kValueCount - 1);
  }
}

void Add(benchmark::State& state) {
  RunOperation(state, [](Extended a, Extended b) { return a + b; });
}
void Multiply(benchmark::State& state) {
  RunOperation(state, [](Extended a, Extended b) { return a * b; });
}
void Divide(benchmark::State& state) {
  RunOperation(state, [](Extended a, Extended b) { return a / b; });
}
void ToDouble(benchmark::State& state) {
  RunOperation(state, [](Extended a, Extended) { return static_cast<double>(a); });
}

void CalculateAverage(benchmark::State& state) {
  constexpr std::array<std::array<double, 6>, 4> kCounts{
      {{3, 7, 12, 5, 2, 1}, {0, 0, 1, 0, 0, 0}, {28, 0, 0, 0, 0, 33}, {1, 2, 3, 4, 5, 6}}};
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& c = kCounts[i];
    benchmark::DoNotOptimize(rules::CalculateAverage(c[0], c[1], c[2], c[3], c[4], c[5]));
    i = (i + 1) & 3;
  }
}

void CalculatePointsTable(benchmark::State& state) {
  constexpr std::array<double, 4> kMaxima{40, 61, 89.5, 200};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rules::CalculatePointsTable(kMaxima[i]));
    i = (i + 1) & 3;
  }
}

BENCHMARK(Add);
BENCHMARK(Multiply);
BENCHMARK(Divide);
BENCHMARK(ToDouble);
BENCHMARK(CalculateAverage);
BENCHMARK(CalculatePointsTable);

}  // namespace

BENCHMARK_MAIN();
