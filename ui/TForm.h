#pragma once

#include <QWidget>
#include <vector>

#include "ui/AlignedLayout.h"

namespace ui {

class TLayout;

// A form: a top-level window whose client area arranges its children with an AlignedLayout.
// Page forms are never shown; they own a content layout that another form may borrow.
class TForm : public QWidget {
  Q_OBJECT
 public:
  explicit TForm(QWidget* parent = nullptr);
  // Deletes the layouts this form owns, wherever they are shown, and gives back every layout it
  // has borrowed from another form, so that nothing is deleted twice.
  ~TForm() override;

  AlignedLayout* alignedLayout() const;

  void setCaption(const QString& caption);
  void setClientSize(int width, int height);

 signals:
  // The form's show event; sent once, when the form is first shown.
  void shown();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  friend class TLayout;
  void adopt(TLayout* layout);
  void release(TLayout* layout);
  // Detaches every layout inside `root` that another form owns.
  void giveBackBorrowed(QWidget* root);

  std::vector<TLayout*> ownedLayouts_;
  bool shownOnce_ = false;
};

}  // namespace ui
