/*
 * Fills a TStringGrid with three integer columns and six rows and checks what it stores, draws,
 * reads out and copies. Writes address a column by its pointer, which stays with the column when
 * the user moves it, while titleAt, drawnAt and clickCell take a visual place and map it through
 * the header. The stored text comes back unchanged from cell, whereas shownText, the delegate, the
 * accessible interface and the clipboard give the rounded form. A second fixture adds a filled
 * table, an active window and a saved clipboard for the copy tests.
 */
#include "ui/TStringGrid.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTimer>
#include <functional>

#include "rules/Numbers.h"
#include "tests/Notation.h"

namespace {

using ui::TIntegerColumn;
using ui::TStringGrid;

using Separators = rules::testing::SeparatorGuard;

// GoogleTest builds a new fixture for each test, so moved columns and written cells do not carry
// over.
class StringGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The three column widths below add up to 331, so the columns fit into the width of 404 and
    // positions taken from the header are in view without scrolling.
    grid_.resize(404, 234);
    // The order of these calls gives the columns the logical indexes 0, 1 and 2, which tests use
    // as plain numbers, as in moveSection(2, 0).
    note_ = grid_.addIntegerColumn(QStringLiteral("Note"), 100);
    punkte_ = grid_.addIntegerColumn(QStringLiteral("Punkte"), 116);
    fehler_ = grid_.addIntegerColumn(QStringLiteral("Max. Fehler"), 115);
    grid_.setRowCount(6);
  }

  // The header title over the column at visual place `place`.
  QString titleAt(int place) const {
    // The model knows logical indexes only. After moveSection(2, 0), place 0 maps to logical 2 and
    // the title is "Max. Fehler".
    const int logical = grid_.horizontalHeader()->logicalIndex(place);
    return grid_.model()->headerData(logical, Qt::Horizontal).toString();
  }

  // The text drawn in the cell at visual place `place`, as the view's delegate gives it.
  QString drawnAt(int row, int place) const {
    const int logical = grid_.horizontalHeader()->logicalIndex(place);
    const QModelIndex index = grid_.model()->index(row, logical);
    // Asking the delegate checks the drawn text without reading pixels, and independently of
    // shownText.
    auto* delegate = qobject_cast<QStyledItemDelegate*>(grid_.itemDelegateForIndex(index));
    return delegate->displayText(index.data(), QLocale());
  }

  // Declared before grid_, so it is constructed first and destroyed after it. The test texts, such
  // as 27,5, use the comma as decimal sign.
  Separators german_{u',', u'.'};
  TStringGrid grid_;
  const TIntegerColumn* note_ = nullptr;
  const TIntegerColumn* punkte_ = nullptr;
  const TIntegerColumn* fehler_ = nullptr;
};

TEST_F(StringGridTest, ColumnsAndCellsStartAsDesigned) {
  EXPECT_EQ(grid_.rowCount(), 6);
  EXPECT_EQ(grid_.model()->columnCount(), 3);
  EXPECT_EQ(titleAt(0), "Note");
  EXPECT_EQ(titleAt(2), "Max. Fehler");
  EXPECT_EQ(grid_.columnWidth(punkte_->logicalIndex()), 116);
  EXPECT_EQ(grid_.cell(fehler_, 5), "");  // never written
  EXPECT_EQ(grid_.shownText(fehler_, 5), "");
}

// 27,5 is one number: it is stored as written and shown as 28. A range such as 29  bis  22,5 is
// not one number, so it is shown as written, double spaces included.
TEST_F(StringGridTest, StoresTextAndShowsItByTheIntegerRule) {
  grid_.setCell(fehler_, 3, QStringLiteral("27,5"));
  grid_.setCell(punkte_, 3, QStringLiteral("29  bis  22,5"));
  EXPECT_EQ(grid_.cell(fehler_, 3), "27,5");
  EXPECT_EQ(grid_.shownText(fehler_, 3), "28");
  EXPECT_EQ(drawnAt(3, 2), "28");
  EXPECT_EQ(grid_.shownText(punkte_, 3), "29  bis  22,5");
}

