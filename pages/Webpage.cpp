#include "pages/Webpage.h"

#include <QStringList>

#include "pages/PageKit.h"
#include "pages/WebpageSettings.h"
#include "ui/TMemo.h"

TForm1::TForm1() {
  LayoutWebpage = new ui::TLayout(this, ui::Filling());

  TextMemo1_Webpage_Addresse = new ui::TMemo;
  const model::InfoSettings settings{webpage_settings::kAuthor, webpage_settings::kYear,
                                     webpage_settings::kClass,  webpage_settings::kSchool,
                                     webpage_settings::kTown,   webpage_settings::kWebsite};
  QStringList lines;
  for (std::string_view line : model::InfoLineTemplates())
    lines.append(QString::fromStdString(model::InfoLine(line, settings)));
  TextMemo1_Webpage_Addresse->setLines(lines);
  // Keeps its size and stays in the middle of the page area, however large the window is.
  ui::Place(LayoutWebpage, TextMemo1_Webpage_Addresse, ui::Centred(302, 294));
}
