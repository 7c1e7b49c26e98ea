#include "app/MainForm.h"

#include <QKeySequence>
#include <QShortcut>
#include <algorithm>
#include <array>
#include <string_view>

#include "app/Pages.h"
#include "desktop/ScreenPlacement.h"
#include "pages/PageKit.h"
#include "ui/Align.h"
#include "ui/TApplication.h"
#include "ui/TLayout.h"

namespace {

// The design's names for the bar's buttons and their click handlers, by page; a page without
// them is switched to directly.
struct MenuNames {
  std::string_view page;
  ui::TSpeedButton* TForm2::*button;
  void (TForm2::*click)(QObject* Sender);
};
constexpr std::array<MenuNames, 4> kMenuNames{{
    {"zensomat", &TForm2::btnZensomatMenu, &TForm2::btnZensomatMenuClick},
    {"punktetabelle", &TForm2::btnPunktetabelleMenu, &TForm2::btnPunktetabelleMenuClick},
    {"durchschnitt", &TForm2::btnDurchschnittMenu, &TForm2::btnDurchschnittMenuClick},
    {"info", &TForm2::btnMenuWebpage, &TForm2::btnMenuWebpageClick},
}};

const MenuNames* NamesOf(const PageRow& page) {
  const auto found =
      std::find_if(kMenuNames.begin(), kMenuNames.end(),
                   [&page](const MenuNames& names) { return names.page == page.id; });
  return found == kMenuNames.end() ? nullptr : &*found;
}

}  // namespace

void RegisterForms(ui::TApplication& application) {
  application.CreateForm(Form2);
  RegisterPageForms(application);
}

TForm2::TForm2(QWidget* parent) : ui::TForm(parent) {
  setCaption(pages::Text(model::kTitle));
  setClientSize(kMainFormClientSize.width(), kMainFormClientSize.height());
  // As designed where it fits; a smaller screen gets the whole window instead.
  desktop::PlaceOnScreen(this, QPoint(660, 240));

  const auto pages = Pages();
  GridPanelLayout = new ui::TGridPanelLayout(static_cast<int>(pages.size()), this);
  GridPanelLayout->setAccessibleName(pages::Text(model::kPageBar));
  ui::Placement bar;
  bar.align = ui::Align::Bottom;
  bar.top = 439;
  bar.height = 85;
  ui::Place(this, GridPanelLayout, bar);

  // Cells fill from the left, in the table's order.
  for (std::size_t i = 0; i < pages.size(); ++i) {
    auto* button = new ui::TSpeedButton(pages::Text(pages[i].text), GridPanelLayout);
    GridPanelLayout->addCell(button);
    menuButtons_.push_back(button);
    if (const MenuNames* names = NamesOf(pages[i])) this->*names->button = button;
    connect(button, &QPushButton::clicked, this, [this, i] { ClickMenu(i); });
  }
  menuButtons_[StartPage()]->setStaysPressed(true);

  AddPageShortcuts();

  connect(this, &ui::TForm::shown, this, [this] { FormShow(this); });
}

// Runs once all page forms exist, so the start page can be borrowed here.
void TForm2::FormShow(QObject* /*Sender*/) {
  AttachPage(Pages()[StartPage()].layout(), menuButtons_[StartPage()]);
}

void TForm2::ResetPages() {
  for (const PageRow& page : Pages()) page.layout()->Detach();
  for (ui::TSpeedButton* button : menuButtons_) button->setStaysPressed(false);
}

void TForm2::ShowPage(ui::TSpeedButton* button) {
  const auto found = std::find(menuButtons_.begin(), menuButtons_.end(), button);
  ResetPages();
  AttachPage(Pages()[static_cast<std::size_t>(found - menuButtons_.begin())].layout(), button);
  button->setStaysPressed(true);
}

void TForm2::AttachPage(ui::TLayout* page, const ui::TSpeedButton* button) {
  page->setAccessibleName(button->text());
  page->AttachTo(this);
}

void TForm2::btnDurchschnittMenuClick(QObject* /*Sender*/) {
  ShowPage(btnDurchschnittMenu);
}

void TForm2::btnPunktetabelleMenuClick(QObject* /*Sender*/) {
  ShowPage(btnPunktetabelleMenu);
}

void TForm2::btnZensomatMenuClick(QObject* /*Sender*/) {
  ShowPage(btnZensomatMenu);
}

void TForm2::btnMenuWebpageClick(QObject* /*Sender*/) {
  ShowPage(btnMenuWebpage);
}

void TForm2::AddPageShortcuts() {
  // The keys of Qt's tab widgets step through the pages; Alt and the place in the bar go straight
  // to one. The buttons themselves still take no focus.
  const auto add = [this](const QKeySequence& keys, auto action) {
    auto* shortcut = new QShortcut(keys, this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, action);
  };
  add(QKeySequence(Qt::CTRL | Qt::Key_Tab), [this] { SwitchBeside(+1); });
  add(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { SwitchBeside(+1); });
  // Shift+Tab arrives as Backtab with Shift held. Qt matches a key from the X keyboard by the
  // keys the keyboard map gives for it (Ctrl+Shift+Tab, Ctrl+Backtab), never Ctrl+Shift+Backtab,
  // and tries a Backtab it does not match once more as Tab; so this is the sequence to bind.
  add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), [this] { SwitchBeside(-1); });
  add(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { SwitchBeside(-1); });

  const QString next = QKeySequence(Qt::CTRL | Qt::Key_Tab).toString(QKeySequence::NativeText);
  const QString previous =
      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab).toString(QKeySequence::NativeText);
  // Alt and a digit: the first nine pages.
  for (std::size_t i = 0; i < std::min<std::size_t>(menuButtons_.size(), 9); ++i) {
    const QKeySequence direct(Qt::ALT | static_cast<Qt::Key>(Qt::Key_1 + static_cast<int>(i)));
    add(direct, [this, i] { SwitchByKeyboard(i); });
    ui::TSpeedButton* button = menuButtons_[i];
    button->setToolTip(
        QStringLiteral("%1 (%2)\n%3, %4: Seite vor und zurück")
            .arg(button->text(), direct.toString(QKeySequence::NativeText), next, previous));
  }
}

void TForm2::ClickMenu(std::size_t index) {
  // Through the page's own click handler where it has one.
  ui::TSpeedButton* button = menuButtons_[index];
  if (const MenuNames* names = NamesOf(Pages()[index])) {
    (this->*names->click)(button);
  } else {
    ShowPage(button);
  }
}

void TForm2::SwitchByKeyboard(std::size_t index) {
  ClickMenu(index);
  // By keyboard the focus goes along, so the next key acts on the page shown, and a screen reader
  // names the page as the focus enters it. A click leaves the focus be: the buttons take none.
  if (QWidget* first = Pages()[index].layout()->FirstTabStop())
    first->setFocus(Qt::ShortcutFocusReason);
}

void TForm2::SwitchBeside(int offset) {
  const auto count = static_cast<int>(menuButtons_.size());
  int latched = 0;
  for (int i = 0; i < count; ++i) {
    if (menuButtons_[static_cast<std::size_t>(i)]->StaysPressed()) latched = i;
  }
  SwitchByKeyboard(static_cast<std::size_t>(((latched + offset) % count + count) % count));
}
