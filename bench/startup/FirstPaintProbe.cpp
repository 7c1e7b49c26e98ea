// Linked into a probe build only: when the application object exists, watches for the first paint
// of a window, prints how long after ZENSOMAT_PROBE_T0 (CLOCK_MONOTONIC, ns) the painted frame was
// done, and ends the process at once so that nothing after the first frame is measured.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

class FirstPaint : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!seen_ && event->type() == QEvent::Paint) {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (widget != nullptr && widget->isWindow()) {
        seen_ = true;
        // Runs once the whole frame is painted and flushed.
        QTimer::singleShot(0, [] {
          const char* t0 = std::getenv("ZENSOMAT_PROBE_T0");
          const long long start = t0 != nullptr ? std::atoll(t0) : 0;
          std::printf("first_paint_ns %lld\n", MonotonicNs() - start);
          std::fflush(stdout);
          std::_Exit(0);
        });
      }
    }
    return false;
  }

 private:
  bool seen_ = false;
};

void InstallFirstPaintProbe() {
  QCoreApplication::instance()->installEventFilter(new FirstPaint(QCoreApplication::instance()));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallFirstPaintProbe)
