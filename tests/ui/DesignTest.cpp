#include "ui/Design.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using ui::Design;
using ui::FontStyle;
using ui::PropertyOverride;

ui::Placement TopAt(qreal top) {
  return ui::TopAt(top, 33);
}

// Two panels whose order a view swaps, and a heading whose style a view sets.
Design TwoPanels() {
  Design design("TPage");
  design.addControl("Heading", {TopAt(5), FontStyle::Regular});
  design.addControl("First", {TopAt(86)});
  design.addControl("Second", {TopAt(41)});
  design.addView("Windows",
                 {PropertyOverride::Top("First", 41), PropertyOverride::Top("Second", 86),
                  PropertyOverride::Font("Heading", FontStyle::Bold)});
  design.addView("Tablet", {PropertyOverride::Top("First", 7)});
  return design;
}

struct LoadCase {
  const char* what;
  std::vector<std::string_view> deviceOrder;
  qreal firstTop;
  qreal secondTop;
  FontStyle headingStyle;
  const char* appliedView;
};

TEST(DesignTest, LoadsTheBaseThenTheFirstViewOfTheDeviceOrderThatExists) {
  const LoadCase cases[] = {
      // no view asked for, or none that exists: the base design alone
      {"no order", {}, 86, 41, FontStyle::Regular, ""},
      {"unknown view", {"Android"}, 86, 41, FontStyle::Regular, ""},
      // the first existing view wins, and only that one is applied
      {"desktop", {"Windows"}, 41, 86, FontStyle::Bold, "TPage_Windows"},
      {"skips missing", {"Android", "Windows"}, 41, 86, FontStyle::Bold, "TPage_Windows"},
      {"first wins", {"Tablet", "Windows"}, 7, 41, FontStyle::Regular, "TPage_Tablet"},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Design loaded = TwoPanels().Load(c.deviceOrder);
    EXPECT_EQ(loaded.control("First").placement.top, c.firstTop);
    EXPECT_EQ(loaded.control("Second").placement.top, c.secondTop);
    EXPECT_EQ(loaded.control("Heading").fontStyle, c.headingStyle);
    EXPECT_EQ(loaded.appliedView(), c.appliedView);
  }
}

TEST(DesignTest, AViewChangesOnlyThePropertiesItNames) {
  Design design("TPage");
  ui::ControlDesign panel{TopAt(86), FontStyle::Bold};
  panel.placement.margins = {10, 8, 10, 4};
  design.addControl("Panel", panel);
  design.addView("Windows", {PropertyOverride::Top("Panel", 41)});

  const ui::ControlDesign loaded = design.Load(ui::DesktopViewOrder()).control("Panel");
  EXPECT_EQ(loaded.placement.top, 41);
  EXPECT_EQ(loaded.placement.align, ui::Align::Top);
  EXPECT_EQ(loaded.placement.height, 33);
  EXPECT_EQ(loaded.placement.margins.left, 10);
  EXPECT_EQ(loaded.placement.margins.top, 8);
  EXPECT_EQ(loaded.placement.margins.bottom, 4);
  EXPECT_EQ(loaded.fontStyle, FontStyle::Bold);
}

TEST(DesignTest, AViewCannotAddControlsOrSetAValueOfTheWrongKind) {
  Design design("TPage");
  design.addControl("Panel", {TopAt(86)});
  design.addView("Windows", {PropertyOverride::Top("Missing", 1),
                             {"Panel", ui::Property::Top, FontStyle::Bold},
                             {"Panel", ui::Property::FontStyle, qreal{3}}});

  const Design loaded = design.Load(ui::DesktopViewOrder());
  EXPECT_FALSE(loaded.hasControl("Missing"));
  EXPECT_EQ(loaded.control("Panel").placement.top, 86);
  EXPECT_EQ(loaded.control("Panel").fontStyle, FontStyle::Regular);
  EXPECT_EQ(loaded.appliedView(), "TPage_Windows");
}

TEST(DesignTest, AnUnknownControlNameIsRefusedWithItsName) {
  const Design loaded = TwoPanels().Load(ui::DesktopViewOrder());
  // A typo must not place a control at a default spot without a word.
  for (const std::string_view name : {"Frist", "", "heading", "TPage_Windows"}) {
    SCOPED_TRACE(std::string(name));
    try {
      (void)loaded.control(name);
      ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& error) {
      EXPECT_EQ(std::string(error.what()), "TPage has no control named " + std::string(name));
    }
  }
  EXPECT_EQ(loaded.control("Heading").fontStyle, FontStyle::Bold);
}

TEST(DesignTest, ViewsAreStoredUnderTheFormClassAndTheViewName) {
  const Design design = TwoPanels();
  EXPECT_EQ(design.storedViewName("Windows"), "TPage_Windows");
  EXPECT_TRUE(design.hasView("Windows"));
  EXPECT_FALSE(design.hasView("TPage_Windows"));
  // The loaded design is final: its views are spent.
  EXPECT_FALSE(design.Load(ui::DesktopViewOrder()).hasView("Windows"));
}

}  // namespace
