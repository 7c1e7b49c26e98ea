#include "ui/Accessibility.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <string>
#include <vector>

#include "ui/Align.h"
#include "ui/TForm.h"
#include "ui/TLabel.h"
#include "ui/TPanel.h"
#include "ui/TSpeedButton.h"
#include "ui/TSpinBox.h"

namespace {

QAccessibleInterface* Interface(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

ui::Placement TopStrip(qreal top, qreal height) {
  ui::Placement placement;
  placement.align = ui::Align::Top;
  placement.top = top;
  placement.height = height;
  return placement;
}

// A window holding a panel with a caption above a number box, the box created first.
class NumberBoxAccessibilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.setCaption(QStringLiteral("Fenster"));
    form_.setClientSize(300, 120);
    panel_ = new ui::TPanel(&form_);
    ui::Place(&form_, panel_, TopStrip(10, 80));
    box_ = new ui::TSpinBox(panel_);
    ui::Place(panel_, box_, TopStrip(40, 32));
    box_->setMax(50);
    caption_ = new ui::TLabel(QStringLiteral(" Maximale Punktzahl in Test"), panel_);
    ui::Place(panel_, caption_, TopStrip(5, 23));
    box_->setCaption(caption_);
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  }

  QAccessibleInterface* spinButton() const { return Interface(box_->editor()); }

  ui::TForm form_;
  ui::TPanel* panel_ = nullptr;
  ui::TSpinBox* box_ = nullptr;
  ui::TLabel* caption_ = nullptr;
};

TEST_F(NumberBoxAccessibilityTest, IsOneSpinButtonNamedAndLabelledByItsCaption) {
  QAccessibleInterface* spin = spinButton();
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->role(), QAccessible::SpinBox);
  EXPECT_EQ(spin->text(QAccessible::Name), "Maximale Punktzahl in Test");
  EXPECT_EQ(spin->text(QAccessible::Value), "0");
  EXPECT_TRUE(spin->state().focusable);
  EXPECT_TRUE(spin->state().editable);
  const auto labels = spin->relations(QAccessible::Label);
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels.front().first->object(), caption_);
  const auto labelled = Interface(caption_)->relations(QAccessible::Labelled);
  ASSERT_EQ(labelled.size(), 1);
  EXPECT_EQ(labelled.front().first->object(), box_->editor());
  // In the panel the spin button stands where the box is, after its caption above it.
  QAccessibleInterface* panel = Interface(panel_);
  ASSERT_EQ(panel->childCount(), 2);
  EXPECT_EQ(panel->child(0)->object(), caption_);
  EXPECT_EQ(panel->child(1), spin);
  EXPECT_EQ(panel->indexOfChild(spin), 1);
  EXPECT_EQ(spin->parent(), panel);
  EXPECT_EQ(spin->rect(), QRect(box_->mapToGlobal(QPoint(0, 0)), box_->size()));
}

TEST_F(NumberBoxAccessibilityTest, StepButtonsAreNamedChildrenThatStep) {
  QAccessibleInterface* spin = spinButton();
  QSignalSpy changed(box_, &ui::TSpinBox::changed);
  ASSERT_EQ(spin->childCount(), 2);
  const struct {
    const char* name;
    int index;
    const char* valueAfter;
  } steps[] = {{"Erhöhen", 1, "1"}, {"Erhöhen", 1, "2"}, {"Verringern", 0, "1"}};
  int expectedChanges = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    QAccessibleInterface* button = spin->child(step.index);
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_EQ(button->text(QAccessible::Name).toStdString(), step.name);
    EXPECT_EQ(button->parent(), spin);
    EXPECT_EQ(spin->indexOfChild(button), step.index);
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(changed.count(), ++expectedChanges);
    EXPECT_EQ(box_->text().toStdString(), step.valueAfter);
    EXPECT_EQ(QApplication::focusWidget(), box_->editor());
  }
}

// The value-changed events reach a reader only through a platform's bridge, which the offscreen
// platform lacks; the check under Xvfb listens for them.
TEST_F(NumberBoxAccessibilityTest, ValueInterfaceReportsValueRangeAndStep) {
  QAccessibleValueInterface* value = spinButton()->valueInterface();
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->currentValue().toDouble(), 0.0);
  EXPECT_EQ(value->minimumValue().toDouble(), 0.0);
  EXPECT_EQ(value->maximumValue().toDouble(), 50.0);
  EXPECT_EQ(value->minimumStepSize().toDouble(), 1.0);

  QAccessibleActionInterface* actions = spinButton()->actionInterface();
  ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::increaseAction()));
  actions->doAction(QAccessibleActionInterface::increaseAction());
  EXPECT_EQ(value->currentValue().toDouble(), 1.0);
  actions->doAction(QAccessibleActionInterface::decreaseAction());
  actions->doAction(QAccessibleActionInterface::decreaseAction());  // at Min: nothing moves
  EXPECT_EQ(value->currentValue().toDouble(), 0.0);
}