TEST_F(StringGridTest, WritesFollowAColumnDraggedElsewhere) {
  // "Max. Fehler" dragged to the first place.
  grid_.horizontalHeader()->moveSection(2, 0);
  // The places now hold the logical columns 2, 0 and 1. The assertions are fatal because the
  // drawnAt checks below rely on that order.
  ASSERT_EQ(titleAt(0), "Max. Fehler");
  ASSERT_EQ(titleAt(1), "Note");
  grid_.setCell(note_, 0, QStringLiteral("1"));
  grid_.setCell(fehler_, 0, QStringLiteral("1,6"));
  grid_.setCell(punkte_, 0, QStringLiteral("40  bis  38,4"));
  // The value 1,6 was written through fehler_, so it turns up at that column's new place, rounded
  // to 2.
  EXPECT_EQ(drawnAt(0, 0), "2");
  EXPECT_EQ(drawnAt(0, 1), "1");
  EXPECT_EQ(drawnAt(0, 2), "40  bis  38,4");
  EXPECT_EQ(grid_.cell(fehler_, 0), "1,6");
}

TEST_F(StringGridTest, HeaderDragMovesAColumn) {
  grid_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid_));
  QHeaderView* header = grid_.horizontalHeader();
  const int y = header->height() / 2;
  // 50 pixels into the section keeps the press off its edges, where dragging would resize the
  // column instead of moving it.
  const QPoint fehler(header->sectionViewportPosition(2) + 50, y);
  QTest::mousePress(header->viewport(), Qt::LeftButton, {}, fehler);
  // A header starts moving a section only after the pointer has travelled some distance, so the
  // drag goes in small steps. From 216 + 50 = 266 it runs down by 20 to 6, and the release at 5
  // lies over the first column.
  for (int x = fehler.x(); x >= 5; x -= 20) QTest::mouseMove(header->viewport(), QPoint(x, y));
  QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(5, y));
  EXPECT_EQ(titleAt(0), "Max. Fehler");
  grid_.setCell(fehler_, 1, QStringLiteral("8"));
  EXPECT_EQ(drawnAt(1, 0), "8");
}

TEST_F(StringGridTest, IgnoresCellsOutsideTheGrid) {
  TStringGrid other;
  const TIntegerColumn* foreign = other.addIntegerColumn(QStringLiteral("X"), 10);
  other.setRowCount(1);
  // Valid rows are 0 to 5, so 6 is the first one past the end.
  grid_.setCell(note_, 6, QStringLiteral("7"));
  grid_.setCell(note_, -1, QStringLiteral("7"));
  grid_.setCell(nullptr, 0, QStringLiteral("7"));
  grid_.setCell(foreign, 0, QStringLiteral("7"));  // logical index 0 here is "Note"
  // This is the cell the foreign column would hit if the grid went by logical index alone, so it
  // shows that the write was refused.
  EXPECT_EQ(grid_.cell(note_, 0), "");
  EXPECT_EQ(grid_.cell(note_, 6), "");
  EXPECT_EQ(grid_.cell(nullptr, 0), "");
  // The refused write must not end up in the grid that owns the column either.
  EXPECT_EQ(other.cell(foreign, 0), "");
}

