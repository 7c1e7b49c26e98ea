#include "ui/TLayout.h"

#include <QApplication>

#include "ui/TForm.h"

namespace ui {

TLayout::TLayout(TForm* owner, const Placement& placement)
    : QWidget(owner), owner_(owner), placement_(placement) {
  new AlignedLayout(this);
  owner_->adopt(this);
  Place(owner_, this, placement_);
}

TLayout::TLayout(QWidget* parent, const Placement& placement)
    : QWidget(parent), placement_(placement) {
  new AlignedLayout(this);
  if (parent != nullptr && qobject_cast<AlignedLayout*>(parent->layout()) != nullptr) {
    Place(parent, this, placement_);
  }
}

TLayout::~TLayout() {
  if (owner_ != nullptr) owner_->release(this);
}

AlignedLayout* TLayout::alignedLayout() const {
  return static_cast<AlignedLayout*>(layout());
}

void TLayout::AttachTo(QWidget* container) {
  Q_ASSERT(container != nullptr);
  if (container == parentWidget()) return;
  Detach();
  Place(container, this, placement_);
}

void TLayout::Detach() {
  QWidget* old = parentWidget();
  if (old == nullptr) return;
  // A box being edited commits when it loses the focus; let it do so while the tree is whole.
  if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) {
    focused->clearFocus();
  }
  if (QLayout* layout = old->layout()) layout->removeWidget(this);
  // Without a parent the layout is a hidden top-level widget that nothing shows.
  setParent(nullptr);
}

}  // namespace ui
