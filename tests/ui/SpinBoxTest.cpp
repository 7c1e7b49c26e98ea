#include "ui/TSpinBox.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <string>
#include <vector>

#include "rules/Numbers.h"
#include "tests/Notation.h"
#include "tests/ResidentMemory.h"

namespace {

using model::ValueType;
using testing_support::ResidentBytes;
using ui::TSpinBox;

using Separators = rules::testing::SeparatorGuard;

// A window with two boxes and a push button that takes the focus on a click.
class SpinBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* column = new QVBoxLayout(&window_);
    // First in the focus chain, so the window starts with the focus on the button.
    button_ = new QPushButton(QStringLiteral("Berechnen"), &window_);
    button_->setFocusPolicy(Qt::StrongFocus);
    box_ = new TSpinBox(&window_);
    other_ = new TSpinBox(&window_);
    column->addWidget(box_);
    column->addWidget(other_);
    column->addWidget(button_);
    window_.resize(300, 200);
    spy_ = std::make_unique<QSignalSpy>(box_, &TSpinBox::changed);
    otherSpy_ = std::make_unique<QSignalSpy>(other_, &TSpinBox::changed);
    window_.show();
    QApplication::setActiveWindow(&window_);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    ASSERT_TRUE(button_->hasFocus());
  }

  QLineEdit* editor() const { return box_->editor(); }
  void clickInto(TSpinBox* box) {
    QTest::mouseClick(box->editor(), Qt::LeftButton);
    ASSERT_TRUE(box->editor()->hasFocus());
  }
  void clickButton() { QTest::mouseClick(button_, Qt::LeftButton); }
  void type(const char* keys) { QTest::keyClicks(editor(), QString::fromLatin1(keys)); }
  // Ctrl+A, then the keys: the typed text replaces what the box shows.
  void retype(const char* keys) {
    QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
    type(keys);
  }
  void key(Qt::Key k) { QTest::keyClick(editor(), k); }
  void wheel(int notches) { wheelBy(120 * notches); }
  // An angle in eighths of a degree; a notch is 120, a touchpad sends less.
  void wheelBy(int angle) {
    const QPointF at = editor()->rect().center();
    QWheelEvent event(at, editor()->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // As from the window system: only such wheel events travel on to the parent.
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(editor(), &event);
  }
  std::string shown() const { return box_->text().toStdString(); }

  Separators german_{u',', u'.'};
  QWidget window_;
  TSpinBox* box_ = nullptr;
  TSpinBox* other_ = nullptr;
  QPushButton* button_ = nullptr;
  std::unique_ptr<QSignalSpy> spy_;
  std::unique_ptr<QSignalSpy> otherSpy_;
};

