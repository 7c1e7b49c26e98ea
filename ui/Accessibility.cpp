#include "ui/Accessibility.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "ui/TForm.h"
#include "ui/TGridPanelLayout.h"
#include "ui/TLayout.h"
#include "ui/TPanel.h"
#include "ui/TSpeedButton.h"
#include "ui/TSpinBox.h"

namespace ui {

namespace {

TSpinBox* BoxOfEditor(const QObject* object) {
  const auto* editor = qobject_cast<const QLineEdit*>(object);
  auto* box = editor ? qobject_cast<TSpinBox*>(editor->parentWidget()) : nullptr;
  return box && box->editor() == editor ? box : nullptr;
}

TSpinBox* BoxOfStepButton(const QObject* object) {
  const auto* button = qobject_cast<const QToolButton*>(object);
  auto* box = button ? qobject_cast<TSpinBox*>(button->parentWidget()) : nullptr;
  return box && (box->minusButton() == button || box->plusButton() == button) ? box : nullptr;
}

// What stands for `widget` in the tree: a number box is represented by its text field.
QObject* StandIn(QWidget* widget) {
  if (auto* box = qobject_cast<TSpinBox*>(widget)) return box->editor();
  return widget;
}

// A container whose children are read in the order they are seen: top to bottom, then left to
// right. The order they were created in often differs, and Qt would follow that.
class ReadingOrderContainer : public QAccessibleWidget {
 public:
  ReadingOrderContainer(QWidget* widget, QAccessible::Role role)
      : QAccessibleWidget(widget, role) {}

  int childCount() const override { return static_cast<int>(children().size()); }

  QAccessibleInterface* child(int index) const override {
    const std::vector<QObject*> list = children();
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(list[static_cast<std::size_t>(index)]);
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    const std::vector<QObject*> list = children();
    const auto it = std::find(list.begin(), list.end(), child->object());
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
  }

 private:
  std::vector<QObject*> children() const {
    std::vector<QWidget*> widgets;
    for (QObject* object : widget()->children()) {
      auto* child = qobject_cast<QWidget*>(object);
      if (child && !child->isWindow()) widgets.push_back(child);
    }
    std::stable_sort(widgets.begin(), widgets.end(), [](const QWidget* a, const QWidget* b) {
      const QPoint pa = a->geometry().topLeft();
      const QPoint pb = b->geometry().topLeft();
      return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    std::vector<QObject*> objects;
    objects.reserve(widgets.size());
    for (QWidget* child : widgets) objects.push_back(StandIn(child));
    return objects;
  }
};

// A number box, seen through its text field, which is what holds the focus.
class NumberBoxInterface : public QAccessibleWidget,
                           public QAccessibleValueInterface,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
 public:
  explicit NumberBoxInterface(QLineEdit* editor)
      : QAccessibleWidget(editor, QAccessible::SpinBox) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    switch (type) {
      case QAccessible::ValueInterface:
        return static_cast<QAccessibleValueInterface*>(this);
      case QAccessible::TextInterface:
        return static_cast<QAccessibleTextInterface*>(this);
      case QAccessible::EditableTextInterface:
        return static_cast<QAccessibleEditableTextInterface*>(this);
      default:
        return QAccessibleWidget::interface_cast(type);
    }
  }

  QAccessibleInterface* parent() const override {
    return box() ? QAccessible::queryAccessibleInterface(box()->parentWidget()) : nullptr;
  }
  int childCount() const override { return box() ? 2 : 0; }
  QAccessibleInterface* child(int index) const override {
    if (box() == nullptr) return nullptr;
    if (index == 0) return QAccessible::queryAccessibleInterface(box()->minusButton());
    if (index == 1) return QAccessible::queryAccessibleInterface(box()->plusButton());
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr || box() == nullptr) return -1;
    if (child->object() == box()->minusButton()) return 0;
    if (child->object() == box()->plusButton()) return 1;
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i) {
      QAccessibleInterface* button = child(i);
      if (button->rect().contains(x, y)) return button;
    }
    return nullptr;
  }
  QRect rect() const override {
    const TSpinBox* b = box();
    return b ? QRect(b->mapToGlobal(QPoint(0, 0)), b->size()) : QAccessibleWidget::rect();
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return editor()->text();
    if (t == QAccessible::Name) return editor()->accessibleName();
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = true;
    s.selectableText = true;
    return s;
  }

