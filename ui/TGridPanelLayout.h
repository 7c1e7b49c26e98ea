#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <vector>

namespace ui {

// Cells of one row of `columns` equal columns in a `size` area: column i spans
// round(i * width / columns) to round((i + 1) * width / columns), halves up, the full height.
std::vector<QRect> GridColumns(QSize size, int columns);

// One row of equal columns, each cell the full height; a cell's widget fills it.
class TGridPanelLayout : public QWidget {
  Q_OBJECT
 public:
  TGridPanelLayout(int columns, QWidget* parent = nullptr);
  // Puts `widget` (made a Qt child) into the next free column.
  void addCell(QWidget* widget);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void arrange();

  int columns_;
  std::vector<QPointer<QWidget>> cells_;
};

}  // namespace ui
