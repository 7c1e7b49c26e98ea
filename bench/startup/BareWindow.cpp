// The baseline: one plain Qt Widgets window of the main window's size, nothing else.
#include <QApplication>
#include <QWidget>

#ifdef ZENSOMAT_WITH_LOOK
#include "ui/TApplication.h"
#endif

int main(int argc, char** argv) {
  QApplication app(argc, argv);
#ifdef ZENSOMAT_WITH_LOOK
  // The same window in the program's style and fonts, to tell their cost from the forms'.
  ui::TApplication::ApplyLook();
#endif
  QWidget window;
  window.setWindowTitle(QStringLiteral("Zensomat"));
  window.resize(424, 524);
  window.move(660, 240);
  window.show();
  return app.exec();
}
