/*
 * Drives the grade calculator page through real clicks and keys and checks when its boxes commit,
 * when results appear and where the controls sit. Typing alone notifies nobody; Enter or loss of
 * focus commits a box, and only the button fills the two result lines. Most interaction tests use
 * a Fixture, whose spies count these events from the moment the page is shown. Tests that type or
 * expect a decimal separator set it with a SeparatorGuard declared before the page, so that it
 * outlives the page.
 */
#include "pages/UnitZensomat.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QToolButton>

#include "PageTestKit.h"
#include "ui/TButton.h"
#include "ui/TLabel.h"
#include "ui/TPanel.h"
#include "ui/TSpinBox.h"

namespace {

// The page tests' kit: notations, the stand-in window, typing and focus.
using namespace pagetest;

// The page shown at its design size, with a spy on everything that can happen to it.
struct Fixture {
  // Member order matters: the host needs the page's layout and the spies need its controls.
  // Destruction runs backwards, so the host detaches the layout before the page goes.
  TZensomat page;
  Host host{page.Layout1, 428, 432};
  QSignalSpy pointsChanged{page.SpinBox1, &ui::TSpinBox::changed};
  QSignalSpy maximumChanged{page.SpinBox2, &ui::TSpinBox::changed};
  QSignalSpy clicked{page.Button1, &ui::TButton::clicked};

  // Label1 holds the percentage and Label4 the grade; both are empty until the button is used.
  QString percentLine() const { return page.Label1->text(); }
  QString gradeLine() const { return page.Label4->text(); }
  // The counts are totals since the Fixture was built and are not reset between calls, so each
  // call states the whole history: (1, 1, 0) means both boxes have committed once and the button
  // has not been clicked.
  void expectCounts(int points, int maximum, int clicks) {
    EXPECT_EQ(pointsChanged.count(), points);
    EXPECT_EQ(maximumChanged.count(), maximum);
    EXPECT_EQ(clicked.count(), clicks);
  }
};

TEST(ZensomatTest, ClickOnBerechnenUsesTheTypedValuesAndShowsBothLines) {
  for (const Notation& notation : kNotations) {
    const SeparatorGuard separators(notation);
    for (const QJsonValue& value : Cases("grade")) {
      const QJsonObject c = value.toObject();
      SCOPED_TRACE(std::string(notation.name) + " " + c["points"].toString().toStdString() +
                   " of " + c["maximum"].toString().toStdString());
      // A new page for each case keeps the counts starting at zero and leaves no result from the
      // case before.
      Fixture f;
      TypeInto(f.page.SpinBox1, InNotation(c["points"].toString(), notation));
      f.expectCounts(0, 0, 0);
      // Leaving the points box commits it.
      TypeInto(f.page.SpinBox2, c["maximum"].toString());
      f.expectCounts(1, 0, 0);
      // The maximum is still being typed; the click takes the focus, so it commits first.
      QTest::mouseClick(f.page.Button1, Qt::LeftButton);
      f.expectCounts(1, 1, 1);
      EXPECT_EQ(Focused(), f.page.Button1);
      // The result lines are compared without InNotation, so the same text is expected under both
      // notations; only the points box depends on the separator.
      EXPECT_EQ(f.percentLine(), c["percentLine"].toString());
      EXPECT_EQ(f.gradeLine(), c["gradeLine"].toString());
      EXPECT_EQ(f.page.SpinBox1->text(), InNotation(c["pointsShown"].toString(), notation));
      EXPECT_EQ(f.page.SpinBox2->text(), c["maximum"].toString());
    }
  }
}

TEST(ZensomatTest, StartsWithZerosAndNoResults) {
  Fixture f;
  // Before its first commit the points box shows a bare "0", without the two decimals it shows
  // after one.
  EXPECT_EQ(f.page.SpinBox1->text(), "0");
  EXPECT_EQ(f.page.SpinBox2->text(), "0");
  EXPECT_EQ(f.percentLine(), "");
  EXPECT_EQ(f.gradeLine(), "");
  f.expectCounts(0, 0, 0);
}

TEST(ZensomatTest, EnterInABoxCommitsButComputesNothing) {
  const SeparatorGuard separators(pagetest::kGerman);
  Fixture f;
  TypeInto(f.page.SpinBox1, "38");
  // TypeInto clicked into the box, so the focused widget that receives the key is its editor.
  QTest::keyClick(Focused(), Qt::Key_Return);
  f.expectCounts(1, 0, 0);
  EXPECT_EQ(f.page.SpinBox1->text(), "38,00");
  TypeInto(f.page.SpinBox2, "40");
  f.expectCounts(1, 0, 0);  // leaving the committed points box sends nothing more
  QTest::keyClick(Focused(), Qt::Key_Enter);
  f.expectCounts(1, 1, 0);
  // The value is committed although no result follows: Enter in a box does not stand for a click
  // on the button.
  EXPECT_EQ(f.page.SpinBox2->Value(), 40);
  EXPECT_EQ(f.percentLine(), "");
  EXPECT_EQ(f.gradeLine(), "");
}

TEST(ZensomatTest, SpaceOrEnterOnTheFocusedButtonComputes) {
  const Qt::Key keys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter};
  for (const Qt::Key key : keys) {
    SCOPED_TRACE(key);
    Fixture f;
    // The maximum goes in first here, so that the focus ends in the points box, from where two
    // steps back lead to the button. Moving to the points box has already committed the maximum.
    TypeInto(f.page.SpinBox2, "40");
    TypeInto(f.page.SpinBox1, "38");
    f.expectCounts(0, 1, 0);
    // Shift+Tab from the points box goes back to the maximum, once more to the button.
    QTest::keyClick(Focused(), Qt::Key_Backtab);
    f.expectCounts(1, 1, 0);
    QTest::keyClick(Focused(), Qt::Key_Backtab);
    // Passing through the maximum again without an edit adds no notification, since it was
    // committed before.
    f.expectCounts(1, 1, 0);
    ASSERT_EQ(Focused(), f.page.Button1);
    QTest::keyClick(f.page.Button1, key);
    f.expectCounts(1, 1, 1);
    // 38 of 40 is 0.95, hence 95%.
    EXPECT_EQ(f.percentLine(), "95% ist richtig");
    EXPECT_EQ(f.gradeLine(), "Note 2");
  }
}

