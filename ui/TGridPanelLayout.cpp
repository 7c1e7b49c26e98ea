#include "ui/TGridPanelLayout.h"

#include <QResizeEvent>

namespace ui {

std::vector<QRect> GridColumns(QSize size, int columns) {
  std::vector<QRect> cells;
  if (columns <= 0) return cells;
  const auto edge = [&](int i) {
    const long long twice = 2LL * i * size.width() + columns;
    return static_cast<int>(twice / (2LL * columns));
  };
  for (int i = 0; i < columns; ++i) {
    cells.emplace_back(edge(i), 0, edge(i + 1) - edge(i), size.height());
  }
  return cells;
}

TGridPanelLayout::TGridPanelLayout(int columns, QWidget* parent)
    : QWidget(parent), columns_(columns) {
  setFocusPolicy(Qt::NoFocus);
}

void TGridPanelLayout::addCell(QWidget* widget) {
  Q_ASSERT(static_cast<int>(cells_.size()) < columns_);
  widget->setParent(this);
  cells_.emplace_back(widget);
  arrange();
  widget->show();
}

void TGridPanelLayout::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange();
}

void TGridPanelLayout::arrange() {
  const std::vector<QRect> cells = GridColumns(size(), columns_);
  for (std::size_t i = 0; i < cells_.size() && i < cells.size(); ++i) {
    if (cells_[i]) cells_[i]->setGeometry(cells[i]);
  }
}

}  // namespace ui
