#include "app/MainForm.h"
#include "app/Startup.h"
#include "pages/UnitDurchschnitt.h"
#include "pages/UnitPunktetabelle.h"
#include "pages/UnitZensomat.h"
#include "pages/Webpage.h"
#include "ui/TApplication.h"

int main(int argc, char** argv) {
  StartNumberEnvironment();
  ui::TApplication app(argc, argv);
  app.CreateForm(Form2);
  app.CreateForm(Punktetabelle);
  app.CreateForm(Zensomat);
  app.CreateForm(DurchschnittBerechner);
  app.CreateForm(Form1);
  return app.Run();
}
