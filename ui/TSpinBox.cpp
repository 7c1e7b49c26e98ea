#include "ui/TSpinBox.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolButton>
#include <QValidator>
#include <QWheelEvent>
#include <algorithm>
#include <limits>

#include "model/PageTable.h"
#include "ui/QtText.h"

namespace ui {

namespace {

// Lets only the box's accepted characters into the line edit, whatever way they come: typed,
// pasted, dropped. Rejected characters are dropped rather than the whole change refused.
class NumberBoxValidator : public QValidator {
 public:
  NumberBoxValidator(const model::NumberBoxModel& model, QObject* parent)
      : QValidator(parent), model_(model) {}

  State validate(QString& input, int& position) const override {
    const std::u16string typed = ToU16(input);
    const std::u16string kept = model_.filter(typed);
    if (kept.size() != typed.size()) {
      // The cursor stays behind the same accepted characters.
      int before = 0;
      const auto end =
          std::min<std::size_t>(static_cast<std::size_t>(std::max(position, 0)), typed.size());
      for (std::size_t i = 0; i < end && static_cast<std::size_t>(before) < kept.size(); ++i) {
        if (model_.accepts(typed[i])) ++before;
      }
      input = ToQString(kept);
      position = before;
    }
    return Acceptable;
  }

 private:
  const model::NumberBoxModel& model_;
};

constexpr int kWheelNotch = 120;  // QWheelEvent's angle delta of one notch

}  // namespace

TSpinBox::TSpinBox(QWidget* parent)
    : QWidget(parent),
      editor_(new QLineEdit(this)),
      minus_(new QToolButton(this)),
      plus_(new QToolButton(this)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(minus_);
  row->addWidget(editor_, 1);
  row->addWidget(plus_);

  minus_->setText(QStringLiteral("-"));
  plus_->setText(QStringLiteral("+"));
  minus_->setAccessibleName(FromUtf8(model::kDecrease));
  plus_->setAccessibleName(FromUtf8(model::kIncrease));
  for (QToolButton* button : {minus_, plus_}) {
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(false);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  }

  editor_->setAlignment(Qt::AlignCenter);
  // The validator limits the accepted characters; a raw maxLength would cut a paste before the
  // rejected characters are dropped.
  editor_->setMaxLength(std::numeric_limits<int>::max());
  editor_->setValidator(new NumberBoxValidator(model_, editor_));
  editor_->installEventFilter(this);
  setFocusProxy(editor_);
  setFocusPolicy(Qt::StrongFocus);
  setKeyboardType(KeyboardType::NumberPad);
  showModelText();

  connect(editor_, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_.edit(ToU16(text)); });
  connect(minus_, &QToolButton::clicked, this, [this] {
    editor_->setFocus(Qt::MouseFocusReason);
    step(-1);
  });
  connect(plus_, &QToolButton::clicked, this, [this] {
    editor_->setFocus(Qt::MouseFocusReason);
    step(+1);
  });
}

TSpinBox::~TSpinBox() {
  // QWidget deletes the editor after the model is gone; a focused editor still runs its validator
  // and our filter then, so neither may reach the model any more.
  editor_->removeEventFilter(this);
  editor_->setValidator(nullptr);
}

void TSpinBox::setMin(double min) {
  model_.setMin(min);
  showModelText();
}

void TSpinBox::setMax(double max) {
  model_.setMax(max);
  showModelText();
}

void TSpinBox::setIncrement(double increment) {
  model_.setIncrement(increment);
}

void TSpinBox::setDecimalDigits(int digits) {
  model_.setDecimalDigits(digits);
  showModelText();
}

void TSpinBox::setValueType(model::ValueType type) {
  model_.setValueType(type);
  showModelText();
}

void TSpinBox::setKeyboardType(KeyboardType type) {
  const Qt::InputMethodHints hints =
      type == KeyboardType::NumberPad ? Qt::ImhDigitsOnly : Qt::ImhFormattedNumbersOnly;
  editor_->setInputMethodHints(hints | Qt::ImhNoPredictiveText);
}

void TSpinBox::setAccessibleName(const QString& name) {
  QWidget::setAccessibleName(name);
  editor_->setAccessibleName(name);
}

void TSpinBox::setCaption(QLabel* caption) {
  caption->setBuddy(editor_);
  setAccessibleName(caption->text().trimmed());
}

