#include "desktop/ScreenPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace desktop {

namespace {

int FitAlong(int areaStart, int areaLength, int length, int wanted) {
  const int lastStart = areaStart + areaLength - length;
  // Larger than the area: the start edge stays visible, with the title bar and the first page.
  return std::max(areaStart, std::min(wanted, lastStart));
}

void PlaceNow(QWidget* window, const QPoint& wanted) {
  QScreen* screen = QGuiApplication::screenAt(wanted);
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QPoint place =
      FitIntoArea(screen->availableGeometry(), window->frameGeometry().size(), wanted);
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
          QTimer::singleShot(kFramingMs, this, &QObject::deleteLater);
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

void PlaceOnScreen(QWidget* window, const QPoint& wanted) {
  window->move(wanted);
  PlaceNow(window, wanted);
  if (!window->isVisible()) new PlaceWhenFramed(window, wanted);
}

}  // namespace desktop
