#include "ui/AlignedLayout.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>
#include <memory>

#include "ui/TForm.h"
#include "ui/TLayout.h"
#include "ui/TPanel.h"

namespace {

using ui::Align;
using ui::BottomAt;
using ui::PlacedAs;
using ui::Placement;
using ui::TopAt;

struct Container {
  Container() { new ui::AlignedLayout(&widget); }
  QWidget* add(const Placement& placement) {
    auto* child = new QWidget(&widget);
    ui::Place(&widget, child, placement);
    return child;
  }
  QWidget widget;
};

// Two rows of 10 stacked from the top, for the tests that take one of them away.
struct TwoRows : Container {
  QWidget* first = add(TopAt(0, 10));
  QWidget* second = add(TopAt(1, 10));
};

// --- In a real widget tree

TEST(AlignedLayout, PlacesOnShowAndAgainOnEveryResize) {
  Container c;
  QWidget* heading = c.add(TopAt(5, 23, {3, 5, 0, 5}));
  QWidget* grid = c.add(PlacedAs(Align::Client, {10, 11, 10, 8}, 0, 0));
  QWidget* button = c.add(BottomAt(398, 50, {10, 1, 10, 8}));
  c.widget.resize(424, 439);
  c.widget.show();
  EXPECT_EQ(heading->geometry(), QRect(3, 5, 421, 23));
  EXPECT_EQ(grid->geometry(), QRect(10, 44, 404, 328));
  EXPECT_EQ(button->geometry(), QRect(10, 381, 404, 50));

  c.widget.resize(300, 500);
  c.widget.layout()->activate();
  EXPECT_EQ(heading->geometry(), QRect(3, 5, 297, 23));
  EXPECT_EQ(grid->geometry(), QRect(10, 44, 280, 389));
  EXPECT_EQ(button->geometry(), QRect(10, 442, 280, 50));
}

TEST(AlignedLayout, RoundsEachFractionalEdge) {
  Container c;
  QWidget* box = c.add(TopAt(38, 32, {3.5, 5.5, 3.5, 5}));
  c.widget.resize(404, 84);
  c.widget.show();
  // 3.5 .. 400.5 becomes 4 .. 401; 5.5 .. 37.5 becomes 6 .. 38.
  EXPECT_EQ(box->geometry(), QRect(4, 6, 397, 32));
}

TEST(AlignedLayout, PlacesHiddenChildrenToo) {
  TwoRows c;
  c.first->hide();
  c.widget.resize(100, 100);
  c.widget.show();
  EXPECT_EQ(c.second->geometry(), QRect(0, 10, 100, 10));
  c.first->show();
  EXPECT_EQ(c.first->geometry(), QRect(0, 0, 100, 10));
}

TEST(AlignedLayout, ForgetsADeletedChild) {
  TwoRows c;
  auto* layout = static_cast<ui::AlignedLayout*>(c.widget.layout());
  delete c.first;
  ASSERT_EQ(layout->count(), 1);
  EXPECT_EQ(layout->itemAt(0)->widget(), c.second);
  c.widget.resize(100, 100);
  c.widget.show();
  EXPECT_EQ(c.second->geometry(), QRect(0, 0, 100, 10));
}

TEST(AlignedLayout, PlacementCanBeChanged) {
  Container c;
  QWidget* child = c.add(TopAt(0, 10));
  auto* layout = static_cast<ui::AlignedLayout*>(c.widget.layout());
  layout->setPlacement(child, BottomAt(0, 20));
  EXPECT_EQ(layout->placement(child).align, Align::Bottom);
  c.widget.resize(100, 100);
  c.widget.show();
  EXPECT_EQ(child->geometry(), QRect(0, 80, 100, 20));
}

TEST(AlignedLayout, PanelPlacesAgainstItsOuterEdges) {
  ui::TPanel panel;
  QWidget* label = new QWidget(&panel);
  ui::Place(&panel, label, TopAt(0, 23, {3, -3, 0, 0}));
  panel.resize(404, 48);
  panel.show();
  EXPECT_EQ(label->geometry(), QRect(3, -3, 401, 23));
}

// --- Sizes

TEST(AlignedLayout, MinimumSizeNeverHoldsAWindowOpen) {
  ui::TForm window;
  ui::Place(&window, new QWidget(&window), BottomAt(439, 85));
  ui::TForm page;
  auto* content = new ui::TLayout(&page, PlacedAs(Align::Client, {}, 0, 0));
  ui::Place(content, new QWidget(content), TopAt(5, 400));
  content->AttachTo(&window);
  EXPECT_EQ(window.alignedLayout()->minimumSize(), QSize(0, 0));
  EXPECT_EQ(window.alignedLayout()->sizeHint().height(), 485);

  window.setClientSize(424, 524);
  window.show();
  EXPECT_EQ(window.size(), QSize(424, 524));
  window.resize(100, 100);
  EXPECT_EQ(window.size(), QSize(100, 100));
  window.hide();
}

}  // namespace
