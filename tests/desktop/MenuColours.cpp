// Prints the menu buttons' colours in the look named by the one argument ("light" or "dark"), as
// the looks compute them: the latched button's fill, the released ones' fill and the latched one's
// accent bar, each "red,green,blue", on one line. The checks that read the program's pixels take
// them from here, so that they follow a change of the looks.
#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <cstdio>
#include <cstring>

#include "desktop/Looks.h"

namespace {

QByteArray Triple(const QColor& colour) {
  return QByteArray::number(colour.red()) + ',' + QByteArray::number(colour.green()) + ',' +
         QByteArray::number(colour.blue());
}

}  // namespace

int main(int argc, char** argv) {
  const bool light = argc == 2 && std::strcmp(argv[1], "light") == 0;
  const bool dark = argc == 2 && std::strcmp(argv[1], "dark") == 0;
  if (!light && !dark) {
    std::fprintf(stderr, "usage: %s light|dark\n", argv[0]);
    return 2;
  }
  // The looks need the application's style, never a screen.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QPalette palette =
      desktop::PaletteFor(dark ? desktop::ColorScheme::Dark : desktop::ColorScheme::Light);
  const QByteArray line =
      Triple(desktop::MenuButtonFill(palette, desktop::MenuButtonState::Pressed)) + ' ' +
      Triple(desktop::MenuButtonFill(palette, desktop::MenuButtonState::Normal)) + ' ' +
      Triple(desktop::MenuButtonAccent(palette));
  std::printf("%s\n", line.constData());
  return 0;
}
