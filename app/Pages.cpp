#include "app/Pages.h"

#include <array>
#include <cstdlib>
#include <vector>

#include "model/PageTable.h"
#include "pages/UnitDurchschnitt.h"
#include "pages/UnitPunktetabelle.h"
#include "pages/UnitZensomat.h"
#include "pages/Webpage.h"
#include "ui/TApplication.h"

namespace {

// Each page's content layout, by its id in the page table, which gives the order, the texts and
// the start page.
struct PageLayout {
  std::string_view id;
  ui::TLayout* (*layout)();
};

constexpr std::array<PageLayout, 4> kLayouts{{
    {"zensomat", [] { return Zensomat->Layout1; }},
    {"punktetabelle", [] { return Punktetabelle->Layout1; }},
    {"durchschnitt", [] { return DurchschnittBerechner->Layout1; }},
    {"info", [] { return Form1->LayoutWebpage; }},
}};

std::vector<PageRow> MakePages() {
  std::vector<PageRow> rows;
  for (const model::PageRow& page : model::Pages()) {
    const PageLayout* found = nullptr;
    for (const PageLayout& layout : kLayouts)
      if (layout.id == page.id) found = &layout;
    // A page of the table without its form: a fault of the program, found by every start.
    if (!found) std::abort();
    rows.push_back({page.id, page.menu, found->layout, page.start});
  }
  return rows;
}

}  // namespace

std::span<const PageRow> Pages() {
  static const std::vector<PageRow> pages = MakePages();
  return pages;
}

std::size_t StartPage() {
  const auto pages = Pages();
  for (std::size_t i = 0; i < pages.size(); ++i)
    if (pages[i].start) return i;
  std::abort();
}

void RegisterPageForms(ui::TApplication& application) {
  application.CreateForm(Punktetabelle);
  application.CreateForm(Zensomat);
  application.CreateForm(DurchschnittBerechner);
  application.CreateForm(Form1);
}