TEST(ZensomatTest, TabVisitsBerechnenThenTheMaximumThenThePoints) {
  Fixture f;
  // Starting at the button lets three Tabs walk the full circle and end where they began.
  f.page.Button1->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(Focused(), f.page.Button1);
  QTest::keyClick(Focused(), Qt::Key_Tab);
  EXPECT_EQ(Focused(), f.page.SpinBox2->editor());
  f.expectCounts(0, 0, 0);
  QTest::keyClick(Focused(), Qt::Key_Tab);
  EXPECT_EQ(Focused(), f.page.SpinBox1->editor());
  // Nothing was typed, yet the box notifies when the focus leaves it for the first time.
  f.expectCounts(0, 1, 0);
  QTest::keyClick(Focused(), Qt::Key_Tab);
  EXPECT_EQ(Focused(), f.page.Button1);
  f.expectCounts(1, 1, 0);
}

TEST(ZensomatTest, ChangingABoxAfterACalculationLeavesTheResults) {
  const SeparatorGuard separators(pagetest::kGerman);
  Fixture f;
  TypeInto(f.page.SpinBox1, "38");
  TypeInto(f.page.SpinBox2, "40");
  QTest::mouseClick(f.page.Button1, Qt::LeftButton);
  f.expectCounts(1, 1, 1);
  // Without this the checks at the end could not tell an untouched result from one that was never
  // computed.
  ASSERT_EQ(f.percentLine(), "95% ist richtig");

  TypeInto(f.page.SpinBox1, "10");
  f.expectCounts(1, 1, 1);
  // Commits the 10. A recalculation at this point would give 25% of 40, so the unchanged 95% below
  // proves that none took place.
  QTest::keyClick(Focused(), Qt::Key_Return);
  f.expectCounts(2, 1, 1);
  // The plus button and the Up key each step by one and notify at once, without Enter: 40 becomes
  // 41, then 42.
  QTest::mouseClick(f.page.SpinBox2->plusButton(), Qt::LeftButton);
  f.expectCounts(2, 2, 1);
  QTest::keyClick(Focused(), Qt::Key_Up);
  f.expectCounts(2, 3, 1);
  EXPECT_EQ(f.page.SpinBox2->Value(), 42);
  EXPECT_EQ(f.percentLine(), "95% ist richtig");
  EXPECT_EQ(f.gradeLine(), "Note 2");
}

TEST(ZensomatTest, TheMaximumTakesWholeNumbersAndThePointsTwoDecimals) {
  for (const Notation& notation : kNotations) {
    const SeparatorGuard separators(notation);
    for (const QJsonValue& value : Cases("gradeBoxes")) {
      const QJsonObject c = value.toObject();
      SCOPED_TRACE(std::string(notation.name) + " " + c["typed"].toString().toStdString());
      Fixture f;
      // The case names its box by a string; any name other than this one selects the points box.
      const bool intoMaximum = c["box"].toString() == "zensomat-maximum";
      ui::TSpinBox* box = intoMaximum ? f.page.SpinBox2 : f.page.SpinBox1;
      TypeInto(box, InNotation(c["typed"].toString(), notation));
      QTest::keyClick(Focused(), Qt::Key_Return);
      // Exactly one notification is due, and from the chosen box: (0, 1, 0) for the maximum, (1,
      // 0, 0) for the points.
      f.expectCounts(intoMaximum ? 0 : 1, intoMaximum ? 1 : 0, 0);
      EXPECT_EQ(box->text(), InNotation(c["shown"].toString(), notation));
      EXPECT_EQ(box->Value(), c["value"].toDouble());
    }
  }
}

