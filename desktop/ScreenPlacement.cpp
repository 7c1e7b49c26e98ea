#include "desktop/ScreenPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QtMath>
#include <algorithm>
#include <cmath>

#if defined(Q_OS_WIN)
#include <QByteArray>

#include <windows.h>

#include <dwmapi.h>
#endif

namespace desktop {

namespace {

int FitAlong(int areaStart, int areaLength, int length, int wanted) {
  const int lastStart = areaStart + areaLength - length;
  // Larger than the area: the start edge stays visible, with the title bar and the first page.
  return std::max(areaStart, std::min(wanted, lastStart));
}

#if defined(Q_OS_WIN)
QRect FromRect(const RECT& r) {
  return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

// A shown window placed by Windows' own rectangles, in pixels: Qt 6.4 under Wine counts such a
// window without its frame, and Windows 10 counts invisible borders into the window rectangle
// that may lie off the screen. Moved from where it is just far enough to fit.
bool PlaceByWindows(QWidget* window) {
  if (!window->isVisible() || window->windowHandle() == nullptr) return false;
  const auto handle = reinterpret_cast<HWND>(window->winId());
  RECT outer;
  if (!GetWindowRect(handle, &outer)) return false;
  RECT visible = outer;
  if (DwmGetWindowAttribute(handle, DWMWA_EXTENDED_FRAME_BOUNDS, &visible, sizeof visible) !=
          S_OK ||
      visible.right <= visible.left || visible.bottom <= visible.top) {
    visible = outer;
  }
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromWindow(handle, MONITOR_DEFAULTTOPRIMARY), &monitor)) return false;
  const QRect frame = FromRect(visible);
  const QPoint place = FitIntoArea(FromRect(monitor.rcWork), frame.size(), frame.topLeft());
  if (place != frame.topLeft()) {
    SetWindowPos(handle, nullptr, outer.left + place.x() - frame.left(),
                 outer.top + place.y() - frame.top(), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return true;
}

// The frame Windows gives a top-level window at the system's scale, in pixels.
QMargins WindowsFrame() {
  RECT frame{};
  if (!AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0)) return {};
  return QMargins(-frame.left, -frame.top, frame.right, frame.bottom);
}
#endif

void PlaceNow(QWidget* window, const QPoint& wanted) {
#if defined(Q_OS_WIN)
  if (PlaceByWindows(window)) return;
#endif
  QScreen* screen = QGuiApplication::screenAt(wanted);
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  QSize frame = window->frameGeometry().size();
#if defined(Q_OS_WIN)
  // Before it is shown Qt knows no frame yet; Windows will give it the system's.
  if (frame == window->size()) {
    const QMargins margins = WindowsFrame();
    const qreal ratio = screen->devicePixelRatio();
    frame += QSize(qCeil((margins.left() + margins.right()) / ratio),
                   qCeil((margins.top() + margins.bottom()) / ratio));
  }
#endif
  const QPoint place = FitIntoArea(screen->availableGeometry(), frame, wanted);
  if (window->pos() != place) window->move(place);
}

// Places its window again while the window manager frames it, just after it is first shown: the
// frame's size is known only then. Moves and resizes in that short time come from framing; later
// ones are the user's, and this object is gone by then.
class PlaceWhenFramed : public QObject {
 public:
  PlaceWhenFramed(QWidget* window, const QPoint& wanted) : QObject(window), wanted_(wanted) {
    window->installEventFilter(this);
  }

  static constexpr int kFramingMs = 1500;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Show:
        if (!shown_) {
          shown_ = true;
#if defined(Q_OS_WIN)
          // Once more at the end: a busy Wine may frame it later than it tells.
          QTimer::singleShot(kFramingMs, this, [this] {
            PlaceNow(static_cast<QWidget*>(parent()), wanted_);
            deleteLater();
          });
#else
          QTimer::singleShot(kFramingMs, this, &QObject::deleteLater);
#endif
          placeSoon();
        }
        break;
      case QEvent::Move:
      case QEvent::Resize:
        if (shown_) placeSoon();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void placeSoon() {
    if (queued_) return;
    queued_ = true;
    QTimer::singleShot(0, this, [this] {
      queued_ = false;
      PlaceNow(static_cast<QWidget*>(parent()), wanted_);
    });
  }

  QPoint wanted_;
  bool shown_ = false;
  bool queued_ = false;
};

}  // namespace

QPoint FitIntoArea(const QRect& area, const QSize& frame, const QPoint& wanted) {
  return {FitAlong(area.left(), area.width(), frame.width(), wanted.x()),
          FitAlong(area.top(), area.height(), frame.height(), wanted.y())};
}

double FittingScale(const QSize& area, const QMargins& frame, const QSize& client, double scale) {
  if (client.isEmpty()) return scale;
  const double fit =
      std::min(double(area.width() - frame.left() - frame.right()) / client.width(),
               double(area.height() - frame.top() - frame.bottom()) / client.height());
  if (fit >= scale) return scale;
  // In whole hundredths down: Qt rounds the scaled size to pixels.
  return std::max(std::min(scale, 1.0), std::floor(fit * 100) / 100);
}

void FitScaleToScreen(const QSize& client) {
#if defined(Q_OS_WIN)
  for (const char* set : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING",
                          "QT_USE_PHYSICAL_DPI"}) {
    if (qEnvironmentVariableIsSet(set)) return;
  }
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor)) return;
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  if (dpi <= 0) return;
  const double scale = dpi / 96.0;
  const double fitting =
      FittingScale(FromRect(monitor.rcWork).size(), WindowsFrame(), client, scale);
  if (fitting < scale) {
    qputenv("QT_SCALE_FACTOR", QByteArray::number(fitting / scale, 'f', 6));
  }
#else
  Q_UNUSED(client);
#endif
}

void PlaceOnScreen(QWidget* window, const QPoint& wanted) {
  window->move(wanted);
  PlaceNow(window, wanted);
  if (!window->isVisible()) new PlaceWhenFramed(window, wanted);
}

}  // namespace desktop
