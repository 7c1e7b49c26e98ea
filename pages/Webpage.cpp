#include "pages/Webpage.h"

#include <QStringList>

#include "pages/PageKit.h"
#include "ui/TMemo.h"

// ZENSOMAT_AUTHOR, _YEAR, _CLASS, _SCHOOL, _TOWN and _WEBSITE come from the build
// (pages/CMakeLists.txt).

TForm1::TForm1() {
  LayoutWebpage = new ui::TLayout(this, pages::Filling());

  TextMemo1_Webpage_Addresse = new ui::TMemo;
  TextMemo1_Webpage_Addresse->setLines({
      QStringLiteral("Entwickelt von ") + QString::fromUtf8(ZENSOMAT_AUTHOR),
      QString(),
      QStringLiteral("(%1, %2, %3, %4)")
          .arg(QString::fromUtf8(ZENSOMAT_YEAR), QString::fromUtf8(ZENSOMAT_CLASS),
               QString::fromUtf8(ZENSOMAT_SCHOOL), QString::fromUtf8(ZENSOMAT_TOWN)),
      QString(),
      QStringLiteral(
          "Ihr wollt mehr coole Programme und Ähnliches, dann besucht doch mal meine Website:"),
      QString::fromUtf8(ZENSOMAT_WEBSITE),
      QString(),
  });
  // Keeps its size and stays in the middle of the page area, however large the window is.
  ui::Place(LayoutWebpage, TextMemo1_Webpage_Addresse, pages::Centred(302, 294));
}