double TSpinBox::Value() const {
  return model_.value();
}
double TSpinBox::Min() const {
  return model_.min();
}
double TSpinBox::Max() const {
  return model_.max();
}
double TSpinBox::Increment() const {
  return model_.increment();
}

QString TSpinBox::text() const {
  return editor_->text();
}

QLineEdit* TSpinBox::editor() const {
  return editor_;
}
QToolButton* TSpinBox::minusButton() const {
  return minus_;
}
QToolButton* TSpinBox::plusButton() const {
  return plus_;
}

bool TSpinBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched != editor_) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->matches(QKeySequence::Paste)) {
        paste(QClipboard::Clipboard);
        return true;
      }
      switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
          commit();
          return true;
        case Qt::Key_Escape:
          model_.cancelEdit();
          showModelText();
          return true;
        case Qt::Key_Up:
          step(+1);
          return true;
        case Qt::Key_Down:
          step(-1);
          return true;
        default:
          break;
      }
      break;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::ContextMenu:
    case QEvent::Drop:
      if (pasteFiltered(event)) return true;
      break;
    case QEvent::FocusOut: {
      // A context menu or another application taking over keeps the edit going.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) commit();
      break;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

// The line edit keeps one undo step per character inserted, and keeps their room after its text is
// cut, so a pasted megabyte would stay in memory for good: the paste is cut before it arrives.
void TSpinBox::paste(QClipboard::Mode mode) {
  const QString text = QApplication::clipboard()->text(mode);
  if (text.isEmpty()) return;
  editor_->insert(ToQString(model_.filter(U16View(text))));
}

bool TSpinBox::pasteFiltered(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonRelease: {
      // The middle button pastes the selection where the window system has one.
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::MiddleButton || !QApplication::clipboard()->supportsSelection()) {
        return false;
      }
      editor_->deselect();
      paste(QClipboard::Selection);
      return true;
    }
    case QEvent::ContextMenu: {
      QMenu* menu = editor_->createStandardContextMenu();
      menu->setAttribute(Qt::WA_DeleteOnClose);
      // The line edit names its entries; its paste entry pastes through the box instead.
      if (auto* entry = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        disconnect(entry, &QAction::triggered, nullptr, nullptr);
        connect(entry, &QAction::triggered, this, [this] { paste(QClipboard::Clipboard); });
      }
      menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      if (!drop->mimeData()->hasText()) return false;
      // The same drop, with the text cut, goes to the line edit past this filter.
      QMimeData cut;
      const QString dropped = drop->mimeData()->text();
      cut.setText(ToQString(model_.filter(U16View(dropped))));
      QDropEvent copy(drop->position(), drop->possibleActions(), &cut, drop->buttons(),
                      drop->modifiers());
      copy.setDropAction(drop->proposedAction());
      editor_->removeEventFilter(this);
      QCoreApplication::sendEvent(editor_, &copy);
      editor_->installEventFilter(this);
      drop->setDropAction(copy.dropAction());
      drop->setAccepted(copy.isAccepted());
      return true;
    }
    default:
      return false;
  }
}

void TSpinBox::wheelEvent(QWheelEvent* event) {
  // Notches add up, so a touchpad's small deltas step once per notch's worth.
  wheelDelta_ += event->angleDelta().y();
  while (wheelDelta_ >= kWheelNotch) {
    wheelDelta_ -= kWheelNotch;
    step(+1);
  }
  while (wheelDelta_ <= -kWheelNotch) {
    wheelDelta_ += kWheelNotch;
    step(-1);
  }
  event->accept();
}

void TSpinBox::commit() {
  const double before = model_.value();
  settle(before, model_.commit());
}

void TSpinBox::step(int direction) {
  const double before = model_.value();
  settle(before, model_.step(direction));
}

void TSpinBox::showModelText() {
  const QString text = ToQString(model_.text());
  if (editor_->text() != text) editor_->setText(text);
}

void TSpinBox::settle(double before, bool notify) {
  showModelText();
  if (model_.value() != before) {
    // The text field stands for the box in the accessible tree.
    QAccessibleValueChangeEvent event(editor_, model_.value());
    QAccessible::updateAccessibility(&event);
  }
  if (notify) emit changed();
}

}  // namespace ui
