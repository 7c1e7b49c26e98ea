// What the program is made of: its five forms, and the pages of the main window's menu bar.
// Adding a page is its unit, one row in the table and one registration here.
#pragma once

#include <cstddef>
#include <span>

class QObject;
class TForm2;
namespace ui {
class TApplication;
class TLayout;
class TSpeedButton;
}  // namespace ui

// One page of the menu bar.
struct PageRow {
  // The text of its menu button.
  const char16_t* text;
  // The main window's field for the button, and its click handler; both null for a page that has
  // no named ones, which the bar then switches to directly.
  ui::TSpeedButton* TForm2::*button;
  void (TForm2::*click)(QObject* Sender);
  // The page's content layout, owned by its page form.
  ui::TLayout* (*layout)();
  // The page shown at the start, its button latched: one row has it.
  bool start = false;
};

// Left to right, as in the bar. A page is detached and released in this order too.
std::span<const PageRow> Pages();
// The place of the start page in Pages().
std::size_t StartPage();

// Registers the five forms in the order the program creates them: the main window first.
void RegisterForms(ui::TApplication& application);
