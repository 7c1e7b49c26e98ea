// The main window: a menu bar of latching buttons along the bottom, one for each row of the page
// table (app/Pages.h), and, above it, the one page shown, borrowed from its page form.
#pragma once

#include <QSize>
#include <cstddef>
#include <vector>

#include "ui/TForm.h"
#include "ui/TGridPanelLayout.h"
#include "ui/TSpeedButton.h"

namespace ui {
class TApplication;
class TLayout;
}  // namespace ui

// The main window's client area, in units.
inline constexpr QSize kMainFormClientSize(424, 524);

class TForm2 : public ui::TForm {
  Q_OBJECT
 public:
  explicit TForm2(QWidget* parent = nullptr);

  ui::TGridPanelLayout* GridPanelLayout = nullptr;
  ui::TSpeedButton* btnDurchschnittMenu = nullptr;
  ui::TSpeedButton* btnPunktetabelleMenu = nullptr;
  ui::TSpeedButton* btnZensomatMenu = nullptr;
  ui::TSpeedButton* btnMenuWebpage = nullptr;

  void FormShow(QObject* Sender);
  void btnDurchschnittMenuClick(QObject* Sender);
  void btnPunktetabelleMenuClick(QObject* Sender);
  void btnZensomatMenuClick(QObject* Sender);
  void btnMenuWebpageClick(QObject* Sender);

 private:
  void ResetPages();
  // The steps every menu click takes: all pages out, the page of `button` in, `button` latched.
  void ShowPage(ui::TSpeedButton* button);
  // Puts `page` in, named after `button`: the name a screen reader gives the page.
  void AttachPage(ui::TLayout* page, const ui::TSpeedButton* button);

  void AddPageShortcuts();
  // Runs the click handler of the button at `index` in the bar, as a click on it does.
  void ClickMenu(std::size_t index);
  // A shortcut's way: the click handler of the button at `index`, then the keyboard focus to the
  // first control of its page.
  void SwitchByKeyboard(std::size_t index);
  // Does so for the button `offset` places right of the latched one, cycling.
  void SwitchBeside(int offset);

  // Left to right, one for each page.
  std::vector<ui::TSpeedButton*> menuButtons_;
};

inline TForm2* Form2 = nullptr;

// Registers the five forms in the order the program creates them: the main window first, then
// the pages' (app/Pages.h).
void RegisterForms(ui::TApplication& application);
