/*
 * Sends synthetic mouse and key events to a TSpeedButton and compares its click count, pressed
 * state and grabbed picture with what is expected. A table of pointer sequences runs through one
 * parameterised body, which checks the running click total and IsPressed after each event and the
 * latch at the end. The remaining tests put the button beside a line edit to watch the focus,
 * compare the pictures of three equal buttons, and read the accessible name.
 */
#include "ui/TSpeedButton.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <vector>

namespace {

// The switch in FiresAndDraws maps these to QTest calls. A new value needs a case there, or its
// step sends nothing and merely repeats the checks.
enum class Act { Press, Release, Move, DoubleClick };

// One pointer event, and what must hold after it.
struct Step {
  Act act;
  // Has no effect for Act::Move, because QTest::mouseMove takes no button.
  Qt::MouseButton button;
  bool inside;  // over the button, or well outside it
  // A running total, not the clicks of this step: a silent step repeats the number of the step
  // before.
  int clicks;   // clicks fired so far
  bool drawnPressed;
};

struct PointerCase {
  const char* name;
  // Applied with setStaysPressed before the first step, so a latched case starts with IsPressed
  // already true.
  bool latched;
  std::vector<Step> steps;
  bool latchedAfter;
};

// Holds no state: the test body builds its own window and button, so one case cannot influence the
// next.
class SpeedButtonPointer : public testing::TestWithParam<PointerCase> {};

TEST_P(SpeedButtonPointer, FiresAndDraws) {
  const PointerCase& c = GetParam();
  QWidget window;
  auto* button = new ui::TSpeedButton(QStringLiteral("Punktetabelle"), &window);
  // The button covers 106 by 85 of the 424 by 200 window. (50, 40) therefore falls inside it, and
  // (300, 150) falls outside the button but still inside the window.
  button->setGeometry(0, 0, 106, 85);
  window.resize(424, 200);
  window.show();
  button->setStaysPressed(c.latched);
  QSignalSpy clicked(button, &QAbstractButton::clicked);
  // Fatal, because a wrong starting state would make the results of the steps below meaningless.
  ASSERT_EQ(button->IsPressed(), c.latched);

  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    const Step& s = c.steps[i];
    // The point is in the button's own coordinates. The events go to the button even when the
    // point lies outside it, as they do for a widget that holds the mouse during a press.
    const QPoint at = s.inside ? QPoint(50, 40) : QPoint(300, 150);
    switch (s.act) {
      case Act::Press:
        QTest::mousePress(button, s.button, {}, at);
        break;
      case Act::Release:
        QTest::mouseRelease(button, s.button, {}, at);
        break;
      case Act::Move:
        QTest::mouseMove(button, at);
        break;
      case Act::DoubleClick:
        QTest::mouseDClick(button, s.button, {}, at);
        break;
    }
    EXPECT_EQ(clicked.count(), s.clicks) << c.name << ", step " << i;
    EXPECT_EQ(button->IsPressed(), s.drawnPressed) << c.name << ", step " << i;
  }
  // The latch is checked apart from the look: clicking a latched button fires one click and must
  // leave the latch set.
  EXPECT_EQ(button->StaysPressed(), c.latchedAfter) << c.name;
}

constexpr auto L = Qt::LeftButton;
constexpr auto R = Qt::RightButton;
constexpr auto M = Qt::MiddleButton;