// One control and its expected place. The geometry is relative to the control's parent, so
// controls inside a panel count from that panel's corner; `control` only labels a failure.
struct Edge {
  const char* control;
  QWidget* widget;
  QRect geometry;
};

TEST(ZensomatTest, StacksThePercentLineAboveTheGradeLineAtTheDesignWidth) {
  Fixture f;
  // The blocks below the heading are 12 units apart: the first panel ends at 41 + 33 = 74 and the
  // next starts at 86. Their width is the window's less 10 on each side, 428 - 20 = 408.
  const Edge edges[] = {
      {"heading", f.page.LabelÜberschrift, {3, 5, 425, 23}},
      {"percent line", f.page.Panel1, {10, 41, 408, 33}},
      {"grade line", f.page.Panel4, {10, 86, 408, 33}},
      {"maximum", f.page.Panel3, {10, 131, 408, 48}},
      {"points", f.page.Panel2, {10, 191, 408, 48}},
      {"Berechnen", f.page.Button1, {10, 251, 408, 49}},
      // inside the panels
      {"Label1", f.page.Label1, {4, 4, 400, 25}},
      {"Label4", f.page.Label4, {4, 4, 400, 25}},
      {"Label3", f.page.Label3, {3, -3, 405, 23}},
      {"SpinBox2", f.page.SpinBox2, {0, 16, 408, 32}},
      {"Label2", f.page.Label2, {3, -3, 405, 23}},
      {"SpinBox1", f.page.SpinBox1, {0, 16, 408, 32}},
  };
  EXPECT_EQ(f.page.Layout1->geometry(), QRect(0, 0, 428, 432));
  for (const Edge& e : edges) {
    SCOPED_TRACE(e.control);
    EXPECT_EQ(e.widget->geometry(), e.geometry);
  }
  EXPECT_TRUE(f.page.LabelÜberschrift->font().bold());
  EXPECT_FALSE(f.page.Label1->font().bold());

  // Widths follow the window; heights stay.
  f.host.resize(600, 500);
  // The margins stay at 10, so the width becomes 600 - 20 = 580.
  EXPECT_EQ(f.page.Panel1->geometry(), QRect(10, 41, 580, 33));
  EXPECT_EQ(f.page.Button1->geometry(), QRect(10, 251, 580, 49));
}

TEST(ZensomatTest, TheDesktopViewPutsThePercentLineAboveTheGradeLine) {
  // Confirms by name which view the desktop order selects, so the order of the lines checked
  // elsewhere rests on that view and not on the base design.
  EXPECT_EQ(TZensomat::PageDesign().Load(ui::DesktopViewOrder()).appliedView(),
            "TZensomat_Windows");

  // Without a view the base design has them the other way round.
  TZensomat base(std::span<const std::string_view>{});
  Host host(base.Layout1, 428, 432);
  // The two panels trade the tops 41 and 86 that they have in the desktop view.
  EXPECT_EQ(base.Panel4->geometry().top(), 41);
  EXPECT_EQ(base.Panel1->geometry().top(), 86);
  // The heading is bold even with no view applied.
  EXPECT_TRUE(base.LabelÜberschrift->font().bold());
}

TEST(ZensomatTest, ValuesAndResultsSurviveDetachingAndReattaching) {
  const SeparatorGuard separators(pagetest::kGerman);
  // The page stands outside the block because it has to outlive its first host; a Fixture would
  // tie the two together.
  TZensomat page;
  {
    Host host(page.Layout1, 428, 432);
    // The comma needs the German separators set above. 47.99 of 50 is 0.9598, shown as 96%.
    TypeInto(page.SpinBox1, "47,99");
    TypeInto(page.SpinBox2, "50");
    QTest::mouseClick(page.Button1, Qt::LeftButton);
  }
  // Detaching leaves the layout without a parent, while the page goes on holding its controls and
  // their values.
  EXPECT_EQ(page.Layout1->parentWidget(), nullptr);
  // The second window has a different size, so the values must survive a new layout pass as well
  // as the move.
  Host again(page.Layout1, 424, 439);
  EXPECT_EQ(page.SpinBox1->text(), "47,99");
  EXPECT_EQ(page.SpinBox2->text(), "50");
  EXPECT_EQ(page.Label1->text(), "96% ist richtig");
  EXPECT_EQ(page.Label4->text(), "Note 2");
}

TEST(ZensomatTest, EachBoxIsNamedAfterItsCaption) {
  TZensomat page;
  // The numbers cross over: SpinBox1 belongs with the caption in Label2, SpinBox2 with the one in
  // Label3. The captions start with a space, which the accessible names leave out.
  EXPECT_EQ(page.SpinBox1->accessibleName(), "Menge an Punkte die du hast");
  EXPECT_EQ(page.SpinBox2->accessibleName(), "Maximale Punktzahl in Test");
  EXPECT_EQ(page.Label2->text(), " Menge an Punkte die du hast");
  EXPECT_EQ(page.Label3->text(), " Maximale Punktzahl in Test");
}

}  // namespace
