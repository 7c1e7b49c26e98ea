#include "pages/UnitDurchschnitt.h"

#include "pages/PageKit.h"
#include "rules/Average.h"
#include "ui/Accessibility.h"
#include "ui/QtText.h"
#include "ui/TLabel.h"
#include "ui/TPanel.h"
#include "ui/TSpinBox.h"

namespace {

using ui::Filling;
using ui::FontStyle;
using ui::TopAt;

using Page = TDurchschnittBerechner;

// One count panel: a caption above a number box. Panel and label names don't follow the grades;
// the box names do. Listed in creation order.
struct CountPanel {
  const char* panelName;
  ui::TPanel* Page::*panel;
  qreal top;
  const char* labelName;
  ui::TLabel* Page::*label;
  // The box's row in the page table.
  std::string_view boxId;
  const char* boxName;
  ui::TSpinBox* Page::*box;
};

const CountPanel kCountPanels[] = {
    {"Panel1", &Page::Panel1, 195, "Label1", &Page::Label1, "durchschnitt-3",
     "SpinBox3Durchschnitt", &Page::SpinBox3Durchschnitt},
    {"Panel2", &Page::Panel2, 137, "Label2", &Page::Label2, "durchschnitt-2",
     "SpinBox2Durchschnitt", &Page::SpinBox2Durchschnitt},
    {"Panel3", &Page::Panel3, 79, "Label3", &Page::Label3, "durchschnitt-1", "SpinBox1Durchschnitt",
     &Page::SpinBox1Durchschnitt},
    {"Panel4", &Page::Panel4, 311, "Label4", &Page::Label4, "durchschnitt-5",
     "SpinBox5Durchschnitt", &Page::SpinBox5Durchschnitt},
    {"Panel5", &Page::Panel5, 253, "Label5", &Page::Label5, "durchschnitt-4",
     "SpinBox4Durchschnitt", &Page::SpinBox4Durchschnitt},
    {"Panel6", &Page::Panel6, 369, "Label6", &Page::Label6, "durchschnitt-6",
     "SpinBox6Durchschnitt", &Page::SpinBox6Durchschnitt},
};

}  // namespace

ui::Design TDurchschnittBerechner::PageDesign() {
  ui::Design design("TDurchschnittBerechner");
  design.addControl("LabelÜberschrift", {TopAt(5, 23, {3, 5, 0, 5}), FontStyle::Bold});
  design.addControl("Panel7", {TopAt(36, 33, {10, 3, 10, 7})});
  design.addControl("LabelAwnser", {TopAt(0, 25, {4, 7, 4, 4})});
  for (const CountPanel& count : kCountPanels) {
    design.addControl(count.panelName, {TopAt(count.top, 48, {10, 3, 10, 7})});
    // The caption reaches 3 units above its panel; the box fills the rest.
    design.addControl(count.labelName, {TopAt(-3, 23, {3, -3, 0, 0})});
    design.addControl(count.boxName, {Filling({20, 0, 20, 0})});
  }
  return design;
}

TDurchschnittBerechner::TDurchschnittBerechner(std::span<const std::string_view> viewOrder) {
  const ui::Design design = PageDesign().Load(viewOrder);
  auto at = [&design](std::string_view name) { return design.control(name).placement; };

  const model::PageRow& page = model::Page("durchschnitt");
  Layout1 = new ui::TLayout(this, Filling());

  for (const CountPanel& count : kCountPanels) {
    const model::BoxRow& row = model::Box(page, count.boxId);
    auto* panel = new ui::TPanel;
    this->*count.panel = panel;
    ui::Place(Layout1, panel, at(count.panelName));
    auto* label = new ui::TLabel(pages::Text(row.caption));
    this->*count.label = label;
    ui::Place(panel, label, at(count.labelName));
    auto* box = new ui::TSpinBox;
    this->*count.box = box;
    pages::ApplyBox(box, row);
    ui::Place(panel, box, at(count.boxName));
    box->setCaption(label);
    connect(box, &ui::TSpinBox::changed, this, [this, box] { ButtonDurchschnittClick(box); });
  }

  Panel7 = new ui::TPanel;
  ui::Place(Layout1, Panel7, at("Panel7"));
  LabelAwnser = new ui::TLabel;
  LabelAwnser->setHorzAlignCenter();
  ui::Place(Panel7, LabelAwnser, at("LabelAwnser"));

  LabelÜberschrift = new ui::TLabel(pages::Text(page.heading));
  pages::ApplyFontStyle(LabelÜberschrift, design.control("LabelÜberschrift").fontStyle);
  ui::Place(Layout1, LabelÜberschrift, at("LabelÜberschrift"));

  pages::SetFocusChain(Layout1, page.tabOrder,
                       {{"durchschnitt-1", SpinBox1Durchschnitt},
                        {"durchschnitt-2", SpinBox2Durchschnitt},
                        {"durchschnitt-3", SpinBox3Durchschnitt},
                        {"durchschnitt-4", SpinBox4Durchschnitt},
                        {"durchschnitt-5", SpinBox5Durchschnitt},
                        {"durchschnitt-6", SpinBox6Durchschnitt}});
}

void TDurchschnittBerechner::ButtonDurchschnittClick(QObject* /*Sender*/) {
  const double ones = SpinBox1Durchschnitt->Value();
  const double twos = SpinBox2Durchschnitt->Value();
  const double threes = SpinBox3Durchschnitt->Value();
  const double fours = SpinBox4Durchschnitt->Value();
  const double fives = SpinBox5Durchschnitt->Value();
  const double sixes = SpinBox6Durchschnitt->Value();
  LabelAwnser->setText(
      ui::ToQString(rules::CalculateAverage(ones, twos, threes, fours, fives, sixes)));
  // The answer changes away from the box being edited; a reader hears it.
  ui::Announce(LabelAwnser, LabelAwnser->text());
}