TEST_F(StringGridTest, IsAReadOnlyGridWithHeaderAndLines) {
  const QHeaderView* header = grid_.horizontalHeader();
  EXPECT_FALSE(header->isHidden());
  EXPECT_TRUE(grid_.verticalHeader()->isHidden());
  EXPECT_TRUE(header->sectionsMovable());
  EXPECT_FALSE(header->sectionsClickable());
  EXPECT_EQ(header->sectionResizeMode(0), QHeaderView::Interactive);
  EXPECT_EQ(grid_.editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_TRUE(grid_.showGrid());
  EXPECT_FALSE(grid_.wordWrap());
  EXPECT_FALSE(grid_.isSortingEnabled());
  EXPECT_FALSE(grid_.alternatingRowColors());
  EXPECT_EQ(grid_.textElideMode(), Qt::ElideRight);
  // StrongFocus consists of several bits. Comparing the masked value with the whole of it demands
  // both Tab and click focus and still permits further bits.
  EXPECT_EQ(grid_.focusPolicy() & Qt::StrongFocus, Qt::StrongFocus);
}

TEST_F(StringGridTest, ClickedCellBecomesCurrentAndEditsNothing) {
  grid_.setCell(fehler_, 2, QStringLiteral("20"));
  grid_.show();
  QApplication::setActiveWindow(&grid_);
  // Needed for the hasFocus check below, which fails in an inactive window.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&grid_));
  const QModelIndex index = grid_.model()->index(2, fehler_->logicalIndex());
  const QPoint centre = grid_.visualRect(index).center();
  QTest::mouseClick(grid_.viewport(), Qt::LeftButton, {}, centre);
  EXPECT_EQ(grid_.currentIndex(), index);
  EXPECT_TRUE(grid_.hasFocus());
  // A double click and a typed digit are usual ways to open a cell editor. Here the text must stay
  // 20 and no line edit may appear among the grid's children.
  QTest::mouseDClick(grid_.viewport(), Qt::LeftButton, {}, centre);
  QTest::keyClick(grid_.viewport(), Qt::Key_5);
  EXPECT_EQ(grid_.cell(fehler_, 2), "20");
  EXPECT_EQ(grid_.findChildren<QLineEdit*>().size(), 0);
}

TEST_F(StringGridTest, HeaderClickSortsNothing) {
  grid_.setCell(note_, 0, QStringLiteral("2"));
  grid_.setCell(note_, 1, QStringLiteral("1"));
  grid_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid_));
  QHeaderView* header = grid_.horizontalHeader();
  // The middle of the 100 wide section, away from the edges that resize it.
  const QPoint title(header->sectionViewportPosition(0) + 50, header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
  EXPECT_EQ(drawnAt(0, 0), "2");
  EXPECT_EQ(drawnAt(1, 0), "1");
}

TEST_F(StringGridTest, ScreenReaderReadsTheShownText) {
  // Stored with its long fraction but read out as 1, so a listener hears the same text that is
  // drawn.
  grid_.setCell(fehler_, 0, QStringLiteral("0,800000000000001"));
  grid_.setCell(punkte_, 0, QStringLiteral("20  bis  19,2"));
  grid_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid_));
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&grid_);
  ASSERT_NE(table, nullptr);
  QAccessibleTableInterface* cells = table->tableInterface();
  ASSERT_NE(cells, nullptr);
  // cellAt counts columns by logical index, hence logicalIndex() and not a visual place.
  QAccessibleInterface* fehler = cells->cellAt(0, fehler_->logicalIndex());
  ASSERT_NE(fehler, nullptr);
  EXPECT_EQ(fehler->text(QAccessible::Name), "1");
  EXPECT_EQ(cells->cellAt(0, punkte_->logicalIndex())->text(QAccessible::Name), "20  bis  19,2");
}

TEST_F(StringGridTest, ScreenReaderReadsAnEmptyCellAsEmpty) {
  grid_.setCell(note_, 0, QStringLiteral("1"));
  grid_.setCell(punkte_, 0, QStringLiteral("7"));
  grid_.setCell(punkte_, 0, QString());  // written, then emptied
  grid_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid_));
  QAccessibleTableInterface* cells =
      QAccessible::queryAccessibleInterface(&grid_)->tableInterface();
  ASSERT_NE(cells, nullptr);
  // A cell emptied with a null QString must read the same as one that was never written: both give
  // "leer", in the first row as in the last.
  const struct {
    int row;
    const TIntegerColumn* column;
    const char* read;
  } cases[] = {
      {0, note_, "1"},       // filled
      {0, punkte_, "leer"},  // emptied
      {0, fehler_, "leer"},  // never written
      {5, fehler_, "leer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(cells->cellAt(c.row, c.column->logicalIndex())->text(QAccessible::Name).toStdString(),
              c.read);
  }
  // What is drawn and copied stays empty.
  EXPECT_EQ(grid_.shownText(fehler_, 0), "");
  // No column was moved in this test, so place 2 is still fehler_.
  EXPECT_EQ(drawnAt(0, 2), "");
}

