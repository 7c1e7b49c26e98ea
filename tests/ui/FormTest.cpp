#include "ui/TForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "ui/TLabel.h"
#include "ui/TLayout.h"

namespace {

using ui::Align;
using ui::PlacedAs;
using ui::Placement;

const Placement kClient = PlacedAs(Align::Client, {}, 0, 0);

// A page: a form that is never shown, with one content layout and a control inside it.
class PageForm : public ui::TForm {
 public:
  PageForm() {
    Layout1 = new ui::TLayout(this, kClient);
    Label = new ui::TLabel(QStringLiteral("Seite"), Layout1);
    ui::Place(Layout1, Label, PlacedAs(Align::Top, {}, 0, 23));
  }
  ui::TLayout* Layout1;
  ui::TLabel* Label;
};

// The main window: a bar along the bottom, pages attached above it.
class MainForm : public ui::TForm {
 public:
  MainForm() {
    Bar = new QWidget(this);
    ui::Place(this, Bar, PlacedAs(Align::Bottom, {}, 439, 85));
    setClientSize(424, 524);
  }
  QWidget* Bar;
};

QWidget* LastChild(const ui::TForm& form) {
  const ui::AlignedLayout* layout = form.alignedLayout();
  return layout->count() == 0 ? nullptr : layout->itemAt(layout->count() - 1)->widget();
}

// --- Ownership: nothing deleted twice, whatever goes first (run under ASan)

TEST(FormOwnership, MainWindowDestroyedFirstGivesThePageBack) {
  auto page = std::make_unique<PageForm>();
  auto main = std::make_unique<MainForm>();
  page->Layout1->AttachTo(main.get());
  main->show();
  QPointer<ui::TLayout> layout = page->Layout1;
  QPointer<ui::TLabel> label = page->Label;

  main.reset();
  ASSERT_FALSE(layout.isNull());
  EXPECT_EQ(layout->parentWidget(), nullptr);
  EXPECT_FALSE(layout->isVisible());
  EXPECT_EQ(label->text(), QStringLiteral("Seite"));

  page.reset();
  EXPECT_TRUE(layout.isNull());
  EXPECT_TRUE(label.isNull());
}

TEST(FormOwnership, PageDestroyedFirstTakesItsLayoutAlong) {
  auto main = std::make_unique<MainForm>();
  auto page = std::make_unique<PageForm>();
  page->Layout1->AttachTo(main.get());
  main->show();
  QPointer<ui::TLayout> layout = page->Layout1;

  page.reset();
  EXPECT_TRUE(layout.isNull());
  EXPECT_EQ(main->alignedLayout()->count(), 1);
  EXPECT_EQ(LastChild(*main), main->Bar);
  main.reset();
}

TEST(FormOwnership, DetachedLayoutIsDeletedByItsOwner) {
  auto page = std::make_unique<PageForm>();
  QPointer<ui::TLayout> layout = page->Layout1;
  layout->Detach();
  page.reset();
  EXPECT_TRUE(layout.isNull());
}

TEST(FormOwnership, LayoutBorrowedInsideAnotherPagesLayoutSurvivesIt) {
  auto outer = std::make_unique<PageForm>();
  auto inner = std::make_unique<PageForm>();
  auto main = std::make_unique<MainForm>();
  outer->Layout1->AttachTo(main.get());
  inner->Layout1->AttachTo(outer->Layout1);
  QPointer<ui::TLayout> innerLayout = inner->Layout1;

  outer.reset();
  ASSERT_FALSE(innerLayout.isNull());
  EXPECT_EQ(innerLayout->parentWidget(), nullptr);
  main.reset();
  inner.reset();
  EXPECT_TRUE(innerLayout.isNull());
}

// --- AttachTo and Detach

TEST(AttachTo, FirstParentIsTheOwnerForm) {
  PageForm page;
  EXPECT_EQ(page.Layout1->parentWidget(), &page);
  EXPECT_EQ(page.Layout1->owner(), &page);
  EXPECT_EQ(LastChild(page), page.Layout1);
}

TEST(AttachTo, AttachesAsLastChildFillingTheRest) {
  PageForm first;
  PageForm second;
  MainForm main;
  first.Layout1->AttachTo(&main);
  EXPECT_EQ(first.alignedLayout()->count(), 0);
  EXPECT_EQ(LastChild(main), first.Layout1);
  second.Layout1->AttachTo(&main);
  EXPECT_EQ(LastChild(main), second.Layout1);
  EXPECT_EQ(main.alignedLayout()->count(), 3);

  main.show();
  EXPECT_TRUE(second.Layout1->isVisible());
  EXPECT_EQ(second.Layout1->geometry(), QRect(0, 0, 424, 439));
  EXPECT_EQ(main.Bar->geometry(), QRect(0, 439, 424, 85));
  EXPECT_EQ(second.Label->geometry(), QRect(0, 0, 424, 23));
  EXPECT_EQ(second.Layout1->owner(), &second);
  main.hide();
}

TEST(AttachTo, AttachedToAShownWindowIsPlacedAtOnce) {
  PageForm page;
  MainForm main;
  main.show();
  page.Layout1->AttachTo(&main);
  EXPECT_TRUE(page.Layout1->isVisible());
  EXPECT_EQ(page.Layout1->geometry(), QRect(0, 0, 424, 439));
  EXPECT_EQ(page.Label->geometry(), QRect(0, 0, 424, 23));
  main.resize(500, 600);
  EXPECT_EQ(page.Layout1->geometry(), QRect(0, 0, 500, 515));
  EXPECT_EQ(page.Label->geometry(), QRect(0, 0, 500, 23));
  main.hide();
}

TEST(AttachTo, SameParentChangesNothing) {
  PageForm first;
  PageForm second;
  MainForm main;
  first.Layout1->AttachTo(&main);
  second.Layout1->AttachTo(&main);
  first.Layout1->AttachTo(&main);
  ASSERT_EQ(main.alignedLayout()->count(), 3);
  EXPECT_EQ(main.alignedLayout()->itemAt(1)->widget(), first.Layout1);
  EXPECT_EQ(LastChild(main), second.Layout1);
}

TEST(Detach, OnlyRemoves) {
  PageForm page;
  MainForm main;
  page.Layout1->AttachTo(&main);
  main.show();
  ASSERT_TRUE(page.Layout1->isVisible());

  page.Layout1->Detach();
  EXPECT_EQ(page.Layout1->parentWidget(), nullptr);
  EXPECT_FALSE(page.Layout1->isVisible());
  EXPECT_EQ(main.alignedLayout()->count(), 1);
  page.Layout1->Detach();
  EXPECT_EQ(page.Layout1->parentWidget(), nullptr);

  // The page never becomes its own window, and it comes back with its controls.
  page.Layout1->AttachTo(&main);
  EXPECT_TRUE(page.Layout1->isVisible());
  EXPECT_EQ(page.Label->text(), QStringLiteral("Seite"));
  main.hide();
}

TEST(Detach, LosesItsOwnerFormAsParentToo) {
  PageForm page;
  page.Layout1->Detach();
  EXPECT_EQ(page.Layout1->parentWidget(), nullptr);
  EXPECT_EQ(page.alignedLayout()->count(), 0);
}

// --- Show event

TEST(Form, ShownFiresOnceAtTheFirstShow) {
  MainForm main;
  QSignalSpy shown(&main, &ui::TForm::shown);
  EXPECT_EQ(shown.count(), 0);
  main.show();
  EXPECT_EQ(shown.count(), 1);
  main.hide();
  EXPECT_EQ(shown.count(), 1);
  main.show();
  EXPECT_EQ(shown.count(), 1);
  main.hide();
}

TEST(Form, ActivationFocusesNoControl) {
  ui::TForm form;
  auto* edit = new QLineEdit;
  ui::Place(&form, edit, {ui::Align::Top, {}, 0, 20, 0, 0});
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_EQ(QApplication::focusWidget(), &form);
  QTest::keyClick(&form, Qt::Key_Tab);  // the keyboard still reaches the first control
  EXPECT_EQ(QApplication::focusWidget(), edit);
}

TEST(Form, ClientSizeAndCaption) {
  MainForm main;
  main.setCaption(QStringLiteral("Zensomat"));
  EXPECT_EQ(main.windowTitle(), QStringLiteral("Zensomat"));
  main.show();
  EXPECT_EQ(main.size(), QSize(424, 524));
  main.hide();
}

}  // namespace
