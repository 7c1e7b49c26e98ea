// The pages of the main window's menu bar, in the page table's order (model/PageTable.h), and the
// registration of the program's page forms. Adding a page is its row in the page table, its unit,
// its layout and its registration here.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace ui {
class TApplication;
class TLayout;
}  // namespace ui

// One page of the menu bar.
struct PageRow {
  // Names the page in the program, as the site's page sections are named.
  std::string_view id;
  // The text of its menu button (UTF-8).
  std::string_view text;
  // The page's content layout, owned by its page form.
  ui::TLayout* (*layout)();
  // The page shown at the start, its button latched: one row has it.
  bool start;
};

// Left to right, as in the bar. A page is detached and released in this order too.
std::span<const PageRow> Pages();
// The place of the start page in Pages().
std::size_t StartPage();

// Registers the four page forms in the order the program creates them, after the main window
// (RegisterForms, app/MainForm.h).
void RegisterPageForms(ui::TApplication& application);