// Typing through the text interfaces is typing: filtered, and taken over only on Enter.
TEST_F(NumberBoxAccessibilityTest, TextIsEditableThroughTheTextInterfaces) {
  QAccessibleInterface* spin = spinButton();
  QAccessibleTextInterface* text = spin->textInterface();
  QAccessibleEditableTextInterface* editable = spin->editableTextInterface();
  ASSERT_NE(text, nullptr);
  ASSERT_NE(editable, nullptr);
  QSignalSpy changed(box_, &ui::TSpinBox::changed);
  box_->editor()->setFocus();
  editable->replaceText(0, 1, QStringLiteral("4x2"));
  EXPECT_EQ(text->text(0, text->characterCount()), "42");
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(spin->valueInterface()->currentValue().toDouble(), 0.0);
  editable->insertText(2, QStringLiteral("9"));
  editable->deleteText(0, 1);
  EXPECT_EQ(text->text(0, text->characterCount()), "29");
  text->setSelection(0, 0, 1);
  int start = -1;
  int end = -1;
  text->selection(0, &start, &end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 1);
  EXPECT_FALSE(text->characterRect(0).isEmpty());
  QTest::keyClick(box_->editor(), Qt::Key_Return);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(spin->valueInterface()->currentValue().toDouble(), 29.0);
}

// The interfaces go with the box; what is left never reaches into it.
TEST_F(NumberBoxAccessibilityTest, GoesWithItsBox) {
  QAccessibleInterface* panel = Interface(panel_);
  ASSERT_EQ(panel->childCount(), 2);
  ASSERT_EQ(spinButton()->childCount(), 2);
  box_->editor()->setFocus();
  delete box_;
  box_ = nullptr;
  ASSERT_EQ(panel->childCount(), 1);
  EXPECT_EQ(panel->child(0)->object(), caption_);
  EXPECT_TRUE(Interface(caption_)->relations(QAccessible::Labelled).isEmpty());
}

TEST(ContainerAccessibilityTest, ChildrenAreReadTopToBottomThenLeftToRight) {
  ui::TForm form;
  form.setCaption(QStringLiteral("Zensomat"));
  form.setClientSize(200, 200);
  auto* bottom = new ui::TLabel(QStringLiteral("unten"), &form);
  bottom->setGeometry(0, 150, 200, 20);
  auto* right = new ui::TLabel(QStringLiteral("rechts"), &form);
  right->setGeometry(100, 10, 100, 20);
  auto* left = new ui::TLabel(QStringLiteral("links"), &form);
  left->setGeometry(0, 10, 100, 20);
  QAccessibleInterface* window = Interface(&form);
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_EQ(window->text(QAccessible::Name), "Zensomat");
  ASSERT_EQ(window->childCount(), 3);
  EXPECT_EQ(window->child(0)->object(), left);
  EXPECT_EQ(window->child(1)->object(), right);
  EXPECT_EQ(window->child(2)->object(), bottom);
  EXPECT_EQ(window->indexOfChild(Interface(bottom)), 2);
}

TEST(LatchingButtonAccessibilityTest, IsARadioButtonCheckedWhileLatchedAndActsByClicking) {
  ui::TSpeedButton button(QStringLiteral("Info"));
  QSignalSpy clicked(&button, &QPushButton::clicked);
  QAccessibleInterface* radio = Interface(&button);
  EXPECT_EQ(radio->role(), QAccessible::RadioButton);
  EXPECT_EQ(radio->text(QAccessible::Name), "Info");
  EXPECT_TRUE(radio->state().checkable);
  EXPECT_FALSE(radio->state().checked);
  EXPECT_FALSE(radio->state().focusable);
  button.setStaysPressed(true);
  EXPECT_TRUE(radio->state().checked);
  button.setStaysPressed(false);
  // Every action clicks; what the click does is up to its handler, so nothing latches here.
  const QStringList actions = radio->actionInterface()->actionNames();
  EXPECT_EQ(actions, (QStringList{QAccessibleActionInterface::pressAction(),
                                  QAccessibleActionInterface::toggleAction()}));
  for (const QString& action : actions) radio->actionInterface()->doAction(action);
  EXPECT_EQ(clicked.count(), 2);
  EXPECT_FALSE(radio->state().checked);
}

// A result is told once per call, as the window's announcement: a notification, which readers
// speak when it is shown, wherever the focus is. Nothing drawn changes; a hidden source says
// nothing.
TEST(AnnounceTest, TellsOncePerCallAsANotificationOfTheWindow) {
  ui::TForm form;
  form.setCaption(QStringLiteral("Zensomat"));
  form.setClientSize(200, 100);
  auto* label = new ui::TLabel(QStringLiteral("Note 2"), &form);
  label->setGeometry(0, 10, 200, 20);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const QList<QWidget*> widgets = form.findChildren<QWidget*>();

  ui::Announcement* announcement = ui::AnnouncementOf(&form);
  EXPECT_EQ(ui::AnnouncementOf(&form), announcement);
  QSignalSpy told(announcement, &ui::Announcement::announced);
  const char* const texts[] = {"95% ist richtig. Note 2", "95% ist richtig. Note 2", "Note 3"};
  for (const char* text : texts) ui::Announce(label, QString::fromUtf8(text));
  ASSERT_EQ(told.count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(told.at(i).at(0).toString(), texts[i]);

  QAccessibleInterface* note = Interface(announcement);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->role(), QAccessible::Notification);
  EXPECT_EQ(note->text(QAccessible::Name), "Note 3");
  EXPECT_EQ(note->parent()->object(), &form);
  EXPECT_TRUE(note->rect().isEmpty());
  // No widget came with it, so nothing is drawn, laid out or reached by Tab.
  EXPECT_EQ(form.findChildren<QWidget*>(), widgets);

  label->hide();
  ui::Announce(label, QStringLiteral("Note 4"));
  ui::Announce(nullptr, QStringLiteral("Note 5"));
  EXPECT_EQ(told.count(), 3);
}

}  // namespace
