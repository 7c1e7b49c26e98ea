#include "ui/TLayout.h"

#include <QAccessible>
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
  ForgetReaderCopies();
  Place(container, this, placement_);
  // Qt tells readers nothing of a new parent; a reader that keeps a list of the container's
  // children would take the layout for gone and not name it.
  QAccessibleEvent added(this, QAccessible::ObjectCreated);
  QAccessible::updateAccessibility(&added);
}

void TLayout::Detach() {
  QWidget* old = parentWidget();
  if (old == nullptr) return;
  // A box being edited commits when it loses the focus; let it do so while the tree is whole, but
  // out of sight, so that what the commit computes is not announced from a page that is going.
  hide();
  if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) {
    focused->clearFocus();
  }
  // Out of the container's list of children, for readers as for Qt.
  QAccessibleEvent removed(this, QAccessible::ObjectDestroyed);
  QAccessible::updateAccessibility(&removed);
  if (QLayout* layout = old->layout()) layout->removeWidget(this);
  // Without a parent the layout is a hidden top-level widget that nothing shows.
  setParent(nullptr);
}

void TLayout::ForgetReaderCopies() {
  if (!QAccessible::isActive()) return;
  // A screen reader keeps what it learnt of each object: a parent asked for while the layout had
  // none, states read while it was hidden. Qt tells it of neither change when the layout comes
  // back, so flat review then finds a window without the page. New objects are read afresh.
  QList<QObject*> objects = findChildren<QObject*>();
  objects.prepend(this);
  for (QObject* object : objects) {
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object)) {
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    }
  }
}

void TLayout::setFirstTabStop(QWidget* control) {
  firstTabStop_ = control;
}

QWidget* TLayout::FirstTabStop() const {
  // As Tab picks a control: one that takes the focus by Tab, shown and enabled; a number box by
  // the text field it hands the focus to.
  const auto takesFocus = [this](QWidget* widget) {
    return isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
           widget->focusProxy() == nullptr && widget->isVisibleTo(this) && widget->isEnabled();
  };
  QWidget* start = firstTabStop_ ? firstTabStop_.data() : const_cast<TLayout*>(this);
  while (start->focusProxy() != nullptr) start = start->focusProxy();
  if (start != this && takesFocus(start)) return start;
  for (QWidget* widget = start->nextInFocusChain(); widget != nullptr && widget != start;
       widget = widget->nextInFocusChain()) {
    if (takesFocus(widget)) return widget;
  }
  return nullptr;
}

}  // namespace ui
