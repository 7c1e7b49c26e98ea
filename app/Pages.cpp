#include "app/Pages.h"

#include <algorithm>
#include <array>

#include "pages/UnitDurchschnitt.h"
#include "pages/UnitPunktetabelle.h"
#include "pages/UnitZensomat.h"
#include "pages/Webpage.h"
#include "ui/TApplication.h"

namespace {

constexpr std::array<PageRow, 4> kPages{{
    {"zensomat", u"Zensomat", [] { return Zensomat->Layout1; }},
    {"punktetabelle", u"Punktetabelle", [] { return Punktetabelle->Layout1; }, true},
    {"durchschnitt", u"Durchschnitt", [] { return DurchschnittBerechner->Layout1; }},
    {"info", u"Info", [] { return Form1->LayoutWebpage; }},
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

void RegisterPageForms(ui::TApplication& application) {
  application.CreateForm(Punktetabelle);
  application.CreateForm(Zensomat);
  application.CreateForm(DurchschnittBerechner);
  application.CreateForm(Form1);
}
