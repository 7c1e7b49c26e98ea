#pragma once

#include <QWidget>

#include "ui/AlignedLayout.h"

namespace ui {

class TForm;

// A plain container that arranges its children with an AlignedLayout. A content layout is created
// with its page form as owner and first parent; SetParent moves it between containers without
// changing its owner, which deletes it at the end.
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

  // Removes the layout from its current container, then, unless `newParent` is null, adds it to
  // `newParent` (which must have an AlignedLayout) as the last child. Setting the parent the
  // layout already has changes nothing.
  void SetParent(QWidget* newParent);

 private:
  TForm* owner_ = nullptr;
  Placement placement_;
};

}  // namespace ui