  // The caption, a label beside the box that names it as its buddy.
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found;
    const TSpinBox* b = box();
    if (!(match & QAccessible::Label) || b == nullptr || b->parentWidget() == nullptr) return found;
    for (QLabel* label : b->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
      if (label->buddy() == editor() || label->buddy() == b)
        found.append({QAccessible::queryAccessibleInterface(label), QAccessible::Label});
    }
    return found;
  }

  QStringList actionNames() const override {
    return QAccessibleWidget::actionNames() << QAccessibleActionInterface::increaseAction()
                                            << QAccessibleActionInterface::decreaseAction();
  }
  void doAction(const QString& action) override {
    // As a click on the step button would.
    TSpinBox* b = box();
    if (b && action == QAccessibleActionInterface::increaseAction())
      b->plusButton()->click();
    else if (b && action == QAccessibleActionInterface::decreaseAction())
      b->minusButton()->click();
    else
      QAccessibleWidget::doAction(action);
  }

  // Value: the value taken over, never the text being typed.
  QVariant currentValue() const override { return box() ? QVariant(box()->Value()) : QVariant(); }
  // A reader sets values by typing and stepping, which the box already takes.
  void setCurrentValue(const QVariant&) override {}
  QVariant maximumValue() const override { return box() ? QVariant(box()->Max()) : QVariant(); }
  QVariant minimumValue() const override { return box() ? QVariant(box()->Min()) : QVariant(); }
  QVariant minimumStepSize() const override {
    return box() ? QVariant(box()->Increment()) : QVariant();
  }

  // Text: the text field's.
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index != 0 || !editor()->hasSelectedText()) return;
    *start = editor()->selectionStart();
    *end = *start + static_cast<int>(editor()->selectedText().size());
  }
  int selectionCount() const override { return editor()->hasSelectedText() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0) editor()->deselect();
  }
  void setSelection(int index, int start, int end) override {
    if (index == 0) editor()->setSelection(start, end - start);
  }
  int cursorPosition() const override { return editor()->cursorPosition(); }
  void setCursorPosition(int position) override { editor()->setCursorPosition(position); }
  QString text(int start, int end) const override {
    return editor()->text().mid(start, end - start);
  }
  int characterCount() const override { return static_cast<int>(editor()->text().size()); }
  QRect characterRect(int offset) const override {
    // The text is centred in the field.
    const QString shown = editor()->displayText();
    if (offset < 0 || offset >= shown.size()) return {};
    const QFontMetrics metrics(editor()->font());
    const QRect field = editor()->contentsRect();
    const int left = field.left() + (field.width() - metrics.horizontalAdvance(shown)) / 2;
    const QRect character(left + metrics.horizontalAdvance(shown.left(offset)), field.top(),
                          metrics.horizontalAdvance(shown.at(offset)), field.height());
    return character.translated(editor()->mapToGlobal(QPoint(0, 0)));
  }
  int offsetAtPoint(const QPoint& point) const override {
    return editor()->cursorPositionAt(editor()->mapFromGlobal(point));
  }
  void scrollToSubstring(int, int end) override { editor()->setCursorPosition(end); }
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }

  // Editable text: changes go through the field like typing, so the box's filter applies and
  // nothing is taken over before Enter or leaving the box.
  void deleteText(int start, int end) override { replaceText(start, end, QString()); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int start, int end, const QString& text) override {
    editor()->setSelection(start, end - start);
    if (text.isEmpty())
      editor()->del();
    else
      editor()->insert(text);
  }

 private:
  QLineEdit* editor() const { return static_cast<QLineEdit*>(widget()); }
  // Looked up each time: while the box is being destroyed it is no longer one.
  TSpinBox* box() const { return BoxOfEditor(object()); }
};

