#include "app/MainForm.h"

#include <QKeySequence>
#include <QShortcut>

#include "pages/UnitDurchschnitt.h"
#include "pages/UnitPunktetabelle.h"
#include "pages/UnitZensomat.h"
#include "pages/Webpage.h"
#include "ui/Align.h"
#include "ui/ScreenPlacement.h"
#include "ui/TLayout.h"

TForm2::TForm2(QWidget* parent) : ui::TForm(parent) {
  setCaption(QStringLiteral("Zensomat"));
  setClientSize(424, 524);
  // As designed where it fits; a smaller screen gets the whole window instead.
  ui::PlaceOnScreen(this, QPoint(660, 240));

  GridPanelLayout = new ui::TGridPanelLayout(4, this);
  GridPanelLayout->setAccessibleName(QStringLiteral("Seiten"));
  ui::Placement bar;
  bar.align = ui::Align::Bottom;
  bar.top = 439;
  bar.height = 85;
  ui::Place(this, GridPanelLayout, bar);

  btnDurchschnittMenu = new ui::TSpeedButton(QStringLiteral("Durchschnitt"), GridPanelLayout);
  btnPunktetabelleMenu = new ui::TSpeedButton(QStringLiteral("Punktetabelle"), GridPanelLayout);
  btnZensomatMenu = new ui::TSpeedButton(QStringLiteral("Zensomat"), GridPanelLayout);
  btnMenuWebpage = new ui::TSpeedButton(QStringLiteral("Info"), GridPanelLayout);
  // Cells fill from the left: Zensomat, Punktetabelle, Durchschnitt, Info.
  GridPanelLayout->addCell(btnZensomatMenu);
  GridPanelLayout->addCell(btnPunktetabelleMenu);
  GridPanelLayout->addCell(btnDurchschnittMenu);
  GridPanelLayout->addCell(btnMenuWebpage);
  btnPunktetabelleMenu->setStaysPressed(true);

  AddPageShortcuts();

  connect(this, &ui::TForm::shown, this, [this] { FormShow(this); });
  connect(btnDurchschnittMenu, &QPushButton::clicked, this,
          [this] { btnDurchschnittMenuClick(btnDurchschnittMenu); });
  connect(btnPunktetabelleMenu, &QPushButton::clicked, this,
          [this] { btnPunktetabelleMenuClick(btnPunktetabelleMenu); });
  connect(btnZensomatMenu, &QPushButton::clicked, this,
          [this] { btnZensomatMenuClick(btnZensomatMenu); });
  connect(btnMenuWebpage, &QPushButton::clicked, this,
          [this] { btnMenuWebpageClick(btnMenuWebpage); });
}

// Runs once all page forms exist, so the points table page can be borrowed here.
void TForm2::FormShow(QObject* /*Sender*/) {
  Punktetabelle->Layout1->AttachTo(this);
}

void TForm2::ResetPages() {
  DurchschnittBerechner->Layout1->Detach();
  Zensomat->Layout1->Detach();
  Punktetabelle->Layout1->Detach();
  Form1->LayoutWebpage->Detach();
  btnZensomatMenu->setStaysPressed(false);
  btnPunktetabelleMenu->setStaysPressed(false);
  btnDurchschnittMenu->setStaysPressed(false);
  btnMenuWebpage->setStaysPressed(false);
}

void TForm2::ShowPage(ui::TSpeedButton* button, ui::TLayout* page) {
  ResetPages();
  page->AttachTo(this);
  button->setStaysPressed(true);
}

void TForm2::btnDurchschnittMenuClick(QObject* /*Sender*/) {
  ShowPage(btnDurchschnittMenu, DurchschnittBerechner->Layout1);
}

void TForm2::btnPunktetabelleMenuClick(QObject* /*Sender*/) {
  ShowPage(btnPunktetabelleMenu, Punktetabelle->Layout1);
}

void TForm2::btnZensomatMenuClick(QObject* /*Sender*/) {
  ShowPage(btnZensomatMenu, Zensomat->Layout1);
}

void TForm2::btnMenuWebpageClick(QObject* /*Sender*/) {
  ShowPage(btnMenuWebpage, Form1->LayoutWebpage);
}

const std::array<TForm2::MenuEntry, 4> TForm2::kMenu{{
    {&TForm2::btnZensomatMenu, &TForm2::btnZensomatMenuClick},
    {&TForm2::btnPunktetabelleMenu, &TForm2::btnPunktetabelleMenuClick},
    {&TForm2::btnDurchschnittMenu, &TForm2::btnDurchschnittMenuClick},
    {&TForm2::btnMenuWebpage, &TForm2::btnMenuWebpageClick},
}};

void TForm2::AddPageShortcuts() {
  // The keys of Qt's tab widgets step through the pages; Alt and the place in the bar go straight
  // to one. The buttons themselves still take no focus.
  const auto add = [this](const QKeySequence& keys, auto action) {
    auto* shortcut = new QShortcut(keys, this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, action);
  };
  add(QKeySequence(Qt::CTRL | Qt::Key_Tab), [this] { ClickMenuBeside(+1); });
  add(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { ClickMenuBeside(+1); });
  // Shift+Tab arrives as Backtab.
  add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), [this] { ClickMenuBeside(-1); });
  add(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { ClickMenuBeside(-1); });

  const QString next = QKeySequence(Qt::CTRL | Qt::Key_Tab).toString(QKeySequence::NativeText);
  const QString previous =
      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab).toString(QKeySequence::NativeText);
  for (std::size_t i = 0; i < kMenu.size(); ++i) {
    const QKeySequence direct(Qt::ALT | static_cast<Qt::Key>(Qt::Key_1 + static_cast<int>(i)));
    add(direct, [this, i] { ClickMenu(i); });
    ui::TSpeedButton* button = this->*kMenu[i].button;
    button->setToolTip(
        QStringLiteral("%1 (%2)\n%3, %4: Seite vor und zurück")
            .arg(button->text(), direct.toString(QKeySequence::NativeText), next, previous));
  }
}

void TForm2::ClickMenu(std::size_t index) {
  const MenuEntry& entry = kMenu[index];
  (this->*entry.click)(this->*entry.button);
}

void TForm2::ClickMenuBeside(int offset) {
  const auto count = static_cast<int>(kMenu.size());
  int latched = 0;
  for (int i = 0; i < count; ++i) {
    if ((this->*kMenu[static_cast<std::size_t>(i)].button)->StaysPressed()) latched = i;
  }
  ClickMenu(static_cast<std::size_t>(((latched + offset) % count + count) % count));
}
