#include "model/PageTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

// Each page's tab order names each of its controls once, and only controls it has: both editions
// build their keyboard order from it, and a name they cannot find stops the program.
TEST(PageTable, TabOrderNamesEachControlOnce) {
  for (const model::PageRow& page : model::Pages()) {
    SCOPED_TRACE(std::string(page.id));
    std::set<std::string_view> controls;
    for (const model::BoxRow& box : page.boxes) controls.insert(box.id);
    if (!page.button.empty()) controls.insert("button");
    if (!page.columns.empty()) controls.insert("grid");
    const std::set<std::string_view> ordered(page.tabOrder.begin(), page.tabOrder.end());
    EXPECT_EQ(ordered.size(), page.tabOrder.size()) << "a control twice";
    EXPECT_EQ(ordered, controls);
  }
}

TEST(PageTable, OnePageStartsAndIdsAreUnique) {
  const auto pages = model::Pages();
  EXPECT_EQ(std::count_if(pages.begin(), pages.end(), [](const auto& p) { return p.start; }), 1);
  std::set<std::string_view> ids;
  for (const model::PageRow& page : pages) {
    EXPECT_TRUE(ids.insert(page.id).second) << page.id;
    for (const model::BoxRow& box : page.boxes) EXPECT_TRUE(ids.insert(box.id).second) << box.id;
  }
}

// A page that computes on its button has one; a page without one computes on change or never.
TEST(PageTable, ButtonMatchesWhenItComputes) {
  for (const model::PageRow& page : model::Pages()) {
    const bool button = page.computes == model::Computes::Button ||
                        page.computes == model::Computes::ButtonOrChange;
    EXPECT_EQ(button, !page.button.empty()) << page.id;
  }
}

TEST(PageTable, CaptionNameDropsOnlyTheDrawnBlank) {
  EXPECT_EQ(model::CaptionName(" Maximale Punktzahl in Test"), "Maximale Punktzahl in Test");
  EXPECT_EQ(model::CaptionName("Wie viele einsen gibt es"), "Wie viele einsen gibt es");
  EXPECT_EQ(model::CaptionName("  zwei"), " zwei");
}

struct InfoCase {
  const char* line;
  const char* filled;
};

class InfoLineTest : public testing::TestWithParam<InfoCase> {};

// Settings come from whoever configures the build: what they hold is text, never a field name.
TEST_P(InfoLineTest, FillsEachFieldOnce) {
  const model::InfoSettings settings{"Ada {town}", "2026", "7b", "Schule", "Ort", "https://x.de"};
  EXPECT_EQ(model::InfoLine(GetParam().line, settings), GetParam().filled);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, InfoLineTest,
    testing::Values(InfoCase{"Entwickelt von {author}", "Entwickelt von Ada {town}"},
                    InfoCase{"({year}, {class}, {school}, {town})", "(2026, 7b, Schule, Ort)"},
                    InfoCase{"{website}", "https://x.de"}, InfoCase{"", ""},
                    InfoCase{"{nichts} {", "{nichts} {"}));

}  // namespace
