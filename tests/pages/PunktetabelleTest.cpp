#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QJsonObject>
#include <QJsonValue>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "PageTestKit.h"
#include "pages/UnitPunktetabelle.h"
#include "rules/Numbers.h"
#include "tests/Notation.h"
#include "ui/TForm.h"

namespace {

using Column = std::array<std::string, 6>;

// The page shown in a window of the main window's page size, German separators.
class PunktetabelleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<ui::TForm>();
    host_->setClientSize(424, 439);
    page_ = std::make_unique<TPunktetabelle>();
    page_->Layout1->AttachTo(host_.get());
    host_->show();
    host_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host_.get()));
    changed_ = std::make_unique<QSignalSpy>(page_->SpinBoxTabelle, &ui::TSpinBox::changed);
    clicked_ = std::make_unique<QSignalSpy>(page_->btnTabelleberechnen, &QPushButton::clicked);
  }

  void TearDown() override {
    clicked_.reset();
    changed_.reset();
    page_.reset();  // the page deletes its layout although the host shows it
    host_.reset();
  }

  QLineEdit* editor() const { return page_->SpinBoxTabelle->editor(); }

  // Clicks into the box, selects what it shows and types `text`.
  void typeIntoBox(const QString& text) {
    QTest::mouseClick(editor(), Qt::LeftButton);
    QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor(), text);
  }

  Column stored(const ui::TIntegerColumn* column) const {
    Column texts;
    for (int row = 0; row < 6; ++row)
      texts[row] = page_->StringGridPunktetabelle->cell(column, row).toStdString();
    return texts;
  }
  Column shown(const ui::TIntegerColumn* column) const {
    Column texts;
    for (int row = 0; row < 6; ++row)
      texts[row] = page_->StringGridPunktetabelle->shownText(column, row).toStdString();
    return texts;
  }
  Column punkte() const { return stored(page_->IntegerColumnPunkte); }
  Column fehlerShown() const { return shown(page_->IntegerColumnFehler); }

  std::unique_ptr<ui::TForm> host_;
  std::unique_ptr<TPunktetabelle> page_;
  std::unique_ptr<QSignalSpy> changed_;
  std::unique_ptr<QSignalSpy> clicked_;

 private:
  // German separators for the whole test, the previous ones back afterwards.
  rules::testing::SeparatorGuard separators_{rules::testing::kGerman};
};

const Column kNothing{"", "", "", "", "", ""};

Column ToColumn(const QJsonValue& texts) {
  Column column;
  for (int row = 0; row < 6; ++row) column[row] = texts[row].toString().toStdString();
  return column;
}

// A case of tests/cases/pages.json, which the browser's page tests run too: the table for a
// maximum typed and confirmed, what the box then shows, the columns stored and shown.
struct TableCase {
  std::string typed;
  std::string shown;
  Column punkte;
  Column fehler;
  Column fehlerShown;
};

std::vector<TableCase> TableCases() {
  std::vector<TableCase> cases;
  for (const QJsonValue& value : pagetest::Cases("pointsTable")) {
    const QJsonObject c = value.toObject();
    cases.push_back({c["typed"].toString().toStdString(), c["shown"].toString().toStdString(),
                     ToColumn(c["punkte"]), ToColumn(c["fehler"]), ToColumn(c["fehlerShown"])});
  }
  return cases;
}

// The case for the maximum TYPED; a test that asks for one the file lacks stops there.
TableCase TableFor(const std::string& typed) {
  for (const TableCase& c : TableCases())
    if (c.typed == typed) return c;
  qFatal("no points table case for %s", typed.c_str());
}

