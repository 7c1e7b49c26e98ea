#pragma once

#include <QClipboard>
#include <QWidget>

#include "model/NumberBoxModel.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace ui {

enum class KeyboardType { NumberPad, NumbersAndPunctuation };

// A number box: minus button, line edit with centred text, plus button. The widget only forwards
// keys, focus changes, clicks and the wheel to its NumberBoxModel.
class TSpinBox : public QWidget {
  Q_OBJECT
 public:
  explicit TSpinBox(QWidget* parent = nullptr);
  ~TSpinBox() override;

  void setMin(double min);
  void setMax(double max);
  void setIncrement(double increment);
  void setDecimalDigits(int digits);
  void setValueType(model::ValueType type);
  void setKeyboardType(KeyboardType type);  // an input-method hint
  // The caption a screen reader announces, for the box and its line edit.
  void setAccessibleName(const QString& name);
  // `caption` names the box: its text is the accessible name and it labels the box for a reader.
  void setCaption(QLabel* caption);

  double Value() const;
  double Min() const;
  double Max() const;
  double Increment() const;
  QString text() const;  // what the box shows

  QLineEdit* editor() const;
  QToolButton* minusButton() const;
  QToolButton* plusButton() const;

 signals:
  // OnChange: at a commit after an edit (a new box counts as edited) and after a step that changes
  // the value by more than half a unit of the last decimal shown.
  void changed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // Pastes the clipboard's text, or the selection's, as much of it as the box can use.
  void paste(QClipboard::Mode mode);
  // The paste routes of the line edit, taken over; true where the event needs no more handling.
  bool pasteFiltered(QEvent* event);
  void commit();
  void step(int direction);
  void showModelText();
  // After a commit or a step: shows the value, tells assistive technology when it moved from
  // `before`, and reports the change when the model says to.
  void settle(double before, bool notify);

  model::NumberBoxModel model_;
  QLineEdit* editor_;
  QToolButton* minus_;
  QToolButton* plus_;
  int wheelDelta_ = 0;
};

}  // namespace ui
