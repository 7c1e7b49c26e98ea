#include "pages/UnitDurchschnitt.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QToolButton>
#include <array>
#include <memory>

#include "PageTestKit.h"
#include "ui/TLabel.h"
#include "ui/TPanel.h"
#include "ui/TSpinBox.h"

namespace {

// The page tests' kit: notations, the stand-in window, typing and focus.
using namespace pagetest;

// The page at the size the main window gives it, with a spy on each count box.
struct Fixture {
  TDurchschnittBerechner page;
  Host host{page.Layout1, 424, 439};
  // The boxes of grade 1 to 6.
  std::array<ui::TSpinBox*, 6> boxes{page.SpinBox1Durchschnitt, page.SpinBox2Durchschnitt,
                                     page.SpinBox3Durchschnitt, page.SpinBox4Durchschnitt,
                                     page.SpinBox5Durchschnitt, page.SpinBox6Durchschnitt};
  std::array<std::unique_ptr<QSignalSpy>, 6> spies;

  Fixture() {
    for (std::size_t i = 0; i < boxes.size(); ++i)
      spies[i] = std::make_unique<QSignalSpy>(boxes[i], &ui::TSpinBox::changed);
  }
  ui::TSpinBox* grade(int g) const { return boxes[static_cast<std::size_t>(g - 1)]; }
  QString answer() const { return page.LabelAwnser->text(); }
  // Notifications so far of the boxes of grade 1 to 6.
  void expectCounts(std::array<int, 6> expected) const {
    for (std::size_t i = 0; i < spies.size(); ++i) {
      SCOPED_TRACE("grade " + std::to_string(i + 1));
      EXPECT_EQ(spies[i]->count(), expected[i]);
    }
  }
};

TEST(DurchschnittTest, StartsWithZerosAndNoAnswer) {
  Fixture f;
  for (ui::TSpinBox* box : f.boxes) EXPECT_EQ(box->text(), "0");
  EXPECT_EQ(f.answer(), "");
  f.expectCounts({0, 0, 0, 0, 0, 0});
}

TEST(DurchschnittTest, LeavingANewBoxNotifiesEvenWithNothingTyped) {
  Fixture f;
  QTest::mouseClick(f.grade(1)->editor(), Qt::LeftButton);
  f.expectCounts({0, 0, 0, 0, 0, 0});
  EXPECT_EQ(f.answer(), "");
  QTest::mouseClick(f.grade(2)->editor(), Qt::LeftButton);
  f.expectCounts({1, 0, 0, 0, 0, 0});
  EXPECT_EQ(f.answer(), "Der Durchschnitt ist NAN");
}

TEST(DurchschnittTest, RecomputesOnEveryChange) {
  for (const Notation& notation : kNotations) {
    SCOPED_TRACE(notation.name);
    const SeparatorGuard separators(notation);
    Fixture f;
    QTest::mouseClick(f.grade(2)->plusButton(), Qt::LeftButton);
    f.expectCounts({0, 1, 0, 0, 0, 0});
    EXPECT_EQ(f.grade(2)->text(), "1");
    EXPECT_EQ(f.answer(), "Der Durchschnitt ist 2");
    // Leaving the grade 2 box after the step: nothing edited since, no second notification.
    TypeInto(f.grade(5), "3");
    f.expectCounts({0, 1, 0, 0, 0, 0});
    EXPECT_EQ(f.answer(), "Der Durchschnitt ist 2");
    QTest::keyClick(Focused(), Qt::Key_Return);
    f.expectCounts({0, 1, 0, 0, 1, 0});
    EXPECT_EQ(f.answer(), InNotation("Der Durchschnitt ist 4,25", notation));
  }
}

TEST(DurchschnittTest, ShowsTheAverageOfTheCommittedCounts) {
  for (const Notation& notation : kNotations) {
    const SeparatorGuard separators(notation);
    for (const QJsonValue& value : Cases("average")) {
      const QJsonObject c = value.toObject();
      SCOPED_TRACE(std::string(notation.name) + " " + c["what"].toString().toStdString());
      Fixture f;
      std::array<int, 6> notified{};
      for (int g = 1; g <= 6; ++g) {
        // null leaves a box alone
        const QJsonValue typed = c["typed"][g - 1];
        if (typed.isNull()) continue;
        TypeInto(f.grade(g), InNotation(typed.toString(), notation));
        QTest::keyClick(Focused(), Qt::Key_Return);
        ++notified[static_cast<std::size_t>(g - 1)];
        f.expectCounts(notified);
      }
      for (int g = 1; g <= 6; ++g)
        EXPECT_EQ(f.grade(g)->text(), c["shown"][g - 1].toString()) << "grade " << g;
      EXPECT_EQ(f.answer(), InNotation(c["answer"].toString(), notation));
    }
  }
}

TEST(DurchschnittTest, MinusAtZeroSendsNothing) {
  Fixture f;
  QTest::mouseClick(f.grade(3)->minusButton(), Qt::LeftButton);
  f.expectCounts({0, 0, 0, 0, 0, 0});
  EXPECT_EQ(f.grade(3)->text(), "0");
  EXPECT_EQ(f.answer(), "");
  EXPECT_EQ(Focused(), f.grade(3)->editor());
}

TEST(DurchschnittTest, ACountStillBeingTypedTakesNoPart) {
  const SeparatorGuard separators(pagetest::kGerman);
  Fixture f;
  TypeInto(f.grade(1), "1");
  QTest::keyClick(Focused(), Qt::Key_Return);
  f.expectCounts({1, 0, 0, 0, 0, 0});
  ASSERT_EQ(f.answer(), "Der Durchschnitt ist 1");

  TypeInto(f.grade(4), "3");
  f.expectCounts({1, 0, 0, 0, 0, 0});
  EXPECT_EQ(f.answer(), "Der Durchschnitt ist 1");
  QTest::keyClick(Focused(), Qt::Key_Up);  // a step takes the typed text over, then steps
  f.expectCounts({1, 0, 0, 1, 0, 0});
  EXPECT_EQ(f.grade(4)->text(), "4");
  EXPECT_EQ(f.answer(), "Der Durchschnitt ist 3,4");

  TypeInto(f.grade(6), "5");
  f.expectCounts({1, 0, 0, 1, 0, 0});
  EXPECT_EQ(f.answer(), "Der Durchschnitt ist 3,4");
  // Losing the focus commits.
  QTest::mouseClick(f.grade(2)->editor(), Qt::LeftButton);
  f.expectCounts({1, 0, 0, 1, 0, 1});
  EXPECT_EQ(f.answer(), "Der Durchschnitt ist 4,7");
}

TEST(DurchschnittTest, TabVisitsGradeSixFiveTwoFourThreeOne) {
  Fixture f;
  f.grade(6)->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(Focused(), f.grade(6)->editor());
  // Each box left for the first time notifies.
  const struct {
    int next;
    std::array<int, 6> counts;
  } steps[] = {
      {5, {0, 0, 0, 0, 0, 1}}, {2, {0, 0, 0, 0, 1, 1}}, {4, {0, 1, 0, 0, 1, 1}},
      {3, {0, 1, 0, 1, 1, 1}}, {1, {0, 1, 1, 1, 1, 1}}, {6, {1, 1, 1, 1, 1, 1}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE("to grade " + std::to_string(step.next));
    QTest::keyClick(Focused(), Qt::Key_Tab);
    EXPECT_EQ(Focused(), f.grade(step.next)->editor());
    f.expectCounts(step.counts);
  }
  EXPECT_EQ(f.answer(), "Der Durchschnitt ist NAN");
}

struct Edge {
  const char* control;
  QWidget* widget;
  QRect geometry;
};

TEST(DurchschnittTest, StacksTheControlsAtTheirDesignedTops) {
  Fixture f;
  const TDurchschnittBerechner& p = f.page;
  const Edge edges[] = {
      {"heading", p.LabelÜberschrift, {3, 5, 421, 23}},
      {"answer", p.Panel7, {10, 36, 404, 33}},
      {"grade 1", p.Panel3, {10, 79, 404, 48}},
      {"grade 2", p.Panel2, {10, 137, 404, 48}},
      {"grade 3", p.Panel1, {10, 195, 404, 48}},
      {"grade 4", p.Panel5, {10, 253, 404, 48}},
      {"grade 5", p.Panel4, {10, 311, 404, 48}},
      {"grade 6", p.Panel6, {10, 369, 404, 48}},
      // inside the panels
      {"LabelAwnser", p.LabelAwnser, {4, 7, 396, 25}},
      {"Label3", p.Label3, {3, -3, 401, 23}},
      {"SpinBox1Durchschnitt", p.SpinBox1Durchschnitt, {20, 20, 364, 28}},
      {"Label6", p.Label6, {3, -3, 401, 23}},
      {"SpinBox6Durchschnitt", p.SpinBox6Durchschnitt, {20, 20, 364, 28}},
  };
  for (const Edge& e : edges) {
    SCOPED_TRACE(e.control);
    EXPECT_EQ(e.widget->geometry(), e.geometry);
  }
  EXPECT_TRUE(p.LabelÜberschrift->font().bold());
  EXPECT_EQ(p.LabelÜberschrift->text(), "Durchschnittberechner");
  EXPECT_EQ(p.Label4->text(), "Wie viele fünfen gibt es");
  EXPECT_EQ(p.SpinBox5Durchschnitt->accessibleName(), "Wie viele fünfen gibt es");
}

TEST(DurchschnittTest, CountsAndAnswerSurviveDetachingAndReattaching) {
  const SeparatorGuard separators(pagetest::kGerman);
  TDurchschnittBerechner page;
  {
    Host host(page.Layout1, 424, 439);
    TypeInto(page.SpinBox1Durchschnitt, "1");
    TypeInto(page.SpinBox2Durchschnitt, "2");
    QTest::keyClick(Focused(), Qt::Key_Return);
    ASSERT_EQ(page.LabelAwnser->text(), "Der Durchschnitt ist 1,66666666666667");
  }
  EXPECT_EQ(page.Layout1->parentWidget(), nullptr);
  Host again(page.Layout1, 424, 439);
  EXPECT_EQ(page.SpinBox1Durchschnitt->text(), "1");
  EXPECT_EQ(page.SpinBox2Durchschnitt->text(), "2");
  EXPECT_EQ(page.LabelAwnser->text(), "Der Durchschnitt ist 1,66666666666667");
}

}  // namespace