TEST_F(PunktetabelleTest, StartsWithTheGradesAloneAndZeroInTheBox) {
  EXPECT_EQ(shown(page_->IntegerColumnNote), (Column{"1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(punkte(), kNothing);
  EXPECT_EQ(stored(page_->IntegerColumnFehler), kNothing);
  EXPECT_EQ(page_->SpinBoxTabelle->text().toStdString(), "0");
  EXPECT_EQ(page_->SpinBoxTabelle->Value(), 0.0);
  EXPECT_EQ(page_->StringGridPunktetabelle->rowCount(), 6);
  EXPECT_EQ(changed_->count(), 0);
}

TEST_F(PunktetabelleTest, ControlsCarryTheirTexts) {
  EXPECT_EQ(page_->LabelÜberschrift->text().toStdString(), "Punktetabelle");
  EXPECT_EQ(page_->LabelÜberschrift->font().weight(), QFont::Bold);
  EXPECT_EQ(page_->Label3->text().toStdString(), " Maximale Punktzahl in Test");
  EXPECT_EQ(page_->btnTabelleberechnen->text().toStdString(), "Berechnen");
  EXPECT_EQ(page_->SpinBoxTabelle->accessibleName().toStdString(), "Maximale Punktzahl in Test");
  const QHeaderView* header = page_->StringGridPunktetabelle->horizontalHeader();
  const QAbstractItemModel* model = page_->StringGridPunktetabelle->model();
  ASSERT_EQ(model->columnCount(), 3);
  const std::array<std::pair<const ui::TIntegerColumn*, std::pair<const char*, int>>, 3> columns{{
      {page_->IntegerColumnNote, {"Note", 100}},
      {page_->IntegerColumnPunkte, {"Punkte", 116}},
      {page_->IntegerColumnFehler, {"Max. Fehler", 115}},
  }};
  for (const auto& [column, design] : columns) {
    SCOPED_TRACE(design.first);
    EXPECT_EQ(model->headerData(column->logicalIndex(), Qt::Horizontal).toString().toStdString(),
              design.first);
    EXPECT_EQ(header->sectionSize(column->logicalIndex()), design.second);
  }
}

// Where the design puts each control at the main window's page size (424 x 439).
TEST_F(PunktetabelleTest, ControlsSitWhereDesigned) {
  EXPECT_EQ(page_->Layout1->geometry(), QRect(0, 0, 424, 439));
  const std::array<std::pair<const char*, std::pair<QWidget*, QRect>>, 4> onPage{{
      {"heading", {page_->LabelÜberschrift, QRect(3, 5, 421, 23)}},
      {"grid", {page_->StringGridPunktetabelle, QRect(10, 44, 404, 234)}},
      {"panel", {page_->Panel1, QRect(10, 288, 404, 84)}},
      {"button", {page_->btnTabelleberechnen, QRect(10, 381, 404, 50)}},
  }};
  for (const auto& [name, control] : onPage) {
    SCOPED_TRACE(name);
    EXPECT_EQ(control.first->parentWidget(), page_->Layout1);
    EXPECT_EQ(control.first->geometry(), control.second);
  }
  // Inside the panel: the caption 5..28, the box 38..70, leaving 9 units free below its strip.
  EXPECT_EQ(page_->Label3->geometry().top(), 5);
  EXPECT_EQ(page_->Label3->geometry().height(), 23);
  EXPECT_EQ(page_->SpinBoxTabelle->geometry().top(), 38);
  EXPECT_EQ(page_->SpinBoxTabelle->geometry().height(), 32);
  EXPECT_NEAR(page_->SpinBoxTabelle->geometry().width(), 397, 1);
}

// The controls Tab can reach, in the order of the host's focus chain.
std::vector<QWidget*> TabStops(QWidget* window) {
  std::vector<QWidget*> stops;
  for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
    if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisibleTo(window) &&
        w->isEnabled())
      stops.push_back(w);
  }
  return stops;
}

TEST_F(PunktetabelleTest, TabOrderIsGridBoxButton) {
  EXPECT_EQ(TabStops(host_.get()), (std::vector<QWidget*>{page_->StringGridPunktetabelle, editor(),
                                                          page_->btnTabelleberechnen}));
  for (QWidget* never :
       {static_cast<QWidget*>(page_->LabelÜberschrift), static_cast<QWidget*>(page_->Label3),
        static_cast<QWidget*>(page_->Panel1)})
    EXPECT_EQ(never->focusPolicy(), Qt::NoFocus);
}

TEST_F(PunktetabelleTest, TabFromTheBoxGoesToTheButtonAndOnToTheGrid) {
  QTest::mouseClick(editor(), Qt::LeftButton);
  ASSERT_EQ(QApplication::focusWidget(), editor());
  QTest::keyClick(editor(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), page_->btnTabelleberechnen);
  EXPECT_EQ(changed_->count(), 1);  // leaving the box the first time commits and computes
  EXPECT_EQ(punkte(), TableFor("0").punkte);
  QTest::keyClick(page_->btnTabelleberechnen, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), page_->StringGridPunktetabelle);
  EXPECT_EQ(changed_->count(), 1);
  EXPECT_EQ(clicked_->count(), 0);
}

// Tab walks the grid's cells; past the last one it must go on to the box and Shift+Tab past the
// first one back to the button, or a keyboard user could never leave the grid.
TEST_F(PunktetabelleTest, TabLeavesTheGridPastItsLastCell) {
  ui::TStringGrid* grid = page_->StringGridPunktetabelle;
  const std::pair<Qt::Key, QWidget*> ways[] = {{Qt::Key_Tab, editor()},
                                               {Qt::Key_Backtab, page_->btnTabelleberechnen}};
  for (const auto& [key, next] : ways) {
    SCOPED_TRACE(key);
    grid->setFocus(Qt::TabFocusReason);
    int presses = 0;
    while (QApplication::focusWidget() == grid && presses < 60) {
      QTest::keyClick(grid, key);
      ++presses;
    }
    EXPECT_EQ(QApplication::focusWidget(), next) << "still in the grid after " << presses;
    EXPECT_LE(presses, 19);  // 6 rows of 3 cells
  }
  // The box had the focus once between the two walks; leaving it was its first commit.
  EXPECT_EQ(changed_->count(), 1);
  EXPECT_EQ(clicked_->count(), 0);
}