TEST_F(SpinBoxTest, StartsAtZeroWithTheDefaults) {
  EXPECT_EQ(shown(), "0");
  EXPECT_EQ(box_->Value(), 0);
  EXPECT_EQ(editor()->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
  EXPECT_EQ(box_->focusProxy(), editor());
  EXPECT_EQ(box_->minusButton()->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(box_->plusButton()->focusPolicy(), Qt::NoFocus);
  // settings never notify
  box_->setMax(10000);
  box_->setValueType(ValueType::Float);
  box_->setKeyboardType(ui::KeyboardType::NumbersAndPunctuation);
  box_->setIncrement(2);
  EXPECT_EQ(shown(), "0");
  EXPECT_EQ(spy_->count(), 0);
}

TEST_F(SpinBoxTest, FirstFocusOutNotifiesOnce) {
  clickInto(box_);
  EXPECT_EQ(spy_->count(), 0);
  clickButton();
  EXPECT_TRUE(button_->hasFocus());
  EXPECT_EQ(spy_->count(), 1);
  EXPECT_EQ(shown(), "0");
  clickInto(box_);
  EXPECT_EQ(spy_->count(), 1);
  clickInto(other_);  // nothing typed since the last notification
  EXPECT_EQ(spy_->count(), 1);
  EXPECT_EQ(otherSpy_->count(), 0);
  QTest::keyClick(other_->editor(), Qt::Key_Tab);  // leaving a new box notifies
  EXPECT_EQ(otherSpy_->count(), 1);
  EXPECT_FALSE(other_->editor()->hasFocus());
}

TEST_F(SpinBoxTest, TypedValueCountsOnlyOnceCommitted) {
  clickInto(box_);
  retype("5");
  EXPECT_EQ(spy_->count(), 0);
  type("0");
  EXPECT_EQ(spy_->count(), 0);
  EXPECT_EQ(shown(), "50");
  EXPECT_EQ(box_->Value(), 0);
  key(Qt::Key_Return);
  EXPECT_EQ(spy_->count(), 1);
  EXPECT_EQ(box_->Value(), 50);
  key(Qt::Key_Enter);
  EXPECT_EQ(spy_->count(), 1);
  clickButton();
  EXPECT_EQ(spy_->count(), 1);
}

TEST_F(SpinBoxTest, CommitsBeforeTheButtonsClickIsHandled) {
  std::vector<std::string> order;
  double seen = -1;
  QObject::connect(box_, &TSpinBox::changed, [&] { order.push_back("changed"); });
  QObject::connect(button_, &QPushButton::clicked, [&] {
    order.push_back("clicked");
    seen = box_->Value();
  });
  clickInto(box_);
  retype("150");
  EXPECT_EQ(spy_->count(), 0);
  clickButton();
  EXPECT_EQ(spy_->count(), 1);
  EXPECT_EQ(order, (std::vector<std::string>{"changed", "clicked"}));
  EXPECT_EQ(seen, 100);
  EXPECT_EQ(shown(), "100");
}

TEST_F(SpinBoxTest, EscapeDropsTheEdit) {
  clickInto(box_);
  retype("42");
  key(Qt::Key_Return);
  EXPECT_EQ(spy_->count(), 1);
  type("7");
  key(Qt::Key_Escape);
  EXPECT_EQ(spy_->count(), 1);
  EXPECT_EQ(shown(), "42");
  EXPECT_EQ(box_->Value(), 42);
  clickButton();
  EXPECT_EQ(spy_->count(), 1);
  EXPECT_EQ(box_->Value(), 42);
}

TEST_F(SpinBoxTest, UnreadableTextRestoresTheValue) {
  clickInto(box_);
  retype("+-");
  EXPECT_EQ(shown(), "+-");
  key(Qt::Key_Return);
  EXPECT_EQ(spy_->count(), 1);
  EXPECT_EQ(shown(), "0");
  editor()->selectAll();
  key(Qt::Key_Delete);
  EXPECT_EQ(shown(), "");
  clickButton();  // empty stands for Min
  EXPECT_EQ(spy_->count(), 2);
  EXPECT_EQ(shown(), "0");
}

TEST_F(SpinBoxTest, MinusAtZeroSendsNothing) {
  QTest::mouseClick(box_->minusButton(), Qt::LeftButton);
  EXPECT_EQ(spy_->count(), 0);
  EXPECT_EQ(shown(), "0");
  EXPECT_TRUE(editor()->hasFocus());  // the click moved the focus into the box
  // The silent step left the new box edited, so leaving it notifies.
  clickButton();
  EXPECT_EQ(spy_->count(), 1);
  QTest::mouseClick(box_->plusButton(), Qt::LeftButton);
  EXPECT_EQ(spy_->count(), 2);
  EXPECT_EQ(shown(), "1");
  EXPECT_EQ(box_->Value(), 1);
  QTest::mouseClick(box_->minusButton(), Qt::LeftButton);
  EXPECT_EQ(spy_->count(), 3);
  QTest::mouseClick(box_->minusButton(), Qt::LeftButton);
  EXPECT_EQ(spy_->count(), 3);
  clickButton();
  EXPECT_EQ(spy_->count(), 3);
}

TEST_F(SpinBoxTest, StepTakesOverTheTypedText) {
  clickInto(box_);
  retype("99");
  key(Qt::Key_Up);
  EXPECT_EQ(spy_->count(), 1);
  EXPECT_EQ(shown(), "100");
  key(Qt::Key_Up);  // at the bound
  EXPECT_EQ(spy_->count(), 1);
  key(Qt::Key_Down);
  EXPECT_EQ(spy_->count(), 2);
  EXPECT_EQ(box_->Value(), 99);
  clickButton();  // the step's notification cleared the edit
  EXPECT_EQ(spy_->count(), 2);
}

TEST_F(SpinBoxTest, StepButtonCommitsTheBoxBeingEdited) {
  clickInto(other_);
  QTest::keyClick(other_->editor(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(other_->editor(), QStringLiteral("7"));
  QTest::mouseClick(box_->plusButton(), Qt::LeftButton);
  EXPECT_EQ(otherSpy_->count(), 1);
  EXPECT_EQ(other_->Value(), 7);
  EXPECT_EQ(spy_->count(), 1);
  EXPECT_TRUE(editor()->hasFocus());
}

TEST_F(SpinBoxTest, WheelOverTheBoxSteps) {
  wheel(+1);
  EXPECT_EQ(spy_->count(), 1);
  EXPECT_EQ(shown(), "1");
  wheel(+2);
  EXPECT_EQ(spy_->count(), 3);
  EXPECT_EQ(shown(), "3");
  wheel(-3);
  EXPECT_EQ(spy_->count(), 6);
  wheel(-1);
  EXPECT_EQ(spy_->count(), 6);
  EXPECT_EQ(shown(), "0");
  EXPECT_TRUE(button_->hasFocus());  // the wheel moves no focus
}

TEST_F(SpinBoxTest, WheelStepsOncePerNotchsWorth) {
  wheelBy(60);
  EXPECT_EQ(spy_->count(), 0);
  wheelBy(40);
  EXPECT_EQ(spy_->count(), 0);
  wheelBy(20);
  EXPECT_EQ(spy_->count(), 1);
  EXPECT_EQ(shown(), "1");
  wheelBy(-100);
  EXPECT_EQ(spy_->count(), 1);
  wheelBy(-100);
  EXPECT_EQ(spy_->count(), 2);  // -200 in all: one notch down, 80 left over
  EXPECT_EQ(shown(), "0");
}

// Losing the focus commits, except to a context menu or to another application.
struct FocusOutCase {
  Qt::FocusReason reason;
  bool commits;
};

class SpinBoxFocusOut : public SpinBoxTest, public ::testing::WithParamInterface<FocusOutCase> {};

TEST_P(SpinBoxFocusOut, CommitsByReason) {
  clickInto(box_);
  retype("7");
  QFocusEvent focusOut(QEvent::FocusOut, GetParam().reason);
  QApplication::sendEvent(editor(), &focusOut);
  EXPECT_EQ(spy_->count(), GetParam().commits ? 1 : 0);
  EXPECT_EQ(box_->Value(), GetParam().commits ? 7 : 0);
  EXPECT_EQ(shown(), "7");
}

INSTANTIATE_TEST_SUITE_P(Reasons, SpinBoxFocusOut,
                         ::testing::Values(FocusOutCase{Qt::TabFocusReason, true},
                                           FocusOutCase{Qt::BacktabFocusReason, true},
                                           FocusOutCase{Qt::MouseFocusReason, true},
                                           FocusOutCase{Qt::OtherFocusReason, true},
                                           FocusOutCase{Qt::PopupFocusReason, false},
                                           FocusOutCase{Qt::ActiveWindowFocusReason, false}));

TEST_F(SpinBoxTest, FloatBoxKeepsTwoDecimals) {
  box_->setMax(10000);
  box_->setValueType(ValueType::Float);
  EXPECT_EQ(shown(), "0");
  clickInto(box_);
  retype("47,99");
  clickButton();
  EXPECT_EQ(spy_->count(), 1);
  EXPECT_DOUBLE_EQ(box_->Value(), 47.99);
  EXPECT_EQ(shown(), "47,99");
  QTest::mouseClick(box_->plusButton(), Qt::LeftButton);
  EXPECT_EQ(shown(), "48,99");
  EXPECT_EQ(spy_->count(), 2);
}

TEST_F(SpinBoxTest, TypingIgnoresOtherCharacters) {
  clickInto(box_);
  retype("a1 b,2.x");
  EXPECT_EQ(shown(), "1,2.");  // an integer box takes separators too, to round what they mean
  EXPECT_EQ(spy_->count(), 0);
  box_->setValueType(ValueType::Float);
  editor()->clear();
  type("a1 b,2.x");
  EXPECT_EQ(shown(), "1,2.");
}

TEST_F(SpinBoxTest, PasteKeepsOnlyAcceptedCharacters) {
  clickInto(box_);
  editor()->clear();
  // Emoji, a lone surrogate, control characters, letters.
  QApplication::clipboard()->setText(
      QString::fromUtf16(u"4\U0001F60A\xd800\t\r\n\x1b"
                         u"2x,5"));
  QTest::keyClick(editor(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(shown(), "42,5");
  EXPECT_EQ(spy_->count(), 0);
  key(Qt::Key_Return);
  EXPECT_EQ(box_->Value(), 42);  // ties to even
  EXPECT_EQ(spy_->count(), 1);
}

// A megabyte of characters the box rejects, with one digit at the end. How the time grows with the
// paste is bench/ui's PasteBench to measure; here a filter that went quadratic would run for hours
// and meet the suite's timeout.
TEST_F(SpinBoxTest, PastedMegabyteKeepsTheDigitsOnly) {
  clickInto(box_);
  editor()->clear();
  QString junk;
  junk.reserve(1 << 20);
  while (junk.size() < (1 << 20)) junk += QString::fromUtf16(u"\U0001F60A\x01 x");
  junk += QStringLiteral("7");
  editor()->insert(junk);
  EXPECT_EQ(shown(), "7");  // the digit at the very end survives
  const std::string digits(40000, '9');
  editor()->insert(QString::fromStdString(digits));
  EXPECT_EQ(box_->text().size(), 32767);
  EXPECT_EQ(spy_->count(), 0);
  key(Qt::Key_Return);
  EXPECT_EQ(box_->Value(), 100);
  EXPECT_EQ(shown(), "100");
}

// Ten megabytes on the clipboard, pasted by each route the line edit has: the box takes what it
// can use, and neither the text nor the undo history keeps the rest.
TEST_F(SpinBoxTest, PastedTenMegabytesLeaveNoMemoryBehind) {
  QString digits(10 << 20, QLatin1Char('7'));
  digits.replace(0, 3, QStringLiteral("x1,"));  // a rejected character first, and a separator
  QApplication::clipboard()->setText(digits);
  digits.clear();
  clickInto(box_);
  editor()->clear();
  const long before = ResidentBytes();
  QTest::keyClick(editor(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box_->text().size(), 32767);
  EXPECT_TRUE(box_->text().startsWith(QStringLiteral("1,77")));
  EXPECT_EQ(spy_->count(), 0);
  // And by Shift+Insert, over the whole text.
  editor()->selectAll();
  QTest::keyClick(editor(), Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(box_->text().size(), 32767);
  key(Qt::Key_Return);
  EXPECT_EQ(box_->Value(), 2);  // 1,77... rounded to a whole number
  EXPECT_EQ(spy_->count(), 1);
  if (before > 0) {
    EXPECT_LT(ResidentBytes() - before, 8L << 20);
  }
  QApplication::clipboard()->clear();
}

// A drop goes to the line edit as usual, with its text cut first.
TEST_F(SpinBoxTest, DroppedTextIsCutLikeAPaste) {
  editor()->clear();
  QMimeData data;
  data.setText(QStringLiteral("a4") + QString(100000, QLatin1Char('2')));
  const QPointF at = editor()->rect().center();
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(editor(), &enter);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(editor(), &drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_EQ(box_->text().size(), 32767);
  EXPECT_TRUE(box_->text().startsWith(QStringLiteral("422")));
}

TEST_F(SpinBoxTest, CarriesItsAccessibleName) {
  box_->setAccessibleName(QStringLiteral("Maximale Punktzahl in Test"));
  EXPECT_EQ(box_->accessibleName(), "Maximale Punktzahl in Test");
  EXPECT_EQ(editor()->accessibleName(), "Maximale Punktzahl in Test");
  QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(editor());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(QAccessible::Name), "Maximale Punktzahl in Test");
}

}  // namespace
