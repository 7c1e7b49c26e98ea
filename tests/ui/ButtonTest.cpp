#include "ui/TButton.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

struct Window {
  Window() {
    auto* layout = new QVBoxLayout(&widget);
    edit = new QLineEdit(&widget);
    button = new ui::TButton(QStringLiteral("Berechnen"), &widget);
    layout->addWidget(edit);
    layout->addWidget(button);
    widget.show();
    QApplication::setActiveWindow(&widget);
  }
  QWidget widget;
  QLineEdit* edit;
  ui::TButton* button;
};

// The window made active with the focus on the button, and its clicks counted from then on.
struct FocusOnButton : Window {
  FocusOnButton() {
    active = QTest::qWaitForWindowActive(&widget);
    button->setFocus();
  }
  bool active = false;
  QSignalSpy clicked{button, &QAbstractButton::clicked};
};

TEST(Button, ClickTakesTheFocusBeforeItFires) {
  Window w;
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w.widget));
  w.edit->setFocus();
  QTest::keyClicks(w.edit, "38");
  QStringList events;
  QObject::connect(w.edit, &QLineEdit::editingFinished, [&] { events << "commit"; });
  QObject::connect(w.button, &QAbstractButton::clicked, [&] { events << "click"; });
  QSignalSpy clicked(w.button, &QAbstractButton::clicked);

  QTest::mousePress(w.button, Qt::LeftButton);
  EXPECT_TRUE(w.button->hasFocus());
  EXPECT_EQ(clicked.count(), 0);
  EXPECT_EQ(events, QStringList{"commit"});
  QTest::mouseRelease(w.button, Qt::LeftButton);
  EXPECT_EQ(clicked.count(), 1);
  EXPECT_EQ(events, (QStringList{"commit", "click"}));
}

TEST(Button, TabReachesIt) {
  Window w;
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w.widget));
  w.edit->setFocus();
  QTest::keyClick(w.edit, Qt::Key_Tab);
  EXPECT_TRUE(w.button->hasFocus());
}

// --- Keys while the button has the focus, one case a line
struct KeyCase {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  int clicks;
};

class ButtonKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(ButtonKeys, FireOnlyWithoutShiftCtrlAlt) {
  const KeyCase& c = GetParam();
  FocusOnButton w;
  ASSERT_TRUE(w.active);
  QTest::keyPress(w.button, c.key, c.modifiers);
  const int afterPress = w.clicked.count();
  EXPECT_LE(afterPress, c.clicks);
  QTest::keyRelease(w.button, c.key, c.modifiers);
  EXPECT_EQ(w.clicked.count(), c.clicks) << c.key << " " << c.modifiers.toInt();
  EXPECT_FALSE(w.button->isDown());
  EXPECT_TRUE(w.button->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ButtonKeys,
    testing::Values(
        KeyCase{Qt::Key_Return, Qt::NoModifier, 1}, KeyCase{Qt::Key_Enter, Qt::KeypadModifier, 1},
        KeyCase{Qt::Key_Space, Qt::NoModifier, 1}, KeyCase{Qt::Key_Return, Qt::ShiftModifier, 0},
        KeyCase{Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, 0},
        KeyCase{Qt::Key_Return, Qt::AltModifier, 0}, KeyCase{Qt::Key_Space, Qt::ShiftModifier, 0},
        KeyCase{Qt::Key_Space, Qt::ControlModifier, 0}, KeyCase{Qt::Key_Space, Qt::AltModifier, 0},
        KeyCase{Qt::Key_A, Qt::NoModifier, 0}));

TEST(Button, EnterFiresAtThePress) {
  FocusOnButton w;
  ASSERT_TRUE(w.active);
  QTest::keyPress(w.button, Qt::Key_Return);
  EXPECT_EQ(w.clicked.count(), 1);
  QTest::keyRelease(w.button, Qt::Key_Return);
  EXPECT_EQ(w.clicked.count(), 1);
}

TEST(Button, ShiftDuringSpaceCancels) {
  FocusOnButton w;
  ASSERT_TRUE(w.active);
  QTest::keyPress(w.button, Qt::Key_Space);
  EXPECT_TRUE(w.button->isDown());
  EXPECT_EQ(w.clicked.count(), 0);
  QTest::keyRelease(w.button, Qt::Key_Space, Qt::ShiftModifier);
  EXPECT_EQ(w.clicked.count(), 0);
  EXPECT_FALSE(w.button->isDown());
}

TEST(Button, NamedByItsText) {
  ui::TButton button(QStringLiteral("Berechnen"));
  EXPECT_EQ(button.accessibleName(), QStringLiteral("Berechnen"));
}

}  // namespace