// A step button of a number box, a child of the box's spin button.
class StepButtonInterface : public QAccessibleWidget {
 public:
  explicit StepButtonInterface(QToolButton* button)
      : QAccessibleWidget(button, QAccessible::Button) {}

  QAccessibleInterface* parent() const override {
    const TSpinBox* box = BoxOfStepButton(object());
    return box ? QAccessible::queryAccessibleInterface(box->editor()) : nullptr;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return widget()->accessibleName();
    return QAccessibleWidget::text(t);
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action == pressAction()) static_cast<QToolButton*>(widget())->click();
  }
};

// A latching button, one of a group of exclusive choices: checked while latched. Each action is
// a click, so whatever keeps exactly one latched keeps doing so.
class LatchingButtonInterface : public QAccessibleWidget {
 public:
  explicit LatchingButtonInterface(TSpeedButton* button)
      : QAccessibleWidget(button, QAccessible::RadioButton) {}

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    const auto* button = static_cast<const TSpeedButton*>(widget());
    s.checkable = true;
    s.checked = button->StaysPressed();
    s.pressed = button->isDown();
    return s;
  }
  QStringList actionNames() const override { return {pressAction(), toggleAction()}; }
  void doAction(const QString& action) override {
    if (action == pressAction() || action == toggleAction())
      static_cast<TSpeedButton*>(widget())->click();
  }
};

// A notification: readers speak one as soon as it is shown, wherever the focus is.
class AnnouncementInterface : public QAccessibleObject {
 public:
  explicit AnnouncementInterface(Announcement* announcement) : QAccessibleObject(announcement) {}

  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(object()->parent());
  }
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? static_cast<const Announcement*>(object())->text() : QString();
  }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.readOnly = true;
    return s;
  }
};

QAccessibleInterface* Factory(const QString& key, QObject* object) {
  if (auto* announcement = qobject_cast<Announcement*>(object))
    return new AnnouncementInterface(announcement);
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  if (key == QLatin1String("QLineEdit") && BoxOfEditor(object))
    return new NumberBoxInterface(static_cast<QLineEdit*>(object));
  if (key == QLatin1String("QToolButton") && BoxOfStepButton(object))
    return new StepButtonInterface(static_cast<QToolButton*>(object));
  if (key == QLatin1String("ui::TSpeedButton"))
    return new LatchingButtonInterface(static_cast<TSpeedButton*>(object));
  if (key == QLatin1String("ui::TForm"))
    return new ReadingOrderContainer(
        widget, widget->isWindow() ? QAccessible::Window : QAccessible::Client);
  if (key == QLatin1String("ui::TGridPanelLayout"))
    return new ReadingOrderContainer(widget, QAccessible::Grouping);
  // A page's content layout is a tab page: readers name one as the focus enters it, which they
  // do not for a plain container.
  if (key == QLatin1String("ui::TLayout") && static_cast<TLayout*>(widget)->owner() != nullptr)
    return new ReadingOrderContainer(widget, QAccessible::PageTab);
  if (key == QLatin1String("ui::TLayout") || key == QLatin1String("ui::TPanel"))
    return new ReadingOrderContainer(widget, QAccessible::Client);
  return nullptr;
}

}  // namespace

Announcement* AnnouncementOf(QWidget* window) {
  auto* announcement = window->findChild<Announcement*>(QString(), Qt::FindDirectChildrenOnly);
  return announcement ? announcement : new Announcement(window);
}

void Announce(QWidget* source, const QString& text) {
  if (source == nullptr || !source->isVisible()) return;
  Announcement* announcement = AnnouncementOf(source->window());
  announcement->text_ = text;
  emit announcement->announced(text);
  QAccessibleEvent shown(announcement, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

void InstallAccessibleInterfaces() {
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

}  // namespace ui
