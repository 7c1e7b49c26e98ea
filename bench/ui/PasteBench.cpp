// A paste into a number box, by its size: the filter that keeps only what the box can use, and the
// box's length rule. The complexity fit says how the time grows; it should be linear, as the unit
// tests cannot tell by themselves without a clock.
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QString>

#include "ui/TSpinBox.h"

namespace {

// Rejected characters (an emoji, a control character, letters) with a digit at the very end.
QString Junk(qsizetype size) {
  QString junk;
  junk.reserve(size + 8);
  while (junk.size() < size) junk += QString::fromUtf16(u"\U0001F60A\x01 x");
  junk += QStringLiteral("7");
  return junk;
}

QString Digits(qsizetype size) {
  return QString(size, QLatin1Char('9'));
}

// One paste of `make(size)` into an emptied box an iteration.
template <QString (*make)(qsizetype)>
void BM_Paste(benchmark::State& state) {
  ui::TSpinBox box;
  const QString text = make(state.range(0));
  for (auto _ : state) {
    box.editor()->clear();
    box.editor()->insert(text);
    benchmark::DoNotOptimize(box.text().size());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK_TEMPLATE(BM_Paste, Junk)
    ->Name("BM_PasteRejected")
    ->RangeMultiplier(4)
    ->Range(1 << 14, 1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK_TEMPLATE(BM_Paste, Digits)
    ->Name("BM_PasteDigits")
    ->RangeMultiplier(4)
    ->Range(1 << 14, 1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
