#pragma once

#include <QPointer>
#include <QWidget>

#include "ui/AlignedLayout.h"

namespace ui {

class TForm;

// A plain container that arranges its children with an AlignedLayout. A content layout is created
// with its page form as owner and first parent; AttachTo and Detach move it between containers
// without changing its owner, which deletes it at the end. (Qt's own setParent would leave it
// outside any AlignedLayout, so the widget's parent is changed only through these two.)
class TLayout : public QWidget {
  Q_OBJECT
 public:
  // `owner` owns the layout for its whole life and is its first parent; `placement` is how the
  // layout sits in any container it is shown in (a content layout uses Align::Client).
  TLayout(TForm* owner, const Placement& placement);
  // A layout inside another container, owned through Qt's parent as usual.
  TLayout(QWidget* parent, const Placement& placement);
  ~TLayout() override;

  AlignedLayout* alignedLayout() const;
  TForm* owner() const { return owner_; }

  // Removes the layout from its current container and adds it to `container` (which must have an
  // AlignedLayout) as the last child. Attaching to the container it is already in changes nothing.
  void AttachTo(QWidget* container);
  // Removes the layout from its current container, if any, leaving it a hidden top-level widget.
  void Detach();

  // The control that starts the layout's tab order, set by whoever sets that order. FirstTabStop
  // gives it while it can take the focus; otherwise, or without one, the first control after it
  // in the focus chain that can, and none if no control inside can.
  void setFirstTabStop(QWidget* control);
  QWidget* FirstTabStop() const;

 private:
  // Drops the accessible interfaces of the layout and everything in it, so that readers meet them
  // as new objects.
  void ForgetReaderCopies();

  TForm* owner_ = nullptr;
  Placement placement_;
  QPointer<QWidget> firstTabStop_;
};

}  // namespace ui