TEST_F(PunktetabelleTest, BerechnenAtStartGivesTheTableForZero) {
  QTest::mouseClick(page_->btnTabelleberechnen, Qt::LeftButton);
  EXPECT_EQ(clicked_->count(), 1);
  EXPECT_EQ(changed_->count(), 0);  // the box never had the focus
  EXPECT_EQ(punkte(), TableFor("0").punkte);
  EXPECT_EQ(stored(page_->IntegerColumnFehler), TableFor("0").fehler);
  EXPECT_EQ(fehlerShown(), TableFor("0").fehlerShown);
}

TEST_F(PunktetabelleTest, EnterComputesTheTableForTheConfirmedMaximum) {
  int notifications = 0;
  for (const TableCase& c : TableCases()) {
    SCOPED_TRACE(c.typed);
    typeIntoBox(QString::fromStdString(c.typed));
    EXPECT_EQ(changed_->count(), notifications);  // nothing while typing
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_EQ(changed_->count(), ++notifications);
    EXPECT_EQ(page_->SpinBoxTabelle->text().toStdString(), c.shown);
    EXPECT_EQ(punkte(), c.punkte);
    EXPECT_EQ(stored(page_->IntegerColumnFehler), c.fehler);
    EXPECT_EQ(fehlerShown(), c.fehlerShown);
    EXPECT_EQ(shown(page_->IntegerColumnNote), (Column{"1", "2", "3", "4", "5", "6"}));
  }
  EXPECT_EQ(clicked_->count(), 0);
}

TEST_F(PunktetabelleTest, PlusAtStartGivesTheTableForOne) {
  QTest::mouseClick(page_->SpinBoxTabelle->plusButton(), Qt::LeftButton);
  EXPECT_EQ(changed_->count(), 1);
  EXPECT_EQ(page_->SpinBoxTabelle->text().toStdString(), "1");
  EXPECT_EQ(punkte(), TableFor("1").punkte);
  EXPECT_EQ(fehlerShown(), TableFor("1").fehlerShown);
}

TEST_F(PunktetabelleTest, MinusAtZeroComputesNothing) {
  QTest::mouseClick(page_->SpinBoxTabelle->minusButton(), Qt::LeftButton);
  EXPECT_EQ(changed_->count(), 0);
  EXPECT_EQ(page_->SpinBoxTabelle->text().toStdString(), "0");
  EXPECT_EQ(punkte(), kNothing);
  EXPECT_EQ(stored(page_->IntegerColumnFehler), kNothing);
}

TEST_F(PunktetabelleTest, FirstFocusOutComputesTheValueShown) {
  QTest::mouseClick(editor(), Qt::LeftButton);
  ASSERT_TRUE(editor()->hasFocus());
  EXPECT_EQ(changed_->count(), 0);
  page_->StringGridPunktetabelle->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(changed_->count(), 1);
  EXPECT_EQ(punkte(), TableFor("0").punkte);
  // Later visits without an edit notify no more.
  QTest::mouseClick(editor(), Qt::LeftButton);
  EXPECT_EQ(changed_->count(), 1);
  page_->StringGridPunktetabelle->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(changed_->count(), 1);
}

TEST_F(PunktetabelleTest, TypedMaximumCountsOnlyOnceCommitted) {
  typeIntoBox(QStringLiteral("40"));
  EXPECT_EQ(changed_->count(), 0);
  EXPECT_EQ(page_->SpinBoxTabelle->Value(), 0.0);
  EXPECT_EQ(punkte(), kNothing);
  // The click takes the focus: the box commits and notifies, then the click computes again.
  QTest::mouseClick(page_->btnTabelleberechnen, Qt::LeftButton);
  EXPECT_EQ(changed_->count(), 1);
  EXPECT_EQ(clicked_->count(), 1);
  EXPECT_EQ(QApplication::focusWidget(), page_->btnTabelleberechnen);
  EXPECT_EQ(punkte(), TableFor("40").punkte);
  EXPECT_EQ(fehlerShown(), TableFor("40").fehlerShown);
}

TEST_F(PunktetabelleTest, DraggedColumnStillGetsItsOwnTexts) {
  QHeaderView* header = page_->StringGridPunktetabelle->horizontalHeader();
  const int fehler = page_->IntegerColumnFehler->logicalIndex();
  header->moveSection(header->visualIndex(fehler), 0);
  ASSERT_EQ(header->logicalIndex(0), fehler);
  typeIntoBox(QStringLiteral("50"));
  QTest::keyClick(editor(), Qt::Key_Return);
  EXPECT_EQ(changed_->count(), 1);
  EXPECT_EQ(fehlerShown(), TableFor("50").fehlerShown);
  EXPECT_EQ(punkte(), TableFor("50").punkte);
  EXPECT_EQ(shown(page_->IntegerColumnNote), (Column{"1", "2", "3", "4", "5", "6"}));
  // What the first place on screen shows are the allowances.
  const QAbstractItemModel* model = page_->StringGridPunktetabelle->model();
  EXPECT_EQ(model->index(4, header->logicalIndex(0)).data().toString().toStdString(), "42");
}

}  // namespace