TEST_F(StringGridTest, ReadsARowAsHeadersWithTheirCellsInTheShownOrder) {
  grid_.setCell(note_, 0, QStringLiteral("1"));
  grid_.setCell(punkte_, 0, QStringLiteral("50  bis  48"));
  grid_.setCell(fehler_, 0, QStringLiteral("0,800000000000001"));
  // The reading takes the shown text, so 0,800000000000001 becomes 1, while the range keeps its
  // double spaces.
  EXPECT_EQ(grid_.rowReading(0), "Note 1, Punkte 50  bis  48, Max. Fehler 1");
  EXPECT_EQ(grid_.rowReading(1), "Note leer, Punkte leer, Max. Fehler leer");
  // Moving a column changes the order of the pairs, but each title keeps its own cell.
  grid_.horizontalHeader()->moveSection(2, 0);
  EXPECT_EQ(grid_.rowReading(0), "Max. Fehler 1, Note 1, Punkte 50  bis  48");
  // Rows just outside 0 to 5 give an empty text, unlike an existing empty row, which reads "leer"
  // for each column.
  EXPECT_EQ(grid_.rowReading(6), "");
  EXPECT_EQ(grid_.rowReading(-1), "");
}

// Copying: the table for a maximum of 50, as the points table page shows it.
class StringGridCopyTest : public StringGridTest {
 protected:
  void SetUp() override {
    // Has to run first: it creates the columns and rows, and without them the setCell calls below
    // would be ignored.
    StringGridTest::SetUp();
    const char* const ranges[] = {"50  bis  48",   "47  bis  40",  "39  bis  30",
                                  "29  bis  22,5", "21,5  bis  8", "0"};
    // Runs parallel to ranges by row. Row 3 pairs 29  bis  22,5 with 27,5, which is copied as 28;
    // the last row has no allowance and ends in an empty cell.
    const char* const allowances[] = {"2", "10", "20", "27,5", "42", ""};
    for (int row = 0; row < 6; ++row) {
      grid_.setCell(note_, row, QString::number(row + 1));
      grid_.setCell(punkte_, row, QString::fromUtf8(ranges[row]));
      grid_.setCell(fehler_, row, QString::fromUtf8(allowances[row]));
    }
    // The clipboard is shared beyond this test. Its text is saved before the assertion below,
    // because GoogleTest calls TearDown even when SetUp fails.
    saved_ = QGuiApplication::clipboard()->text();
    grid_.show();
    grid_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid_));
  }
  void TearDown() override { QGuiApplication::clipboard()->setText(saved_); }

  // Takes a visual place, so after a column move it clicks what the user sees there. Shift extends
  // the selection from the last clicked cell, Ctrl adds a separate one.
  void clickCell(int row, int place, Qt::KeyboardModifiers modifiers = {}) {
    const int logical = grid_.horizontalHeader()->logicalIndex(place);
    const QRect cell = grid_.visualRect(grid_.model()->index(row, logical));
    QTest::mouseClick(grid_.viewport(), Qt::LeftButton, modifiers, cell.center());
  }

  QString saved_;
};