// Leaving an unlatched button with the left button down draws it up again, and releasing there
// fires nothing, so the total stays 0; coming back before the release draws it down and ends at 1.
// A latched button is drawn pressed throughout. In the double click case the second press alone
// takes the total from 1 to 2, and the release after it adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Menu, SpeedButtonPointer,
    testing::Values(
        PointerCase{"left click",
                    false,
                    {{Act::Press, L, true, 0, true}, {Act::Release, L, true, 1, false}},
                    false},
        PointerCase{"right click",
                    false,
                    {{Act::Press, R, true, 0, false}, {Act::Release, R, true, 0, false}},
                    false},
        PointerCase{"middle click",
                    false,
                    {{Act::Press, M, true, 0, false}, {Act::Release, M, true, 0, false}},
                    false},
        PointerCase{"release elsewhere",
                    false,
                    {{Act::Press, L, true, 0, true},
                     {Act::Move, L, false, 0, false},
                     {Act::Release, L, false, 0, false}},
                    false},
        PointerCase{"out and back in",
                    false,
                    {{Act::Press, L, true, 0, true},
                     {Act::Move, L, false, 0, false},
                     {Act::Move, L, true, 0, true},
                     {Act::Release, L, true, 1, false}},
                    false},
        PointerCase{"latched one clicked",
                    true,
                    {{Act::Press, L, true, 0, true}, {Act::Release, L, true, 1, true}},
                    true},
        PointerCase{"latched, released elsewhere",
                    true,
                    {{Act::Press, L, true, 0, true},
                     {Act::Move, L, false, 0, true},
                     {Act::Release, L, false, 0, true}},
                    true},
        PointerCase{"double click",
                    false,
                    {{Act::Press, L, true, 0, true},
                     {Act::Release, L, true, 1, false},
                     {Act::DoubleClick, L, true, 2, false},
                     {Act::Release, L, true, 2, false}},
                    false},
        PointerCase{"right double click",
                    false,
                    {{Act::Press, R, true, 0, false},
                     {Act::Release, R, true, 0, false},
                     {Act::DoubleClick, R, true, 0, false},
                     {Act::Release, R, true, 0, false}},
                    false}));

// --- Focus and look

TEST(SpeedButton, NeverTakesTheFocus) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* edit = new QLineEdit(&window);
  auto* button = new ui::TSpeedButton(QStringLiteral("Info"), &window);
  layout->addWidget(edit);
  layout->addWidget(button);
  window.show();
  QApplication::setActiveWindow(&window);
  // A widget reports the focus only in an active window, so this wait has to come before setFocus
  // and its check.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  edit->setFocus();
  ASSERT_TRUE(edit->hasFocus());
  QSignalSpy clicked(button, &QAbstractButton::clicked);

  // The click has to count and still leave the focus in the edit. The count shows that the button
  // reacted at all.
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(clicked.count(), 1);
  EXPECT_TRUE(edit->hasFocus());
  EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
  // Tab must pass over the button without firing it, so the count is still the 1 from the mouse
  // click.
  QTest::keyClick(&window, Qt::Key_Tab);
  EXPECT_EQ(clicked.count(), 1);
  EXPECT_FALSE(button->hasFocus());
}

TEST(SpeedButton, LatchedLooksLikeHeldDown) {
  QWidget window;
  // The three share text and size, so that a difference between their pictures comes from their
  // state.
  auto* latched = new ui::TSpeedButton(QStringLiteral("Zensomat"), &window);
  auto* held = new ui::TSpeedButton(QStringLiteral("Zensomat"), &window);
  auto* released = new ui::TSpeedButton(QStringLiteral("Zensomat"), &window);
  // Side by side, with the pointer on the held one: the others never show the hot look.
  int left = 0;
  for (auto* b : {latched, held, released}) {
    b->setGeometry(left, 0, 106, 85);
    left += 106;
  }
  window.show();
  QCursor::setPos(held->mapToGlobal(held->rect().center()));
  latched->setStaysPressed(true);
  QTest::mousePress(held, Qt::LeftButton);
  ASSERT_TRUE(held->IsPressed());

  const QImage latchedLook = latched->grab().toImage();
  EXPECT_EQ(held->grab().toImage(), latchedLook);
  // Guards the comparison above: a button drawn the same in both states would pass that one but
  // fail here.
  EXPECT_NE(released->grab().toImage(), latchedLook);
  QTest::mouseRelease(held, Qt::LeftButton);

  latched->setStaysPressed(false);
  // The state is checked at once, while the picture gets up to 2000 ms to catch up.
  EXPECT_FALSE(latched->IsPressed());
  // Windows' style fades a button between its states; once the fade is over it is released.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return latched->grab().toImage() == released->grab().toImage(); }, 2000));
}

// The test sets no accessible name itself, so the name has to come from the text given to the
// constructor.
TEST(SpeedButton, NamedByItsText) {
  ui::TSpeedButton button(QStringLiteral("Durchschnitt"));
  EXPECT_EQ(button.accessibleName(), QStringLiteral("Durchschnitt"));
}

}  // namespace
