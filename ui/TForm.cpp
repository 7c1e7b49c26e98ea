#include "ui/TForm.h"

#include <QShowEvent>
#include <algorithm>

#include "ui/TLayout.h"

namespace ui {

TForm::TForm(QWidget* parent) : QWidget(parent) {
  new AlignedLayout(this);
}

TForm::~TForm() {
  // Borrowed layouts go back to their owners first, so that Qt's deletion of this form's children
  // never reaches them; then the owned ones go, wherever they are shown. Each owned layout
  // unregisters itself when deleted, nested ones included.
  giveBackBorrowed(this);
  while (!ownedLayouts_.empty()) {
    TLayout* layout = ownedLayouts_.back();
    giveBackBorrowed(layout);
    delete layout;
  }
}

AlignedLayout* TForm::alignedLayout() const {
  return static_cast<AlignedLayout*>(layout());
}

void TForm::setCaption(const QString& caption) {
  setWindowTitle(caption);
  setAccessibleName(caption);
}

void TForm::setClientSize(int width, int height) {
  resize(width, height);
}

void TForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shownOnce_) return;
  shownOnce_ = true;
  // Nothing is focused until the user chooses: without this, activating the window would focus
  // its first control, and the click that activates it would then commit that control.
  if (isWindow() && focusWidget() == nullptr) setFocus(Qt::OtherFocusReason);
  emit shown();
}

void TForm::adopt(TLayout* layout) {
  ownedLayouts_.push_back(layout);
}

void TForm::release(TLayout* layout) {
  std::erase(ownedLayouts_, layout);
}

void TForm::giveBackBorrowed(QWidget* root) {
  for (TLayout* layout : root->findChildren<TLayout*>()) {
    if (layout->owner() != nullptr && layout->owner() != this) layout->Detach();
  }
}

}  // namespace ui
