#pragma once

#include <QWidget>
#include <vector>

namespace ui {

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
  int columns_;
  std::vector<QWidget*> cells_;
};

}  // namespace ui
