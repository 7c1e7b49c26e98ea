#include "app/Pages.h"

#include <algorithm>
#include <array>

#include "app/MainForm.h"
#include "pages/UnitDurchschnitt.h"
#include "pages/UnitPunktetabelle.h"
#include "pages/UnitZensomat.h"
#include "pages/Webpage.h"
#include "ui/TApplication.h"

namespace {

constexpr std::array<PageRow, 4> kPages{{
    {u"Zensomat", &TForm2::btnZensomatMenu, &TForm2::btnZensomatMenuClick,
     [] { return Zensomat->Layout1; }},
    {u"Punktetabelle", &TForm2::btnPunktetabelleMenu, &TForm2::btnPunktetabelleMenuClick,
     [] { return Punktetabelle->Layout1; }, true},
    {u"Durchschnitt", &TForm2::btnDurchschnittMenu, &TForm2::btnDurchschnittMenuClick,
     [] { return DurchschnittBerechner->Layout1; }},
    {u"Info", &TForm2::btnMenuWebpage, &TForm2::btnMenuWebpageClick,
     [] { return Form1->LayoutWebpage; }},
}};

}  // namespace

std::span<const PageRow> Pages() {
  return kPages;
}

std::size_t StartPage() {
  constexpr auto start = [](const PageRow& page) { return page.start; };
  static_assert(std::count_if(kPages.begin(), kPages.end(), start) == 1, "one start page");
  return static_cast<std::size_t>(std::find_if(kPages.begin(), kPages.end(), start) -
                                  kPages.begin());
}

void RegisterForms(ui::TApplication& application) {
  application.CreateForm(Form2);
  application.CreateForm(Punktetabelle);
  application.CreateForm(Zensomat);
  application.CreateForm(DurchschnittBerechner);
  application.CreateForm(Form1);
}
