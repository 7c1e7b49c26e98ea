#include "ui/TGridPanelLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ColumnsCase {
  int width;
  std::vector<int> edges;  // left edges of the columns, then the right edge of the last
};

class GridColumns : public testing::TestWithParam<ColumnsCase> {};

TEST_P(GridColumns, EqualColumnsTheFullHeight) {
  const ColumnsCase& c = GetParam();
  const std::vector<QRect> cells = ui::GridColumns(QSize(c.width, 85), 4);
  ASSERT_EQ(cells.size(), 4u);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(cells[i], QRect(c.edges[i], 0, c.edges[i + 1] - c.edges[i], 85)) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Menu, GridColumns,
                         testing::Values(ColumnsCase{424, {0, 106, 212, 318, 424}},
                                         ColumnsCase{425, {0, 106, 213, 319, 425}},  // 212.5 up
                                         ColumnsCase{423, {0, 106, 212, 317, 423}},
                                         ColumnsCase{3, {0, 1, 2, 2, 3}}));

TEST(GridPanelLayout, CellsFollowEveryResize) {
  QWidget window;
  auto* bar = new ui::TGridPanelLayout(4, &window);
  std::vector<QWidget*> cells;
  for (int i = 0; i < 4; ++i) {
    cells.push_back(new QWidget);
    bar->addCell(cells.back());
    EXPECT_EQ(cells.back()->parentWidget(), bar);
  }
  bar->setGeometry(0, 439, 424, 85);
  window.resize(424, 524);
  window.show();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(cells[i]->geometry(), QRect(106 * i, 0, 106, 85)) << i;
  EXPECT_EQ(bar->focusPolicy(), Qt::NoFocus);

  bar->resize(425, 90);
  const int edges[] = {0, 106, 213, 319, 425};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(cells[i]->geometry(), QRect(edges[i], 0, edges[i + 1] - edges[i], 90)) << i;
  }
}

}  // namespace
