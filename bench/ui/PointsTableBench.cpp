// Recomputing the points table after one step of its box: the step, the change notification,
// the handler and the eleven cell writes; with and without painting the grid afterwards.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "desktop/Integration.h"
#include "pages/UnitPunktetabelle.h"
#include "ui/Accessibility.h"
#include "ui/TForm.h"

namespace {

struct ShownPage {
  ShownPage() {
    host->setClientSize(424, 439);
    page->Layout1->AttachTo(host.get());
    host->show();
    host->activateWindow();
    (void)QTest::qWaitForWindowExposed(host.get());
    page->SpinBoxTabelle->editor()->setFocus();
  }
  ~ShownPage() { page.reset(); }

  // Up to 50 and back down, so every step changes the value and notifies.
  void step() {
    up = up ? page->SpinBoxTabelle->Value() < 50 : page->SpinBoxTabelle->Value() <= 0;
    QTest::keyClick(page->SpinBoxTabelle->editor(), up ? Qt::Key_Up : Qt::Key_Down);
  }

  std::unique_ptr<ui::TForm> host = std::make_unique<ui::TForm>();
  std::unique_ptr<TPunktetabelle> page = std::make_unique<TPunktetabelle>();
  bool up = true;
};

void BM_StepRecompute(benchmark::State& state) {
  ShownPage shown;
  for (auto _ : state) {
    shown.step();
    benchmark::DoNotOptimize(
        shown.page->StringGridPunktetabelle->cell(shown.page->IntegerColumnPunkte, 0));
  }
}
BENCHMARK(BM_StepRecompute)->Unit(benchmark::kMicrosecond);

void BM_StepRecomputePaint(benchmark::State& state) {
  ShownPage shown;
  for (auto _ : state) {
    shown.step();
    shown.page->StringGridPunktetabelle->viewport()->repaint();
  }
}
BENCHMARK(BM_StepRecomputePaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // As the program has them: our accessible interfaces and the program's look.
  ui::InstallAccessibleInterfaces();
  desktop::ApplyProgramLook();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
