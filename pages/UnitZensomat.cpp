#include "pages/UnitZensomat.h"

#include "pages/PageKit.h"
#include "rules/Grade.h"
#include "ui/Accessibility.h"
#include "ui/QtText.h"
#include "ui/TButton.h"
#include "ui/TLabel.h"
#include "ui/TPanel.h"
#include "ui/TSpinBox.h"

namespace {

using ui::BottomAt;
using ui::Filling;
using ui::FontStyle;
using ui::Margins;
using ui::TopAt;

const Margins kPanelMargins{10, 8, 10, 4};
// The caption reaches 3 units above its panel, close to the top of the box below it.
const Margins kCaptionMargins{3, -3, 0, 0};

}  // namespace

ui::Design TZensomat::PageDesign() {
  ui::Design design("TZensomat");
  design.addControl("LabelÜberschrift", {TopAt(5, 23, {3, 5, 0, 5}), FontStyle::Bold});
  // The base design has the grade line above the percent line; the desktop view swaps them.
  design.addControl("Panel1", {TopAt(86, 33, kPanelMargins)});
  design.addControl("Label1", {Filling({4, 4, 4, 4})});
  design.addControl("Panel4", {TopAt(41, 33, kPanelMargins)});
  design.addControl("Label4", {Filling({4, 4, 4, 4})});
  design.addControl("Panel3", {TopAt(131, 48, kPanelMargins)});
  design.addControl("SpinBox2", {BottomAt(16, 32)});
  design.addControl("Label3", {TopAt(-3, 23, kCaptionMargins)});
  design.addControl("Panel2", {TopAt(191, 48, kPanelMargins)});
  design.addControl("Label2", {TopAt(-3, 23, kCaptionMargins)});
  design.addControl("SpinBox1", {BottomAt(16, 32)});
  design.addControl("Button1", {TopAt(251, 49, {10, 8, 10, 0})});

  design.addView("Windows", {
                                ui::PropertyOverride::Top("Panel1", 41),
                                ui::PropertyOverride::Top("Panel4", 86),
                                ui::PropertyOverride::Font("LabelÜberschrift", FontStyle::Bold),
                            });
  return design;
}

TZensomat::TZensomat(std::span<const std::string_view> viewOrder) {
  const ui::Design design = PageDesign().Load(viewOrder);
  auto at = [&design](std::string_view name) { return design.control(name).placement; };
  const model::PageRow& page = model::Page("zensomat");
  const model::BoxRow& maximum = model::Box(page, "zensomat-maximum");
  const model::BoxRow& points = model::Box(page, "zensomat-points");

  Layout1 = new ui::TLayout(this, Filling());

  LabelÜberschrift = new ui::TLabel(pages::Text(page.heading));
  pages::ApplyFontStyle(LabelÜberschrift, design.control("LabelÜberschrift").fontStyle);
  ui::Place(Layout1, LabelÜberschrift, at("LabelÜberschrift"));

  Panel1 = new ui::TPanel;
  ui::Place(Layout1, Panel1, at("Panel1"));
  Label1 = new ui::TLabel;
  Label1->setHorzAlignCenter();
  ui::Place(Panel1, Label1, at("Label1"));

  Panel4 = new ui::TPanel;
  ui::Place(Layout1, Panel4, at("Panel4"));
  Label4 = new ui::TLabel;
  Label4->setHorzAlignCenter();
  ui::Place(Panel4, Label4, at("Label4"));

  Panel3 = new ui::TPanel;
  ui::Place(Layout1, Panel3, at("Panel3"));
  SpinBox2 = new ui::TSpinBox;
  pages::ApplyBox(SpinBox2, maximum);
  ui::Place(Panel3, SpinBox2, at("SpinBox2"));
  Label3 = new ui::TLabel(pages::Text(maximum.caption));
  ui::Place(Panel3, Label3, at("Label3"));

  Panel2 = new ui::TPanel;
  ui::Place(Layout1, Panel2, at("Panel2"));
  Label2 = new ui::TLabel(pages::Text(points.caption));
  ui::Place(Panel2, Label2, at("Label2"));
  SpinBox1 = new ui::TSpinBox;
  pages::ApplyBox(SpinBox1, points);
  SpinBox1->setKeyboardType(ui::KeyboardType::NumbersAndPunctuation);
  ui::Place(Panel2, SpinBox1, at("SpinBox1"));

  Button1 = new ui::TButton(pages::Text(page.button));
  ui::Place(Layout1, Button1, at("Button1"));

  SpinBox2->setCaption(Label3);
  SpinBox1->setCaption(Label2);

  pages::SetFocusChain(Layout1, page.tabOrder,
                       {{"button", Button1}, {maximum.id, SpinBox2}, {points.id, SpinBox1}});

  // Only the button computes; editing or stepping a box leaves the results as they are.
  connect(Button1, &ui::TButton::clicked, this, [this] { Button1Click(Button1); });
}

void TZensomat::Button1Click(QObject* /*Sender*/) {
  const double points = SpinBox1->Value();
  const double maximum = SpinBox2->Value();
  const rules::GradeLines lines = rules::CalculateGrade(points, maximum);
  Label1->setText(ui::ToQString(lines.percentLine));
  Label4->setText(ui::ToQString(lines.gradeLine));
  // The lines change away from the focus, which stays on the button; a reader hears both.
  ui::Announce(Label4, Label1->text() + QStringLiteral(". ") + Label4->text());
}