TEST_F(StringGridCopyTest, CopiesTheSelectionOrElseTheWholeTable) {
  struct Case {
    const char* what;
    // Runs after the loop has cleared the selection and restored the column order, so a case does
    // not depend on the one before it.
    std::function<void()> select;
    const char* expected;
  };
  const Case cases[] = {
      // Nothing selected: the header row and every row
      {"nothing", [] {},
       "Note\tPunkte\tMax. Fehler\n1\t50  bis  48\t2\n2\t47  bis  40\t10\n"
       "3\t39  bis  30\t20\n4\t29  bis  22,5\t28\n5\t21,5  bis  8\t42\n6\t0\t"},
      // One cell, its text as drawn
      {"one range", [this] { clickCell(3, 1); }, "29  bis  22,5"},
      {"one allowance", [this] { clickCell(3, 2); }, "28"},
      // Shift+arrows widen the selection from the clicked cell
      {"a block by Shift+arrows",
       [this] {
         // The click makes row 0, place 1 current. Down and Right then widen the selection to rows
         // 0 and 1 at places 1 and 2.
         clickCell(0, 1);
         QTest::keyClick(grid_.viewport(), Qt::Key_Down, Qt::ShiftModifier);
         QTest::keyClick(grid_.viewport(), Qt::Key_Right, Qt::ShiftModifier);
       },
       "50  bis  48\t2\n47  bis  40\t10"},
      {"a block by Shift+click",
       [this] {
         clickCell(4, 0);
         clickCell(5, 1, Qt::ShiftModifier);
       },
       "5\t21,5  bis  8\n6\t0"},
      // Cells apart: the rectangle around them, the gaps empty
      {"two cells apart",
       [this] {
         // The corners at row 0, place 0 and row 2, place 2 span three by three cells. Two are
         // filled and seven empty, and every row keeps its two tabs.
         clickCell(0, 0);
         clickCell(2, 2, Qt::ControlModifier);
       },
       "1\t\t\n\t\t\n\t\t20"},
      // Columns in the order the user moved them to
      {"a moved column",
       [this] {
         // Place 0 is now "Max. Fehler" and place 1 "Note", so row 1 copies as 10, then 2.
         grid_.horizontalHeader()->moveSection(2, 0);
         clickCell(1, 0);
         clickCell(1, 1, Qt::ShiftModifier);
       },
       "10\t2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    grid_.clearSelection();
    grid_.horizontalHeader()->reset();
    // Here place is both the logical index and its target. From the order 2, 0, 1, moving column 0
    // gives 0, 2, 1 and moving column 1 gives 0, 1, 2.
    for (int place = 0; place < 3; ++place)
      grid_.horizontalHeader()->moveSection(grid_.horizontalHeader()->visualIndex(place), place);
    c.select();
    EXPECT_EQ(grid_.copiedText().toStdString(), c.expected);
    // Emptied first, so the text found afterwards comes from this round's Ctrl+C and not from an
    // earlier case.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(grid_.viewport(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c.expected);
  }
}

TEST_F(StringGridCopyTest, ContextMenuCopies) {
  clickCell(3, 1);
  QGuiApplication::clipboard()->clear();
  QStringList entries;
  // Queued before the event is sent, because the checks straight after sendEvent need it to have
  // run: it fires from the event loop that runs while the menu is open.
  QTimer::singleShot(0, [&entries] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // A failure here leaves only the lambda; entries then stays empty and the comparison below
    // fails as well.
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions()) entries << action->text();
    menu->actions().front()->trigger();
    // Triggering the action from code does not close the menu, and sendEvent cannot return while
    // it is open.
    menu->close();
  });
  // The point (5, 5) lies over the first row, yet the expected text is that of the selected cell
  // in row 3: the menu copies the selection, not the cell under the point.
  QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                          grid_.mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(grid_.viewport(), &event);
  EXPECT_EQ(entries, QStringList{QStringLiteral("Kopieren")});
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "29  bis  22,5");
}

TEST_F(StringGridCopyTest, SelectingEditsNothing) {
  clickCell(1, 1);
  QTest::mouseDClick(grid_.viewport(), Qt::LeftButton, {},
                     grid_.visualRect(grid_.currentIndex()).center());
  // F2, typed digits and a paste follow the double click, so several ways of changing a cell are
  // tried before the one check that its text is unchanged.
  QTest::keyClick(grid_.viewport(), Qt::Key_F2);
  QTest::keyClicks(grid_.viewport(), QStringLiteral("99"));
  QTest::keyClick(grid_.viewport(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(grid_.findChild<QLineEdit*>(), nullptr);
  EXPECT_EQ(grid_.cell(punkte_, 1), "47  bis  40");
}

}  // namespace
