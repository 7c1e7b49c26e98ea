#include "pages/UnitPunktetabelle.h"

#include "pages/PageKit.h"
#include "rules/PointsTable.h"
#include "ui/Accessibility.h"
#include "ui/QtText.h"

namespace {

using ui::BottomAt;
using ui::Filling;
using ui::FontStyle;
using ui::TopAt;

constexpr int kGrades = 6;
constexpr int kGradesWithAllowance = 5;

}  // namespace

ui::Design TPunktetabelle::PageDesign() {
  ui::Design design("TPunktetabelle");
  // The button's bottom edge lies below the panel's, so it takes the lowest strip.
  design.addControl("Panel1", {BottomAt(305, 84, {10, 2, 10, 8})});
  design.addControl("Label3", {TopAt(5, 23, {3, 5, 0, 5})});
  design.addControl("SpinBoxTabelle", {TopAt(38, 32, {3.5, 5, 3.5, 5})});
  design.addControl("StringGridPunktetabelle", {Filling({10, 11, 10, 8})});
  design.addControl("btnTabelleberechnen", {BottomAt(398, 50, {10, 1, 10, 8})});
  design.addControl("LabelÜberschrift", {TopAt(5, 23, {3, 5, 0, 5}), FontStyle::Bold});
  return design;
}

TPunktetabelle::TPunktetabelle(QWidget* parent) : ui::TForm(parent) {
  const model::PageRow& page = model::Page("punktetabelle");
  const model::BoxRow& maximum = model::Box(page, "punktetabelle-maximum");
  setCaption(pages::Text(page.menu));
  const ui::Design design = PageDesign();
  auto at = [&design](std::string_view name) { return design.control(name).placement; };

  Layout1 = new ui::TLayout(this, Filling());

  // Created in the designed order, which breaks ties between equally placed controls.
  Panel1 = new ui::TPanel(Layout1);
  ui::Place(Layout1, Panel1, at("Panel1"));
  Label3 = new ui::TLabel(pages::Text(maximum.caption), Panel1);
  ui::Place(Panel1, Label3, at("Label3"));
  SpinBoxTabelle = new ui::TSpinBox(Panel1);
  ui::Place(Panel1, SpinBoxTabelle, at("SpinBoxTabelle"));
  pages::ApplyBox(SpinBoxTabelle, maximum);
  SpinBoxTabelle->setCaption(Label3);

  StringGridPunktetabelle = new ui::TStringGrid(Layout1);
  ui::Place(Layout1, StringGridPunktetabelle, at("StringGridPunktetabelle"));
  StringGridPunktetabelle->setRowCount(kGrades);
  IntegerColumnNote = StringGridPunktetabelle->addIntegerColumn(pages::Text(page.columns[0]), 100);
  IntegerColumnPunkte =
      StringGridPunktetabelle->addIntegerColumn(pages::Text(page.columns[1]), 116);
  IntegerColumnFehler =
      StringGridPunktetabelle->addIntegerColumn(pages::Text(page.columns[2]), 115);
  StringGridPunktetabelle->setAccessibleName(pages::Text(page.heading));

  btnTabelleberechnen = new ui::TButton(pages::Text(page.button), Layout1);
  ui::Place(Layout1, btnTabelleberechnen, at("btnTabelleberechnen"));

  LabelÜberschrift = new ui::TLabel(pages::Text(page.heading), Layout1);
  ui::Place(Layout1, LabelÜberschrift, at("LabelÜberschrift"));
  pages::ApplyFontStyle(LabelÜberschrift, design.control("LabelÜberschrift").fontStyle);

  // Tab follows the page table, whatever the creation order.
  pages::SetFocusChain(Layout1, page.tabOrder,
                       {{"grid", StringGridPunktetabelle},
                        {maximum.id, SpinBoxTabelle},
                        {"button", btnTabelleberechnen}});

  connect(btnTabelleberechnen, &QPushButton::clicked, this,
          [this] { btnTabelleberechnenClick(btnTabelleberechnen); });
  connect(SpinBoxTabelle, &ui::TSpinBox::changed, this,
          [this] { btnTabelleberechnenClick(SpinBoxTabelle); });

  FormCreate(this);
}

void TPunktetabelle::FormCreate(QObject* /*Sender*/) {
  for (int row = 0; row < kGrades; ++row)
    StringGridPunktetabelle->setCell(IntegerColumnNote, row, ui::ToQString(rules::GradeText(row)));
}

// Writes into the columns themselves, wherever the user has dragged them.
void TPunktetabelle::btnTabelleberechnenClick(QObject* /*Sender*/) {
  const double v = SpinBoxTabelle->Value();
  const rules::PointsTable table = rules::CalculatePointsTable(v);
  for (int row = 0; row < kGradesWithAllowance; ++row) {
    StringGridPunktetabelle->setCell(IntegerColumnFehler, row,
                                     ui::ToQString(table.allowanceTexts[row]));
    StringGridPunktetabelle->setCell(IntegerColumnPunkte, row,
                                     ui::ToQString(table.rangeTexts[row]));
  }
  // The lowest grade's range, the same "0" for every maximum.
  StringGridPunktetabelle->setCell(IntegerColumnPunkte, kGrades - 1,
                                   ui::ToQString(table.rangeTexts[kGrades - 1]));
  // The grid's cells change away from the focus; a reader hears the table's first row.
  ui::Announce(StringGridPunktetabelle, StringGridPunktetabelle->rowReading(0));
}
