#pragma once

#include <QLayout>
#include <vector>

#include "ui/Align.h"

namespace ui {

// Places the container's widgets by ArrangeAligned, on every resize. Items are kept in the order
// they were added, which is the creation order that breaks ties.
class AlignedLayout : public QLayout {
  Q_OBJECT
 public:
  explicit AlignedLayout(QWidget* parent = nullptr);
  ~AlignedLayout() override;

  // Appends `widget` as the last child with `placement`; the widget must already be a Qt child of
  // the layout's widget (use ui::Place).
  void addWidget(QWidget* widget, const Placement& placement);
  void setPlacement(QWidget* widget, const Placement& placement);
  Placement placement(const QWidget* widget) const;

  // QLayout
  void addItem(QLayoutItem* item) override;  // Align::None
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  int count() const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;
  Qt::Orientations expandingDirections() const override;

 private:
  // Takes the margins off `rect` and either places every child in it or, with `apply` false,
  // measures the size that the children ask for.
  QSize doLayout(const QRect& rect, bool apply) const;

  struct Entry {
    QLayoutItem* item;
    Placement placement;
  };
  std::vector<Entry> entries_;
};

// Makes `child` a Qt child and the last aligned child of `container`, whose layout must be an
// AlignedLayout, and shows it.
void Place(QWidget* container, QWidget* child, const Placement& placement);

}  // namespace ui
