// What the program tells assistive technology, recorded as a platform's bridge would be told it.
#pragma once

#include <QAccessible>
#include <QString>
#include <vector>

namespace ui::testing {

// Records every accessibility event while it lives; afterwards Qt's update handler and its
// active flag are what they were.
class AccessibleEvents {
 public:
  struct Event {
    QAccessible::Event type;
    QObject* object;
    QAccessible::Role role;
    QString name;
  };

  AccessibleEvents() : wasActive_(QAccessible::isActive()) {
    current_ = this;
    previous_ = QAccessible::installUpdateHandler(&Record);
    QAccessible::setActive(true);
  }
  ~AccessibleEvents() {
    QAccessible::installUpdateHandler(previous_);
    QAccessible::setActive(wasActive_);
    current_ = nullptr;
  }
  AccessibleEvents(const AccessibleEvents&) = delete;
  AccessibleEvents& operator=(const AccessibleEvents&) = delete;

  // The names of the notifications shown so far, the texts a screen reader speaks.
  std::vector<QString> announcements() const {
    std::vector<QString> names;
    for (const Event& event : events)
      if (event.type == QAccessible::ObjectShow && event.role == QAccessible::Notification)
        names.push_back(event.name);
    return names;
  }

  std::vector<Event> events;

 private:
  static void Record(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    current_->events.push_back({event->type(), event->object(),
                                iface ? iface->role() : QAccessible::NoRole,
                                iface ? iface->text(QAccessible::Name) : QString()});
  }

  static inline AccessibleEvents* current_ = nullptr;
  QAccessible::UpdateHandler previous_ = nullptr;
  bool wasActive_;
};

}  // namespace ui::testing
