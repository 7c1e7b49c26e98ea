// What a screen reader is told as each page's results appear away from the focus.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <vector>

#include "PageTestKit.h"
#include "pages/UnitDurchschnitt.h"
#include "pages/UnitPunktetabelle.h"
#include "pages/UnitZensomat.h"
#include "ui/Accessibility.h"
#include "ui/TButton.h"
#include "ui/TSpinBox.h"

namespace {

using namespace pagetest;
using Told = std::vector<QString>;

// What the host window announces from the moment it is made.
class Announcements {
 public:
  explicit Announcements(Host& host)
      : spy_(ui::AnnouncementOf(&host.form()), &ui::Announcement::announced) {}
  Told texts() const {
    Told texts;
    for (const QList<QVariant>& call : spy_) texts.push_back(call.at(0).toString());
    return texts;
  }

 private:
  QSignalSpy spy_;
};

TEST(AnnouncementTest, GradeCalculatorTellsBothLinesOncePerBerechnen) {
  const SeparatorGuard separators(kGerman);
  TZensomat page;
  Host host{page.Layout1, 428, 432};
  TypeInto(page.SpinBox2, "40");
  QTest::keyClick(Focused(), Qt::Key_Return);
  TypeInto(page.SpinBox1, "38");
  QTest::keyClick(Focused(), Qt::Key_Return);
  Announcements told(host);
  // Typing and committing computes nothing, so nothing is told.
  EXPECT_EQ(told.texts(), Told{});
  QTest::mouseClick(page.Button1, Qt::LeftButton);
  QTest::keyClick(page.Button1, Qt::Key_Space);
  EXPECT_EQ(told.texts(), (Told{"95% ist richtig. Note 2", "95% ist richtig. Note 2"}));
}

TEST(AnnouncementTest, AverageTellsTheAnswerOncePerChange) {
  const SeparatorGuard separators(kGerman);
  TDurchschnittBerechner page;
  Host host{page.Layout1, 424, 439};
  Announcements told(host);
  TypeInto(page.SpinBox2Durchschnitt, "1");
  QTest::keyClick(Focused(), Qt::Key_Return);
  QTest::keyClick(Focused(), Qt::Key_Up);
  TypeInto(page.SpinBox4Durchschnitt, "2");
  QTest::keyClick(Focused(), Qt::Key_Return);
  EXPECT_EQ(told.texts(),
            (Told{"Der Durchschnitt ist 2", "Der Durchschnitt ist 2", "Der Durchschnitt ist 3"}));
}

TEST(AnnouncementTest, PointsTableTellsItsFirstRowOncePerComputation) {
  const SeparatorGuard separators(kGerman);
  TPunktetabelle page;
  Host host{page.Layout1, 424, 439};
  Announcements told(host);
  TypeInto(page.SpinBoxTabelle, "50");
  QTest::keyClick(Focused(), Qt::Key_Return);
  QTest::mouseClick(page.btnTabelleberechnen, Qt::LeftButton);
  EXPECT_EQ(told.texts(), (Told{"Note 1, Punkte 50  bis  48, Max. Fehler 2",
                                "Note 1, Punkte 50  bis  48, Max. Fehler 2"}));
}

// A page that is not shown tells nothing: its box commits as the page goes.
TEST(AnnouncementTest, APageTakenOutTellsNothing) {
  const SeparatorGuard separators(kGerman);
  TDurchschnittBerechner page;
  Host host{page.Layout1, 424, 439};
  TypeInto(page.SpinBox2Durchschnitt, "1");
  Announcements told(host);
  page.Layout1->Detach();
  EXPECT_EQ(page.LabelAwnser->text(), "Der Durchschnitt ist 2");
  EXPECT_EQ(told.texts(), Told{});
}

}  // namespace
