// The baseline: one plain Qt Widgets window of the main window's size, nothing else.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#ifdef ZENSOMAT_WITH_LOOK
#include "desktop/Integration.h"
#endif

int main(int argc, char** argv) {
  QApplication app(argc, argv);
#ifdef ZENSOMAT_WITH_LOOK
  // The same window in the program's style and fonts, to tell their cost from the forms'.
  desktop::ApplyProgramLook();
#endif
  QWidget window;
  window.setWindowTitle(QStringLiteral("Zensomat"));
  window.resize(424, 524);
  window.move(660, 240);
#ifdef ZENSOMAT_WITH_TEXT
  // One painted line in the program's font: what any window with text pays for the font database
  // and the first font engine.
  QLabel text(QStringLiteral("Zensomat"), &window);
  text.move(10, 10);
#endif
  window.show();
  return app.exec();
}
